#pragma once
// The face of the board a work is on (its working side): six buttons, 0 the top face, 1 to 4
// the left, bottom, right and top edges, 5 the back face. Moving a work onto an edge moves its
// reference corner onto that edge too.
#include <array>

#include "cnc/dialogs/base_edit_frame.h"
#include "cnc/model/model_enums.h"

class QLabel;
class QToolButton;

class TSideFrame : public TBaseEditFrame {
    Q_OBJECT
public:
    explicit TSideFrame(QWidget* parent = nullptr);

    void fill_frame() override;

    QLabel* LaSide;
    std::array<QToolButton*, 6> SbSide;  // "SbSide0" ... "SbSide5"

signals:
    // After a side button was clicked, also the button of the side the work is on.
    void side_clicked();

private:
    void button_click(QToolButton* button);
};
