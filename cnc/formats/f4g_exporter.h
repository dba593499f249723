#pragma once
// The "f4g" writer: a "[version]" and a "[header]" block, a free label block, then the face
// sections "TOP", "LEFT", "FRONT", "RIGHT" and "BACK", one record per work, each the expansion of
// a scheme template with F4G tags. Drillings go to the section of their face; saw cuts, milled
// paths and works treated as outlines go to "TOP", so one of them on another face is left out
// with a message. Drillings on the reverse face go to a separate reverse program when the
// settings ask for one; the format has no section for them otherwise.
//
// The reverse program is the one gathered by the last main build on this object: export the
// main side of a program before its reverse side.
#include <string>

#include "cnc/formats/face_buffers.h"
#include "cnc/formats/machine_text_writer.h"
#include "cnc/formats/work_walks.h"
#include "cnc/model/cnc_interfaces.h"

class CF4G : public CMachineTextWriter {
public:
    std::string BuildProgramText(const ComPtr<IProgramCNC>& program) override;
    // Empty when the last main build met no drilling on the reverse face, or the reverse side is
    // not exported separately; the program given is not read.
    std::string BuildReverseText(const ComPtr<IProgramCNC>& program) override;

    // The texts of the last main build.
    std::string text() const;
    std::string text_rev() const;

private:
    // Program file.
    void write_header(IProgramCNC& program);
    void write_labels(IProgramCNC& program);

    // Work records.
    void write_drillings(IProgramCNC& program);
    void write_drill(IProgramCNC& program, IDrillCNC& drill);
    void write_lines(IProgramCNC& program);
    void write_arcs(IProgramCNC& program);
    void write_beziers(IProgramCNC& program);
    void write_setup_groups(IProgramCNC& program);
    void write_outline_groups(IProgramCNC& program);
    void write_outline_member(ISegmentCNC& member);
    void write_square_nesting(IProgramCNC& program);
    std::string& top() { return fWorks.side[Side0]; }

    std::string fHeadDescUnitDims;
    std::string fLabel;
    TFaceBuffers fWorks;  // by face, and the separate reverse program
};

ComPtr<IExporter> new_f4g_exporter();
