#include "bandedit/windows/qt_residency.h"

#include <dlfcn.h>

#include <QApplication>

void keep_qt_loaded() {
    // The library that holds QApplication; the libraries it needs stay with it.
    Dl_info info{};
    if (!dladdr(reinterpret_cast<void*>(&QApplication::beep), &info) || !info.dli_fname) return;
    // Marks the loaded library as never to be unloaded; the handle only counts one more use.
    dlopen(info.dli_fname, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
}
