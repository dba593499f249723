#pragma once
// tarvik's window code (Qt) is a library of its own beside the program, loaded only by the
// commands that show or draw a window: the others start without linking Qt at all.
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace host {

// libtarvik_window.so beside tarvik.
std::filesystem::path window_library_path();

// Runs `tarvik gui` from the window library; 1 with the reason on err when it cannot be loaded.
int run_window_command(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// The toolkit's application on the offscreen platform, for drawing pictures without a window;
// it ends with the object. Raises Exception when the window library cannot be loaded.
class WindowToolkit {
public:
    WindowToolkit();
    ~WindowToolkit();
    WindowToolkit(const WindowToolkit&) = delete;
    WindowToolkit& operator=(const WindowToolkit&) = delete;

private:
    void (*_end)(void*);
    void* _application = nullptr;
};

// Made by the export before the plug-ins load when its key draws pictures. tarvik installs the
// maker; a host without one (tests that bring their own application) makes nothing.
using ToolkitMaker = std::unique_ptr<WindowToolkit> (*)();
void set_picture_toolkit_maker(ToolkitMaker maker);
std::unique_ptr<WindowToolkit> make_picture_toolkit();

}  // namespace host
