/*
 * Sets up a gtest fixture that holds the example panel and a viewer scene shown from the front. It
 * paints the panel's program into that scene and answers which scene objects show a given entity
 * and how they look. The constructor prepares the cameras and the front view once. Each test then
 * adds works through the builders, which place them at the program root or under a given parent
 * with fixed tool, depth and diameter. A test calls paint() after its edits and inspects the
 * resulting groups with shown, works_of, count and the look predicates.
 */
#pragma once
// The example's left side painted into a viewer scene, and questions about the result: which
// objects show an element, in what look.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "cnc/config/tools.h"
#include "cnc/view/dimension_stan.h"
#include "cnc/view/scene_materials.h"
#include "cnc/view/scene_tags.h"
#include "cnc/view/tests/example_panel.h"
#include "cnc/view/view_cameras.h"
#include "cnc/view/viewer_scene.h"

class PaintedScene : public ::testing::Test {
protected:
    // The front view is set in the configuration before the cameras and the axes camera are built
    // from the program, then shown, so every test starts from the front camera.
    PaintedScene() {
        GetConfig()->set_view_from(vFront);
        setup_cameras(view, *panel.program());
        setup_axes_camera(view, *panel.program());
        view.show_view(vFront, panel.program());
    }
    // Nulls the global dimension_stan when a test ends, so the next test does not inherit a
    // dimension state set by this one.
    ~PaintedScene() override { dimension_stan = nullptr; }

    void paint() {
        // Works are repainted before dimensions; a works repaint forgets the pick-over, so the
        // dimensions pass must run after it.
        view.refresh_opengl_view(panel.editor);
        view.refresh_opengl_view_dimensions(panel.editor);
    }

    // The objects below the group that show the element (or the dimension, or the plate).
    static std::vector<const scene::SceneObject*> shown(const scene::Group& group, IInterface* entity) {
        std::vector<const scene::SceneObject*> found;
        scene::for_each_visible_object(group, {}, [&](const scene::SceneObject& o, const scene::Mat4&) {
            // Matches on the identity of the entity the object's tag points to, so only objects
            // tagged with that exact interface pointer are collected, in visiting order.
            if (tag_entity_of(o) == entity) found.push_back(&o);
        });
        return found;
    }
    // Searches only the works group; plate edges and dimensions are queried with shown on their
    // own groups.
    std::vector<const scene::SceneObject*> works_of(const ComPtr<IEntityCNC>& e) { return shown(view.works, e.get()); }

    static int count(const std::vector<const scene::SceneObject*>& objects,
                     const std::function<bool(const scene::SceneObject&)>& test) {
        int n = 0;
        for (const scene::SceneObject* o : objects) n += test(*o) ? 1 : 0;
        return n;
    }
    static bool is_kind(const scene::SceneObject& o, scene::ObjectKind kind) { return o.kind() == kind; }
    static bool has_colour(const scene::SceneObject& o, const scene::Color& c) {
        // as<> gives null for any other kind of object, so non-polylines never match a colour.
        const auto* line = o.as<scene::Polyline>();
        return line && line->color == c;
    }
    bool has_material(const scene::SceneObject& o, const char* name) const {
        const auto* solid = o.as<scene::Solid>();
        // Compares against the material the view's table holds for the name, so only that exact
        // material instance counts.
        return solid && solid->material == view.materials.find(name);
    }

    // A new work of the program, placed at the root (or in the parent) before painting.
    template <class T>
    ComPtr<T> add(const ComPtr<T>& work, const std::string& name, const ComPtr<IEntityCNC>& parent = nullptr) {
        work->set_name(name);
        (parent ? parent : ComPtr<IEntityCNC>(panel.program()))->add(work);
        return work;
    }
    ComPtr<IDrillCNC> drill(const std::string& name, const std::string& x, const std::string& y,
                            const ComPtr<IEntityCNC>& parent = nullptr) {
        const ComPtr<IDrillCNC> d = add(panel.program()->new_drill(), name, parent);
        d->set_point_expression(point3d_exp(x, y, "LPZ"));
        // Every drill uses tool index 2, depth 12 and diameter 8; the painted hole then scales to
        // 0.008 × 0.008 × 0.012.
        d->set_tool(tools().GetToolFromIndex(2));
        d->set_depth_expression("12");
        d->set_diameter_expression("8");
        return d;
    }
    template <class T>
    ComPtr<T> cut(const ComPtr<T>& segment, const std::string& name, int tool, const ComPtr<IEntityCNC>& parent = nullptr) {
        add(segment, name, parent);
        // Every cut gets depth 5, whatever its tool.
        segment->set_tool(tools().GetToolFromIndex(tool));
        segment->set_depth_expression("5");
        return segment;
    }
    ComPtr<ILineCNC> line(const std::string& name, int tool, const TPoint2DExp& s, const TPoint2DExp& e,
                          const ComPtr<IEntityCNC>& parent = nullptr) {
        const ComPtr<ILineCNC> l = cut(panel.program()->new_line(), name, tool, parent);
        l->set_pointStartExp(s);
        l->set_pointEndExp(e);
        return l;
    }

    // Declared before view, so it is constructed first and its program exists when the constructor
    // body uses it.
    ExamplePanel panel;
    TViewerScene view;
};
