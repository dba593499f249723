/*
 * Builds the cut dialog's left column of frames, which differ by curve kind and by whether the cut
 * belongs to a path. A stand-alone cut gets an attachment frame and a series frame, while a path
 * member gets a distance panel instead. An arc adds its arc frame and a Bézier curve its Bézier
 * frame. Each check is registered with add_validator as its frame is added, so the curve's check
 * comes before the segment's, and the series check comes last.
 */
#include "cnc/dialogs/segment_form.h"

#include "base/ui/guarded_handler.h"
#include "cnc/dialogs/arc_frame.h"
#include "cnc/dialogs/attachment_frame.h"
#include "cnc/dialogs/bezier_frame.h"
#include "cnc/dialogs/description_frame.h"
#include "cnc/dialogs/help_keys.h"
#include "cnc/dialogs/segment_parameters_frame.h"
#include "cnc/dialogs/series_frame.h"
#include "cnc/dialogs/work_cnc_frame.h"

TSegmentForm::TSegmentForm(const char* caption, Curve curve, bool path_member) {
    setWindowTitle(caption);
    if (path_member) {
        _PaDistance = add_distance_panel();
    } else {
        frame_attachment = new TAttachmentFrame(PaLeft);
        add_to_left(frame_attachment);
    }
    frame_workcnc = new TWorkCNCFrame(PaLeft);
    add_to_left(frame_workcnc);
    frame_segmentParameters = new TSegmentParametersFrame(PaLeft);
    add_to_left(frame_segmentParameters);
    int help_kind = help_kind_cut;
    if (curve == Curve::arc) {
        help_kind = help_kind_arc;
        // Start x, start y, end x and end y get tags 800 to 803 here, and 900 to 903 for a Bézier
        // curve.
        frame_segmentParameters->set_point_tags(800);
        frame_arc = new TArcFrame(PaLeft);
        add_to_left(frame_arc);
        // The arc's end and radius follow its start, centre and angle.
        const auto show_computed = [this] {
            frame_segmentParameters->show_end();
            frame_arc->show_radius();
        };
        // The points frame and the arc frame trigger the same refresh, since a change in either
        // moves the computed end.
        connect(frame_segmentParameters, &TSegmentParametersFrame::points_changed, this, ui::guarded(show_computed));
        connect(frame_arc, &TArcFrame::arc_changed, this, ui::guarded(show_computed));
        add_validator([this] { return frame_arc->validateArc(frame_arc->arc()); });
    } else if (curve == Curve::bezier) {
        help_kind = help_kind_bezier;
        frame_segmentParameters->set_point_tags(900);
        frame_bezier = new TBezierFrame(PaLeft);
        add_to_left(frame_bezier);
        add_validator([this] { return frame_bezier->validateBezier(frame_bezier->bezier()); });
    }
    add_validator([this] { return frame_segmentParameters->validateSegment(frame_segmentParameters->segment()); });
    if (!path_member) {
        // The stand-alone arc and Bézier dialogs know their segment frame by this name.
        if (curve != Curve::line) frame_segmentParameters->setObjectName("frame_segment_parameters");
        frame_series = new TSeriesFrame(PaLeft);
        add_to_left(frame_series);
        add_validator([this] { return frame_series->validate(entity()); });
    }
    frame_description = new TDescriptionFrame(this);
    frame_description->setObjectName("frame_description");
    // A path member passes 0 as the series help offset because it has no series frame.
    set_description(frame_description, help_kind, path_member ? 0 : help_series_offset_cut);
}
