#pragma once
// The "xcs" writer: a machining script, one or more statements per work, each made by filling
// a template of the XCS scheme. It opens with the machining parameters, the workpiece box and,
// when some work is glued, a probing statement. A drilling follows the statement selecting its
// face; a path work also its approach and retract statements. Every statement that names a
// work carries a running work number. Drillings on the reverse face may go to a separate
// reverse script, which is rebuilt from the program given.
#include <string>

#include "cnc/formats/machine_text_writer.h"
#include "cnc/formats/work_walks.h"
#include "cnc/model/cnc_interfaces.h"

class CXCS : public CMachineTextWriter {
public:
    std::string BuildProgramText(const ComPtr<IProgramCNC>& program) override;
    // Empty when no drilling lies on the reverse face or the reverse side is not separate.
    std::string BuildReverseText(const ComPtr<IProgramCNC>& program) override;

private:
    // Script frame and drillings.
    void start_build();
    void write_header(IProgramCNC& program);
    void write_drillings(IProgramCNC& program);
    void write_drill(IDrillCNC& drill);

    // Helpers shared by every statement.
    std::string xcs_number(double value) const;
    std::string xcs_number_or(double value, const std::string& fallback) const;
    std::string work_label(const std::string& name);
    std::string select_workplane(ILeafCNC& work) const;
    std::string work_prologue(ILeafCNC& work) const;
    std::string reference_position(ILeafCNC& work) const;
    std::string depth_attribute(double depth) const;
    static std::string tool_name_or_minus_one(ILeafCNC& work);

    // Paths: statements.
    std::string segment_statement(ISegmentCNC& line);
    std::string slot_statement(ISegmentCNC& line);
    std::string open_polyline(ISegmentCNC& first);
    std::string straight_piece(const float2& to, const std::string& name);
    std::string arc_piece(IArcCNC& arc);
    std::string bezier_pieces(IBezierCNC& curve, bool with_depths);
    std::string roughing(ICutParametersCNC& work, double depth);

    // Paths: passes.
    void write_lines(IProgramCNC& program);
    void write_arcs(IProgramCNC& program);
    void write_beziers(IProgramCNC& program);
    void write_setup_groups(IProgramCNC& program);
    void write_outline_groups(IProgramCNC& program);
    void write_outline_work(ISegmentCNC& element);
    // A path of a setup group or a one-outline group: opened at the first element of the run,
    // closed with the group's tool and values at the given depth.
    void write_path(ICutParametersCNC& group, const TPathRun& run, double depth, bool with_depths);
    std::string line_statements(ISegmentCNC& line);

    std::string fMachiningParameters;
    std::string fWorkpieceBox;
    std::string fWorkPieceProbing;
    std::string fWorks;
    std::string fWorksRevers;
    bool f_was_work_on_side5 = false;
    int fIncWorks = 0;
    bool f_reverse_separate = false;  // the setting, as read at the start of the build
};

ComPtr<IExporter> new_xcs_exporter();

// The face a work lies on, as a script names it: "Top", "Left", "Front", "Right", "Back",
// "Bottom".
std::string workplane_name(TSide side);
// The reference corner digit of a work; reverse_row: a drilling stored on the reverse face
// written to the separate reverse script.
std::string xcs_corner_code(TSide working_side, TCorner working_corner, bool reverse_row);
