#pragma once
// The viewer frame on the example's left side in the front view, shown on the offscreen
// platform, with the pointer driven by synthetic events at board points.
#include <QApplication>
#include <QMouseEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>

#include "cnc/view/mouse_phase.h"
#include "cnc/view/tests/example_panel.h"
#include "cnc/view/view_cameras.h"
#include "cnc/view/viewer_frame.h"
#include "cnc/view/work_geometry.h"

class ViewerOnPanel : public ::testing::Test {
protected:
    ViewerOnPanel() { GetConfig()->set_view_from(vFront); }
    ~ViewerOnPanel() override { mouse_phase = mouse_released; }

    // Shows the frame on the panel; works added before are painted with it. The history starts
    // here and, as in the editing window after a load, the dimensions count as unchanged.
    void show() {
        panel.program()->get_dimensions()->set_is_changed(false);
        frame.resize(900, 700);
        frame.show();
        frame.set_editor(panel.editor);
        setup_cameras(frame.view_scene(), *panel.program());
        setup_axes_camera(frame.view_scene(), *panel.program());
        frame.config_changed();
        panel.editor->undo_buffer()->snapshot(true);
    }

    template <class T>
    static ComPtr<T> add(const ComPtr<T>& element, const std::string& name, const ComPtr<IEntityCNC>& parent) {
        element->set_name(name);
        parent->add(element);
        return element;
    }
    QWidget* viewer() { return frame.viewer(); }
    // Where a board point (millimetres) on the top face lies in the view, and its pixel.
    scene::ScreenPoint seen(double x, double y) {
        return frame.view_scene().camera.world_to_screen({viewer()->width(), viewer()->height()},
                                                          to_scene(float3(x, y, plate_size.z)));
    }
    QPoint at(double x, double y) {
        const scene::ScreenPoint s = seen(x, y);
        return {static_cast<int>(std::floor(s.x)), static_cast<int>(std::floor(s.y))};
    }
    void move_to(QPoint p, Qt::MouseButtons buttons = Qt::NoButton, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QMouseEvent move(QEvent::MouseMove, p, viewer()->mapToGlobal(p), Qt::NoButton, buttons, mods);
        QApplication::sendEvent(viewer(), &move);
    }
    void click(QPoint p, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        move_to(p);
        QTest::mouseClick(viewer(), Qt::LeftButton, mods, p);
    }
    // A left-button drag from one point to another, through the middle.
    void drag(QPoint from, QPoint to) {
        move_to(from);
        QTest::mousePress(viewer(), Qt::LeftButton, {}, from);
        move_to((from + to) / 2, Qt::LeftButton);
        move_to(to, Qt::LeftButton);
        QTest::mouseRelease(viewer(), Qt::LeftButton, {}, to);
    }
    // The steps back to the start of the history; the program ends as it was.
    int undo_steps() {
        int steps = 0;
        while (panel.editor->undo_buffer()->undo()) ++steps;
        while (panel.editor->undo_buffer()->redo()) {
        }
        return steps;
    }
    ComPtr<IEntityCNC> focused() { return panel.editor->focused(); }

    ExamplePanel panel;
    TViewerFrame frame;
};
