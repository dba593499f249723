#pragma once
// The "tcn" writer: a head with the part name and the plate size, then one block per face of
// the panel ("SIDE#1{" ... "}SIDE"), each holding one record line per work, filled from the
// templates of the TCN scheme. Drillings go to the block of their face; every saw cut and
// milled path goes to block 1. Drillings on the reverse face go to block 2, or to a separate
// reverse program when the settings ask for one.
//
// The reverse program is the one gathered by the last main build on this object: export the
// main side of a program before its reverse side.
#include <string>

#include "cnc/formats/face_buffers.h"
#include "cnc/formats/machine_text_writer.h"
#include "cnc/model/cnc_interfaces.h"

class CTCN : public CMachineTextWriter {
public:
    std::string BuildProgramText(const ComPtr<IProgramCNC>& program) override;
    // Empty when the last main build met no drilling on the reverse face, or the reverse side
    // is not exported separately; the program given is not read.
    std::string BuildReverseText(const ComPtr<IProgramCNC>& program) override;

private:
    // Program text, drillings and reverse side.
    void write_head(IProgramCNC& program);
    void write_drillings(IProgramCNC& program);
    void write_drill(IDrillCNC& drill);
    std::string assemble_sides() const;
    std::string assemble_reverse() const;

    // Saw cuts and milled paths of the top face, all into block 1.
    void write_lines(IProgramCNC& program);
    void write_arcs(IProgramCNC& program);
    void write_beziers(IProgramCNC& program);
    void write_setup_groups(IProgramCNC& program);
    void write_outline_groups(IProgramCNC& program);
    std::string& paths() { return fWorks.side[Side0]; }

    std::string fHeadDescUnitDims;
    TFaceBuffers fWorks;  // by face, and the separate reverse program
    bool f_reverse_separate = false;  // the setting, as read at the start of the main build
};

ComPtr<IExporter> new_tcn_exporter();
