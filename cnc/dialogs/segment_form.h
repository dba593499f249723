#pragma once
// The dialogs of a cut along a line, an arc or a Bézier curve. On its own a cut has a reference
// corner and a series; as a member of a path it has neither (an empty block keeps the frames in
// place) and the path's dialog owns its tool and width. An arc adds its centre and angle, a
// Bézier curve its control points, and their point edits show the curve's own help. OK checks
// the curve's values first, then the cut's, then the series.
#include "cnc/dialogs/base_edit_form.h"

class TArcFrame;
class TAttachmentFrame;
class TBezierFrame;
class TDescriptionFrame;
class TSegmentParametersFrame;
class TSeriesFrame;
class TWorkCNCFrame;

class TSegmentForm : public TBaseEditForm {
    Q_OBJECT
public:
    TAttachmentFrame* frame_attachment = nullptr;  // alone only
    QWidget* _PaDistance = nullptr;                // in a path only
    TWorkCNCFrame* frame_workcnc;
    TSegmentParametersFrame* frame_segmentParameters;
    TArcFrame* frame_arc = nullptr;
    TBezierFrame* frame_bezier = nullptr;
    TSeriesFrame* frame_series = nullptr;  // alone only
    TDescriptionFrame* frame_description;

protected:
    enum class Curve { line, arc, bezier };
    TSegmentForm(const char* caption, Curve curve, bool path_member);
};
