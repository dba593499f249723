/*
 * Edits the cutting values of the focused element through a TCutRows block plus the outline box.
 * Each change is written straight into the element that cutParameters() returns, and most changes
 * then refill the frame. fill_frame checks whether the element also supports ISetupGroupCNC,
 * decides which rows are usable, and then loads them. validateCutParameters checks the stored
 * values and returns the control to focus.
 */
#include "cnc/dialogs/cut_parameters_frame.h"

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

// _grid is declared first, so it is built before cutting, which adds its rows into it. Members are
// initialised in declaration order, so moving the declaration would hand TCutRows an unset grid.
// The options turn the glue row on and give the insert-mode hint its object name.
TCutParametersFrame::TCutParametersFrame(QWidget* parent)
    : TBaseEditFrame(parent), _grid(new QGridLayout(this)),
      cutting(_grid, {[this] { return cutParameters(); }, [this] { refill(); }}, {true, "LaDepLenDepSe"}),
      CBTreatAsOutline(named(new QCheckBox("Treat as outline (DXF, TPA) (F4G-Square nesting)", this), "CBTreatAsOutline")) {
    setObjectName("frame_cutParameters");
    lay_out_value_grid(_grid);
    // rowCount() is one past the last row, so the outline box gets a new row under the cutting
    // rows and spans all five columns.
    _grid->addWidget(CBTreatAsOutline, _grid->rowCount(), 0, 1, 5);

    // Typing shows the formula value with blank set to false. Enter evaluates the edit's whole
    // text with CalculCNC and shows it as a plain number.
    TCutRows::on_depth_input(
        cutting.depth,
        [this](const std::string& text) {
            if (const auto c = cutParameters()) c->set_depth_expression(text);
        },
        [this] { show_formula_value(cutting.depth.edit->text().toStdString(), cutting.depth.value, false); },
        [this] { return CalculCNC().CalcToFloat(cutting.depth.edit->text().toStdString()); });
    connect(CBTreatAsOutline, &QCheckBox::clicked, this, ui::guarded([this](bool checked) {
        if (const auto c = cutParameters()) c->set_treat_as_outline(checked);
        refill();
    }));
    // After the tool table: without a tool the width is what the user sets next.
    connect(cutting.tool.BuIdTool, &QToolButton::clicked, this, ui::guarded([this] {
        if (const auto c = cutParameters(); c && c->get_tool().tool_indx == -1)
            cutting.thickness.edit->setFocus(Qt::OtherFocusReason);
    }));
}

ComPtr<ICutParametersCNC> TCutParametersFrame::cutParameters() const { return query<ICutParametersCNC>(entity()); }

void TCutParametersFrame::fill_frame() {
    const ComPtr<ICutParametersCNC> c = cutParameters();
    // With no cutting values every row is emptied, but the outline box keeps its last state.
    if (!c) {
        cutting.clear();
        return;
    }
    // A path's members have their own depth, insert mode and feed speed.
    const bool path = supports<ISetupGroupCNC>(c);
    // Everything is enabled first, so the lines that follow only switch off what a path does not
    // use. Reversing the order would enable the depth rows again.
    set_enabled(cutting.all_controls(), true);
    cutting.CBToolType->setEnabled(!path);
    for (QWidget* w : cutting.depth_controls()) w->setVisible(!path);
    cutting.CBThrough->setVisible(!path);
    set_enabled(cutting.depth_controls(), !path);
    cutting.CBThrough->setEnabled(!path);
    set_enabled(cutting.insert_mode_controls(), !path);
    set_enabled(cutting.feed_speed_controls(), !path);
    // Only a path can be treated as an outline.
    CBTreatAsOutline->setEnabled(path);

    // The element itself is rewritten before loading, so the depth edit then shows "LPZ".
    if (c->get_through()) c->set_depth_expression("LPZ");
    cutting.show(*c, false);
    CBTreatAsOutline->setChecked(c->get_treat_as_outline());
    // This runs after show, which writes the width's value label that this call marks.
    cutting.mark_thin(*c);
}

TWrongValue TCutParametersFrame::validateCutParameters(const ComPtr<ICutParametersCNC>& c) const {
    // Each check that fails overwrites wrong, so the last one wins. For example, a NaN width on a
    // work without a tool returns the tool list, not the width edit.
    if (!c) return {};
    QWidget* wrong = nullptr;
    if (std::isnan(c->get_thicknes())) wrong = cutting.thickness.edit;
    if (!supports<ISetupGroupCNC>(c) && std::isnan(c->get_depth())) wrong = cutting.depth.edit;
    if (c->get_tool().tool_indx == -1) wrong = cutting.tool.CBIdTool;
    // An empty insert speed passes. A non-empty one must evaluate to a number.
    if (const std::string speed = c->get_insertSpeedExp(); !speed.empty() && std::isnan(CalculCNC().CalcToFloat(speed)))
        wrong = cutting.insert_speed.edit;
    // wrong stays nullptr when every check passes.
    return wrong;
}
