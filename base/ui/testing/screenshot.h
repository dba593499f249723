#pragma once
// Screenshot programs: each registers the windows it can show, filled with typical content, and
// screenshot_main renders every one to "<out>/<name>.png".
//
//   MP_SCREENSHOT("TDrillForm") { auto* form = new TDrillForm(...); ...; return mp::shot::grab(form); }

#include <QImage>
#include <functional>
#include <string>

class QWidget;

namespace mp::shot {

using Render = std::function<QImage()>;

// Registers a window under its file name (usually the window class). Returns true.
bool add(const std::string& name, Render render);

// Lays the widget out at its size hint (or the given size), renders it and deletes it.
QImage grab(QWidget* widget, int width = 0, int height = 0);

// Shows the window as a person first sees it (at the size it takes itself on this screen),
// renders it and deletes it. A window whose frame does not fit the screen's free area is an
// error (std::runtime_error): its buttons would be out of reach.
QImage grab_window(QWidget* window);

} // namespace mp::shot

#define MP_SHOT_CAT2(a, b) a##b
#define MP_SHOT_CAT(a, b) MP_SHOT_CAT2(a, b)
#define MP_SCREENSHOT(name)                                                                        \
    static QImage MP_SHOT_CAT(mp_shot_, __LINE__)();                                               \
    [[maybe_unused]] static const bool MP_SHOT_CAT(mp_shot_reg_, __LINE__) =                       \
        ::mp::shot::add(name, &MP_SHOT_CAT(mp_shot_, __LINE__));                                   \
    static QImage MP_SHOT_CAT(mp_shot_, __LINE__)()
