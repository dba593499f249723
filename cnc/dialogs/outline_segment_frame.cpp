/*
 * Lays out, enables and checks the cutting values of an outline group or one of its segments. cut
 * takes the focused element only when it is a group or a segment of one. fill_frame enables the
 * controls for the element's place in its outline and then shows its values. validate points at
 * the last wrong control it finds. A depth typed in goes through store_depth, so the end depth
 * stays equal to it.
 */
#include "cnc/dialogs/outline_segment_frame.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <cmath>

#include "cnc/dialogs/value_labels.h"
#include "cnc/expression/calcul_cnc.h"

namespace {

bool fails(const std::string& expression) {
    // An empty expression is accepted; only one whose value comes out as NaN fails.
    return !expression.empty() && std::isnan(CalculCNC().CalcToFloat(expression));
}

}  // namespace

TOutlineSegmentFrame::TOutlineSegmentFrame(QWidget* parent)
    : TBaseEditFrame(parent), _grid(new QGridLayout(this)),
      cutting(_grid, {[this] { return query<ICutParametersCNC>(cut()); }, [this] { refill(); }},
              {false, "LaDepLenDepSa"}) {
    setObjectName("frame_segment");
    lay_out_value_grid(_grid);
    TCutRows::on_depth_input(
        cutting.depth, [this](const std::string& text) { store_depth(text); },
        [this] { show_formula_value(cutting.depth.edit->text().toStdString(), cutting.depth.value, false); },
        [this] {
            const auto c = cut();
            // Without an element the depth is NaN.
            return c ? c->get_depth() : std::nan("");
        });
}

ComPtr<ISegmentCNC> TOutlineSegmentFrame::cut() const {
    const ComPtr<IEntityCNC> e = entity();
    // The element is a group itself, or its parent is one; a segment under any other parent gives
    // nil.
    if (supports<IOutlineGroupCNC>(e) || supports<IOutlineGroupCNC>(e ? e->get_parent() : nullptr))
        return query<ISegmentCNC>(e);
    return nullptr;
}

void TOutlineSegmentFrame::store_depth(const std::string& text) {
    const ComPtr<ISegmentCNC> c = cut();
    if (!c) return;
    // An outline segment is cut at one depth: its end follows the depth.
    c->set_depth_expression(text);
    // The end takes the expression the segment now holds, so both are equal after the store.
    c->set_depthEndExp(c->get_depth_expression());
}

void TOutlineSegmentFrame::enableSegment() {
    const ComPtr<ISegmentCNC> c = cut();
    if (!c) return;
    const std::vector<QWidget*> all = cutting.all_controls();
    const auto parent = query<IOutlineGroupCNC>(c->get_parent());
    if (const auto group = query<IOutlineGroupCNC>(c)) {
        // A group's own cutting values count only when it is one outline.
        set_enabled(all, group->get_oneOutline());
    } else if (parent && parent->get_oneOutline()) {
        // Depth and feed speed stay each segment's own.
        set_enabled(all, false);
        set_enabled(cutting.depth_controls(), true);
        set_enabled(cutting.feed_speed_controls(), true);
    } else {
        set_enabled(all, true);
    }
    // Only a line of separate paths can change between a saw and a mill.
    cutting.CBToolType->setEnabled(parent && !parent->get_oneOutline() && supports<ILineCNC>(c));
    // Comes after the settings above and overrides them for the insert mode: a milling tool leaves
    // it disabled.
    set_enabled(cutting.insert_mode_controls(), c->get_tool().tool_type != ttMilling);
}

void TOutlineSegmentFrame::fill_frame() {
    const ComPtr<ISegmentCNC> c = cut();
    if (!c) {
        cutting.clear();
        return;
    }
    enableSegment();
    cutting.show(*c, true);
}

TWrongValue TOutlineSegmentFrame::validate(const ComPtr<ISegmentCNC>& c) const {
    if (!c) return {};
    QWidget* wrong = nullptr;
    // Each later check overwrites wrong, so the last failing check is returned. When nothing
    // fails, the result holds a null control.
    if (std::isnan(c->get_depth())) wrong = cutting.depth.edit;
    if (const auto group = query<IOutlineGroupCNC>(c)) {
        // A tool index of -1 is a wrong tool.
        if (group->get_oneOutline() && c->get_tool().tool_indx == -1) wrong = cutting.tool.CBIdTool;
        if (fails(c->get_insertSpeedExp())) wrong = cutting.insert_speed.edit;
    } else if (const auto parent = query<IOutlineGroupCNC>(c->get_parent()); parent && !parent->get_oneOutline()) {
        if (c->get_tool().tool_indx == -1) wrong = cutting.tool.CBIdTool;
    }
    // Checked last, so a bad feed speed wins over every other wrong value.
    if (fails(c->get_feedSpeedExp())) wrong = cutting.feed_speed.edit;
    return wrong;
}
