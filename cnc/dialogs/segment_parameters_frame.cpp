/*
 * Edits one cut segment of the focused element: its two points, its cutting values, its end depth
 * and a read-only total offset. Each edit writes straight to the segment through segment(), which
 * yields nil for path and outline groups. Point edits emit points_changed so an owning form can
 * refresh computed values. fill_frame pushes model rules into the segment before showing it, then
 * enable_controls switches rows on or off by curve kind and path membership. validateSegment reads
 * the evaluated values back and names the edit to correct.
 */
#include "cnc/dialogs/segment_parameters_frame.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <cmath>

#include "base/ui/guarded_handler.h"
#include "cnc/dialogs/value_labels.h"
#include "cnc/expression/calcul_cnc.h"
#include "cnc/model/console_texts.h"

namespace {

// The path the segment is a member of; nil outside a path.
ComPtr<ISetupGroupCNC> path_of_member(ISegmentCNC& s) { return query<ISetupGroupCNC>(s.get_parent()); }

// A member after an arc starts where the arc ends, which the arc computes.
bool starts_at_arc_end(ISegmentCNC& s) {
    // Index 0 has no predecessor, and a negative index is no member position. Example: at index 2
    // the item at index 1 is tested, after checking that 1 lies below the parent's count.
    const int position = s.get_setup_index();
    if (position < 1) return false;
    const ComPtr<IEntityCNC> parent = s.get_parent();
    return parent && position - 1 < parent->get_count() && supports<IArcCNC>(parent->get_item(position - 1));
}

// An expression counts as failing when the calculator's float result is NaN.
bool fails(const std::string& expression) { return std::isnan(CalculCNC().CalcToFloat(expression)); }

}  // namespace

// The grid rows are created in member order, so _grid must exist before them; the point rows take
// tags 400 to 403 and the end depth row takes 415.
TSegmentParametersFrame::TSegmentParametersFrame(QWidget* parent)
    : TBaseEditFrame(parent), _grid(new QGridLayout(this)),
      start_x(add_expression_row(_grid, "X-Start", {"EdXStartExp", "_LaXs", nullptr, "LaX_Start"}, 400)),
      start_y(add_expression_row(_grid, "Y-Start", {"EdYStartExp", "_LaYs", nullptr, "LaY_Start"}, 401)),
      end_x(add_expression_row(_grid, "X-End", {"EdXEndExp", "_LaXe", nullptr, "LaX_End"}, 402)),
      end_y(add_expression_row(_grid, "Y-End", {"EdYEndExp", "_LaYe", nullptr, "LaY_End"}, 403)),
      BuXE_isXS(named(new QToolButton(this), "BuXE_isXS")), BuYE_isYS(named(new QToolButton(this), "BuYE_isYS")),
      cutting(_grid, {[this] { return query<ICutParametersCNC>(segment()); }, [this] { refill(); }}, {true, "LaDepLenDepSe"}),
      depth_end(add_expression_row(_grid, "(DP) Depth end", {"EdDepthEndExp", "_LaDepthEnd", nullptr, "La_DP_DepthEnd"},
                                   415)) {
    setObjectName("frame_segmentParameters");
    lay_out_value_grid(_grid);
    BuXE_isXS->setText("= X-St.");
    BuYE_isYS->setText("= Y-St.");
    // Each copy button goes into column 4 of the row that holds its end edit, found through that
    // edit's grid position.
    for (const auto& [button, row] : {std::pair{BuXE_isXS, &end_x}, std::pair{BuYE_isYS, &end_y}}) {
        int at = 0, column = 0, rows = 0, columns = 0;
        _grid->getItemPosition(_grid->indexOf(row->edit), &at, &column, &rows, &columns);
        _grid->addWidget(button, at, 4);
    }
    // The total offset takes a new row below every row built so far, and its value spans columns 1
    // to 4.
    const int row = _grid->rowCount();
    _grid->addWidget(named(new QLabel("Total offset", this), "LaTotalOffset"), row, 0);
    _LaTotalOffset = named(new QLabel(this), "_LaTotalOffset");
    _grid->addWidget(_LaTotalOffset, row, 1, 1, 4);

    const auto tell = [this] { emit points_changed(); };
    // Without a segment the getter yields an empty point and the setter does nothing.
    on_point2d_input(start_x, start_y,
                     {[this] {
                          const auto s = segment();
                          return s ? s->get_pointStartExp() : TPoint2DExp{};
                      },
                      [this](const TPoint2DExp& p) {
                          if (const auto s = segment()) s->set_pointStartExp(p);
                      }},
                     tell);
    on_point2d_input(end_x, end_y,
                     {[this] {
                          const auto s = segment();
                          return s ? s->get_pointEndExp() : TPoint2DExp{};
                      },
                      [this](const TPoint2DExp& p) {
                          if (const auto s = segment()) s->set_pointEndExp(p);
                      }},
                     tell);
    // "= X-St.": the end takes the start's text, as if typed.
    for (const auto& [button, from, to] :
         {std::tuple{BuXE_isXS, start_x.edit, end_x.edit}, std::tuple{BuYE_isYS, start_y.edit, end_y.edit}})
        connect(button, &QToolButton::clicked, this, ui::guarded([from, to] {
            to->setText(from->text());
            // setText does not emit textEdited, so the signal is emitted by hand to run the end
            // edit's usual input handler and store the value.
            emit to->textEdited(to->text());
        }));
    TCutRows::on_depth_input(
        cutting.depth,
        [this](const std::string& text) {
            if (const auto s = segment()) s->set_depth_expression(text);
        },
        [this] {
            // Both shown depth values are redrawn, not just the one edited.
            if (const auto s = segment()) show_depths(*s);
        },
        [this] {
            const auto s = segment();
            return s ? s->get_depth() : std::nan("");
        });
    TCutRows::on_depth_input(
        depth_end,
        [this](const std::string& text) {
            if (const auto s = segment()) s->set_depthEndExp(text);
        },
        [this] {
            if (const auto s = segment()) show_number_value(s->get_depthEnd(), depth_end.value);
        },
        [this] {
            const auto s = segment();
            return s ? s->get_depthEnd() : std::nan("");
        });
    // After the tool table: without a tool the width is what the user sets next.
    connect(cutting.tool.BuIdTool, &QToolButton::clicked, this, ui::guarded([this] {
        if (const auto s = segment(); s && s->get_tool().tool_indx == -1) cutting.thickness.edit->setFocus(Qt::OtherFocusReason);
    }));
}

ComPtr<ISegmentCNC> TSegmentParametersFrame::segment() const {
    const ComPtr<IEntityCNC> e = entity();
    // The two groups of segments answer ISegmentCNC too; they are not cuts of their own.
    if (supports<ISetupGroupCNC>(e) || supports<IOutlineGroupCNC>(e)) return nullptr;
    return query<ISegmentCNC>(e);
}

void TSegmentParametersFrame::set_point_tags(int first) {
    int tag = first;
    for (const TExpressionRow* row : {&start_x, &start_y, &end_x, &end_y}) set_tag(row->edit, tag++);
}

void TSegmentParametersFrame::show_end() {
    if (const auto s = segment()) {
        show_point2d(end_x, end_y, s->get_pointEndExp());
    }
}

void TSegmentParametersFrame::show_depths(ISegmentCNC& s) const {
    show_number_value(s.get_depth(), cutting.depth.value);
    show_number_value(s.get_depthEnd(), depth_end.value);
}

void TSegmentParametersFrame::fill_frame() {
    const ComPtr<ISegmentCNC> s = segment();
    if (!s) return clear();
    const ComPtr<ISetupGroupCNC> path = path_of_member(*s);
    // This writes the through-cut depth into the model itself, so filling the frame changes the
    // segment.
    if (s->get_through()) {
        s->set_depth_expression("LPZ");
        s->set_depthEndExp("LPZ");
    }
    // The path's tool is copied into the member before enable_controls, which reads the tool type
    // to decide on the insert mode rows.
    if (path) s->set_tool(path->get_tool());
    enable_controls(*s);

    _LaTotalOffset->setText(QString::fromStdString(float3_to_text(s->get_total_offset())));
    show_point2d(start_x, start_y, s->get_pointStartExp());
    show_end();
    cutting.show(*s, false);
    // A member is cut as wide as its path: show the path's width, not the member's own.
    if (path) cutting.thickness.show(path->get_thicknesExp());
    show_text(depth_end.edit, s->get_depthEndExp());
    show_depths(*s);
    cutting.mark_thin(*s);
}

void TSegmentParametersFrame::enable_controls(ISegmentCNC& s) {
    // Everything is enabled first so that rows disabled for a previous element come back; the
    // steps below then switch off what this segment may not change.
    set_enabled(cutting.all_controls(), true);
    for (const TExpressionRow* row : {&start_x, &start_y, &end_x, &end_y}) set_enabled(row->controls(), true);
    // An arc's end is computed.
    const bool arc = supports<IArcCNC>(&s);
    for (QWidget* w : {static_cast<QWidget*>(BuXE_isXS), static_cast<QWidget*>(BuYE_isYS),
                       static_cast<QWidget*>(end_x.edit), static_cast<QWidget*>(end_y.edit)})
        w->setEnabled(!arc);
    // Only a line can change between a saw and a mill.
    cutting.CBToolType->setEnabled(!arc && !supports<IBezierCNC>(&s));
    // Insert mode is offered only when the tool type is ttCut.
    set_enabled(cutting.insert_mode_controls(), s.get_tool().tool_type == ttCut);
    // A stand-alone segment stops here with the path-owned groups still enabled.
    if (!path_of_member(s)) return;
    // The path's dialog owns these.
    for (const auto& group : {cutting.thickness_controls(), cutting.correction_controls(), cutting.insert_mode_controls(),
                              cutting.tool_controls(), cutting.insert_speed_controls()})
        set_enabled(group, false);
    // Example: the member right after an arc gets its start rows disabled, because its start is
    // the arc's end.
    if (starts_at_arc_end(s))
        for (const TExpressionRow* row : {&start_x, &start_y}) set_enabled(row->controls(), false);
}

void TSegmentParametersFrame::clear() {
    // Empties the point rows, the end depth row, the cutting rows and the offset label.
    for (const TExpressionRow* row : {&start_x, &start_y, &end_x, &end_y, &depth_end}) row->show("");
    cutting.clear();
    _LaTotalOffset->clear();
}

TWrongValue TSegmentParametersFrame::validateSegment(const ComPtr<ISegmentCNC>& s) const {
    if (!s) return {};
    // Each failing check overwrites wrong, so the last failure wins: with a NaN start x and a
    // failing feed speed, the feed speed edit is reported.
    TWrongValue wrong;
    const float2 start = s->get_pointStart();
    if (std::isnan(start.x)) wrong = start_x.edit;
    if (std::isnan(start.y)) wrong = start_y.edit;
    const float2 end = s->get_pointEnd();
    if (std::isnan(end.x)) wrong = end_x.edit;
    if (std::isnan(end.y)) wrong = end_y.edit;
    if (std::isnan(s->get_thicknes())) wrong = cutting.thickness.edit;
    const std::string depth = s->get_depth_expression();
    // Below index 1 the depth is evaluated even when it is empty; a later member is checked only
    // when it has a depth text.
    if (s->get_setup_index() < 1 && fails(depth)) wrong = cutting.depth.edit;
    if (!depth.empty() && fails(depth)) wrong = cutting.depth.edit;
    if (const std::string end_depth = s->get_depthEndExp(); !end_depth.empty() && fails(end_depth))
        wrong = depth_end.edit;
    // A member's missing tool gets a message that points to the path's dialog, whose tool the
    // member uses.
    if (s->get_tool().tool_idt.empty())
        wrong = path_of_member(*s) ? TWrongValue(cutting.tool.CBIdTool, "The path has no tool: choose it in the path's dialog.")
                                   : TWrongValue(cutting.tool.CBIdTool);
    if (const std::string feed = s->get_feedSpeedExp(); !feed.empty() && fails(feed)) wrong = cutting.feed_speed.edit;
    return wrong;
}
