/*
 * Counts nested update brackets; on_changed fires only once none remains open.
 */
#include "platform/scene/scene.h"

namespace scene {

void Scene::end_update() {
    if (_updates > 0 && --_updates == 0) changed();
}

void Scene::changed() {
    if (_updates == 0 && on_changed) on_changed();
}

}  // namespace scene
