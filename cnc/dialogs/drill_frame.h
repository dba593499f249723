#pragma once
// The drilling's own values: position, diameter, depth, through flag, speed of immersion, tool
// and glue-to-end flags. Filling it also applies the drilling rules (the model keeps them
// through this frame): a drilling into an edge is drilled slow/fast and never through, a
// drilling through the board is drilled slow/fast/slow, and its tool is a drill.
#include "cnc/dialogs/base_edit_frame.h"
#include "cnc/dialogs/expression_row.h"
#include "cnc/dialogs/point_rows.h"
#include "cnc/dialogs/work_rows.h"
#include "cnc/dialogs/wrong_value.h"
#include "cnc/model/work_interfaces.h"

class QCheckBox;
class QComboBox;
class QToolButton;
class TToolCombo;

class TDrillFrame : public TBaseEditFrame {
    Q_OBJECT
public:
    explicit TDrillFrame(QWidget* parent = nullptr);

    // The focused element as a drilling; nil for anything else.
    ComPtr<IDrillCNC> drill() const;

    void fill_frame() override;
    // After the drilling moved to another face: it starts at the face's corner.
    void update_frame();
    void update_speed_immersion();
    // The last of position x, y, z, diameter and depth whose value does not evaluate.
    TWrongValue validate(const ComPtr<IDrillCNC>& drill) const;

    TPointRows point;        // EdPointExp_X ... with La_sum_x ...
    TExpressionRow diameter;  // EdDiameterExp, Label7, _LaDiameter
    TExpressionRow depth;     // EdDepthExp, Label8, _LaDepth
    QToolButton* BuToolDimension;
    QCheckBox* CBThrough;
    QLabel* LaCaption_SI;
    QComboBox* CBSpeedImmersion;
    QLabel* La_SI;
    TToolRow tool;  // La_IDT_IDTool, CBIdTool, BuIdTool, LaToolName
    QLabel* La_TTP_ToolType;
    QComboBox* CBToolType;
    TGlueRow glue;  // LaGlueEnd, CBGlueEndX, CBGlueEndY (hidden)
    QLabel* _LaTotalOffset;

private:
    void CBThroughClick(bool checked);
    void CBSpeedImmersionChange(int index);
    void clear();

    TToolCombo* _tool_combo;
};
