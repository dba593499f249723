#pragma once
// The pick tags of the 3-D view: a scene object carries the model object it shows (the work,
// the plate or a dimension, as an uncounted reference) and a number. The numbers 1 to 9 are the
// dimension contacts of snap targets.
#include "base/interface.h"
#include "cnc/view/dimension_stan.h"
#include "platform/scene/picking.h"
#include "platform/scene/scene_object.h"

inline constexpr float tag_none = -1;
inline constexpr float tag_dimension_line = 100;
inline constexpr float tag_dimension_start = 101;
inline constexpr float tag_dimension_end = 102;

void set_tag(scene::SceneObject& object, IInterface* entity, float value);
IInterface* tag_entity_of(const scene::SceneObject& object);
// The tags of a pick, held as a counted reference; nothing for a miss.
TPickedTag picked_tag(const scene::PickHit& hit);
