#pragma once
// The reference corner of a work (its working corner): four buttons, one per corner of the
// board; only the corners on the work's face can be chosen.
#include <array>

#include "cnc/dialogs/base_edit_frame.h"
#include "cnc/model/model_enums.h"

class QLabel;
class QToolButton;

class TAttachmentFrame : public TBaseEditFrame {
    Q_OBJECT
public:
    explicit TAttachmentFrame(QWidget* parent = nullptr);

    void fill_frame() override;
    // After the work's side changed: the usable corners and the pressed one.
    void update_frame();

    QLabel* LaAttachment;
    QToolButton* SbLB;
    QToolButton* SbRB;
    QToolButton* SbRT;
    QToolButton* SbLT;

private:
    void RbLB_Click(QToolButton* button);
    void show_glyphs(TCorner selected);

    std::array<QToolButton*, 4> _buttons;  // by TCorner
};
