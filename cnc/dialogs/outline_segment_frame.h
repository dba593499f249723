#pragma once
// The cutting values of an outline group or of one of its segments. A group that is one outline
// is cut as one path: its segments share its tool, width, correction and insert speed, and each
// keeps only its depth, feed speed and insert mode. A group of separate paths has no cutting
// values of its own that count (only its insert mode is offered), and each of its segments has
// its own. A milling tool has no insert mode.
//
// The depth edit stores the depth. The depth at the end has no edit here: an empty one follows
// the depth by itself, one stored equal to the depth is kept equal, a different one is kept.
#include "cnc/dialogs/base_edit_frame.h"
#include "cnc/dialogs/cut_rows.h"
#include "cnc/dialogs/wrong_value.h"

class QGridLayout;

class TOutlineSegmentFrame : public TBaseEditFrame {
    Q_OBJECT
    QGridLayout* _grid;  // first: the rows below are made into it

public:
    explicit TOutlineSegmentFrame(QWidget* parent = nullptr);

    // The focused element: the outline group or its segment; nil for anything else.
    ComPtr<ISegmentCNC> cut() const;

    // enableSegment, then the values.
    void fill_frame() override;
    // Which controls the element's place in its outline leaves usable.
    void enableSegment();
    // The last of: the depth; for a one-outline group its tool and insert speed; for a segment of
    // separate paths its tool; the feed speed.
    TWrongValue validate(const ComPtr<ISegmentCNC>& cut) const;

    TCutRows cutting;

private:
    void store_depth(const std::string& text);
};
