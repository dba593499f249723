/*
 * Tests the packing of veneer orders, the parsing of id text, the grain angle quarters, and the
 * reading and writing of block records on blocks made by HostBlocks. The block tests put ids into
 * properties, read them back either stored or seen, and after write check both the properties and
 * the host's veneer counts.
 */
#include "bandedit/block_veneers.h"

#include <cmath>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "bandedit/tests/host_blocks.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A_text and B_text are A and B in the braced upper-case form that write produces, so the property
// checks compare text exactly.
constexpr GUID A = make_guid("{AAAAAAAA-0000-4000-8000-000000000001}");
constexpr GUID B = make_guid("{BBBBBBBB-0000-4000-8000-000000000002}");
const std::string A_text = "{AAAAAAAA-0000-4000-8000-000000000001}";
const std::string B_text = "{BBBBBBBB-0000-4000-8000-000000000002}";

using Ids = std::array<GUID, 4>;

TEST(VeneerOrder, PacksTwoBitsPerPosition) {
    struct Case {
        TVeneerOrder order;
        int32_t packed;
        TVeneerOrder read_back;
    };
    // Reading back pads to four positions with vs_left; 0x1B is 3 | 2 << 2 | 1 << 4 | 0 << 6 = 27.
    const Case cases[] = {
        {{}, -1, {}},
        {{vs_right, vs_top}, 9, {vs_right, vs_top, vs_left, vs_left}},
        {{vs_top}, 2, {vs_top, vs_left, vs_left, vs_left}},
        {{vs_bottom, vs_top, vs_right, vs_left}, 0x1B, {vs_bottom, vs_top, vs_right, vs_left}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(encode_veneer_order(c.order), c.packed);
        EXPECT_EQ(decode_veneer_order(c.packed), c.read_back) << c.packed;
    }
    // Stray values read as four sides too; only -1 is "no order".
    EXPECT_EQ(decode_veneer_order(-2), (TVeneerOrder{vs_top, vs_bottom, vs_bottom, vs_bottom}));
}

TEST(VeneerOrder, SwitchingMovesASideToTheEndOrDropsIt) {
    TBlockVeneers v;
    // Both vs_left entries are removed before one is appended.
    v.order = {vs_left, vs_top, vs_left, vs_right};
    v.switch_order(vs_left, true);
    EXPECT_THAT(v.order, ElementsAre(vs_top, vs_right, vs_left));
    v.switch_order(vs_top, false);
    EXPECT_THAT(v.order, ElementsAre(vs_right, vs_left));
}

TEST(VeneerIdText, DefaultGuidsAndAnythingElse) {
    EXPECT_EQ(veneer_id_from_text("default"), legacy_default_id);
    // Lower-case text parses to the same id.
    EXPECT_EQ(veneer_id_from_text("{aaaaaaaa-0000-4000-8000-000000000001}"), A);
    EXPECT_EQ(veneer_id_from_text(""), GUID{});
    EXPECT_EQ(veneer_id_from_text("oak"), GUID{});
    EXPECT_EQ(veneer_id_from_text("Default"), GUID{});
}

TEST(GrainTurns, AnglesFallIntoQuarters) {
    const std::pair<double, int> cases[] = {{0, 0},   {45, 0},  {45.001, 1}, {90, 1},  {134.9, 1}, {135, 2},
                                            {180, 2}, {225, 2}, {225.1, 3},  {270, 3}, {315, 0},   {359, 0}};
    for (auto [degrees, turns] : cases) EXPECT_EQ(quarter_turns_for_angle(degrees), turns) << degrees;
    // NaN fails every range test.
    EXPECT_EQ(quarter_turns_for_angle(std::nan("")), 0);
}

class BlockVeneers : public HostBlocks {
protected:
    static Ids read(INBlock* block, bool reported) {
        TBlockVeneers v;
        v.read(block, reported);
        return v.veneers;
    }
};

TEST_F(BlockVeneers, LegacyKeysAreReadWhenTheNewOnesAreEmptyAndClearedOnWrite) {
    // The new .veneer.left key wins over legacy left, the legacy bottom key fills top, and the
    // malformed legacy right reads as no veneer.
    auto& block = part({{"veneers.veneer_bottom", A_text}, {"veneers.veneer_left", B_text},
                        {".veneer.left", "default"}, {"veneers.veneer_right", "not a guid"}});
    EXPECT_EQ(read(&block, false), (Ids{legacy_default_id, GUID{}, A, GUID{}}));

    TBlockVeneers v;
    v.read(&block, false);
    // write clears all four legacy keys.
    v.write(&block);
    // "default" is written back as the GUID text of legacy_default_id.
    EXPECT_EQ(block.property(".veneer.left"), "{00000000-0000-0000-0000-000000000002}");
    EXPECT_EQ(block.property(".veneer.top"), A_text);
    EXPECT_EQ(block.property(".veneer.right"), "");
    for (const char* key : {"veneers.veneer_left", "veneers.veneer_right", "veneers.veneer_top", "veneers.veneer_bottom"})
        EXPECT_EQ(block.property(key), "") << key;
}

TEST_F(BlockVeneers, WritingStoresIdsOrderAndTheCountsOfAnUnturnedPart) {
    auto& block = part({});
    TBlockVeneers v;
    v.veneers[vs_top] = A;
    v.veneers[vs_left] = B;
    v.order = {vs_top, vs_left};
    v.write(&block);
    EXPECT_EQ(block.property(".veneer.left"), B_text);
    EXPECT_EQ(block.property(".veneer.top"), A_text);
    // {vs_top, vs_left} packs to 2 | 0 << 2 = 2.
    EXPECT_EQ(block.property(".veneer.order"), "2");
    // One id in left or right and one in top or bottom give one of each count.
    EXPECT_EQ(block.state().veneer_length_count, 1);
    EXPECT_EQ(block.state().veneer_width_count, 1);

    TBlockVeneers back;
    back.read(&block, true);
    EXPECT_EQ(back.veneers, v.veneers);
    EXPECT_THAT(back.order, ElementsAre(vs_top, vs_left, vs_left, vs_left));

    v.order.clear();
    v.write(&block);
    // The empty order is stored as -1.
    EXPECT_EQ(block.property(".veneer.order"), "-1");
}

TEST_F(BlockVeneers, TheStoredViewHasNoOrderAndABadOrderReadsAsNone) {
    // Counts 1 and 0 match left = A, so the seen read keeps the order.
    auto& block = part({{".veneer.left", A_text}, {".veneer.order", "1"}}, 1, 0);
    TBlockVeneers v;
    v.read(&block, false);
    EXPECT_THAT(v.order, IsEmpty());
    v.read(&block, true);
    EXPECT_THAT(v.order, ElementsAre(vs_right, vs_left, vs_left, vs_left));
    // Text that is not a number gives no order.
    block.set_property(".veneer.order", "first");
    v.read(&block, true);
    EXPECT_THAT(v.order, IsEmpty());
}

TEST_F(BlockVeneers, AQuarterTurnedGrainTurnsTheSeenEdgesAndWritesThemBack) {
    // Grain mode 2 turns by a quarter; the host counts the seen length edges.
    auto& block = part({{".veneer.top", A_text}}, 1, 0, grain(2));
    EXPECT_EQ(read(&block, true), (Ids{A, GUID{}, GUID{}, GUID{}}));
    // The stored view keeps A on top.
    EXPECT_EQ(read(&block, false), (Ids{GUID{}, GUID{}, A, GUID{}}));

    TBlockVeneers seen;
    seen.read(&block, true);
    seen.veneers[vs_bottom] = B;
    // write turns back three quarters: seen left A goes to stored top, and seen bottom B goes to
    // stored left.
    seen.write(&block);
    EXPECT_EQ(block.property(".veneer.top"), A_text);
    EXPECT_EQ(block.property(".veneer.left"), B_text);  // seen bottom is stored left
    EXPECT_EQ(block.state().veneer_length_count, 1);
    EXPECT_EQ(block.state().veneer_width_count, 1);
    EXPECT_EQ(read(&block, true), seen.veneers);
}

TEST_F(BlockVeneers, TextureMatrixAnglesTurnTheEdgesInGrainModeZero) {
    struct Case {
        float4 row0, row1;
        Ids seen;  // of the stored left = A, top = B
    };
    // The identity matrix gives no turn; each further case turns one quarter per 90 degrees, so at
    // 90 seen left takes stored top B and seen bottom takes stored left A.
    const Case cases[] = {
        {{1, 0, 0, 0}, {0, 1, 0, 0}, {A, GUID{}, B, GUID{}}},
        {{0, -2, 0, 0}, {2, 0, 0, 0}, {B, GUID{}, GUID{}, A}},           // 90 degrees, scaled
        {{-1, 0, 0, 0}, {0, -1, 0, 0}, {GUID{}, A, GUID{}, B}},          // 180
        {{0, 0.5, 0, 0}, {-0.5, 0, 0, 0}, {GUID{}, B, A, GUID{}}},       // 270
        {{-3, 0, 0, 0}, {0, 0, 0, 0}, {GUID{}, A, GUID{}, B}},           // degenerate: unnormalised -3 reads as 180
    };
    for (const Case& c : cases) {
        float4x4 m = float4x4::identity();
        m.rows[0] = c.row0;
        m.rows[1] = c.row1;
        // Counts 1 and 1 agree with left and top at every turn, so no placeholders hide the
        // result.
        auto& block = part({{".veneer.left", A_text}, {".veneer.top", B_text}}, 1, 1, grain(0, m));
        EXPECT_EQ(read(&block, true), c.seen) << c.row0[0] << " " << c.row0[1];
    }
}

TEST_F(BlockVeneers, AMirroredBlockExchangesLeftAndRight) {
    // Two length edges are counted, matching left and right, which are both set.
    auto& block = part({{".veneer.left", A_text}, {".veneer.right", B_text}}, 2, 0, mirrored());
    EXPECT_EQ(read(&block, true), (Ids{B, A, GUID{}, GUID{}}));
    TBlockVeneers v;
    v.read(&block, true);
    v.write(&block);
    // write mirrors back, so stored left stays A.
    EXPECT_EQ(block.property(".veneer.left"), A_text);
}

TEST_F(BlockVeneers, CountsThatDisagreeGivePlaceholders) {
    // A count of 2 against one stored id turns both length edges into placeholders and drops the
    // order; the stored view is unchanged.
    auto& block = part({{".veneer.left", A_text}, {".veneer.order", "0"}}, 2, 0);
    TBlockVeneers v;
    v.read(&block, true);
    EXPECT_EQ(v.veneers, (Ids{placeholder_id, placeholder_id, GUID{}, GUID{}}));
    EXPECT_THAT(v.order, IsEmpty());
    EXPECT_EQ(read(&block, false), (Ids{A, GUID{}, GUID{}, GUID{}}));

    auto& one_each = part({{".veneer.left", A_text}, {".veneer.top", B_text}}, 1, 0);
    // top = B disagrees with a width count of 0, so even left, which agrees, is replaced by a
    // placeholder.
    EXPECT_EQ(read(&one_each, true), (Ids{placeholder_id, GUID{}, GUID{}, GUID{}}));
    auto& widths = part({}, 0, 2);
    // No ids and a width count of 2 give placeholders on top and bottom.
    EXPECT_EQ(read(&widths, true), (Ids{GUID{}, GUID{}, placeholder_id, placeholder_id}));
}

TEST_F(BlockVeneers, BlocksTakeTheirCountsFromTheEdgedFaceOrHaveNone) {
    auto& edged = block({{".veneer.right", A_text}}, /*edged=*/true, 1, 0);
    // Counts 1 and 0 from the edged face agree with right = A.
    EXPECT_EQ(read(&edged, true), (Ids{GUID{}, A, GUID{}, GUID{}}));
    TBlockVeneers v;
    v.veneers[vs_top] = B;
    v.write(&edged);
    // The counts are written through the edged face: top alone gives length 0 and width 1.
    EXPECT_EQ(edged.state().veneer_length_count, 0);
    EXPECT_EQ(edged.state().veneer_width_count, 1);

    auto& plain = block({{".veneer.right", A_text}}, /*edged=*/false, 0, 0);
    // Counts 0 and 0 disagree with right = A, so every edge is dropped and none gets a
    // placeholder.
    EXPECT_EQ(read(&plain, true), Ids{});
    v.write(&plain);  // no counts to set
    EXPECT_EQ(plain.property(".veneer.top"), B_text);
}

}  // namespace
