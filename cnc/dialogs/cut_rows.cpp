/*
 * Builds the rows of cutting values into a caller's grid and wires each control to write into the
 * element given by the frame's element callback. show loads every row from an element, clear
 * empties them, and mark_thin marks a width smaller than the tool. The *_controls lists group each
 * value with its captions so a frame can enable or hide them together. Tool choices reach the
 * element through a TToolCombo, whose store callback is store_tool; the tool type list goes
 * through store_tool_type.
 */
#include "cnc/dialogs/cut_rows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <iterator>

#include "base/ui/guarded_handler.h"
#include "cnc/config/tools.h"
#include "cnc/dialogs/base_edit_frame.h"
#include "cnc/dialogs/tool_combo.h"
#include "cnc/dialogs/value_labels.h"
#include "cnc/dialogs/work_rows.h"

namespace {

// The order must match the items added to CBToolType in the constructor.
constexpr TToolType tool_types[] = {ttCut, ttMilling};  // by item of the tool type list

QLabel* label(QWidget* parent, const char* text, const char* name) { return named(new QLabel(text, parent), name); }

}  // namespace

// This is a linear search. A type outside the table, such as ttDrill, gives -1, and
// setCurrentIndex(-1) then shows no item.
int tool_type_item(TToolType type) {
    for (int i = 0; i < static_cast<int>(std::size(tool_types)); ++i)
        if (tool_types[i] == type) return i;
    return -1;
}

// Rows are appended from the grid's current rowCount, so the frame's own rows above stay in place.
TCutRows::TCutRows(QGridLayout* grid, Frame frame, Options options) : _frame(std::move(frame)) {
    // Every control gets the grid's widget as its Qt parent, which deletes them with the frame.
    QWidget* parent = grid->parentWidget();
    thickness = add_expression_row(grid, "(TH) Thickness", {"EdThicknessExp", "_LaThickness", nullptr, "La_TH_Thickness"},
                                   404);
    BuToolDimension = named(new QToolButton(parent), "BuToolDimension");
    BuToolDimension->setText("_TD_");
    BuToolDimension->setToolTip("Get diemeter from tool");
    // rowCount() - 1 is the thickness row just added, so "_TD_" sits in column 4 of that row.
    grid->addWidget(BuToolDimension, grid->rowCount() - 1, 4);
    depth = add_expression_row(grid, "(DP) Depth", {"EdDepthExp", "_LaDepth", nullptr, "La_DP_Depth"}, 405);
    CBThrough = named(new QCheckBox("Through", parent), "CBThrough", 406);
    // Through gets its own row under depth and spans columns 1 to 3.
    grid->addWidget(CBThrough, grid->rowCount(), 1, 1, 3);

    La_CRC_Correction = label(parent, "(CRC) Correction", "La_CRC_Correction");
    LaCentrRighLef = label(parent, "(Central/Right/Left)", "LaCentrRighLef");
    CBCorrection = add_list_row(grid, La_CRC_Correction, "CBCorrection", 407, LaCentrRighLef);
    CBCorrection->addItems({"Central", "Right", "Left"});
    La_IM_InsertMode = label(parent, "(IM) Insert Mode", "La_IM_InsertMode");
    insert_mode_hint = label(parent, "(Dep./Len./Dep.+Sa.)", options.insert_mode_hint);
    CbInsertMode = add_list_row(grid, La_IM_InsertMode, "CbInsertMode", 408, insert_mode_hint);
    CbInsertMode->addItems({"Depth", "Length", "Length and save"});

    tool = add_tool_row(grid, 409);
    La_TTP_ToolType = label(parent, "(TTP) Tool Type", "La_TTP_ToolType");
    CBToolType = add_list_row(grid, La_TTP_ToolType, "CBToolType", 410, nullptr);
    CBToolType->addItems({"Cut", "Milling"});

    feed_speed = add_expression_row(grid, "(FS) Feed Speed", {"EdFeedSpeedExp", "_LaFeedSpeed", nullptr, "La_FS_FeedSpeed"},
                                    411);
    // glue stays empty unless the options ask for it; every later use checks it first.
    if (options.glue) glue = add_glue_row(grid, 412);
    insert_speed = add_expression_row(
        grid, "(F) Insert Speed", {"EdInsertSpeedExp", "_LaInsertSpeed", nullptr, "La_F_InsertSpeed"}, 414);

    // Storing.
    on_text_input(thickness.edit, [this](const std::string& text) {
        if (const auto cut = _frame.element()) cut->set_thicknesExp(text);
        _frame.refill();
    });
    QObject::connect(BuToolDimension, &QToolButton::clicked, parent, ui::guarded([this] {
        // The edit and the element get the same text, so the width follows the tool's size
        // whenever it is evaluated.
        thickness.edit->setText("_TOOL_DIMENSION_");
        if (const auto cut = _frame.element()) cut->set_thicknesExp("_TOOL_DIMENSION_");
        _frame.refill();
    }));
    QObject::connect(CBThrough, &QCheckBox::clicked, parent, ui::guarded([this](bool checked) {
        if (const auto cut = _frame.element()) cut->set_through(checked);
        _frame.refill();
    }));
    QObject::connect(CBCorrection, &QComboBox::activated, parent, ui::guarded([this](int item) {
        // The item index is cast straight to TCorrection, and show sets the index from the stored
        // value. The order Central, Right, Left therefore has to match the enum. There is no
        // refill.
        if (const auto cut = _frame.element()) cut->set_workingCorrection(static_cast<TCorrection>(item));
    }));
    QObject::connect(CbInsertMode, &QComboBox::activated, parent, ui::guarded([this](int item) {
        // The same direct cast applies to TInsertMode, with the order Depth, Length, Length and
        // save.
        if (const auto cut = _frame.element()) cut->set_insertMode(static_cast<TInsertMode>(item));
    }));
    on_text_input(feed_speed.edit, [this](const std::string& text) {
        if (const auto cut = _frame.element()) cut->set_feedSpeedExp(text);
        show_formula_value(text, feed_speed.value, true);
    });
    on_text_input(insert_speed.edit, [this](const std::string& text) {
        if (const auto cut = _frame.element()) cut->set_insertSpeedExp(text);
        show_formula_value(text, insert_speed.value, true);
    });
    // _frame.refill is passed as a copy of the std::function.
    if (glue) glue->on_input([this] { return query<ILeafCNC>(_frame.element()); }, _frame.refill);

    // The combo reads the element's tool, or empty_tool() when there is no element, stores through
    // store_tool and refills. Leave::refill makes leaving the list refill without storing.
    _tool_combo = new TToolCombo(tool.CBIdTool, tool.BuIdTool,
                                 {[this] {
                                      const auto cut = _frame.element();
                                      return cut ? cut->get_tool() : empty_tool();
                                  },
                                  [this](const TTool& tool) { store_tool(tool); }, _frame.refill},
                                 TToolCombo::Leave::refill);
    QObject::connect(CBToolType, &QComboBox::activated, parent,
                     ui::guarded([this](int item) { store_tool_type(item); }));
}

void TCutRows::store_tool(const TTool& tool) const {
    const auto cut = _frame.element();
    if (!cut) return;
    TTool stored = tool;
    // Index -1 means no tool from the table. Such a tool keeps the element's current type, so a
    // milling work left without a tool stays milling.
    if (stored.tool_indx == -1) stored.tool_type = cut->get_tool().tool_type;
    cut->set_tool(stored);
    // The result is discarded; the call only evaluates the width once after the tool change.
    cut->get_thicknes();
}

void TCutRows::store_tool_type(int item) const {
    // An item outside 0 to 1, such as -1 on a cleared list, stores nothing but still refills.
    if (item >= 0 && item < static_cast<int>(std::size(tool_types)))
        if (const auto cut = _frame.element()) {
            // empty_tool of the chosen type leaves the work without a tool, of that type.
            cut->set_tool(empty_tool(tool_types[item]));
            cut->get_thicknes();
        }
    _frame.refill();
}

void TCutRows::on_depth_input(const TExpressionRow& row, std::function<void(const std::string&)> store,
                              std::function<void()> show, std::function<double()> value) {
    QLineEdit* edit = row.edit;
    QLabel* label = row.value;
    // The lambdas capture the std::functions by value, so the caller's copies may go away. Using
    // edit as the context object ends the connections when the edit is destroyed.
    QObject::connect(edit, &QLineEdit::textEdited, edit, ui::guarded([store, show](const QString& text) {
        store(text.toStdString());
        show();
    }));
    QObject::connect(edit, &QLineEdit::returnPressed, edit, ui::guarded([edit, label, store, value] {
        // returnPressed carries no text, so the edit's current text is read and stored again.
        store(edit->text().toStdString());
        show_plain_value(value(), label);
    }));
}

void TCutRows::show(ICutParametersCNC& cut, bool blank_thickness) const {
    CBCorrection->setCurrentIndex(cut.get_workingCorrection());
    CbInsertMode->setCurrentIndex(cut.get_insertMode());
    show_text(thickness.edit, cut.get_thicknesExp());
    show_formula_value(cut.get_thicknesExp(), thickness.value, blank_thickness);
    depth.show(cut.get_depth_expression());
    CBThrough->setChecked(cut.get_through());
    // The tool list is filled before the tool name and type are set from the element.
    _tool_combo->fill();
    const TTool work_tool = cut.get_tool();
    tool.LaToolName->setText(QString::fromStdString(work_tool.tool_name));
    // A type outside the list, such as a drill, gives -1 and clears the type list.
    CBToolType->setCurrentIndex(tool_type_item(work_tool.tool_type));
    // Each pair holds a copy of the expression string, so the loop does not depend on the
    // element's storage.
    for (const auto& [row, expression] : {std::pair{&feed_speed, cut.get_feedSpeedExp()},
                                          std::pair{&insert_speed, cut.get_insertSpeedExp()}}) {
        show_text(row->edit, expression);
        show_formula_value(expression, row->value, true);
    }
    if (glue) glue->show(cut);
}

void TCutRows::mark_thin(ICutParametersCNC& cut) const {
    mark_size_below_tool(cut.get_thicknes(), cut.get_tool(), thickness.value);
}

// CBThrough and the glue boxes keep their state.
void TCutRows::clear() const {
    for (const TExpressionRow* row : {&thickness, &depth, &feed_speed, &insert_speed}) row->show("");
    tool.CBIdTool->clear();
    tool.LaToolName->clear();
    for (QComboBox* combo : {CBCorrection, CbInsertMode, CBToolType}) combo->setCurrentIndex(-1);
}

std::vector<QWidget*> TCutRows::thickness_controls() const {
    std::vector<QWidget*> controls = thickness.controls();
    // "_TD_" belongs with the width, so disabling the width also disables the button.
    controls.push_back(BuToolDimension);
    return controls;
}

std::vector<QWidget*> TCutRows::depth_controls() const { return depth.controls(); }

std::vector<QWidget*> TCutRows::correction_controls() const {
    return {La_CRC_Correction, CBCorrection, LaCentrRighLef};
}

std::vector<QWidget*> TCutRows::insert_mode_controls() const {
    return {La_IM_InsertMode, CbInsertMode, insert_mode_hint};
}

std::vector<QWidget*> TCutRows::tool_controls() const {
    return {tool.La_IDT_IDTool, tool.CBIdTool, tool.BuIdTool, tool.LaToolName, La_TTP_ToolType, CBToolType};
}

std::vector<QWidget*> TCutRows::feed_speed_controls() const { return feed_speed.controls(); }

std::vector<QWidget*> TCutRows::insert_speed_controls() const { return insert_speed.controls(); }

std::vector<QWidget*> TCutRows::all_controls() const {
    std::vector<QWidget*> all;
    // The groups come in row order. CBThrough is in no group and is appended after them, then the
    // glue boxes when the frame has them.
    for (const auto& group : {thickness_controls(), depth_controls(), correction_controls(), insert_mode_controls(),
                              tool_controls(), feed_speed_controls(), insert_speed_controls()})
        all.insert(all.end(), group.begin(), group.end());
    all.push_back(CBThrough);
    if (glue) all.insert(all.end(), {glue->LaGlueEnd, glue->CBGlueEndX, glue->CBGlueEndY});
    return all;
}
