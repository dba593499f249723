/*
 * Shows and edits an element's series. Each edit reads the series from the entity, changes one
 * field and writes the whole series back through store_serie, which then redraws the frame. While
 * show_serie sets the edits' texts, the _updating flag is raised, and the quantity, length and
 * distance handlers drop input while it is up. The on/off box fills empty expressions with
 * defaults, and the radio buttons only switch which value is given. validate reports the first
 * edit the user can change whose value is unusable.
 */
#include "cnc/dialogs/series_frame.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <cmath>

#include "base/ui/guarded_handler.h"
#include "cnc/dialogs/value_labels.h"
#include "cnc/model/work_interfaces.h"
#include "platform/runtime/float_text.h"

namespace {

// Sets the flag for the scope.
class Updating {
public:
    // Saves the old flag and restores it on exit, so nested scopes work: CbSerieOnOffClick raises
    // the flag, show_serie inside store_serie raises it again, and leaving show_serie puts back
    // true, not false.
    explicit Updating(bool& flag) : _flag(flag), _was(std::exchange(flag, true)) {}
    ~Updating() { _flag = _was; }

private:
    bool& _flag;
    bool _was;
};

// Operands are parenthesised so sums stay grouped: distance "10+2" and quantity "3" give
// "(10+2)*(3)".
std::string product(const std::string& a, const std::string& b) { return "(" + a + ")*(" + b + ")"; }
std::string quotient(const std::string& a, const std::string& b) { return "(" + a + ")/(" + b + ")"; }

bool on_edge(TSide side) { return side >= Side1 && side <= Side4; }

}  // namespace

TSeriesFrame::TSeriesFrame(QWidget* parent)
    : TBaseEditFrame(parent), CbSerieOnOff(named(new QCheckBox("Series On/Off", this), "CbSerieOnOff", 500)),
      RbQuantityChech(named(new QRadioButton(this), "RbQuantityChech", 502)),
      RbLengthChech(named(new QRadioButton(this), "RbLengthChech", 504)) {
    setObjectName("frame_series");
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(4, 4, 4, 4);
    grid->addWidget(CbSerieOnOff, 0, 0, 1, 5);
    quantity = add_expression_row(grid, "Quantity", {"EdQuantityExp", "_LaQuantity", nullptr, "LaQuantity"}, 501, 1);
    // The radio goes into column 0 of the row just added, found as the last row.
    grid->addWidget(RbQuantityChech, grid->rowCount() - 1, 0);
    length = add_expression_row(grid, "Length", {"EdLengthExp", "_LaLength", nullptr, "LaLength"}, 503, 1);
    grid->addWidget(RbLengthChech, grid->rowCount() - 1, 0);
    distance = add_expression_row(grid, "Distance", {"EdDistanceExp", "_LaDistance", nullptr, "LaDistance"}, 505, 1);
    angle = add_expression_row(grid, "Angle", {"EdAngleExp", "_LaAngle", nullptr, "LaAngle"}, 506, 1);
    grid->setColumnStretch(2, 1);
    grid->setColumnMinimumWidth(0, 20);
    for (const TExpressionRow* row : {&quantity, &length, &distance, &angle}) {
        row->caption->setMinimumWidth(86);
        row->edit->setText("0");
    }
    RbQuantityChech->setToolTip("The quantity is given, the length follows");
    RbLengthChech->setToolTip("The length is given, the quantity follows");

    connect(CbSerieOnOff, &QCheckBox::clicked, this, ui::guarded(this, &TSeriesFrame::CbSerieOnOffClick));
    // Both radios call the same handler, which reads only RbQuantityChech.
    for (QRadioButton* radio : {RbQuantityChech, RbLengthChech})
        connect(radio, &QRadioButton::clicked, this, ui::guarded(this, &TSeriesFrame::RbQuantityChechClick));

    // The guarded argument marks rows whose input is ignored while _updating is set. Every
    // accepted edit rereads the series first, so changes made elsewhere are kept.
    const auto on_input = [this](const TExpressionRow& row, auto change, bool guarded) {
        on_text_input(row.edit, [this, change, guarded](const std::string& text) {
            const ComPtr<IEntityCNC> e = entity();
            if (!e || (guarded && _updating)) return;
            TSerie s = e->get_serie();
            change(s, text);
            store_serie(s);
        });
    };
    on_input(quantity, [](TSerie& s, const std::string& text) {
        s.quantityExp = text;
        // The length is rewritten only when the quantity is the given value; otherwise show_serie
        // disables the quantity edit.
        if (s.priorQuant) s.lengthExp = product(s.distanceExp, s.quantityExp);
    }, true);
    on_input(length, [](TSerie& s, const std::string& text) {
        s.lengthExp = text;
        // The quantity is always recomputed here, without checking priorQuant: length "100" and
        // distance "32" give "(100)/(32)".
        s.quantityExp = quotient(s.lengthExp, s.distanceExp);
    }, true);
    on_input(distance, [](TSerie& s, const std::string& text) {
        s.distanceExp = text;
        if (s.priorQuant)
            s.lengthExp = product(s.distanceExp, s.quantityExp);
        else
            s.quantityExp = quotient(s.lengthExp, s.distanceExp);
    }, true);
    // The angle affects neither length nor quantity, and it is stored even while _updating is set.
    on_input(angle, [](TSerie& s, const std::string& text) { s.angleExp = text; }, false);
}

void TSeriesFrame::fill_frame() {
    if (entity()) show_serie();
}

void TSeriesFrame::show_serie() {
    const ComPtr<IEntityCNC> e = entity();
    if (!e) return;
    Updating updating(_updating);
    const TSerie s = e->get_serie();
    for (const TExpressionRow* row : {&quantity, &length, &distance, &angle}) {
        // Enables or disables whole rows by whether the series is active; the lines below then
        // narrow the quantity and length edits to the given one.
        row->edit->setEnabled(s.active);
        row->value->setEnabled(s.active);
    }
    RbQuantityChech->setEnabled(s.active);
    RbLengthChech->setEnabled(s.active);
    CbSerieOnOff->setChecked(s.active);
    show_text(quantity.edit, s.quantityExp);
    show_text(length.edit, s.lengthExp);
    show_text(distance.edit, s.distanceExp);
    show_text(angle.edit, s.angleExp);
    RbQuantityChech->setChecked(s.priorQuant);
    RbLengthChech->setChecked(!s.priorQuant);
    quantity.edit->setEnabled(s.active && s.priorQuant);
    length.edit->setEnabled(s.active && !s.priorQuant);
    // Only drillings touch the angle row, and an edge drilling has the whole row disabled.
    if (const ComPtr<IDrillCNC> drill = query<IDrillCNC>(e)) {
        const bool edge = on_edge(drill->get_side());
        if (edge) {
            for (QWidget* w : {static_cast<QWidget*>(angle.caption), static_cast<QWidget*>(angle.edit),
                               static_cast<QWidget*>(angle.equals), static_cast<QWidget*>(angle.value)})
                w->setEnabled(false);
        } else {
            angle.caption->setEnabled(true);
            angle.set_value_visible(true);
        }
    }
    // An unused series that was never filled shows no values rather than a column of errors.
    for (const TExpressionRow* row : {&quantity, &length, &distance, &angle})
        show_formula_value(row->edit->text().toStdString(), row->value, !s.active);
}

void TSeriesFrame::store_serie(const TSerie& serie) {
    if (const ComPtr<IEntityCNC> e = entity()) e->set_serie(serie);
    // Redrawing after the write shows the formula just derived in the other edit.
    show_serie();
}

void TSeriesFrame::CbSerieOnOffClick(bool checked) {
    const ComPtr<IEntityCNC> e = entity();
    if (!e) return;
    Updating updating(_updating);
    TSerie s = e->get_serie();
    s.active = checked;
    // Empty expressions get defaults so that a series switched on has values: 1, 100, 32 and 0.
    for (auto [text, fallback] : {std::pair{&s.quantityExp, "1"}, {&s.lengthExp, "100"}, {&s.distanceExp, "32"},
                                  {&s.angleExp, "0"}})
        if (text->empty()) *text = fallback;
    store_serie(s);
}

void TSeriesFrame::RbQuantityChechClick() {
    const ComPtr<IEntityCNC> e = entity();
    if (!e) return;
    TSerie s = e->get_serie();
    // Only the flag changes; the length and quantity formulas are recomputed on the next quantity,
    // length or distance edit.
    s.priorQuant = RbQuantityChech->isChecked();
    store_serie(s);
}

void TSeriesFrame::update_frame() {
    const ComPtr<IDrillCNC> drill = query<IDrillCNC>(entity());
    if (!drill) return;
    // A side click starts the series of a drilling off the top face without an angle.
    if (drill->get_side() != Side0) {
        TSerie s = drill->get_serie();
        s.angleExp = "0";
        drill->set_serie(s);
    }
    show_serie();
}

TWrongValue TSeriesFrame::validate(const ComPtr<IEntityCNC>& element) const {
    if (!element) return {};
    const TSerie s = element->get_serie();
    if (!s.active) return {};
    // A quantity with no value is wrong but not too many, so only an overflow gets the limit text.
    const bool too_many = s.quantity != serie_quantity_without_value && s.quantity > max_serie_quantity;
    const bool quantity_wrong = s.quantity == serie_quantity_without_value || too_many;
    const std::string limit =
        too_many ? "A series has at most " + rt::int_to_str(max_serie_quantity) + " pieces." : std::string();
    const std::pair<QLineEdit*, bool> checks[] = {
        {quantity.edit, quantity_wrong},
        {length.edit, std::isnan(s.length)},
        {distance.edit, std::isnan(s.distance)},
        {angle.edit, std::isnan(s.angle)},
    };
    // An edit the user cannot change does not count: a quantity that follows from the length
    // is answered by the length.
    for (const auto& [edit, failed] : checks)
        if (failed && edit->isEnabled()) return {edit, edit == quantity.edit ? limit : std::string()};
    // With the length given, the quantity edit is disabled, so a bad quantity is reported on the
    // length edit, with the limit when it is too large.
    if (quantity_wrong && length.edit->isEnabled()) return {length.edit, limit};
    return {};
}
