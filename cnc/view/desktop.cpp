/*
 * Keeps one lazily made layout object whose three frame sizes are read from and written to an INI
 * file in the plug-in folder. It also clamps sizes to the screen before the window uses them. load
 * replaces every size with its default and then with what the file holds. save writes only after a
 * setter has changed a size.
 */
#include "cnc/view/desktop.h"

#include <algorithm>
#include <memory>

#include "base/debug_log.h"
#include "cnc/config/program_folders.h"
#include "platform/runtime/ini_file.h"

namespace {

constexpr const char* section = "dsk";
constexpr const char* tree_key = "tree_width";
constexpr const char* templates_key = "templates_width";
constexpr const char* console_key = "console_height";

// Small enough to tuck a frame away, large enough to find and drag its splitter again.
constexpr int32_t min_frame = 16;

// Owned here so release_desktop can destroy the layout; a later DesktopInstance then makes a fresh
// one with default sizes that have not been loaded.
std::unique_ptr<TDesktop>& instance() {
    static std::unique_ptr<TDesktop> desktop;
    return desktop;
}

}  // namespace

std::filesystem::path TDesktop::file_name() { return to_file_path(program_CNC_folder() + "dsk_cnc.dsk"); }

void TDesktop::load() {
    // Reset first, so a key the file lacks keeps its default rather than a size from an earlier
    // load.
    _data = TDskData();
    rt::IniDocument ini;
    try {
        ini = rt::load_ini_document(file_name());
    } catch (...) {
        log_current_exception();  // an unreadable file counts as missing
    }
    _data.tree_width = ini.read_integer(section, tree_key, _data.tree_width);
    _data.templates_width = ini.read_integer(section, templates_key, _data.templates_width);
    _data.console_height = ini.read_integer(section, console_key, _data.console_height);
}

bool TDesktop::save() noexcept {
    // With nothing changed, the file is left untouched and false is returned.
    if (!_changed) return false;
    try {
        rt::IniFile ini(file_name());
        ini.write_integer(section, tree_key, _data.tree_width);
        ini.write_integer(section, templates_key, _data.templates_width);
        ini.write_integer(section, console_key, _data.console_height);
        return true;
    } catch (...) {
        log_current_exception();
        return false;
    }
}

TDesktop& DesktopInstance() {
    if (!instance()) instance() = std::make_unique<TDesktop>();
    return *instance();
}

void release_desktop() { instance().reset(); }

TDskData fit_to_screen(const TDskData& sizes, int32_t screen_width, int32_t screen_height) {
    const auto fit = [](int64_t value, int64_t most) {
        // The upper bound is raised to at least min_frame, so clamp always gets low ≤ high, even
        // on a tiny screen.
        return static_cast<int32_t>(std::clamp<int64_t>(value, min_frame, std::max<int64_t>(min_frame, most)));
    };
    TDskData fitted;
    // Three quarters of the width, e.g. 750 for a 1000-pixel screen; never below 32, so each side
    // frame can keep its 16.
    const int64_t sides = std::max<int64_t>(2 * min_frame, int64_t{screen_width} * 3 / 4);
    fitted.tree_width = fit(sizes.tree_width, sides - min_frame);
    fitted.templates_width = fit(sizes.templates_width, sides - min_frame);
    // Two wide frames share the room beside the view in proportion to what was asked.
    if (int64_t{fitted.tree_width} + fitted.templates_width > sides) {
        const int64_t total = int64_t{fitted.tree_width} + fitted.templates_width;
        // For example, 600 and 400 on 750 give 600*750/1000 = 450 for the tree, and the library
        // takes the remaining 300.
        fitted.tree_width = fit(fitted.tree_width * sides / total, sides - min_frame);
        fitted.templates_width = fit(sides - fitted.tree_width, sides - min_frame);
    }
    fitted.console_height = fit(sizes.console_height, int64_t{screen_height} / 2);
    return fitted;
}
