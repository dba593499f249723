#pragma once
// The "fmc" writer: the program is made wholly of the lines of the FMC scheme, filled with the
// program's values. It starts with the scheme's added lines and the plate header; drillings go to
// the block of their face, and every saw cut and milled path follows the top-face drillings.
// Paths are machined from the top only: one on another face is left out with a message.
// Drillings on the reverse face go to a separate reverse program when the settings ask for one.
//
// The reverse program is the one gathered by the last main build on this object: export the
// main side of a program before its reverse side.
#include <string>

#include "cnc/formats/face_buffers.h"
#include "cnc/formats/machine_text_writer.h"
#include "cnc/formats/work_walks.h"
#include "cnc/model/cnc_interfaces.h"

class CFMC : public CMachineTextWriter {
public:
    std::string BuildProgramText(const ComPtr<IProgramCNC>& program) override;
    // Empty when the last main build met no drilling on the reverse face, or the reverse side is
    // not exported separately; the program given is not read.
    std::string BuildReverseText(const ComPtr<IProgramCNC>& program) override;

private:
    // Program frame, header and drillings.
    void write_added_lines();
    void write_header();
    void write_drillings(IProgramCNC& program);
    void write_drill(IDrillCNC& drill);

    // Path records, all after the top-face drillings.
    void write_lines(IProgramCNC& program);
    void write_arcs(IProgramCNC& program);
    void write_beziers(IProgramCNC& program);
    void write_setup_groups(IProgramCNC& program);
    void write_outline_groups(IProgramCNC& program);
    void write_outline_member(ISegmentCNC& member);
    std::string& paths() { return fWorks.side[Side0]; }

    std::string fAddedLines;
    std::string fHeadDescUnitDims;
    TFaceBuffers fWorks;  // by face, and the separate reverse program
};

ComPtr<IExporter> new_fmc_exporter();
