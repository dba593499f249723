#pragma once
// Binary deltas: a compact description of how to rebuild one byte array (the target) from
// another (the base), for neighbouring versions of one document that differ in a few places.
// The record format is described in base/diff_writer.h.
#include <cstdint>
#include <span>

#include "base/bytes.h"
#include "platform/runtime/exception.h"

// A delta that does not fit its base (a copy outside the base, a record cut short), or an
// input too large for the 32-bit offsets of the format.
class EDeltaError : public Exception {
public:
    using Exception::Exception;
};

// The delta that rebuilds target from base.
TBytes ComputeDelta(std::span<const uint8_t> base, std::span<const uint8_t> target);

// The target rebuilt from base and a delta that ComputeDelta made against the same base.
// Bytes that are no record kind between records are skipped.
TBytes ApplyDelta(std::span<const uint8_t> base, std::span<const uint8_t> delta);
