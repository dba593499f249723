/*
 * Tests shared parts of the machine text writers. These are the number format that living writer
 * objects impose, the per-face text buffers, template filling, and the walks over drillings,
 * standalone lines, setup groups and outline groups. The walks decide which works reach a file.
 * WorkWalksTest and PathWalksTest build programs in code with cut and path_group, then compare the
 * names the walks pass to their callbacks with the expected lists.
 */
#include "cnc/formats/machine_text_writer.h"

#include "cnc/config/tools.h"
#include "cnc/export/export_messages.h"
#include "cnc/formats/face_buffers.h"
#include "cnc/formats/template_fill.h"
#include "cnc/formats/work_walks.h"
#include "cnc/model/export_numbers.h"
#include "cnc/model/expression_point.h"
#include "formats_fixture.h"
#include "platform/runtime/exception.h"
#include "platform/runtime/format_settings.h"

namespace formats_test {
namespace {

// A minimal writer that formats a fixed number with seven optional decimals. 2.00000016 rounds to
// "2.0000002", which shows whether the decimal point in force is ".".
class CNumberWriter : public CMachineTextWriter {
public:
    std::string BuildProgramText(const ComPtr<IProgramCNC>&) override { return format_export_number(2.00000016, "0.#######"); }
};

// While any writer object lives, the decimal separator is "." and there is no thousands separator.
// Releasing one of two writers keeps this. Only when the last one goes do the user's "," and " "
// come back.
TEST(MachineTextWriter, WritersImposeThePointAndTheLastOnePutsTheFormatBack) {
    rt::FormatSettings& format = rt::current_format_settings();
    const rt::FormatSettings saved = format;
    format.decimal_separator = ",";
    format.thousand_separator = " ";
    {
        auto first = make_object<CNumberWriter>();
        auto second = make_object<CNumberWriter>();
        EXPECT_EQ(format.decimal_separator, ".");
        EXPECT_EQ(format.thousand_separator, "");
        EXPECT_EQ(first->BuildProgramText(nullptr), "2.0000002");
        second = nullptr;
        EXPECT_EQ(format.decimal_separator, ".");
    }
    EXPECT_EQ(format.decimal_separator, ",");
    EXPECT_EQ(format.thousand_separator, " ");
    // Restores the settings saved before the test whatever the checks above found.
    format = saved;
}

// With separate export, side 5 text goes into revers, sets was_work_on_side5 and stays out of
// joined; a reverse program exists only in that mode.
TEST(FaceBuffers, TheReverseFaceGoesApartOnlyWhenExportedSeparately) {
    TFaceBuffers buffers;
    buffers.of(Side0, true) += "top;";
    buffers.of(Side3, true) += "edge;";
    EXPECT_FALSE(buffers.was_work_on_side5);
    buffers.of(Side5, true) += "back;";
    EXPECT_TRUE(buffers.was_work_on_side5);
    EXPECT_EQ(buffers.revers, "back;");
    EXPECT_EQ(buffers.joined(true), "top;edge;");
    EXPECT_TRUE(buffers.has_reverse_program(true));
    EXPECT_FALSE(buffers.has_reverse_program(false));

    buffers.clear();
    // Without separate export, side 5 is joined after side 0 even though it was written first, so
    // joined follows face order, not write order.
    buffers.of(Side5, false) += "back;";
    buffers.of(Side0, false) += "top;";
    EXPECT_EQ(buffers.joined(false), "top;back;");
    EXPECT_EQ(buffers.revers, "");
    // A side value outside the known faces throws instead of giving a buffer.
    EXPECT_THROW(buffers.of(static_cast<TSide>(9), false), Exception);
}

// Plain %s takes values in order, and values left over are ignored. "%%" gives one "%". "%1:s"
// picks by index. Inserted values are not expanded again, so "100%s" stays.
TEST(TemplateFill, ValuesInOrderByIndexAndErrors) {
    EXPECT_EQ(fill_template("X=%s Y=%s%%", {"1", "2", "unused"}), "X=1 Y=2%");
    EXPECT_EQ(fill_template("%1:s %s %0:s", {"a", "b", "c"}), "b c a");
    EXPECT_EQ(fill_template("fixed\r\n", {"1"}), "fixed\r\n");
    EXPECT_EQ(fill_template("%s", {"100%s"}), "100%s");
    // Plain directives before another kind are filled again with the rest, from the start.
    EXPECT_EQ(fill_template("%s-%0:s [%-3s]", {"a", "b"}), "a-a [b  ]");
    // Too few values for the plain directives, or a directive other than s, throws EConvertError.
    EXPECT_THROW(fill_template("%s %s", {"1"}), EConvertError);
    EXPECT_THROW(fill_template("%d", {"1"}), EConvertError);
}

class WorkWalksTest : public FormatsTest {
protected:
    std::vector<std::string> drillings() {
        std::vector<std::string> names;
        walk_drillings(*program, [&](IDrillCNC& d) { names.push_back(d.get_name()); });
        return names;
    }
    std::vector<std::string> lines() {
        std::vector<std::string> names;
        walk_standalone_lines(*program, [&](ILineCNC& l) { names.push_back(l.get_name()); });
        return names;
    }
    // A line 10 mm long or a path, cut with the table's saw.
    template <class T>
    ComPtr<T> cut(const ComPtr<IEntityCNC>& parent, ComPtr<T> element, const std::string& name) {
        // Every cut element gets the tool of index 6. Only lines also get an end point of (10, 0).
        element->set_tool(tools().GetToolFromIndex(6));
        if (const auto line = query<ILineCNC>(element)) line->set_pointEndExp(point2d_exp("10", "0"));
        return add(parent, element, name);
    }
    // A series of the given quantity; the quantity decides how many pieces a work under it gives.
    static TSerie serie(const std::string& quantity) {
        TSerie s;
        s.active = true;
        s.quantityExp = quantity;
        s.lengthExp = "0";
        s.distanceExp = "32";
        s.angleExp = "0";
        return s;
    }
};

// Expected drillings: "plain", plus "three" repeated by its series as "three #2/3" and "three
// #3/3". Left out are the inactive drilling, the drilling not exported, the one under a
// zero-quantity group, and the one with a depth error.
TEST_F(WorkWalksTest, DrillingsLeaveOutInactiveUnexportedEmptySeriesAndErrors) {
    add(program, program->new_drill(), "plain");
    add(program, program->new_drill(), "inactive")->set_active_exp("0");
    add(program, program->new_drill(), "not exported")->set_exportToCnc(false);
    ComPtr<IEntityCNC> none = add(program, program->new_group(), "no pieces");
    none->set_serie(serie("0"));
    add(none, program->new_drill(), "under no pieces");
    ComPtr<IEntityCNC> three = add(program, program->new_drill(), "three");
    three->set_serie(serie("3"));
    ComPtr<IEntityCNC> broken = add(program, program->new_group(), "broken");
    add(broken, program->new_drill(), "bad depth")->set_depth_expression("(");
    refresh_programs(program);
    program->check_all_errors();
    EXPECT_EQ(drillings(), (std::vector<std::string>{"plain", "three", "three #2/3", "three #3/3"}));

    // Turning export off on the program itself leaves no drilling at all.
    program->set_exportToCnc(false);
    EXPECT_TRUE(drillings().empty());
}

// Only "free" and "good neighbour" are standalone lines. Members of setup or outline groups are
// left out, even an outline nested in a plain group. The bad line's error drops only that line,
// not its group's other line.
TEST_F(WorkWalksTest, StandaloneLinesSkipPathsOutlineMembersWhereverTheyStandAndOnlyTheirOwnErrors) {
    cut(program, program->new_line(), "free");
    ComPtr<IEntityCNC> group = add(program, program->new_group(), "group");
    cut(group, program->new_line(), "good neighbour");
    ComPtr<ILineCNC> bad = cut(group, program->new_line(), "bad");
    bad->set_depth_expression("(");
    ComPtr<IEntityCNC> path = cut(program, program->new_setup_group(), "path");
    cut(path, program->new_line(), "in path");
    ComPtr<IEntityCNC> outline = cut(program, program->new_outline_group(), "outline");
    cut(outline, program->new_line(), "in outline");
    ComPtr<IEntityCNC> nested = cut(group, program->new_outline_group(), "nested");
    cut(nested, program->new_line(), "in nested outline");
    program->check_all_errors();
    EXPECT_EQ(lines(), (std::vector<std::string>{"free", "good neighbour"}));
}

class PathWalksTest : public WorkWalksTest {
protected:
    // The names of what the setup-group and outline-group walks give, a run in brackets.
    std::string paths() {
        std::string out;
        // Prints a group's name, then each run in brackets with its members' names separated by
        // blanks.
        const auto runs_text = [](IEntityCNC& group, const std::vector<TPathRun>& runs) {
            std::string text = group.get_name() + ":";
            for (const TPathRun& run : runs) {
                text += " [";
                for (const ComPtr<ISegmentCNC>& m : run) text += (m == run.front() ? "" : " ") + m->get_name();
                text += "]";
            }
            return text + "; ";
        };
        // Setup-group walks run before outline-group walks, so setup groups come first in the
        // text.
        walk_setup_groups(*program, [&](ISetupGroupCNC& g, const std::vector<TPathRun>& runs) {
            out += runs_text(g, runs);
        });
        walk_outline_groups(*program, [&](IOutlineGroupCNC& g, const std::vector<TPathRun>& runs) {
            out += runs_text(g, runs);
        });
        return out;
    }
    // A path group with the lines a, b, c, ... one after the other.
    template <class T>
    ComPtr<IEntityCNC> path_group(const ComPtr<IEntityCNC>& parent, ComPtr<T> group, const std::string& name,
                                  const std::vector<std::string>& members) {
        cut(parent, group, name);
        // A depth of 5 is set only when the group is an outline group.
        if (const auto outline = query<ILeafCNC>(group); supports<IOutlineGroupCNC>(group))
            outline->set_depth_expression("5");
        // Each starts where the one before ends: 10 mm further each.
        int end = 0;
        // Member ends go 10, 20, 30, ... along x.
        for (const std::string& member : members)
            cut(ComPtr<IEntityCNC>(group), program->new_line(), member)
                ->set_pointEndExp(point2d_exp(std::to_string(end += 10), "0"));
        return group;
    }
};

// Left out are groups under an inactive parent, a group not exported, a group under zero pieces, a
// group with an error in a member, and a group with no members. Only the two groups under "plain"
// give runs.
TEST_F(PathWalksTest, NothingBelowAnElementLeftOutIsMachinedAndAGroupInErrorNotAtAll) {
    ComPtr<IEntityCNC> off = add(program, program->new_group(), "off");
    off->set_active_exp("0");
    path_group(off, program->new_setup_group(), "path in off", {"p"});
    path_group(off, program->new_outline_group(), "outline in off", {"o"});
    path_group(program, program->new_setup_group(), "not exported", {"n"})->set_exportToCnc(false);
    ComPtr<IEntityCNC> none = add(program, program->new_group(), "no pieces");
    none->set_serie(serie("0"));
    path_group(none, program->new_outline_group(), "outline of no pieces", {"s"});
    ComPtr<IEntityCNC> plain = add(program, program->new_group(), "plain");
    path_group(plain, program->new_setup_group(), "path", {"a", "b"});
    path_group(plain, program->new_outline_group(), "nested outline", {"c", "d"});
    ComPtr<IEntityCNC> broken = path_group(program, program->new_outline_group(), "broken", {"e"});
    query<ISegmentCNC>(broken->get_item(0))->set_pointEndExp(point2d_exp("(", "0"));
    path_group(program, program->new_setup_group(), "empty", {});
    refresh_programs(program);
    program->check_all_errors();
    EXPECT_EQ(paths(), "path: [a b]; nested outline: [c d]; ");
}

// A member whose start is its end leaves no gap: it is told once, however often the writers walk.
TEST_F(PathWalksTest, AMemberWithoutShapeIsLeftOutButBreaksNoPath) {
    // "dot" ends at 10, where "a" ends, so it has no length. It is left out without splitting the
    // path, and its info message appears once even though paths() walks twice.
    ComPtr<IEntityCNC> path = path_group(program, program->new_setup_group(), "path", {"a", "dot", "b"});
    query<ISegmentCNC>(path->get_item(1))->set_pointEndExp(point2d_exp("10", "0"));
    program->check_all_errors();
    EXPECT_EQ(paths(), "path: [a b]; ");
    EXPECT_EQ(paths(), "path: [a b]; ");
    ASSERT_EQ(export_messages().Infos().size(), 1u);
    EXPECT_EQ(export_messages().Infos()[0].i_tekst, "zero-length line not machined");
    EXPECT_EQ(export_messages().Infos()[0].i_entityCNC->get_name(), "dot");
}

// Inactive "b" and unexported "c" split the path into [a] and [d e]. In the outline, inactive "f"
// drops out, leaving [g h], and "i", added after a drill, comes in a run of its own.
TEST_F(PathWalksTest, AMemberLeftOutBreaksThePathSoTheToolNeverCutsAcrossTheGap) {
    ComPtr<IEntityCNC> path = path_group(program, program->new_setup_group(), "path", {"a", "b", "c", "d", "e"});
    path->get_item(1)->set_active_exp("0");
    path->get_item(2)->set_exportToCnc(false);
    ComPtr<IOutlineGroupCNC> outline = program->new_outline_group();
    path_group(program, outline, "outline", {"f", "g", "h"});
    outline->set_oneOutline(true);
    outline->get_item(0)->set_active_exp("0");
    outline->add(program->new_drill());
    cut(ComPtr<IEntityCNC>(outline), program->new_line(), "i");
    program->check_all_errors();
    EXPECT_EQ(paths(), "path: [a] [d e]; outline: [g h] [i]; ");
}

}  // namespace
}  // namespace formats_test
