/*
 * Keeps a pick tag on a scene object, as an untyped entity pointer plus a float, and turns a pick
 * hit back into both, or into an empty tag on a miss.
 */
#include "cnc/view/scene_tags.h"

void set_tag(scene::SceneObject& object, IInterface* entity, float value) {
    object.tag_entity = entity;
    object.tag_value = value;
}

IInterface* tag_entity_of(const scene::SceneObject& object) {
    return static_cast<IInterface*>(const_cast<void*>(object.tag_entity));
}

TPickedTag picked_tag(const scene::PickHit& hit) {
    if (!hit) return {};
    return {tag_entity_of(*hit.object), hit.object->tag_value, true};
}
