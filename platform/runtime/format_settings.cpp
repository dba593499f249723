/*
 * Keeps one settings object, made at first call and shared by every caller.
 */
#include "platform/runtime/format_settings.h"

namespace rt {

FormatSettings& current_format_settings() {
    static FormatSettings settings;
    return settings;
}

}  // namespace rt
