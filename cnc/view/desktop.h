#pragma once
// The sizes of the editing window's three resizable frames, kept between openings of the window
// and across runs in "dsk_cnc.dsk" beside "setup_cnc.ini": the width of the model tree, the width
// of the template library and the height of the console. The window reads them when it shows
// and hands them back when it hides; the file is written only once a size has changed.
#include <cstdint>
#include <filesystem>

struct TDskData {
    int32_t tree_width = 300;
    int32_t templates_width = 300;
    int32_t console_height = 100;
};

class TDesktop {
public:
    int32_t frame_tree_width() const { return _data.tree_width; }
    int32_t frame_templates_width() const { return _data.templates_width; }
    int32_t frame_console_height() const { return _data.console_height; }
    // Each setter marks the layout changed when the value differs.
    void set_frame_tree_width(int32_t value) { assign(_data.tree_width, value); }
    void set_frame_templates_width(int32_t value) { assign(_data.templates_width, value); }
    void set_frame_console_height(int32_t value) { assign(_data.console_height, value); }
    const TDskData& data() const { return _data; }
    // Stays set for the life of the object, so every later save writes.
    bool is_changed() const { return _changed; }
    // The plug-in's folder "Plugins/CNC/" followed by "dsk_cnc.dsk".
    static std::filesystem::path file_name();

    // The defaults, then whatever the file holds; a missing file, key or number keeps the default.
    void load();
    // Writes the three sizes when one has changed. A file that cannot be written is logged and
    // left alone: false then, and no exception, so closing the window never fails on it.
    bool save() noexcept;

private:
    void assign(int32_t& field, int32_t value) {
        if (field == value) return;
        field = value;
        _changed = true;
    }

    bool _changed = false;
    TDskData _data;
};

// The one layout, made on first use.
TDesktop& DesktopInstance();
// Module unload.
void release_desktop();

// The sizes as the window can show them on a screen of that size: each frame at least a few
// pixels, the tree and the library together leaving a quarter of the width to the view, the
// console at most half the height. What the file holds is never trusted.
TDskData fit_to_screen(const TDskData& sizes, int32_t screen_width, int32_t screen_height);
