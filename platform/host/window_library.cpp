/*
 * Reaches the window library, which is loaded at run time from beside the executable. The window
 * commands and the toolkit are reached only through symbols looked up in it, so a run that needs
 * no window never loads it. entry looks up a symbol and throws, naming the path and the reason,
 * when the library or the symbol is missing. run_window_command turns that failure into a message
 * and exit status 1. WindowToolkit makes the application through the library and ends it when the
 * toolkit is destroyed. A replaceable maker chooses whether pictures get a toolkit at all.
 */
#include "platform/host/window_library.h"

#include <dlfcn.h>

#include "platform/runtime/exception.h"
#include "platform/runtime/host_paths.h"

namespace host {

namespace {

using GuiEntry = int (*)(const std::vector<std::string>*, std::ostream*, std::ostream*);
using ApplicationEntry = void* (*)();
using EndEntry = void (*)(void*);

// Loaded once and never unloaded: Qt keeps threads and handlers of its own until exit.
void* window_library(std::string& error) {
    // If loading fails the handle stays null, so the next call tries again.
    static void* handle = nullptr;
    if (!handle) {
        // RTLD_NOW resolves all symbols at load, so problems show up here. RTLD_LOCAL keeps the
        // library's symbols from serving libraries loaded later.
        handle = ::dlopen(window_library_path().c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) error = ::dlerror();
    }
    return handle;
}

template <class F>
F entry(const char* name) {
    std::string error;
    void* library = window_library(error);
    void* symbol = library ? ::dlsym(library, name) : nullptr;
    // The library loaded but lacks the symbol, so the message names the symbol.
    if (library && !symbol) error = std::string("it has no ") + name;
    if (!symbol) throw Exception("the window library " + window_library_path().string() + " cannot be used: " + error);
    return reinterpret_cast<F>(symbol);
}

ToolkitMaker& picture_toolkit_maker() {
    // Null until set_picture_toolkit_maker is called.
    static ToolkitMaker maker = nullptr;
    return maker;
}

}  // namespace

std::filesystem::path window_library_path() {
    return rt::host_executable_path().parent_path() / "libtarvik_window.so";
}

int run_window_command(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    GuiEntry gui = nullptr;
    try {
        gui = entry<GuiEntry>("tarvik_window_gui");
    } catch (const Exception& e) {
        err << "tarvik: " << e.what() << "\n";
        // A library that cannot be used gives exit status 1.
        return 1;
    }
    // The library's own exit status is passed back unchanged.
    return gui(&args, &out, &err);
}

// Both entries are found before the application is made, so that the end cannot fail.
WindowToolkit::WindowToolkit()
    : _end(entry<EndEntry>("tarvik_window_application_end")),
      _application(entry<ApplicationEntry>("tarvik_window_application")()) {}

// Ends the application made in the constructor, with the function found there.
WindowToolkit::~WindowToolkit() { _end(_application); }

void set_picture_toolkit_maker(ToolkitMaker maker) { picture_toolkit_maker() = maker; }

std::unique_ptr<WindowToolkit> make_picture_toolkit() {
    const ToolkitMaker maker = picture_toolkit_maker();
    // Null when no maker has been set.
    return maker ? maker() : nullptr;
}

}  // namespace host
