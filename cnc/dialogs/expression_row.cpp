/*
 * Builds and drives the caption, edit, "=" and value rows of the work frames. add_expression_row
 * places the four widgets in a new grid row, on_text_input passes user edits to a store callback,
 * and show or show_point2d refill the rows from the model. Filling goes through show_text, and
 * setText does not raise textEdited, so refilling never runs the store callbacks again.
 */
#include "cnc/dialogs/expression_row.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include "base/ui/guarded_handler.h"
#include "cnc/dialogs/base_edit_frame.h"
#include "cnc/dialogs/value_labels.h"

void TExpressionRow::set_enabled(bool enabled) const {
    caption->setEnabled(enabled);
    edit->setEnabled(enabled);
}

void TExpressionRow::set_value_visible(bool visible) const {
    equals->setVisible(visible);
    value->setVisible(visible);
}

std::vector<QWidget*> TExpressionRow::controls() const { return {caption, edit, equals, value}; }

void TExpressionRow::show(const std::string& expression) const {
    show_text(edit, expression);
    show_formula_value(expression, value, false);
}

void set_enabled(const std::vector<QWidget*>& controls, bool enabled) {
    for (QWidget* control : controls) control->setEnabled(enabled);
}

TExpressionRow add_expression_row(QGridLayout* grid, const QString& caption, const TExpressionRowNames& names,
                                  int tag, int column) {
    QWidget* parent = grid->parentWidget();
    // All four widgets get the grid's widget as their Qt parent, which owns them, so the grid must
    // already be installed on a widget.
    TExpressionRow row{new QLabel(caption, parent), new QLineEdit(parent), new QLabel("=", parent),
                       new QLabel(parent)};
    row.edit->setObjectName(names.edit);
    row.value->setObjectName(names.value);
    // The equals and caption names are optional; without them those labels keep an empty object
    // name.
    if (names.equals) row.equals->setObjectName(names.equals);
    if (names.caption) row.caption->setObjectName(names.caption);
    TBaseEditFrame::set_tag(row.edit, tag);
    row.caption->setBuddy(row.edit);
    row.value->setMinimumWidth(56);
    // Each call appends below the existing rows, and column shifts all four widgets; e.g. column 4
    // puts them in columns 4 to 7.
    const int r = grid->rowCount();
    grid->addWidget(row.caption, r, column);
    grid->addWidget(row.edit, r, column + 1);
    grid->addWidget(row.equals, r, column + 2);
    grid->addWidget(row.value, r, column + 3);
    return row;
}

void show_text(QLineEdit* edit, const std::string& text) {
    const QString shown = QString::fromStdString(text);
    if (edit->text() != shown) edit->setText(shown);
}

void on_text_input(QLineEdit* edit, std::function<void(const std::string& text)> store) {
    // textEdited fires only for user changes, not for setText. returnPressed stores the same text
    // once more when Enter confirms it.
    QObject::connect(edit, &QLineEdit::textEdited, edit,
                     ui::guarded([store](const QString& text) { store(text.toStdString()); }));
    QObject::connect(edit, &QLineEdit::returnPressed, edit,
                     ui::guarded([edit, store] { store(edit->text().toStdString()); }));
}

void on_point2d_input(const TExpressionRow& x, const TExpressionRow& y, TPoint2DAccess point,
                      std::function<void()> after) {
    for (const TExpressionRow* row : {&x, &y})
        on_text_input(row->edit, [point, after, label = row->value, is_x = row == &x](const std::string& text) {
            TPoint2DExp p = point.get();
            (is_x ? p.x : p.y) = text;
            point.set(p);
            show_formula_value(text, label, false);
            if (after) after();
        });
}

void show_point2d(const TExpressionRow& x, const TExpressionRow& y, const TPoint2DExp& point) {
    x.show(point.x);
    y.show(point.y);
}

void lay_out_value_grid(QGridLayout* grid) {
    grid->setContentsMargins(4, 4, 4, 4);
    grid->setColumnMinimumWidth(0, 110);
    grid->setColumnMinimumWidth(1, 190);
    grid->setColumnMinimumWidth(4, 60);  // the buttons beside some edits
    grid->setColumnStretch(1, 1);
}
