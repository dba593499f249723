/*
 * Sorts record text into per-face buffers and joins them back in face order. clear() must run
 * before each build, since of() only ever sets the Side5 flag and never resets it.
 */
#include "cnc/formats/face_buffers.h"

#include "platform/runtime/exception.h"

void TFaceBuffers::clear() {
    for (std::string& buffer : side) buffer.clear();
    revers.clear();
    was_work_on_side5 = false;
}

std::string& TFaceBuffers::of(TSide face, bool reverse_separate) {
    const auto index = static_cast<std::size_t>(face);
    if (index >= side.size()) throw Exception("Work side out of range");
    if (face != Side5) return side[index];
    was_work_on_side5 = true;
    // Side5 is flagged even when its work stays in the main program.
    return reverse_separate ? revers : side[index];
}

std::string TFaceBuffers::joined(bool reverse_separate) const {
    std::string text;
    for (std::size_t i = 0; i < side.size(); ++i)
        if (i != Side5 || !reverse_separate) text += side[i];
    return text;
}
