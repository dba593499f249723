/*
 * Builds an invisible viewer frame sized as in the maximized editing window and shows a panel's
 * program in it, so the picture exporters can render it. The viewer size is the screen less the
 * default widths of the side panes and the heights of the bars, with the screen taken as at least
 * 1280 x 800. install_picture_window hooks three steps into the export run. For each part, a fresh
 * TPictureWindow shows the part and the exporter draws its viewer. At run start, drawing is
 * prepared ahead at the picture's size, and at run end it is released.
 */
#include "cnc/view/picture_window.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLayout>
#include <QScreen>

#include <algorithm>

#include "cnc/config/config.h"
#include "cnc/editor/editor.h"
#include "cnc/export/part_picture_export.h"
#include "cnc/storage/part_storage.h"
#include "cnc/view/program_picture.h"
#include "cnc/view/view_cameras.h"
#include "cnc/view/viewer_frame.h"
#include "cnc/view/viewer_picture.h"

namespace {

// The editing window's layout at its defaults, in pixels.
constexpr int tree_width = 300;
constexpr int templates_width = 300;
constexpr int console_height = 100;
constexpr int splitter = 4;
constexpr int menu_height = 21;
constexpr int toolbar_height = 31;
constexpr int tabs_height = 21;
constexpr int status_bar_height = 20;
constexpr int viewer_status_height = 17;  // the frame's own line under the view

// The smallest screen the window is laid out for; headless platforms report smaller ones.
constexpr QSize smallest_screen(1280, 800);

QSize screen_size() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Each side grows separately: a 1920 x 600 screen counts as 1920 x 800.
    return screen ? screen->availableSize().expandedTo(smallest_screen) : smallest_screen;
}

}  // namespace

QSize picture_viewer_size() { return picture_viewer_size(screen_size()); }

QSize picture_viewer_size(QSize screen) {
    // At 1280 x 800 the width is 1280 - 300 - 300 - 8 = 672 and the height is 800 - 21 - 31 - 21 -
    // 4 - 100 - 20 - 17 = 586.
    const int width = screen.width() - tree_width - templates_width - 2 * splitter;
    const int height = screen.height() - menu_height - toolbar_height - tabs_height - splitter - console_height -
                       status_bar_height - viewer_status_height;
    return {std::max(1, width), std::max(1, height)};
}

TPictureWindow::TPictureWindow() {
    // A QApplication, not just a core application, is required because the viewer frame is a
    // widget.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        throw Exception("A picture export needs the host's window toolkit, which is not running.");
    _editor = new_editor();
    _viewer = std::make_unique<TViewerFrame>();
    // Laid out as in the window, never shown: the picture takes its shape from the viewer.
    const QSize view = picture_viewer_size();
    _viewer->resize(view.width(), view.height() + viewer_status_height);
    // Activating the layout sizes the inner viewer now, since the frame is never shown; the resize
    // after it corrects any other size the layout gave.
    _viewer->layout()->activate();
    if (_viewer->viewer()->size() != view) _viewer->viewer()->resize(view);
}

TPictureWindow::~TPictureWindow() {
    // The viewer goes before the editor it was given.
    _viewer.reset();
    _editor = nullptr;
}

void TPictureWindow::show_part(const ComPtr<IPartEntity>& part, const ComPtr<INProject>& project) {
    const ComPtr<IProgramCNC> program = _editor->cnc();
    read_cnc_from_part(program, part, project);
    program->check_all_errors();
    _viewer->set_editor(_editor);
    TViewerScene& scene = _viewer->view_scene();
    setup_cameras(scene, *program);
    setup_axes_camera(scene, *program);
    // The program's own view, not the settings' current one: a picture changes no setting.
    const TViewFrom stored = program->get_camera()->get_view_from();
    // A stored view outside vFront to vPerspective falls back to vFront.
    scene.show_view(stored >= vFront && stored <= vPerspective ? stored : vFront, program);
}

void install_picture_window() {
    install_part_picture_export([](IExporter& exporter, const std::string& file_name, const ComPtr<IPartEntity>& part,
                                   const ComPtr<INProject>& project, const ComPtr<IProgramCNC>& run_program) {
        TPictureWindow window;
        window.show_part(part, project);
        exporter.ExportPicture(file_name, run_program, &window.viewer());
    });
    install_picture_run_start([] {
        const QSize size = picture_size(picture_viewer_size(), GetConfig()->get_export_picture_high());
        prepare_picture_drawing(size.width(), size.height());
    });
    install_picture_run_end(release_picture_drawing);
}

void uninstall_picture_window() {
    install_part_picture_export(nullptr);
    install_picture_run_start(nullptr);
    install_picture_run_end(nullptr);
    // Also drops any drawing still kept or being made ahead.
    release_picture_drawing();
}
