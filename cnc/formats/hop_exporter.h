#pragma once
// The "hop" writer: a header of identification lines, a "VARS" section with the plate size and
// a "START" section, then one record group per work, filled from the templates of the HOP
// scheme. Drillings go to the buffer of their face; every saw cut and milling path goes to the
// top-face buffer, so paths on another face are left out with a warning. The format has no
// record for a drilling on the reverse face: it goes to a separate reverse program, or is
// marked by an error comment (and a warning) when the reverse side stays in the main program.
//
// The reverse program is the one gathered by the last main build on this object: export the
// main side of a program before its reverse side.
#include <string>

#include "cnc/formats/face_buffers.h"
#include "cnc/formats/machine_text_writer.h"
#include "cnc/model/cnc_interfaces.h"

class CHOP : public CMachineTextWriter {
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

    // Saw cuts and milling paths, all into the top-face buffer.
    void write_lines(IProgramCNC& program);
    void write_arcs(IProgramCNC& program);
    void write_beziers(IProgramCNC& program);
    void write_setup_groups(IProgramCNC& program);
    void write_outline_groups(IProgramCNC& program);
    std::string& paths() { return fWorks.side[Side0]; }

    std::string fHeadVarsStart;
    TFaceBuffers fWorks;  // by face, and the separate reverse program
    bool f_reverse_separate = false;  // the setting, as read at the start of the main build
};

ComPtr<IExporter> new_hop_exporter();
