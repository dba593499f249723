#pragma once
// The cutting values of a cut as the segment, cut-parameter and outline frames show them, in this
// order: thickness (with "_TD_"), depth, through, correction, insert mode, tool with "..." and its
// name, tool type, feed speed, glue to end (where the frame has it) and insert speed. The frame
// adds its own rows around them, loads them and decides which of them are usable.
//
// What the user does is stored at once into the element the frame shows:
// - thickness, "_TD_", through and glue store and refill the frame;
// - correction, insert mode and the two speeds store and show their own value;
// - the depth edit stores through the frame's own handler (on_depth_input);
// - tool: the item chosen in the list is stored (nothing chosen: the work's tool again; an index
//   the table does not hold keeps the work's tool type); "..." picks a tool of the work's type in
//   the tool table; the tool type list leaves the work without a tool, of the chosen type. After
//   each tool change the width is evaluated once, so that "_TOOL_DIMENSION_" is the new tool's
//   size, and the frame refills. Leaving the list only refills.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "cnc/dialogs/expression_row.h"
#include "cnc/dialogs/work_rows.h"
#include "cnc/model/path_interfaces.h"

class QWidget;
class TToolCombo;

class TCutRows {
public:
    struct Frame {
        std::function<ComPtr<ICutParametersCNC>()> element;  // nil while the frame shows none
        std::function<void()> refill;
    };
    struct Options {
        bool glue;                     // the "Glue to end" boxes
        const char* insert_mode_hint;  // the name of "(Dep./Len./Dep.+Sa.)"
    };

    // Adds the rows below the grid's last one; the controls belong to the grid's widget.
    TCutRows(QGridLayout* grid, Frame frame, Options options);
    TCutRows(const TCutRows&) = delete;
    TCutRows& operator=(const TCutRows&) = delete;

    // Loads every row from the element; blank_thickness: an empty width shows no value.
    void show(ICutParametersCNC& cut, bool blank_thickness) const;
    void clear() const;
    // After show: a width below the tool's size is marked.
    void mark_thin(ICutParametersCNC& cut) const;

    // The controls of a value with their captions, hints and value labels, to enable together.
    std::vector<QWidget*> thickness_controls() const;
    std::vector<QWidget*> depth_controls() const;  // without "Through"
    std::vector<QWidget*> correction_controls() const;
    std::vector<QWidget*> insert_mode_controls() const;
    std::vector<QWidget*> tool_controls() const;  // list, "...", name, tool type
    std::vector<QWidget*> feed_speed_controls() const;
    std::vector<QWidget*> insert_speed_controls() const;
    // Every control of the rows.
    std::vector<QWidget*> all_controls() const;

    // Stores each change of a depth edit's text and shows its value with `show`; Enter stores it
    // again and shows the plain value of `value`.
    static void on_depth_input(const TExpressionRow& row, std::function<void(const std::string&)> store,
                               std::function<void()> show, std::function<double()> value);

    TExpressionRow thickness;  // La_TH_Thickness, EdThicknessExp, _LaThickness
    QToolButton* BuToolDimension;
    TExpressionRow depth;  // La_DP_Depth, EdDepthExp, _LaDepth
    QCheckBox* CBThrough;
    QLabel* La_CRC_Correction;
    QComboBox* CBCorrection;
    QLabel* LaCentrRighLef;
    QLabel* La_IM_InsertMode;
    QComboBox* CbInsertMode;
    QLabel* insert_mode_hint;
    TToolRow tool;  // La_IDT_IDTool, CBIdTool, BuIdTool, LaToolName
    QLabel* La_TTP_ToolType;
    QComboBox* CBToolType;
    TExpressionRow feed_speed;  // La_FS_FeedSpeed, EdFeedSpeedExp, _LaFeedSpeed
    std::optional<TGlueRow> glue;  // where the frame has it
    TExpressionRow insert_speed;  // La_F_InsertSpeed, EdInsertSpeedExp, _LaInsertSpeed

private:
    void store_tool(const TTool& tool) const;
    void store_tool_type(int item) const;

    Frame _frame;
    TToolCombo* _tool_combo;
};

// The item of the tool type list for a type: 0 cut, 1 milling, none (-1) for the others.
int tool_type_item(TToolType type);
