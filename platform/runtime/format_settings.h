#pragma once
// The process's number and date text settings. They are explicit state of this module, never
// the C locale: Qt calls setlocale at start-up, and machine files must not change with it.
#include <string>

namespace rt {

struct FormatSettings {
    std::string decimal_separator = ".";
    std::string thousand_separator;  // empty: grouping writes nothing
    std::string date_separator = "-";
    std::string time_separator = ":";
    // Date and time patterns of format_date_time ("/" and ":" stand for the separators above).
    std::string short_date_format = "yyyy/mm/dd";
    std::string long_time_format = "hh:nn:ss";
};

// The settings that every text function uses unless it is given others. Each plug-in links its
// own copy of the runtime, so each has its own current settings.
FormatSettings& current_format_settings();

}  // namespace rt
