#pragma once
// The help panel beside a property dialog's controls: the dialog kind with its icon, what the
// focused control's value means, a legend and a picture of it on a panel. The dialog calls
// fill_description with its kind and the Tag of the control that got the focus (TBaseEditForm
// does this for a dialog that names its help frame).
#include "cnc/dialogs/base_edit_frame.h"

class QLabel;

class TDescriptionFrame : public TBaseEditFrame {
    Q_OBJECT
public:
    explicit TDescriptionFrame(QWidget* parent = nullptr);

    // A kind outside 0 to 6 keeps the title and shows no icon; a Tag without help shows
    // "sc_empty" with the first picture of its hundred, and a Tag outside every hundred keeps
    // the picture.
    void fill_description(int form_kind, int tag);

    QWidget* PaInfos;
    QLabel* la_form_name;
    QLabel* im_form_typ;
    QLabel* la_description;
    QLabel* la_legend;
    QLabel* image_description;
};
