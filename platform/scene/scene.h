#pragma once
// A scene: the root of the object tree and a begin/end-update bracket around changes, so that a
// view redraws once after a rebuild instead of showing it half done.
#include <functional>

#include "platform/scene/scene_object.h"

namespace scene {

class Scene {
public:
    Group root;
    // Called when the outermost update ends (and by changed()): the place to ask views to redraw.
    std::function<void()> on_changed;

    void begin_update() { ++_updates; }
    void end_update();
    bool updating() const { return _updates > 0; }
    // Reports a change made outside an update (or at once, when none is open).
    void changed();

private:
    int _updates = 0;
};

// Holds a scene update open for a scope.
class SceneUpdate {
public:
    explicit SceneUpdate(Scene& scene) : _scene(scene) { _scene.begin_update(); }
    ~SceneUpdate() { _scene.end_update(); }
    SceneUpdate(const SceneUpdate&) = delete;
    SceneUpdate& operator=(const SceneUpdate&) = delete;

private:
    Scene& _scene;
};

}  // namespace scene
