/*
 * Puts "#" and the entity's panel number in front of its host caption when the settings show
 * numbering, reading the number from the numbering property.
 */
#include "cnc/plugin/caption_prefix.h"

#include <cstdint>
#include <limits>

#include "cnc/config/config.h"
#include "cnc/plugin/panel_numbering.h"
#include "platform/runtime/float_pattern.h"
#include "platform/runtime/number_parse.h"

namespace {

// The number read as an integer; -1 when it is none (an empty text included).
int64_t numbering_of(INEntity& entity) {
    const auto properties = entity.GetProperties();
    int64_t n = -1;
    if (!properties || !rt::try_str_to_int(properties->GetValue(numbering_key), n)) return -1;
    // A number outside the int32 range counts as no number.
    if (n < std::numeric_limits<int32_t>::min() || n > std::numeric_limits<int32_t>::max()) return -1;
    return n;
}

}  // namespace

void customize_caption(INEntity& entity, TCaptionRecord& record) {
    if (!GetConfig()->get_show_numbering_in_TRVK()) return;
    const int64_t n = numbering_of(entity);
    // The pattern "0 " writes the whole number and a space, so 12 and "Side left" give "#12 Side
    // left".
    if (n >= 0) record.caption = "#" + rt::format_float("0 ", static_cast<double>(n)) + record.caption;
    // Any non-empty caption is marked changed, even when no number was added.
    if (!record.caption.empty()) record.changed = true;
}
