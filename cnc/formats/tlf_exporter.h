#pragma once
// The "tlf" writer. Every work becomes a geometry record of its machining plane (CIR for a
// drilling, LIN for a saw cut, POL for a milled segment or path) and a machining block with the
// same number (FOR_SING, TAGLIO, FRES). Drillings go to the plane of their face; saw cuts and
// milled works are machined from the top only, so one on another face is left out with a
// message. Drillings on the reverse face go to a separate reverse program when the settings
// ask for one.
//
// The reverse program is the one gathered by the last main build on this object: export the
// main side of a program before its reverse side.
#include <array>
#include <string>

#include "cnc/formats/machine_text_writer.h"
#include "cnc/formats/work_walks.h"
#include "cnc/formats/tlf_text.h"
#include "cnc/model/cnc_interfaces.h"

class CTLF : public CMachineTextWriter {
public:
    CTLF();
    std::string BuildProgramText(const ComPtr<IProgramCNC>& program) override;
    // Empty when the last main build met no drilling on the reverse face, or the reverse side is
    // not exported separately; the program given is not read.
    std::string BuildReverseText(const ComPtr<IProgramCNC>& program) override;

    // The texts of the last main build.
    std::string text() const;
    std::string text_rev() const;

private:
    void reset();
    void drill_pass(IEntityCNC& entity);
    void write_drill(IDrillCNC& drill);
    void segment_pass(IEntityCNC& program);
    void write_segment(ISegmentCNC& segment);
    void outline_pass(IEntityCNC& program);
    void write_outline_member(ISegmentCNC& member);

    void write_saw_cut(ISegmentCNC& segment);
    void write_milled_segment(ISegmentCNC& segment);
    void write_milled_bezier(IBezierCNC& curve);
    // One run of a setup group or a one-outline group: one path with the group's values.
    void write_path(ICutParametersCNC& group, const TPathRun& run);
    // The next number of plane 0.
    int next_top_number() { return ++fIndex[Side0]; }

    std::array<int, 6> fIndex;  // the last number given per face, -1 before the first
    std::string fTargetAndDim;
    TTlfPlanes fEntPlanes;   // geometry records
    TTlfPlanes fWorkPlanes;  // machining blocks
    bool f_was_work_on_side5 = false;
};

ComPtr<IExporter> new_tlf_exporter();
