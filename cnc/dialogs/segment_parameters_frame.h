#pragma once
// The values of a cut along a line, an arc or a Bézier curve: its start and end points, its
// cutting values (TCutRows), the depth at its end and its total offset. Filling it also applies
// the cut rules:
// - a cut through the board goes to the board's depth ("LPZ") at both ends;
// - an arc's end follows from its start, centre and angle, so it is shown and not edited;
// - a member of a path cuts with the path's tool, width, correction, insert mode and insert
//   speed, which only the path's dialog changes; after an arc a member starts where the arc ends.
// Editing a point of a path member moves the joined point of its neighbour (the model keeps the
// path connected); nothing else of another member changes.
#include "cnc/dialogs/base_edit_frame.h"
#include "cnc/dialogs/cut_rows.h"
#include "cnc/dialogs/expression_row.h"
#include "cnc/dialogs/wrong_value.h"
#include "cnc/model/path_interfaces.h"

class QGridLayout;
class QToolButton;

class TSegmentParametersFrame : public TBaseEditFrame {
    Q_OBJECT
    QGridLayout* _grid;  // first: the rows below are made into it

public:
    explicit TSegmentParametersFrame(QWidget* parent = nullptr);

    // The focused element as a segment; nil for anything else.
    ComPtr<ISegmentCNC> segment() const;

    void fill_frame() override;
    // An arc's computed end, again after its start, centre or angle changed.
    void show_end();
    // The help keys of the start and end edits: first, first + 1 (start x, y), first + 2, + 3 (end).
    void set_point_tags(int first);
    // The last value that does not evaluate: the points, the width, the depth (a later member of
    // a path may leave it empty and go on at the depth before it), the depth at the end, the tool
    // and the feed speed. The insert speed is not tested.
    TWrongValue validateSegment(const ComPtr<ISegmentCNC>& segment) const;

    TExpressionRow start_x;  // LaX_Start, EdXStartExp, _LaXs
    TExpressionRow start_y;  // LaY_Start, EdYStartExp, _LaYs
    TExpressionRow end_x;    // LaX_End, EdXEndExp, _LaXe
    TExpressionRow end_y;    // LaY_End, EdYEndExp, _LaYe
    QToolButton* BuXE_isXS;
    QToolButton* BuYE_isYS;
    TCutRows cutting;
    TExpressionRow depth_end;  // La_DP_DepthEnd, EdDepthEndExp, _LaDepthEnd
    QLabel* _LaTotalOffset;

signals:
    // The user changed the start or the end.
    void points_changed();

private:
    void show_depths(ISegmentCNC& s) const;
    void enable_controls(ISegmentCNC& s);
    void clear();
};
