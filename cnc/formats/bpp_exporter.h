#pragma once
// The "bpp" writer: a program in named sections ("[HEADER]", "[DESCRIPTION]", "[VARIABLES]",
// "[PROGRAM]" and six closing sections that stay empty). In "[PROGRAM]" every work is one macro
// line from a scheme template, after a comment line with the work's name; every macro carries
// a stamp. Drillings go to the buffer of their face; every saw cut and routing path goes to
// the top-face buffer, so paths on another face are left out with a warning. Drillings on the
// reverse face are "BV" macros in the main program, or "BG" macros of a separate reverse
// program when the settings ask for one.
//
// The reverse program is the one gathered by the last main build on this object: export the
// main side of a program before its reverse side.
#include <cstdint>
#include <string>

#include "cnc/formats/bpp_work_stamp.h"
#include "cnc/formats/face_buffers.h"
#include "cnc/formats/machine_text_writer.h"
#include "cnc/formats/work_walks.h"
#include "cnc/model/cnc_interfaces.h"

class CBPP : public CMachineTextWriter {
public:
    std::string BuildProgramText(const ComPtr<IProgramCNC>& program) override;
    // Empty when the last main build met no drilling on the reverse face, or the reverse side
    // is not exported separately; the program given is not read.
    std::string BuildReverseText(const ComPtr<IProgramCNC>& program) override;

private:
    // Program text, header and drillings.
    void write_head(IProgramCNC& program);
    void write_drillings(IProgramCNC& program);
    void write_drill(IDrillCNC& drill);
    std::string assemble_text() const;
    std::string assemble_reverse() const;

    // Saw cuts and routing paths, all into the top-face buffer.
    void write_lines(IProgramCNC& program);
    void write_arcs(IProgramCNC& program);
    void write_beziers(IProgramCNC& program);
    void write_setup_groups(IProgramCNC& program);
    void write_outline_groups(IProgramCNC& program);
    std::string saw_cut(ISegmentCNC& line);
    std::string standalone_path(ISegmentCNC& segment);
    std::string joined_path(ICutParametersCNC& group, const TPathRun& run);
    std::string path_head(ICutParametersCNC& work);
    std::string start_point(ISegmentCNC& segment);
    std::string straight_element(const float2& end, double zs, double dz, ISegmentCNC& segment);
    std::string arc_element(IArcCNC& arc, double zs, double dz);
    std::string bezier_elements(IBezierCNC& curve, double zs, double depth_change);
    std::string path_end();
    std::string& paths() { return fWorks.side[Side0]; }

    std::string fHeadVarsStart;
    TFaceBuffers fWorks;  // by face, and the separate reverse program
    bool f_reverse_separate = false;  // the setting, as read at the start of the main build
    // Numbers the drillings and standalone saw cuts over the object's whole life.
    std::int64_t f_id = 0;
    // Within a joined path: the start point was written, and the end depth of the element before.
    bool f_was_start_point = false;
    double f_depth_end_predecessor = 0;
    TWorkStamp f_stamp;
};

ComPtr<IExporter> new_bpp_exporter();
