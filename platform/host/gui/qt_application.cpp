#include "platform/host/gui/qt_application.h"

#include <cstdlib>

namespace host {
namespace {

QtMessageHandler qt_messages = nullptr;

// Without a session (CI, a terminal over ssh) Qt notes that it falls back to a runtime folder of
// its own; a command's error output is no place for that.
void without_runtime_folder_note(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message.startsWith("QStandardPaths: XDG_RUNTIME_DIR not set")) return;
    if (qt_messages) qt_messages(type, context, message);
}

}  // namespace

std::unique_ptr<QApplication> make_application(char* program, bool shows_windows) {
    const bool display = std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
    if (!std::getenv("QT_QPA_PLATFORM") && !(shows_windows && display)) ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    qt_messages = qInstallMessageHandler(without_runtime_folder_note);
    // Qt is given no arguments of the command line: they are the commands'.
    static int argc = 1;
    static char* argv[] = {program, nullptr};
    auto application = std::make_unique<QApplication>(argc, argv);
    QApplication::setApplicationName("tarvik");
    return application;
}

}  // namespace host
