#pragma once
// One value line of a work frame: a caption, the expression edit, "=" and the evaluated value,
// laid out in a grid row (column 0 caption, 1 edit, 2 "=", 3 value, 4 free for a button). The
// row's help key is the edit's Tag.
//
//   TExpressionRow depth = add_expression_row(grid, "(DP) Depth", {"EdDepthExp", "_LaDepth", "Label8"}, 304);
//   on_text_input(depth.edit, [this](const std::string& text) { ... store ...; refill(); });
//   depth.show(drill->get_depth_expression());   // in fill_frame
#include <QString>
#include <functional>
#include <string>
#include <vector>

#include "cnc/model/expression_point.h"

class QGridLayout;
class QLabel;
class QLineEdit;
class QWidget;

struct TExpressionRow {
    QLabel* caption = nullptr;
    QLineEdit* edit = nullptr;
    QLabel* equals = nullptr;
    QLabel* value = nullptr;

    // The caption and the edit.
    void set_enabled(bool enabled) const;
    // The "=" and the value.
    void set_value_visible(bool visible) const;
    // The caption, the edit, the "=" and the value.
    std::vector<QWidget*> controls() const;
    // The expression in the edit and its value (red when it has none).
    void show(const std::string& expression) const;
};

struct TExpressionRowNames {
    const char* edit;
    const char* value;
    const char* equals = nullptr;
    const char* caption = nullptr;
};

void set_enabled(const std::vector<QWidget*>& controls, bool enabled);

// Adds the row below the grid's last one, from the column given on; the widgets belong to the
// grid's widget.
TExpressionRow add_expression_row(QGridLayout* grid, const QString& caption, const TExpressionRowNames& names,
                                  int tag, int column = 0);

// Puts the text into the edit unless it holds it already, so that refilling a frame while the
// user types leaves the cursor where it is.
void show_text(QLineEdit* edit, const std::string& text);

// Runs store with the edit's text on every change the user makes, and again when Enter is
// pressed in it (the form kit then moves on). Filling the edit runs nothing.
void on_text_input(QLineEdit* edit, std::function<void(const std::string& text)> store);

// The two rows of a point of expressions (x, y): each change of a row's text stores the point
// with that coordinate replaced and the other kept, shows the row's value and runs `after`.
struct TPoint2DAccess {
    std::function<TPoint2DExp()> get;
    std::function<void(const TPoint2DExp&)> set;
};
void on_point2d_input(const TExpressionRow& x, const TExpressionRow& y, TPoint2DAccess point,
                      std::function<void()> after = {});
// Shows the point's two coordinates in the rows.
void show_point2d(const TExpressionRow& x, const TExpressionRow& y, const TPoint2DExp& point);

// The grid of a cut's frames: captions at least 110 wide, edits wide enough for
// "_TOOL_DIMENSION_" and taking the room left, room for a button after the value, so that the
// frames of a dialog line up.
void lay_out_value_grid(QGridLayout* grid);
