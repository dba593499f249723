/*
 * Edits a drilling's position, diameter, depth, through, speed immersion, tool and glue. Each edit
 * writes into the IDrillCNC from drill() and refills. fill_frame first adjusts the element (edge
 * rules, drill tool type, SFS when through), then enables rows and loads them. CBThroughClick and
 * CBSpeedImmersionChange keep through and speed immersion in step in both directions, and validate
 * names the last wrong value.
 */
#include "cnc/dialogs/drill_frame.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <cmath>

#include "base/ui/guarded_handler.h"
#include "cnc/dialogs/tool_combo.h"
#include "cnc/dialogs/value_labels.h"
#include "cnc/dialogs/work_rows.h"
#include "cnc/model/console_texts.h"
#include "cnc/model/enum_texts.h"

namespace {

// The range test counts every TSide value from Side1 to Side4 as an edge.
bool on_edge(TSide side) { return side >= Side1 && side <= Side4; }

}  // namespace

// The grid is made inside point's initialiser and becomes this frame's layout, so the body takes
// it back through layout().
TDrillFrame::TDrillFrame(QWidget* parent)
    : TBaseEditFrame(parent), point(new QGridLayout(this), {"Position X", "Position Y", "Position Z"}, 300,
                                    {"La_sum_x", "La_sum_y", "La_sum_z"}) {
    setObjectName("frame_drill");
    // The cast holds because the layout is the QGridLayout created above.
    auto* grid = static_cast<QGridLayout*>(layout());
    grid->setContentsMargins(4, 4, 4, 4);
    // Column 1, the edits, takes the spare width.
    grid->setColumnStretch(1, 1);

    diameter = add_expression_row(grid, "(DIA) Diameter", {"EdDiameterExp", "_LaDiameter", "Label7"}, 303);
    BuToolDimension = named(new QToolButton(this), "BuToolDimension");
    BuToolDimension->setText("_TD_");
    BuToolDimension->setToolTip("Get diemeter from tool");
    grid->addWidget(BuToolDimension, grid->rowCount() - 1, 4);
    depth = add_expression_row(grid, "(DP) Depth", {"EdDepthExp", "_LaDepth", "Label8"}, 304);

    int row = grid->rowCount();
    CBThrough = named(new QCheckBox("Through", this), "CBThrough", 305);
    grid->addWidget(CBThrough, row, 1, 1, 3);

    LaCaption_SI = named(new QLabel("(SI) Speed Immersion", this), "LaCaption_SI");
    La_SI = named(new QLabel("(SF/FF/SFS/FFF)", this), "La_SI");
    CBSpeedImmersion = add_list_row(grid, LaCaption_SI, "CBSpeedImmersion", 306, La_SI);
    CBSpeedImmersion->addItems({"", "SF - Slow/Fast", "FF - Fast/Fast", "SFS - Slow/Fast/Slow", "FFF - Fast/Fast/Fast"});

    tool = add_tool_row(grid, 307);

    row = grid->rowCount();
    La_TTP_ToolType = named(new QLabel("(TTP) Tool Type", this), "La_TTP_ToolType");
    CBToolType = named(new QComboBox(this), "CBToolType", 308);
    CBToolType->addItem("Drill");
    grid->addWidget(La_TTP_ToolType, row, 0);
    grid->addWidget(CBToolType, row, 1);
    // A drilling's tool is always a drill.
    for (QWidget* w : {static_cast<QWidget*>(La_TTP_ToolType), static_cast<QWidget*>(CBToolType)}) {
        w->setEnabled(false);
        // The two widgets are hidden but still loaded in fill_frame.
        w->hide();
    }

    glue = add_glue_row(grid, 309);

    row = grid->rowCount();
    grid->addWidget(named(new QLabel("Total offset", this), "LaTotalOffset"), row, 0);
    _LaTotalOffset = named(new QLabel(this), "_LaTotalOffset");
    grid->addWidget(_LaTotalOffset, row, 1, 1, 4);
    // The five rows share one caption width so their edits line up.
    for (const TExpressionRow* r : {&point.rows[0], &point.rows[1], &point.rows[2], &diameter, &depth})
        r->caption->setMinimumWidth(110);

    // point reads and writes the whole 3D expression, then refills.
    point.on_input({[this] { return drill()->get_point_expression(); },
                    [this](const TPoint3DExp& p) { drill()->set_point_expression(p); }},
                   [this] { refill(); });
    on_text_input(diameter.edit, [this](const std::string& text) {
        if (const auto d = drill()) d->set_diameter_expression(text);
        refill();
    });
    connect(BuToolDimension, &QToolButton::clicked, this, ui::guarded([this] {
        diameter.edit->setText("_TOOL_DIMENSION_");
        if (const auto d = drill()) d->set_diameter_expression("_TOOL_DIMENSION_");
        refill();
    }));
    on_text_input(depth.edit, [this](const std::string& text) {
        if (const auto d = drill()) d->set_depth_expression(text);
        refill();
    });
    connect(CBThrough, &QCheckBox::clicked, this, ui::guarded(this, &TDrillFrame::CBThroughClick));
    connect(CBSpeedImmersion, &QComboBox::activated, this, ui::guarded(this, &TDrillFrame::CBSpeedImmersionChange));
    glue.on_input([this] { return query<ILeafCNC>(drill()); }, [this] { refill(); });

    // Leave::store_choice stores the chosen item when the user leaves the list. The tool is stored
    // as given, and fill_frame then forces its type to drill.
    _tool_combo = new TToolCombo(tool.CBIdTool, tool.BuIdTool,
                                 {[this] {
                                      const auto d = drill();
                                      return d ? d->get_tool() : empty_tool();
                                  },
                                  [this](const TTool& tool) {
                                      if (const auto d = drill()) d->set_tool(tool);
                                  },
                                  [this] { refill(); }},
                                 TToolCombo::Leave::store_choice);
    // After the tool table: with a tool chosen, the diameter is what the user sets next.
    connect(tool.BuIdTool, &QToolButton::clicked, this, ui::guarded([this] {
        if (const auto d = drill(); d && d->get_tool().tool_indx > -1) diameter.edit->setFocus(Qt::OtherFocusReason);
    }));
}

ComPtr<IDrillCNC> TDrillFrame::drill() const { return query<IDrillCNC>(entity()); }

void TDrillFrame::fill_frame() {
    const ComPtr<IDrillCNC> d = drill();
    if (!d) return clear();
    const TSide side = d->get_side();
    const bool edge = on_edge(side);
    // On an edge, unless values are forced inherited, a positive depth makes the drilling SF and
    // not through before anything is shown.
    if (!d->get_force_inherited() && edge && d->get_depth() > 0) {
        d->set_speed_immersion(siSF);
        d->set_through(false);
    }
    TTool work_tool = d->get_tool();
    // The element's tool type is forced to drill on every fill.
    work_tool.tool_type = ttDrill;
    d->set_tool(work_tool);

    // The coordinate the face fixes cannot be edited; the depth rules apply to the faces only.
    point.enable_for_side(side);
    // On an edge only depth's equals and value labels are disabled, so the depth edit itself stays
    // usable.
    for (QWidget* w : {static_cast<QWidget*>(CBThrough), static_cast<QWidget*>(depth.equals),
                       static_cast<QWidget*>(depth.value), static_cast<QWidget*>(LaCaption_SI),
                       static_cast<QWidget*>(CBSpeedImmersion), static_cast<QWidget*>(La_SI)})
        w->setEnabled(!edge);
    _tool_combo->fill();
    // A face drilling that goes through with a positive depth and is not inherited is forced to
    // SFS, and the list is locked. On an edge with depth > 0 this cannot happen, because through
    // was cleared above.
    if (d->get_through() && d->get_depth() > 0 && !d->get_is_inherited()) {
        d->set_speed_immersion(siSFS);
        CBSpeedImmersion->setEnabled(false);
    }

    // The tool is read again because the element's tool was rewritten above.
    work_tool = d->get_tool();
    _LaTotalOffset->setText(QString::fromStdString(float3_to_text(d->get_total_offset())));
    point.show(d->get_point_expression());
    diameter.show(d->get_diameter_expression());
    depth.show(d->get_depth_expression());
    // The index equals the TSpeedImmersion value; item 0 is blank.
    CBSpeedImmersion->setCurrentIndex(d->get_speed_immersion());
    CBThrough->setChecked(d->get_through());
    // The list holds only "Drill", so findText gives -1 when work_type_text returns another text.
    CBToolType->setCurrentIndex(CBToolType->findText(QString::fromStdString(work_type_text(work_tool.tool_type))));
    tool.LaToolName->setText(QString::fromStdString(work_tool.tool_name));
    glue.show(*d);

    mark_size_below_tool(d->get_diameter(), work_tool, diameter.value);
    // An edge drilling with negative depth, or forced inherited values, re-enables these controls.
    // This overrides both the edge disabling and the SFS lock.
    if ((edge && d->get_depth() < 0) || d->get_force_inherited())
        for (QWidget* w : {static_cast<QWidget*>(LaCaption_SI), static_cast<QWidget*>(CBSpeedImmersion),
                           static_cast<QWidget*>(La_SI), static_cast<QWidget*>(CBThrough),
                           static_cast<QWidget*>(depth.equals), static_cast<QWidget*>(depth.value)})
            w->setEnabled(true);
}

// Through, speed immersion and glue keep their state.
void TDrillFrame::clear() {
    point.clear();
    diameter.show("");
    depth.show("");
    tool.CBIdTool->clear();
    tool.LaToolName->clear();
    _LaTotalOffset->clear();
}

void TDrillFrame::update_frame() {
    // The position is reset to the start of the current side, and the frame then refills.
    if (const ComPtr<IDrillCNC> d = drill()) d->set_point_expression(point_on_side(d->get_side()));
    refill();
}

void TDrillFrame::update_speed_immersion() {
    // Without an editor nothing is refilled.
    if (editor()) refill();
}

void TDrillFrame::CBThroughClick(bool checked) {
    if (const ComPtr<IDrillCNC> d = drill()) {
        d->set_through(checked);
        const TSpeedImmersion speed = d->get_speed_immersion();
        // Checking through turns SF and FF into SFS; unchecking turns SFS and FFF into SF. Other
        // speeds are kept.
        if (checked && (speed == siSF || speed == siFF)) d->set_speed_immersion(siSFS);
        if (!checked && (speed == siSFS || speed == siFFF)) d->set_speed_immersion(siSF);
    }
    refill();
}

void TDrillFrame::CBSpeedImmersionChange(int index) {
    if (const ComPtr<IDrillCNC> d = drill()) {
        const auto speed = static_cast<TSpeedImmersion>(index);
        d->set_speed_immersion(speed);
        // Through follows the chosen speed: SFS and FFF set it, and any other item, the blank one
        // included, clears it.
        d->set_through(speed == siSFS || speed == siFFF);
    }
    refill();
}

TWrongValue TDrillFrame::validate(const ComPtr<IDrillCNC>& d) const {
    if (!d) return {};
    // Every coordinate counts, also the one the face fixes.
    QWidget* wrong = point.last_wrong(d->get_point());
    if (std::isnan(d->get_diameter())) wrong = diameter.edit;
    if (std::isnan(d->get_depth())) wrong = depth.edit;
    return wrong;
}
