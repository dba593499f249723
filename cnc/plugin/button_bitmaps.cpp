/*
 * Maps a requested bitmap name onto the library's own spelling of it by a case-insensitive search
 * over a fixed list of names.
 */
#include "cnc/plugin/button_bitmaps.h"

#include "platform/runtime/text_case.h"

namespace {

constexpr std::string_view bitmaps[] = {
    "CNC_Edit",
    "Export_all",
    "Refresh",
    "Show_all_works_in_TRVK_OFF",
    "Show_all_works_in_TRVK_ON",
    "Show_veneers_in_TRVK_OFF",
    "Show_veneers_in_TRVK_ON",
    "Show_part_works_in_TRVK_OFF",
    "Show_part_works_in_TRVK_ON",
    "Show_part_axis_in_TRVK_OFF",
    "Show_part_axis_in_TRVK_ON",
    "Show_part_works_traverse_in_TRVK_ON",
    "Show_part_axis_traverse_in_TRVK_ON",
};

}  // namespace

void TButtonImage::load(std::string_view name) {
    for (std::string_view bitmap : bitmaps)
        if (rt::equal_ignoring_case(bitmap, name)) {
            // The handle keeps the list's spelling, so "refresh" yields "Refresh".
            _bitmap = bitmap;
            return;
        }
    // When no name matches, the exception leaves the previously loaded name in place.
    throw EResNotFound("Resource " + std::string(name) + " not found");
}
