#pragma once
// The values every element dialog shows first: name, comment, the activity formula with an icon
// of its value, the export flag and, for a drilling, the force-inherited flag.
#include "cnc/dialogs/base_edit_frame.h"

class QCheckBox;
class QLabel;
class QLineEdit;

class TWorkCNCFrame : public TBaseEditFrame {
    Q_OBJECT
public:
    explicit TWorkCNCFrame(QWidget* parent = nullptr);

    void fill_frame() override;

    QLabel* label_name;
    QLineEdit* edit_name;
    QLabel* label_comment;
    QLineEdit* edit_comment;
    QLabel* label_active_exp;
    QLineEdit* edit_active_exp;
    QLabel* ImageTruFal;
    QCheckBox* checkbox_export;
    QCheckBox* checkbox_force_inherited;

signals:
    // After the force-inherited flag was stored: the drill dialog re-applies its immersion rules.
    void force_inherited_clicked();

private:
    void TrueFalsePicture(bool active);
};
