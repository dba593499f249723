/*
 * Writes evaluated values into Qt labels by wrapping each label in a text sink and passing it to
 * the calculator's sink-based functions. The same sink also marks a size that is smaller than the
 * tool's dimension in red.
 */
#include "cnc/dialogs/value_labels.h"

#include <QLabel>

#include <cmath>

#include "cnc/expression/calcul_cnc.h"
#include "cnc/model/number_texts.h"
#include "cnc/model/work_tool.h"
#include "platform/runtime/float_text.h"

namespace {

// A label as the calculator's value sink; black is the label's normal text colour.
class LabelSink final : public ITextSink {
public:
    explicit LabelSink(QLabel* label) : _label(label) {}
    void set_text(const std::string& text) override { _label->setText(QString::fromStdString(text)); }
    void set_color(TextColor color) override {
        QPalette p = _label->palette();
        // Any colour other than red brings back the application's default text colour, so an
        // earlier red is cleared.
        p.setColor(QPalette::WindowText, color == TextColor::red ? QColor(Qt::red) : QPalette().color(QPalette::WindowText));
        _label->setPalette(p);
    }

private:
    QLabel* _label;
};

}  // namespace

void show_formula_value(const std::string& formula, QLabel* label, bool blank_if_empty) {
    LabelSink sink(label);
    ::show_formula_value(formula, sink, blank_if_empty);
}

void show_number_value(double value, QLabel* label) {
    LabelSink sink(label);
    ::show_number_value(value, sink);
}

void show_plain_value(double value, QLabel* label) { label->setText(QString::fromStdString(rt::float_to_str(value))); }

void mark_size_below_tool(double size, const TTool& tool, QLabel* label) {
    const double dimension = tool_dimension_value(tool.tool_dimension);
    // A dimension that is not a number counts as 0, and a NaN size never compares lower, so
    // neither gets marked. A size of 5 against a dimension of "6" is marked.
    if (!(size < (std::isnan(dimension) ? 0 : dimension))) return;
    label->setText(QString::fromStdString("! " + format_number(size) + " !"));
    // A temporary sink is enough, because the colour is kept in the label's palette.
    LabelSink(label).set_color(TextColor::red);
}
