// cnctool show [--plate LxWxT] [--settings DIR] PROGRAM.xml: prints the program's tree with the values its
// formulas evaluate to (millimetres; points measured from the plate's origin, after the work's
// corner), so a person can see what a program does without a machine.
#include <ostream>
#include <string>

#include "cnc/config/config.h"
#include "cnc/config/tools.h"
#include "cnc/model/cnc_interfaces.h"
#include "cnc/model/enum_texts.h"
#include "cnc/model/number_texts.h"
#include "cnc/model/program_globals.h"
#include "commands.h"

namespace {

// Points print as "(x, y)" or "(x, y, z)", each coordinate through format_number.
std::string text(const float2& p) { return "(" + format_number(p.x) + ", " + format_number(p.y) + ")"; }
std::string text(const float3& p) {
    return "(" + format_number(p.x) + ", " + format_number(p.y) + ", " + format_number(p.z) + ")";
}

// The kind of an element, probed in the model's order: outline and setup groups answer the
// segment and group tests too, so they come first.
std::string kind_of(const ComPtr<IEntityCNC>& e) {
    if (supports<IOutlineGroupCNC>(e)) return "outline group";
    if (supports<ISetupGroupCNC>(e)) return "path";
    if (supports<IGroupCNC>(e)) return "group";
    // An element that answers none of the probes is named "element".
    if (supports<ILineCNC>(e)) return "line";
    if (supports<IArcCNC>(e)) return "arc";
    if (supports<IBezierCNC>(e)) return "bezier";
    if (supports<IDrillCNC>(e)) return "drill";
    if (supports<IHelperCNC>(e)) return "helper";
    return "element";
}

void show_leaf(const ComPtr<IEntityCNC>& e, std::ostream& out) {
    auto leaf = query<ILeafCNC>(e);
    // Non-leaves and the outline and setup groups get no leaf details here; show_element prints
    // their offset instead.
    if (!leaf || supports<IOutlineGroupCNC>(e) || supports<ISetupGroupCNC>(e)) return;
    const TTool tool = leaf->get_tool();
    out << " side " << side_text(leaf->get_side()) << " corner " << corner_text(leaf->get_cornerIN());
    // A negative tool index prints no tool.
    if (tool.tool_indx >= 0) out << " tool " << tool.tool_indx << " " << tool.tool_idt;
    // A drill prints its place and diameter, then falls through to the single depth at the end; a
    // helper prints only its place and returns.
    if (auto drill = query<IDrillCNC>(e)) {
        out << " at " << text(drill->get_origin_point()) << " diameter " << format_number(drill->get_diameter());
    } else if (auto helper = query<IHelperCNC>(e)) {
        out << " at " << text(helper->get_origin_point());
        return;
    } else if (auto segment = query<ISegmentCNC>(e)) {
        out << " from " << text(segment->get_origin_pointStart()) << " to " << text(segment->get_origin_pointEnd());
        if (auto arc = query<IArcCNC>(e))
            out << " centre " << text(arc->get_origin_pointCenter()) << " angle " << format_number(arc->get_total_angle());
        if (auto bezier = query<IBezierCNC>(e))
            out << " via " << text(bezier->get_origin_P2()) << " " << text(bezier->get_origin_P3());
        // A segment prints its depth at start and end and returns, so the single leaf depth below
        // is not added.
        out << " depth " << format_number(segment->get_depth()) << ".." << format_number(segment->get_depthEnd());
        return;
    }
    out << " depth " << format_number(leaf->get_depth());
}

void show_element(const ComPtr<IEntityCNC>& e, int level, std::ostream& out) {
    // Each level indents by two spaces: a child of a top element starts with two, its own child
    // with four.
    out << std::string(2 * level, ' ') << kind_of(e) << " \"" << e->get_name() << "\"";
    if (!supports<ILeafCNC>(e) || supports<IOutlineGroupCNC>(e) || supports<ISetupGroupCNC>(e))
        out << " offset " << text(e->get_total_offset());
    show_leaf(e, out);
    const TSerie serie = e->get_serie();
    // A series shows only when active.
    if (serie.active) out << " series " << serie.quantity << " x " << format_number(serie.distance);
    if (!e->get_active()) out << " [inactive]";
    // The bracketed marks follow in a fixed order: inactive, not exported, copy, error.
    if (!e->get_exportToCnc()) out << " [not exported]";
    if (e->get_resultant()) out << " [copy]";
    if (e->get_has_error()) out << " [error]";
    out << "\n";
    // Children are printed right after their parent, depth first, one level deeper.
    for (int i = 0; i < e->get_count(); ++i) show_element(e->get_item(i), level + 1, out);
}

}  // namespace

int show_command(const CommandArgs& arguments, std::ostream& out, std::ostream& err) {
    CommandArgs args = arguments;
    PlateOption plate;
    // Any failure prints the usage with status 2; a bad plate size prints its own message before
    // it.
    if (!take_plate_option(args, err, plate) || !take_settings_option(args) || args.size() != 1) {
        err << "usage: cnctool show [--plate LxWxT] [--settings DIR] PROGRAM.xml\n";
        return 2;
    }
    try {
        GetConfig()->load_config();
        tools();
        const ProgramInPart loaded = read_program_in_part(args[0], plate);
        const ComPtr<IPlateCNC> board = loaded.program->get_plate();
        // The first line gives the plate's width, height and thickness as the program's plate
        // reports them, before the tree.
        out << "plate " << format_number(board->get_width()) << " x " << format_number(board->get_height()) << " x "
            << format_number(board->get_thickness()) << "\n";
        // Top elements start at level 0, with no indent.
        for (int i = 0; i < loaded.program->get_count(); ++i) show_element(loaded.program->get_item(i), 0, out);
        release_action_globals();
        return 0;
    } catch (const std::exception& e) {
        // Both paths release the globals that read_program_in_part set, before returning.
        release_action_globals();
        err << "cnctool: " << args[0] << ": " << e.what() << "\n";
        return 1;
    }
}
