#pragma once
// "Project properties": the name of the open CNC program (shown, not editable) and its comment.
#include <string>

#include "base/ui/easy_form.h"
#include "cnc/model/cnc_interfaces.h"

class QLineEdit;
class TButtonsFrame;

class TProjectPropertiesForm : public TEasyForm {
    Q_OBJECT
public:
    explicit TProjectPropertiesForm(QWidget* parent = nullptr);

    std::string _name;
    std::string _comment;  // the edit's text once the dialog has closed
    QLineEdit* EdName;
    QLineEdit* EdComment;
    TButtonsFrame* frame_buttons;

protected:
    void done(int result) override;
};

// Shows the program's name and comment; OK gives the program the comment (which changes it only
// when the text differs). True on OK.
bool edit_project_properties(const ComPtr<IProgramCNC>& program);
