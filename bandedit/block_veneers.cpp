/*
 * Converts between the veneer ids stored as text properties of a host block and the edges the user
 * sees. read_stored takes each edge's id from its new key, or from the legacy key when the new one
 * is empty. read_seen adds the packed order, turns the edges by the grain's quarter turns, and
 * then exchanges left and right on mirrored blocks. The TBlockVeneers reads check the seen ids
 * against the host's length and width veneer counts. write undoes the mirror and the turn before
 * it stores the ids, the order and new counts.
 */
#include "bandedit/block_veneers.h"

#include <algorithm>

#include "bandedit/texture_matrix.h"
#include "base/tapi/host_status.h"
#include "base/tapi/type_library.h"
#include "platform/runtime/float_text.h"
#include "platform/runtime/number_parse.h"

namespace {

// Same order as side_suffix and legacy_key, which are indexed by side value: left 0, right 1, top
// 2, bottom 3.
constexpr TVeneerSide all_sides[] = {vs_left, vs_right, vs_top, vs_bottom};

const std::string key_prefix = ".veneer";
const char* const side_suffix[] = {".left", ".right", ".top", ".bottom"};
const std::string order_key = key_prefix + ".order";
// Keys of the older layout, by side; note that top and bottom were named the other way round.
const char* const legacy_key[] = {"veneers.veneer_left", "veneers.veneer_right", "veneers.veneer_bottom",
                                  "veneers.veneer_top"};

std::string side_key(TVeneerSide side) { return key_prefix + side_suffix[side]; }

ComPtr<INProperties> properties_of(INBlock* block) {
    // A null block, or a block without properties, raises EOleSysError(E_POINTER) instead of
    // giving back null.
    if (!block) throw EOleSysError(E_POINTER);
    auto properties = block->GetProperties();
    if (!properties) throw EOleSysError(E_POINTER);
    return properties;
}

// Gives 0 to 2, so it compares directly with the host's count for that pair of edges.
int veneered(const GUID& a, const GUID& b) { return int(!a.is_empty()) + int(!b.is_empty()); }

void mirror_swap(INBlock* block, std::array<GUID, 4>& veneers) {
    // Only left and right are exchanged, and doing it twice undoes it, so read and write both use
    // this function.
    if (block->GetMirrored()) std::swap(veneers[vs_left], veneers[vs_right]);
}

struct EdgeCounts {
    int32_t length = 0;
    int32_t width = 0;
};

// From the part, else from the edged block; a block that is neither has none.
EdgeCounts edge_counts(INBlock* block) {
    // A block that is both a part and edged takes the part's counts.
    if (auto part = query<IPartEntity>(block))
        return {ole_get(part, &IPartEntity::GetVeneerLengthCount), ole_get(part, &IPartEntity::GetVeneerWidthCount)};
    if (auto edged = query<IEdgedEntity>(block))
        return {ole_get(edged, &IEdgedEntity::GetVeneerLengthCount), ole_get(edged, &IEdgedEntity::GetVeneerWidthCount)};
    return {};
}

// Uses the same precedence as edge_counts; on a block that is neither, nothing is set.
void set_edge_counts(INBlock* block, const EdgeCounts& counts) {
    if (auto part = query<IPartEntity>(block)) {
        ole_call(part, &IPartEntity::SetVeneerLengthCount, counts.length);
        ole_call(part, &IPartEntity::SetVeneerWidthCount, counts.width);
    } else if (auto edged = query<IEdgedEntity>(block)) {
        ole_call(edged, &IEdgedEntity::SetVeneerLengthCount, counts.length);
        ole_call(edged, &IEdgedEntity::SetVeneerWidthCount, counts.width);
    }
}

}  // namespace

int32_t encode_veneer_order(const TVeneerOrder& order) {
    // -1 keeps the empty order apart from 0, which is what a lone vs_left encodes to.
    if (order.empty()) return -1;
    uint32_t packed = 0;
    // Side i takes two bits at shift 2i: {vs_right, vs_top} gives 1 | 2 << 2 = 9.
    for (size_t i = 0; i < order.size() && i < 16; ++i) packed |= (uint32_t(order[i]) & 3u) << (2 * i);
    return static_cast<int32_t>(packed);
}

TVeneerOrder decode_veneer_order(int32_t value) {
    if (value == -1) return {};
    TVeneerOrder order;
    const auto bits = static_cast<uint32_t>(value);
    // Always reads four positions, whatever length was encoded; unused positions hold 0 bits and
    // read as vs_left.
    for (unsigned i = 0; i < 4; ++i) order.push_back(static_cast<TVeneerSide>((bits >> (2 * i)) & 3u));
    return order;
}

GUID veneer_id_from_text(const std::string& text) {
    // The match is exact, so "Default" reads as no veneer.
    if (text == "default") return legacy_default_id;
    return try_parse_guid(text).value_or(GUID{});
}

void quarter_turn(std::array<GUID, 4>& v) {
    // left is saved because it is overwritten first; the ids then move one place around the edges.
    const GUID left = v[vs_left];
    v[vs_left] = v[vs_top];
    v[vs_top] = v[vs_right];
    v[vs_right] = v[vs_bottom];
    v[vs_bottom] = left;
}

int quarter_turns_for_angle(double degrees) {
    // At the boundaries, 45 and 315 give none and 135 and 225 give two; NaN and negative angles
    // fail every test and give none.
    if (degrees > 45 && degrees < 135) return 1;
    if (degrees >= 135 && degrees <= 225) return 2;
    if (degrees > 225 && degrees < 315) return 3;
    return 0;
}

int grain_turns(INBlock* block) {
    // A block without a grain mode is not turned.
    auto grain = query<INGrainMode>(block);
    if (!grain) return 0;
    switch (grain->GetGrainMode()) {
        case 0: {
            // Mode 0 takes the angle, in radians, from the texture matrix and converts it to
            // degrees for the quarter test; mode 2 is always one quarter turn.
            const double radians = decompose_texture_matrix(block->GetTextureMatrix()).angle;
            return quarter_turns_for_angle(radians * 57.29577951308232);
        }
        case 2: return 1;
        default: return 0;
    }
}

namespace {

void read_stored(INBlock* block, TBlockVeneers& v) {
    auto properties = properties_of(block);
    for (TVeneerSide side : all_sides) {
        std::string text = properties->GetValue(side_key(side));
        // An empty new key falls back to the legacy key, so write must clear the legacy keys for
        // an empty edge to read back empty.
        if (text.empty()) text = properties->GetValue(legacy_key[side]);
        v.veneers[side] = veneer_id_from_text(text);
    }
    // The stored view carries no order.
    v.order.clear();
}

// The stored record turned into the view of the user, with its order.
void read_seen(INBlock* block, TBlockVeneers& v) {
    read_stored(block, v);
    // The text is parsed into 64 bits and range-checked, so a number outside int32 is dropped
    // rather than truncated into some other order; a failed parse leaves the order empty, as
    // read_stored left it.
    int64_t packed;
    if (rt::try_str_to_int(properties_of(block)->GetValue(order_key), packed) && packed >= INT32_MIN &&
        packed <= INT32_MAX)
        v.order = decode_veneer_order(static_cast<int32_t>(packed));

    // The turn comes first, then the mirror; write undoes them in the opposite order.
    for (int k = grain_turns(block); k > 0; --k) quarter_turn(v.veneers);
    mirror_swap(block, v.veneers);
}

bool counts_agree(const std::array<GUID, 4>& veneers, const EdgeCounts& counts) {
    return veneered(veneers[vs_left], veneers[vs_right]) == counts.length &&
           veneered(veneers[vs_top], veneers[vs_bottom]) == counts.width;
}

// Puts placeholder_id on the free edges of the pair until count edges are veneered.
void fill_placeholders(std::array<GUID, 4>& veneers, TVeneerSide a, TVeneerSide b, int32_t count) {
    // When more edges are veneered than counted, this is negative and nothing changes. For
    // example, with left = A and a count of 2, missing is 1, so right gets placeholder_id.
    int32_t missing = count - veneered(veneers[a], veneers[b]);
    for (TVeneerSide side : {a, b})
        if (missing > 0 && veneers[side].is_empty()) {
            veneers[side] = placeholder_id;
            --missing;
        }
}

}  // namespace

void TBlockVeneers::read(INBlock* block, bool reported) {
    // The stored view skips both the turn and the count check.
    if (!reported) return read_stored(block, *this);
    read_seen(block, *this);

    // Stored data that disagree with the host's counts cannot name the veneers the host shows.
    const EdgeCounts counts = edge_counts(block);
    // For example, with only left stored and a host length count of 2, 1 != 2, so all ids and the
    // order are dropped.
    if (counts_agree(veneers, counts)) return;
    veneers = {};
    order.clear();
    // Left fills before right and top before bottom; only a count of exactly 2 fills the second
    // edge, so a count of 3 fills left alone.
    if (counts.length > 0) veneers[vs_left] = placeholder_id;
    if (counts.length == 2) veneers[vs_right] = placeholder_id;
    if (counts.width > 0) veneers[vs_top] = placeholder_id;
    if (counts.width == 2) veneers[vs_bottom] = placeholder_id;
}

bool TBlockVeneers::read_editable(INBlock* block) {
    read_seen(block, *this);
    // A stored order of fewer than four edges reads back padded with vs_left: an edge appended
    // after the padding would not fit. An edge stands in the order once.
    TVeneerOrder distinct;
    // For example, stored order 9 reads as {vs_right, vs_top, vs_left, vs_left} and is kept as
    // {vs_right, vs_top, vs_left}.
    for (TVeneerSide side : order)
        if (std::find(distinct.begin(), distinct.end(), side) == distinct.end()) distinct.push_back(side);
    order = std::move(distinct);
    const EdgeCounts counts = edge_counts(block);
    if (counts_agree(veneers, counts)) return true;
    // Unlike read, the stored ids stay and only the missing edges are filled; a pair that holds
    // more ids than its count is left as it is.
    fill_placeholders(veneers, vs_left, vs_right, counts.length);
    fill_placeholders(veneers, vs_top, vs_bottom, counts.width);
    return false;
}

void TBlockVeneers::write(INBlock* block) const {
    auto properties = properties_of(block);
    // Cleared first, because read_stored would otherwise fall back to a legacy key for any edge
    // this write leaves empty.
    for (const char* key : legacy_key) properties->SetValue(key, "");

    std::array<GUID, 4> stored = veneers;
    mirror_swap(block, stored);
    const int turns = grain_turns(block);
    // quarter_turn rotates only one way, so undoing one grain turn takes three quarter turns here.
    for (int k = (4 - turns) % 4; k > 0; --k) quarter_turn(stored);

    for (TVeneerSide side : all_sides)
        properties->SetValue(side_key(side), stored[side].is_empty() ? std::string() : guid_to_string(stored[side]));
    // The order is stored as held, with no turn or mirror applied.
    properties->SetValue(order_key, rt::int_to_str(encode_veneer_order(order)));

    const int along_length = veneered(stored[vs_left], stored[vs_right]);
    const int along_width = veneered(stored[vs_top], stored[vs_bottom]);
    // The host counts edges as seen, so after an odd turn the length count comes from the stored
    // top and bottom. For example, with seen left = A and grain mode 2, A is stored on top, and
    // its along_width of 1 becomes the length count.
    if (turns % 2 == 1)
        set_edge_counts(block, {along_width, along_length});
    else
        set_edge_counts(block, {along_length, along_width});
}

void TBlockVeneers::switch_order(TVeneerSide side, bool enable) {
    std::erase(order, side);
    if (enable) order.push_back(side);
}
