#pragma once
// millplan's plug-in object linked into the test and put in the stand-in host's plug-in list
// (after the host's barcode plug-in, before a veneer service that reports veneers on chosen
// edges), with the example settings in a fresh host folder, message boxes answered headlessly
// and recorded, and panels whose programs are built in memory.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <regex>
#include <set>
#include <string>

#include "cnc/config/config.h"
#include "cnc/config/tools.h"
#include "cnc/model/program.h"
#include "cnc/model/program_globals.h"
#include "cnc/plugin/plugin.h"
#include "cnc/storage/part_storage.h"
#include "platform/host/host.h"
#include "platform/host/project_file.h"
#include "platform/runtime/float_text.h"
#include "platform/runtime/headless_ui.h"

namespace plugin_test {

// A veneer service that reports a veneer on the chosen edges of every block.
class CFakeVeneers : public CInterfacedObject, public virtual INPlugin_bandedit {
public:
    std::set<int> edges;

    bool get_veneer(INBlock* block, TVeneerSide side, GUID& id) override { return get_veneer_raw(block, side, id); }
    bool get_veneer_raw(INBlock*, TVeneerSide side, GUID& id) override {
        id = edges.count(side) ? placeholder_id : GUID{};
        return edges.count(side) > 0;
    }
    void set_veneer(INBlock*, TVeneerSide, const GUID&) override {}
    void set_veneer_raw(INBlock*, TVeneerSide, const GUID&) override {}
    TVeneerOrder get_order(INBlock*) override { return {}; }
    void put_item(const TVeneer&) override {}
    bool get_item(const GUID&, TVeneer&) override { return false; }
    bool delete_item(const GUID&) override { return false; }
    bool set_default(const GUID&) override { return false; }

protected:
    bool get_interface(const GUID& iid, void** obj) override {
        return answer<INPlugin_bandedit>(this, iid, obj) || CInterfacedObject::get_interface(iid, obj);
    }
};

// The host folder (TARVIK_HOME) with the example settings; it outlives the host.
class ExampleHostFolder {
public:
    ExampleHostFolder() {
        static int counter = 0;
        home = std::filesystem::temp_directory_path() /
               ("cnc_plugin_test_" + std::to_string(::getpid()) + "_" + std::to_string(++counter));
        std::filesystem::remove_all(home);
        std::filesystem::create_directories(home);
        std::filesystem::copy(std::filesystem::path(EXAMPLES_DIR) / "settings", home,
                              std::filesystem::copy_options::recursive);
        if (const char* previous = std::getenv("TARVIK_HOME")) previous_home = previous;
        ::setenv("TARVIK_HOME", home.c_str(), 1);
    }
    ~ExampleHostFolder() {
        if (previous_home.empty())
            ::unsetenv("TARVIK_HOME");
        else
            ::setenv("TARVIK_HOME", previous_home.c_str(), 1);
        std::filesystem::remove_all(home);
    }
    ExampleHostFolder(const ExampleHostFolder&) = delete;
    ExampleHostFolder& operator=(const ExampleHostFolder&) = delete;

    std::filesystem::path home;
    std::string previous_home;
};

class PluginTest : public ::testing::Test {
protected:
    // Creates millplan (and the veneer service) and starts the plug-ins.
    void start(bool with_veneers = true) {
        plugin = new_plugin_object();
        h.add_plugin("millplan", plugin);
        if (with_veneers) h.add_plugin("veneers", veneers);
        h.start_plugins();
        settle();
    }

    IApplication* app() { return &h.application(); }

    // A panel of the given size (millimetres) with its plate corner at the position (metres).
    host::CEntity& add_panel(const std::string& name, const float3& size_mm, const float3& position = {},
                             host::CEntity* parent = nullptr) {
        host::EntityState s;
        s.kind = host::EntityKind::part;
        s.name = name;
        s.size = size_mm / 1000.0;
        s.matrix = host::part_frame(position, float4x4::identity(), s.size);
        return *h.project().add_entity(std::move(s), parent);
    }
    host::CEntity& add_group(const std::string& name, host::CEntity* parent = nullptr) {
        host::EntityState s;
        s.kind = host::EntityKind::group;
        s.name = name;
        return *h.project().add_entity(std::move(s), parent);
    }

    // Stores the program in the part, which becomes a CNC panel showing its works.
    void store(host::CEntity& part, const ComPtr<IProgramCNC>& program) {
        write_cnc_to_part(program, ComPtr<IPartEntity>(&part));
        part.set_property(".block.cnc", "1");
        part.set_property("CNC.show_part_works", "-1");
        settle();
    }
    static ComPtr<IProgramCNC> new_cnc_program() { return new_program("", "ProgramNr0001", "Drills and cuts"); }

    // A drilling at (x, y, z) on the side; diameter 8 with the example table's 8 mm drill.
    static ComPtr<IDrillCNC> add_drill(const ComPtr<IProgramCNC>& program, const float3& p, double depth,
                                       TSide side = Side0, ComPtr<IEntityCNC> parent = nullptr) {
        if (!parent) parent = program;
        auto drill = program->new_drill();
        drill->set_tool(tools().GetToolFromIndex(2));
        drill->set_point_expression(point3d_exp(num(p.x), num(p.y), num(p.z)));
        drill->set_diameter_expression("8");
        drill->set_depth_expression(num(depth));
        drill->set_side(side);
        parent->add(drill);
        return drill;
    }
    // A straight cut; tool 6 is the example table's saw, 7 a mill.
    static ComPtr<ILineCNC> add_line(const ComPtr<IProgramCNC>& program, const float2& s, const float2& e, double depth,
                                     int tool = 7) {
        auto line = program->new_line();
        line->set_tool(tools().GetToolFromIndex(tool));
        line->set_pointStartExp(point2d_exp(num(s.x), num(s.y)));
        line->set_pointEndExp(point2d_exp(num(e.x), num(e.y)));
        line->set_depth_expression(num(depth));
        program->add(line);
        return line;
    }
    static ComPtr<IArcCNC> add_arc(const ComPtr<IProgramCNC>& program, const float2& s, const float2& c, double angle,
                                   double depth) {
        auto arc = program->new_arc();
        arc->set_tool(tools().GetToolFromIndex(7));
        arc->set_pointStartExp(point2d_exp(num(s.x), num(s.y)));
        arc->set_pointCenterExp(point2d_exp(num(c.x), num(c.y)));
        arc->set_angleExp(num(angle));
        arc->set_depth_expression(num(depth));
        program->add(arc);
        return arc;
    }
    static ComPtr<IBezierCNC> add_bezier(const ComPtr<IProgramCNC>& program, double depth) {
        auto curve = program->new_bezier();
        curve->set_tool(tools().GetToolFromIndex(7));
        curve->set_pointStartExp(point2d_exp("100", "100"));
        curve->set_P2Exp(point2d_exp("150", "200"));
        curve->set_P3Exp(point2d_exp("250", "200"));
        curve->set_pointEndExp(point2d_exp("300", "100"));
        curve->set_depth_expression(num(depth));
        program->add(curve);
        return curve;
    }
    static std::string num(double v) { return rt::float_to_str(v); }

    // The host state after the set-up counts as saved and unlogged.
    void settle() {
        h.project().set_modified(false);
        h.log().clear();
    }

    host::CEntity* works_of(host::CEntity& part) { return part.link("CNC.linkToCncChild.works").get(); }
    // The works blocks in the project, linked or not.
    int works_block_count() {
        int n = 0;
        h.project().walk([&](host::CEntity& e) { n += e.property(".entity.volatile") == "1"; });
        return n;
    }
    int mesh_count() {
        int n = 0;
        h.project().walk([&](host::CEntity& e) { n += e.kind() == host::EntityKind::mesh; });
        return n;
    }
    // The project file with every uid replaced, so that two drawings of the same works compare.
    std::string model_text() {
        static const std::regex uid("\\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\}");
        return std::regex_replace(host::project_to_text(h.project()), uid, "{uid}");
    }
    std::vector<std::string> messages() const {
        std::vector<std::string> out;
        for (const auto& r : ui->records()) out.push_back(r.text);
        return out;
    }

    ExampleHostFolder folder;
    std::shared_ptr<rt::HeadlessUi> ui = std::make_shared<rt::HeadlessUi>(rt::HeadlessUi::Unscripted::safe_defaults);
    rt::ScopedUi scoped_ui{ui};
    ComPtr<CFakeVeneers> veneers = make_object<CFakeVeneers>();
    host::Host h;
    ComPtr<CPlugin> plugin;
};

}  // namespace plugin_test
