#include "platform/host/tarvik_veneer.h"

#include <optional>

#include "base/veneer_interfaces.h"
#include "platform/host/host.h"
#include "platform/host/plugin_folder.h"

namespace host {

namespace {

const char* const usage = "usage: tarvik veneer PROJECT BLOCK SIDE VENEER [--out PROJECT2] [--plugins DIR]\n";
const char* const side_names[] = {"left", "right", "top", "bottom"};

struct VeneerArgs {
    std::string project, block, out;
    std::filesystem::path plugins = default_plugin_folder();
    TVeneerSide side = vs_left;
    GUID veneer;
};

std::optional<TVeneerSide> parse_side(const std::string& text) {
    for (int i = 0; i < 4; ++i)
        if (text == side_names[i]) return static_cast<TVeneerSide>(i);
    return std::nullopt;
}

// False on a usage error; problem then says what is wrong (empty: only the usage applies).
bool parse(const std::vector<std::string>& args, VeneerArgs& a, std::string& problem) {
    std::vector<std::string> positional;
    for (size_t i = 1; i < args.size(); ++i) {
        if (args[i] != "--out" && args[i] != "--plugins") {
            positional.push_back(args[i]);
            continue;
        }
        if (i + 1 == args.size()) {
            problem = args[i] + " needs a value";
            return false;
        }
        if (args[i] == "--out")
            a.out = args[i + 1];
        else
            a.plugins = args[i + 1];
        ++i;
    }
    if (positional.size() != 4) return false;
    a.project = positional[0];
    a.block = positional[1];
    if (a.out.empty()) a.out = a.project;
    auto side = parse_side(positional[2]);
    auto veneer = try_parse_guid(positional[3]);
    if (!side)
        problem = "the side is left, right, top or bottom, not \"" + positional[2] + "\"";
    else if (!veneer)
        problem = "the veneer is a catalogue id {XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}, not \"" + positional[3] + "\"";
    else {
        a.side = *side;
        a.veneer = *veneer;
        return true;
    }
    return false;
}

CEntity* find_block(CProject& project, const std::string& text) {
    if (try_parse_guid(text)) return project.find(text);
    return project.find_by_name(text);
}

ComPtr<INPlugin_bandedit> veneer_service(const Host& h) {
    for (const auto& entry : h.plugins())
        if (auto service = query<INPlugin_bandedit>(entry.instance)) return service;
    return {};
}

std::string veneer_text(INPlugin_bandedit& service, bool veneered, const GUID& id) {
    if (!veneered) return "-";
    TVeneer v;
    if (id == placeholder_id || !service.get_item(id, v)) return guid_to_string(id) + " (not in the catalogue)";
    return guid_to_string(id) + " \"" + v.name + "\"";
}

void print_edges(INPlugin_bandedit& service, const CEntity& entity, INBlock* block, std::ostream& out) {
    out << "\"" << entity.name() << "\" " << entity.uid_text() << "\n";
    for (int i = 0; i < 4; ++i) {
        GUID id;
        const bool veneered = service.get_veneer(block, static_cast<TVeneerSide>(i), id);
        out << "  " << side_names[i] << ": " << veneer_text(service, veneered, id) << "\n";
    }
    std::string order;
    for (TVeneerSide side : service.get_order(block)) order += std::string(order.empty() ? "" : " ") + side_names[side];
    out << "  order: " << (order.empty() ? "-" : order) << "\n";
}

}  // namespace

int tarvik_veneer(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    VeneerArgs a;
    std::string problem;
    if (!parse(args, a, problem)) {
        if (!problem.empty()) err << "tarvik veneer: " << problem << "\n";
        err << usage;
        return 2;
    }
    try {
        Host h;
        h.open_project(a.project);
        CEntity* entity = find_block(h.project(), a.block);
        ComPtr<INBlock> block = query<INBlock>(entity);
        if (!block) {
            err << "tarvik: no block \"" << a.block << "\" in " << a.project << "\n";
            return 1;
        }
        h.load_plugins(plugin_files(a.plugins));
        for (const std::string& e : h.errors()) err << "tarvik: " << e << "\n";
        auto service = veneer_service(h);
        if (!service) {
            err << "tarvik: no plug-in in " << a.plugins.string() << " offers the veneer service\n";
            return 1;
        }
        TVeneer veneer;
        if (!service->get_item(a.veneer, veneer)) {
            err << "tarvik: the veneer " << guid_to_string(a.veneer) << " is not in the catalogue\n";
            return 1;
        }
        service->set_veneer(block.get(), a.side, a.veneer);
        print_edges(*service, *entity, block.get(), out);
        h.save_project(a.out);
        out << "saved " << a.out << "\n";
        service = nullptr;
        block = nullptr;
        h.unload_plugins();
        return 0;
    } catch (const std::exception& e) {
        err << "tarvik: " << e.what() << "\n";
        return 1;
    }
}

}  // namespace host
