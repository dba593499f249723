#pragma once
// The "mpr" writer: a header with the panel sizes, a measuring macro when some work has a
// glued end, one macro per drilling on the face's buffer, then every saw groove and milled
// path of the top face with its contour and, last, one contour milling macro per contour;
// the program ends with "!". Drillings on the reverse face end the main program, or form a
// separate reverse program when the settings ask for one.
//
// Segments are machined from the top face only: a segment on any other face is left out and
// named in the message list.
//
// The reverse program is the one gathered by the last main build on this object: export the
// main side of a program before its reverse side.
#include <string>
#include <vector>

#include "cnc/formats/face_buffers.h"
#include "cnc/formats/machine_text_writer.h"
#include "cnc/formats/work_walks.h"
#include "cnc/formats/mpr_contour.h"
#include "cnc/model/cnc_interfaces.h"

class CMPR : public CMachineTextWriter {
public:
    std::string BuildProgramText(const ComPtr<IProgramCNC>& program) override;
    // Empty when the last main build met no drilling on the reverse face, or the reverse side
    // is not exported separately; the program given is not read.
    std::string BuildReverseText(const ComPtr<IProgramCNC>& program) override;

private:
    // Header and measuring macro.
    void write_head(IProgramCNC& program);
    void write_messen_macro();

    // Drilling macros.
    void write_drillings(IProgramCNC& program);
    void write_drill(IDrillCNC& drill);

    // Contour elements.
    std::string start_contour(ISegmentCNC& segment);
    std::string start_joined_contour(ISegmentCNC& segment);
    std::string open_contour(ISegmentCNC& segment, double depth);
    void add_contour_element(TKonturType kind, const float2& at, double depth, ISegmentCNC& segment);
    std::string line_piece(ISegmentCNC& line, double end_depth);
    std::string arc_piece(IArcCNC& arc, double end_depth, bool blank_line_before);
    std::string curve_pieces(IBezierCNC& curve, double start_depth, double end_depth);

    // Segment passes, all into the top face's buffer.
    void write_single_lines(IProgramCNC& program);
    void write_single_arcs(IProgramCNC& program);
    void write_single_beziers(IProgramCNC& program);
    void write_setup_groups(IProgramCNC& program);
    void write_setup_children(IEntityCNC& entity);
    void write_setup_contour(ISetupGroupCNC& group);
    void write_outline_groups(IProgramCNC& program);
    void write_outline_element(ISegmentCNC& element);
    void write_one_outline_run(const TPathRun& run, IOutlineGroupCNC& group);
    std::string free_line(ILineCNC& line);
    void write_work_name(const std::string& prefix, IEntityCNC& work);
    std::string& paths() { return fWorks.side[Side0]; }

    std::string fHeadVarsStart;
    std::string fMessenMacro;
    // fWorksSide1 .. fWorksSide6 by face, fWorksSide6_revers and f_was_work_on_side5.
    TFaceBuffers fWorks;
    int32_t f_kont_parent_nr = 0;  // the last contour started
    int32_t f_kont_nr = 0;         // the last element of the current contour
    std::vector<TKonturEntit> fKontury;
    // The start point of the current joined contour has been written.
    bool f_was_setup = false;
};

ComPtr<IExporter> new_mpr_exporter();
