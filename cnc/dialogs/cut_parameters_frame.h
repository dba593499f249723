#pragma once
// The cutting values of a path (its tool, width, correction and insert speed, which its members
// cut with) and whether an export treats it as an outline. Depth, through, insert mode and feed
// speed belong to each member and are not edited here. A path through the board is cut to the
// board's depth ("LPZ").
#include "cnc/dialogs/base_edit_frame.h"
#include "cnc/dialogs/cut_rows.h"
#include "cnc/dialogs/wrong_value.h"

class QCheckBox;
class QGridLayout;

class TCutParametersFrame : public TBaseEditFrame {
    Q_OBJECT
    QGridLayout* _grid;  // first: the rows below are made into it

public:
    explicit TCutParametersFrame(QWidget* parent = nullptr);

    // The focused element's cutting values; nil when it has none.
    ComPtr<ICutParametersCNC> cutParameters() const;

    void fill_frame() override;
    // The last of: the width (none without a tool), the depth (not for a path), the tool, the
    // insert speed that does not evaluate.
    TWrongValue validateCutParameters(const ComPtr<ICutParametersCNC>& cut) const;

    TCutRows cutting;
    QCheckBox* CBTreatAsOutline;
};
