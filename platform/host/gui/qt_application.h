#pragma once
// The one QApplication of tarvik, made before any command runs (the plug-ins share it). Commands
// that show no window run on the offscreen platform, and so does every command without a display;
// QT_QPA_PLATFORM, when set, decides instead.
#include <QApplication>
#include <memory>

namespace host {

std::unique_ptr<QApplication> make_application(char* program, bool shows_windows);

}  // namespace host
