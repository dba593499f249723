#pragma once
// The model's enumerations are stored as ordinals. One outside its range, read from a file,
// would be kept by the model and index past the tables that dialogs and writers hold per value,
// so it is refused where it is read, like any other value that cannot be read.
#include <cstdint>
#include <string>

#include "platform/runtime/exception.h"

// EConvertError: "The <side> 7 of <drill> "Cup" is outside 0 to 5".
[[noreturn]] void refuse_stored_ordinal(int64_t ordinal, int32_t last, const std::string& name,
                                        const std::string& where);

// The ordinal as E when it lies in 0..last; name is the value's element, where the element
// that holds it.
template <class E>
E stored_enum(int64_t ordinal, E last, const std::string& name, const std::string& where) {
    if (ordinal < 0 || ordinal > static_cast<int64_t>(last)) refuse_stored_ordinal(ordinal, last, name, where);
    return static_cast<E>(ordinal);
}
