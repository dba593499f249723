#pragma once
// Where a batch filled again differs from what it held before: a frame that starts from the
// one before need draw again only there. Runs are matched in order; within a run, the pieces
// alike from the front and from the back are passed over, so that an object changed, added or
// deleted amid the others shows only where it was and where it is.
#include <optional>

#include "platform/scene/render_batch.h"

namespace scene {

// The box holding every piece that differs between the two (empty when they draw the same);
// nothing when their runs differ in number, style, material or font.
std::optional<Box> batch_difference(const Batch& before, const Batch& after);

}  // namespace scene
