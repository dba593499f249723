#pragma once
// The hidden editing window of a picture export: what the export run needs of the editing window
// to take a panel's picture, without showing anything. It holds its own editor and a viewer
// frame laid out at the size the viewer has in the editing window, shows the panel's program
// from the program's stored view, and changes no setting (neither the current view nor the
// settings file).
#include <QSize>

#include <memory>

#include "base/tapi/structure.h"
#include "base/tapi/type_library.h"
#include "cnc/editor/editor_interfaces.h"

class TViewerFrame;

// The viewer's place in the editing window maximized on a screen of that size: the tree and the
// template library beside it and the console, tabs, menu, toolbar and status bar around it, at
// the layout's default sizes. At least 1 x 1.
QSize picture_viewer_size(QSize screen);
// The same on the primary screen, taken as at least 1280 x 800.
QSize picture_viewer_size();

class TPictureWindow {
public:
    // Needs the application's window toolkit (a QApplication); raises an Exception without one.
    TPictureWindow();
    ~TPictureWindow();
    TPictureWindow(const TPictureWindow&) = delete;
    TPictureWindow& operator=(const TPictureWindow&) = delete;

    // Reads the part's program and shows it as its stored camera saw it.
    void show_part(const ComPtr<IPartEntity>& part, const ComPtr<INProject>& project);

    const ComPtr<IEditorCNC>& editor() const { return _editor; }
    TViewerFrame& viewer() { return *_viewer; }

private:
    ComPtr<IEditorCNC> _editor;
    std::unique_ptr<TViewerFrame> _viewer;
};

// Puts the picture step into the export run (cnc/export/part_picture_export.h); the module's
// start-up calls it, and uninstall_picture_window at shut-down.
void install_picture_window();
void uninstall_picture_window();
