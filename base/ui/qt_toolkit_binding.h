#pragma once
// The plug-in's side of sharing the host's Qt. The plug-in never makes a QApplication: it runs in
// the host's. Binding to the host (AttachApplication) keeps the host's main window as the owner
// of the plug-in's windows; this gives that owner as a widget.
class QWidget;

namespace ui {

// The host's main window, the parent of this module's windows and dialogs; nil when the module
// is not bound or the host shows no window (headless host, command line).
QWidget* host_window();

// The window a dialog goes over: the modal window on top (the editing window, or a dialog that
// opened another), else the host's main window. Closing the dialog gives that window back the
// focus, so the host never comes in front of an open editing window.
QWidget* dialog_owner();

}  // namespace ui
