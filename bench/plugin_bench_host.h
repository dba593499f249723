#pragma once
// The benchmarks' stand-in host: a host folder (TARVIK_HOME) with the example settings, millplan
// linked in and started, and a project of 500 panels of 600 x 400 x 18 laid out on a grid.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "cnc/plugin/plugin.h"
#include "platform/host/host.h"
#include "platform/runtime/number_text.h"

inline constexpr int kBenchPanels = 500;

struct PluginBenchHost {
    // name: the host folder's; settings may change the copied settings folder before the start;
    // store puts the program into each new panel.
    PluginBenchHost(const std::string& name, const std::function<void(const std::filesystem::path&)>& settings,
                    const std::function<void(host::CEntity&)>& store) {
        home = std::filesystem::temp_directory_path() / (name + "_" + rt::int_to_str(::getpid()));
        std::filesystem::remove_all(home);
        std::filesystem::create_directories(home);
        std::filesystem::copy(std::filesystem::path(EXAMPLES_DIR) / "settings", home,
                              std::filesystem::copy_options::recursive);
        if (settings) settings(home / "Plugins" / "CNC");
        ::setenv("TARVIK_HOME", home.c_str(), 1);
        plugin = new_plugin_object();
        h.add_plugin("millplan", plugin);
        h.start_plugins();
        for (int i = 0; i < kBenchPanels; ++i) {
            host::EntityState s;
            s.name = "Panel " + rt::int_to_str(i);
            s.size = float3(0.6, 0.4, 0.018);
            s.matrix = host::part_frame(float3(0.7 * (i % 25), 0.5 * (i / 25), 0), float4x4::identity(), s.size);
            host::CEntity& part = *h.project().add_entity(std::move(s));
            store(part);
            part.set_property(".block.cnc", "1");
            part.set_property("CNC.show_part_works", "-1");
            panels.push_back(&part);
        }
    }
    ~PluginBenchHost() {
        h.unload_plugins();
        plugin = nullptr;
        std::filesystem::remove_all(home);
    }
    PluginBenchHost(const PluginBenchHost&) = delete;
    PluginBenchHost& operator=(const PluginBenchHost&) = delete;

    std::filesystem::path home;
    host::Host h;
    ComPtr<CPlugin> plugin;
    std::vector<host::CEntity*> panels;
};
