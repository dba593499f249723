#include "platform/host/tarvik_works.h"

#include <algorithm>
#include <filesystem>
#include <map>

#include "platform/host/host.h"
#include "platform/host/plugin_folder.h"
#include "platform/runtime/float_text.h"
#include "platform/runtime/number_parse.h"

namespace host {

namespace {

constexpr const char* refresh_hint = "Refresh selected";
constexpr const char* works_link = "CNC.linkToCncChild.works";

struct WorksArgs {
    std::string project, out;
    std::filesystem::path plugins = default_plugin_folder();
};

// Splits the arguments after the command into the options (each followed by its value) and
// the project. False on a usage error; problem then says what is wrong (empty: only the usage
// applies).
bool parse(const std::vector<std::string>& args, bool with_out, WorksArgs& a, std::string& problem) {
    std::string plugins;
    const std::map<std::string, std::string*> options = with_out
        ? std::map<std::string, std::string*>{{"--out", &a.out}, {"--plugins", &plugins}}
        : std::map<std::string, std::string*>{{"--plugins", &plugins}};
    std::vector<std::string> positional;
    for (size_t i = 1; i < args.size(); ++i) {
        const auto option = options.find(args[i]);
        if (option == options.end()) {
            positional.push_back(args[i]);
        } else if (++i < args.size()) {
            *option->second = args[i];
        } else {
            problem = option->first + " needs a value";
            return false;
        }
    }
    if (positional.size() != 1) return false;
    a.project = positional[0];
    if (a.out.empty()) a.out = a.project;
    if (!plugins.empty()) a.plugins = plugins;
    return true;
}

std::string status_text(HRESULT status) {
    const char* digits = "0123456789ABCDEF";
    std::string text = "0x";
    for (int shift = 28; shift >= 0; shift -= 4) text += digits[(static_cast<uint32_t>(status) >> shift) & 0xF];
    return text;
}

// Runs the CNC plug-in's refresh over the whole project; false (with the reason told) when it
// could not.
bool refresh_project(Host& h, std::ostream& err) {
    CToolBarButton* refresh = h.toolbar().find_by_hint(refresh_hint);
    if (!refresh) {
        err << "tarvik: no loaded plug-in offers \"" << refresh_hint << "\" (is the CNC plug-in in the folder?)\n";
        return false;
    }
    const auto saved = h.project().selection().entities();
    std::vector<CEntity*> all;
    for (const auto& e : h.project().entities()) all.push_back(e.get());
    h.select(all);
    const HRESULT status = h.click(*refresh);
    std::vector<CEntity*> previous;
    for (const auto& e : saved) previous.push_back(e.get());
    h.select(previous);
    for (const std::string& e : h.errors()) err << "tarvik: " << e << "\n";
    if (status != S_OK) {
        err << "tarvik: the refresh failed (status " << status_text(status) << ")\n";
        return false;
    }
    return true;
}

void print_numbering(const CProject& project, std::ostream& out) {
    std::vector<std::pair<int64_t, const CEntity*>> numbered;
    project.walk([&](CEntity& e) {
        int64_t n = 0;
        if (rt::try_str_to_int(e.property("CNC.numbering"), n)) numbered.emplace_back(n, &e);
    });
    std::stable_sort(numbered.begin(), numbered.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [n, e] : numbered) out << "#" << rt::int_to_str(n) << " \"" << e->name() << "\"\n";
}

void print_works(const CProject& project, std::ostream& out) {
    int blocks = 0, meshes = 0;
    project.walk([&](CEntity& e) {
        const auto works = e.link(works_link);
        if (!works) return;
        ++blocks;
        meshes += static_cast<int>(works->children().size());
        out << "\"" << e.name() << "\": " << rt::int_to_str(static_cast<int64_t>(works->children().size()))
            << " meshes\n";
    });
    out << rt::int_to_str(blocks) << " works blocks, " << rt::int_to_str(meshes) << " meshes\n";
}

template <class Body>
int run(const std::vector<std::string>& args, bool with_out, const char* usage, std::ostream& err, Body&& body) {
    WorksArgs a;
    std::string problem;
    if (!parse(args, with_out, a, problem)) {
        if (!problem.empty()) err << "tarvik " << args[0] << ": " << problem << "\n";
        err << usage;
        return 2;
    }
    try {
        Host h;
        h.open_project(a.project);
        h.load_plugins(plugin_files(a.plugins));
        if (!refresh_project(h, err)) return 1;
        body(h, a);
        h.unload_plugins();
        return 0;
    } catch (const std::exception& e) {
        err << "tarvik: " << e.what() << "\n";
        return 1;
    }
}

}  // namespace

int tarvik_regenerate(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    return run(args, true, "usage: tarvik regenerate PROJECT [--out PROJECT2] [--plugins DIR]\n", err,
               [&](Host& h, const WorksArgs& a) {
                   print_works(h.project(), out);
                   print_numbering(h.project(), out);
                   h.save_project(a.out);
                   out << "saved " << a.out << "\n";
               });
}

int tarvik_number(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    return run(args, false, "usage: tarvik number PROJECT [--plugins DIR]\n", err,
               [&](Host& h, const WorksArgs&) { print_numbering(h.project(), out); });
}

}  // namespace host
