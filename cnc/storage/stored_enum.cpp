/*
 * Throws the EConvertError that stored_enum uses to refuse an ordinal outside 0 to last, naming
 * the value and the element that holds it.
 */
#include "cnc/storage/stored_enum.h"

#include "platform/runtime/float_text.h"

void refuse_stored_ordinal(int64_t ordinal, int32_t last, const std::string& name, const std::string& where) {
    throw EConvertError("The <" + name + "> " + rt::int_to_str(ordinal) + " of " + where + " is outside 0 to " +
                        rt::int_to_str(last));
}
