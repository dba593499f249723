#pragma once
// Whether an outline group is exported as one outline (its segments cut as one path with the
// group's tool) or as separate paths.
#include "cnc/dialogs/base_edit_frame.h"
#include "cnc/model/path_interfaces.h"

class QCheckBox;
class QLabel;

class TOutlineGroupFrame : public TBaseEditFrame {
    Q_OBJECT
public:
    explicit TOutlineGroupFrame(QWidget* parent = nullptr);

    // The focused element as an outline group; nil for anything else.
    ComPtr<IOutlineGroupCNC> OutlineGroup() const;

    void fill_frame() override;

    QLabel* LaOutlineGroup;  // hidden
    QCheckBox* CBOneOutline;
};
