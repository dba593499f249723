// Panel numbering around the centre of the project, and the numbers in the host's captions.
#include <random>

#include "cnc/plugin/caption_prefix.h"
#include "cnc/plugin/panel_numbering.h"
#include "plugin_fixture.h"

namespace plugin_test {
namespace {

TEST(PartAngle, GrowsCounterClockwiseFromStraightAheadAroundTheCentreMeasuredFromZero) {
    struct Case {
        double x, z;  // the box's centre; the project measures 2 x 2, so its centre is (1, 1)
        double angle;
    };
    const Case cases[] = {
        {1, 1.9, 0},   {0.1, 1, 90},   {1, 0.1, 180},  {1.9, 1, 270}, {0.5, 1.5, 45},
        {0.5, 0.5, 135}, {1.5, 0.5, 225}, {1.5, 1.5, 315}, {1, 1, 0},
        // The centre is half the size from 0, not from the box's minimum: a panel at x = 3
        // lies to the right of it, whatever the project's own minimum.
        {3, 1, 270},
    };
    for (const Case& c : cases) {
        const TBox box{c.x - 0.1, c.x + 0.1, c.z - 0.1, c.z + 0.1, 0};
        EXPECT_NEAR(part_angle(box, 2, 2), c.angle, 1e-9) << c.x << ", " << c.z;
    }
    EXPECT_EQ(part_angle(TBox{NAN, NAN, 0, 0, 0}, 2, 2), 0);
}

// The order is that of two bubble sorts, n - 1 passes each, swapping neighbours only when out of
// order: by angle, then low before high. Ties keep their order, and an angle that is no number
// never swaps, so nothing passes it.
TEST(SortForNumbering, OrdersAsTwoBubbleSortsWithTiesAndAnglesThatAreNoNumber) {
    const auto bubble_sort = [](std::vector<TRecEntit>& records, auto out_of_order) {
        for (size_t pass = 1; pass < records.size(); ++pass)
            for (size_t j = 0; j + 1 < records.size(); ++j)
                if (out_of_order(records[j], records[j + 1])) std::swap(records[j], records[j + 1]);
    };
    const auto order = [](const std::vector<TRecEntit>& records) {
        std::vector<double> ids;
        for (const TRecEntit& r : records) ids.push_back(r.Box.Left);
        return ids;
    };
    const double angles[] = {0, 45, 45, 90, 359.5, NAN};
    const double bottoms[] = {0, 1.0, 1.2, NAN};
    std::mt19937 random(7);
    const auto pick = [&](int count) { return static_cast<size_t>(random() % static_cast<unsigned>(count)); };
    for (int round = 0; round < 200; ++round) {
        std::vector<TRecEntit> records(pick(40));
        for (size_t i = 0; i < records.size(); ++i) {
            records[i].Box.Left = static_cast<double>(i);  // the record's id
            records[i].Box.Bottom = bottoms[pick(4)];
            // Every other round without angles that are no number.
            records[i].Alfa = angles[pick(round % 2 ? 6 : 5)];
        }
        std::vector<TRecEntit> expected = records;
        for (TRecEntit& r : expected) r.Box.Bottom = r.Box.Bottom > 1.0 ? 0.0 : 2.0;
        bubble_sort(expected, [](const TRecEntit& a, const TRecEntit& b) { return a.Alfa > b.Alfa; });
        bubble_sort(expected, [](const TRecEntit& a, const TRecEntit& b) { return b.Box.Bottom > a.Box.Bottom; });

        sort_for_numbering(records);
        ASSERT_EQ(order(records), order(expected)) << "round " << round;
    }
}

class NumberingTest : public PluginTest {
protected:
    // A 0.2 m cube whose centre is (x, z) in plan and whose bottom is at y.
    host::CEntity& cube(const std::string& name, double x, double z, double y = 0, host::CEntity* parent = nullptr) {
        return add_panel(name, {200, 200, 200}, {x - 0.1, y, z - 0.1}, parent);
    }
    std::string numbering() {
        std::string out;
        h.project().walk([&](host::CEntity& e) { out += e.name() + "=" + e.property(numbering_key) + " "; });
        return out;
    }
};

TEST_F(NumberingTest, NumbersLowEntitiesByAngleThenHighOnesAndTopLevelGroupsOnce) {
    start();
    cube("A", 1, 1.9);
    cube("B", 0.1, 1);
    cube("C", 1, 0.1);
    cube("D", 1.9, 1);
    cube("Wall", 1, 1.9, 1.2);  // a wall unit: after every floor entity, whatever its angle
    cube("E", 0.5, 1.5, 1.0);   // a bottom of exactly 1.0 still stands on the floor
    host::CEntity& cabinet = add_group("Cabinet");
    cube("Cabinet side", 1.5, 0.5, 0, &cabinet).set_property(numbering_key, "77");
    host::CEntity& decor = add_group("Decor");
    cube("Decor panel", 1.5, 1.5, 0, &decor).edit_state().cnc_enabled = false;
    cube("Loose", 0.5, 0.5).edit_state().cnc_enabled = false;  // top-level: numbered all the same
    cube("B twin", 0.3, 1);                                      // B's angle: after B, as listed
    settle();

    ASSERT_EQ(number_parts(&h.project()), S_OK);
    EXPECT_EQ(numbering(),
              "A=1 B=3 C=6 D=8 Wall=9 E=2 Cabinet=7 Cabinet side= Decor= Decor panel= Loose=5 B twin=4 ");
    EXPECT_FALSE(h.project().modified());
    EXPECT_TRUE(ui->records().empty());

    h.project().set_modified(true);
    ASSERT_EQ(number_parts(&h.project()), S_OK);
    EXPECT_EQ(numbering(),
              "A=1 B=3 C=6 D=8 Wall=9 E=2 Cabinet=7 Cabinet side= Decor= Decor panel= Loose=5 B twin=4 ");
    EXPECT_TRUE(h.project().modified());
}

TEST_F(NumberingTest, AnEmptyProjectWritesNothing) {
    start();
    ASSERT_EQ(number_parts(&h.project()), S_OK);
    EXPECT_TRUE(h.log().lines(host::CallKind::property).empty());
}

TEST_F(NumberingTest, CaptionsShowTheNumberWhenTheSettingsSaySo) {
    start();
    host::CEntity& a = cube("Side", 1, 1);
    struct Case {
        const char* numbering;
        const char* caption;
        const char* shown;
        bool changed;
    };
    const Case cases[] = {
        {"7", "Side", "#7 Side", true},   {"12", "", "#12 ", true},     {"0", "Side", "#0 Side", true},
        {"", "Side", "Side", true},       {"", "", "", false},          {"x", "Side", "Side", true},
        {"-3", "Side", "Side", true},     {"99999999999", "Side", "Side", true},
    };
    for (const Case& c : cases) {
        a.set_property(numbering_key, c.numbering);
        TCaptionRecord record;
        record.caption = c.caption;
        customize_caption(a, record);
        EXPECT_EQ(record.caption, c.shown) << c.numbering;
        EXPECT_EQ(record.changed, c.changed) << c.numbering;
    }

    a.set_property(numbering_key, "3");
    EXPECT_EQ(h.caption(a), "#3 Side");
    GetConfig()->set_show_numbering_in_TRVK(false);
    TCaptionRecord record;
    record.caption = "Side";
    customize_caption(a, record);
    EXPECT_EQ(record.caption, "Side");
    EXPECT_FALSE(record.changed);
}

}  // namespace
}  // namespace plugin_test
