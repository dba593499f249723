#pragma once
// The series of a work or group: patterned copies along a direction. The user gives either the
// quantity or the length (the radio buttons); the other follows from the distance through a
// formula, so the series stays parametric:
//   quantity given: length   := "(distance)*(quantity)"
//   length given:   quantity := "(length)/(distance)"
// A drilling on an edge has no series angle: its angle is kept at "0".
#include "cnc/dialogs/base_edit_frame.h"
#include "cnc/dialogs/expression_row.h"
#include "cnc/dialogs/wrong_value.h"
#include "cnc/model/serie.h"

class QCheckBox;
class QRadioButton;

class TSeriesFrame : public TBaseEditFrame {
    Q_OBJECT
public:
    explicit TSeriesFrame(QWidget* parent = nullptr);

    void fill_frame() override;
    // After the work's side changed: a drilling on an edge gets the angle "0".
    void update_frame();
    // The first usable edit whose value does not evaluate, in the order quantity, length,
    // distance, angle; a quantity beyond the copies the model makes is refused with the limit.
    // Nothing for an element without an active series.
    TWrongValue validate(const ComPtr<IEntityCNC>& element) const;

    QCheckBox* CbSerieOnOff;
    QRadioButton* RbQuantityChech;
    QRadioButton* RbLengthChech;
    TExpressionRow quantity;  // LaQuantity, EdQuantityExp, _LaQuantity
    TExpressionRow length;    // LaLength, EdLengthExp, _LaLength
    TExpressionRow distance;  // LaDistance, EdDistanceExp, _LaDistance
    TExpressionRow angle;     // LaAngle, EdAngleExp, _LaAngle

private:
    void show_serie();
    void store_serie(const TSerie& serie);
    void CbSerieOnOffClick(bool checked);
    void RbQuantityChechClick();

    bool _updating = false;
};

// The largest quantity of a series (the work itself and its copies).
inline constexpr int32_t max_serie_quantity = max_serie_copies + 1;
