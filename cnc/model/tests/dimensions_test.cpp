/*
 * Tests the dimension list and its ties. It covers the defaults of a new dimension, how tying to
 * an element or to a value sets and clears identity, contact and value, the board's stored id,
 * which list calls mark the list changed, how mirroring exchanges start and end, and which stored
 * numbers read back as a contact.
 */
#include "cnc/model/dimensions.h"

#include <gtest/gtest.h>

#include <cmath>

#include "base/tests/expect_vector.h"
#include "cnc/model/dimension_contact.h"
#include "cnc/model/program.h"
#include "cnc/model/program_globals.h"

namespace {

// True only when all three coordinates are NaN, the value a tie holds once it refers to an
// element.
bool is_nan_point(const float3& p) { return std::isnan(p.x) && std::isnan(p.y) && std::isnan(p.z); }

// Sets the shared mirror flag for one scope and puts the previous value back when the scope ends.
class MirroredPart {
public:
    explicit MirroredPart(bool mirrored) : _saved(part_mirrored) { part_mirrored = mirrored; }
    ~MirroredPart() { part_mirrored = _saved; }

private:
    bool _saved;
};

// Each test gets a fresh empty program and that program's dimension list.
class Dimensions : public testing::Test {
protected:
    ComPtr<IProgramCNC> program = new_program("EMPTY", "ProgramNr0001", "Drills and cuts");
    ComPtr<IDimensionsCNC> list = program->get_dimensions();
};

TEST_F(Dimensions, NewDimensionIsVisibleHorizontalWithFreeTies) {
    // A new list starts unchanged, and adding a dimension marks it changed.
    EXPECT_FALSE(list->get_is_changed());
    const auto d = list->new_dimension();
    EXPECT_TRUE(list->get_is_changed());
    EXPECT_EQ(list->get_count(), 1);
    EXPECT_TRUE(same_dimension(list->get_item(0), d));
    EXPECT_TRUE(d->get_visible());
    EXPECT_TRUE(d->get_horizontal());
    EXPECT_VEC_NEAR(d->get_offset(), float3{0, 0, 0});
    for (const auto& tie : {d->get_start(), d->get_koniec()}) {
        EXPECT_EQ(tie->get_contact(), dc_none);
        EXPECT_FALSE(tie->get_entity());
        EXPECT_EQ(tie->get_entity_id(), "");
        EXPECT_VEC_NEAR(tie->get_value(), float3{0, 0, 0});
    }
    // Start and end are two distinct tie objects, so changing one leaves the other as it was.
    EXPECT_FALSE(same_object(d->get_start().get(), d->get_koniec().get()));
}

TEST_F(Dimensions, TieToEntityKeepsTheIdentityAndTieToValueClearsIt) {
    const auto tie = list->new_dimension()->get_start();
    const auto camera = program->get_camera();
    // Tied to an element, the tie keeps that element's non-empty id and contact, and its value
    // becomes NaN in every coordinate.
    tie->tie_to_entity(camera, dc_drill);
    EXPECT_EQ(tie->get_entity_id(), query<IEntityCNC>(camera)->get_id());
    EXPECT_FALSE(tie->get_entity_id().empty());
    EXPECT_TRUE(same_entity(tie->get_entity(), camera));
    EXPECT_EQ(tie->get_contact(), dc_drill);
    EXPECT_TRUE(is_nan_point(tie->get_value()));

    tie->tie_to_value({1, 2, 3});
    EXPECT_FALSE(tie->get_entity());
    EXPECT_EQ(tie->get_entity_id(), "");
    EXPECT_EQ(tie->get_contact(), dc_none);
    EXPECT_VEC_NEAR(tie->get_value(), float3{1, 2, 3});
}

TEST_F(Dimensions, TheBoardIsStoredAsPlate) {
    const auto tie = list->new_dimension()->get_koniec();
    tie->tie_to_entity(program->get_plate(), dc_top);
    // The board is stored under the fixed id "plate" and not under an element id.
    EXPECT_EQ(tie->get_entity_id(), "plate");

    // An object that is no element leaves the identity as it was.
    tie->tie_to_entity(make_object<CDimension>(), dc_start);
    EXPECT_EQ(tie->get_entity_id(), "plate");
}

TEST_F(Dimensions, ValueAndIdentitySettersExcludeEachOther) {
    const auto tie = list->new_dimension()->get_start();
    tie->tie_to_entity(program->get_plate(), dc_down);
    // set_value clears only the identity and keeps the element and contact. set_entity_id in turn
    // makes the value NaN.
    tie->set_value({4, 5, 6});
    EXPECT_EQ(tie->get_entity_id(), "");
    EXPECT_TRUE(tie->get_entity());  // the element and contact stay
    EXPECT_EQ(tie->get_contact(), dc_down);

    tie->set_entity_id("{id}");
    EXPECT_EQ(tie->get_entity_id(), "{id}");
    EXPECT_TRUE(is_nan_point(tie->get_value()));
}

TEST_F(Dimensions, WorkingContactExchangesStartAndEndOnAMirroredPart) {
    const auto tie = list->new_dimension()->get_start();
    tie->set_contact(dc_start);
    EXPECT_EQ(tie->get_working_contact(), dc_start);
    // Mirroring changes only the working contact: start and end exchange, the stored contact
    // stays, and the centre maps to itself.
    MirroredPart mirrored(true);
    EXPECT_EQ(tie->get_working_contact(), dc_koniec);
    EXPECT_EQ(tie->get_contact(), dc_start);
    tie->set_contact(dc_koniec);
    EXPECT_EQ(tie->get_working_contact(), dc_start);
    tie->set_contact(dc_cent);
    EXPECT_EQ(tie->get_working_contact(), dc_cent);
}

TEST_F(Dimensions, RemoveAndClearAlwaysMarkTheListChanged) {
    const auto a = list->new_dimension();
    const auto b = list->new_dimension();
    list->set_is_changed(false);
    // Changes to a dimension's own offset or direction do not mark the list changed.
    a->set_offset({1, 2, 3});
    a->set_horizontal(false);
    EXPECT_FALSE(list->get_is_changed());

    const ComPtr<IDimensionCNC> stranger = make_object<CDimension>();
    // Removing a dimension the list does not hold returns false, yet it still marks the list
    // changed. Clearing an already empty list marks it too.
    EXPECT_FALSE(list->remove(stranger));
    EXPECT_TRUE(list->get_is_changed());
    EXPECT_EQ(list->get_count(), 2);

    list->set_is_changed(false);
    EXPECT_TRUE(list->remove(a));
    EXPECT_TRUE(list->get_is_changed());
    ASSERT_EQ(list->get_count(), 1);
    EXPECT_TRUE(same_dimension(list->get_item(0), b));

    list->clear();
    list->set_is_changed(false);
    list->clear();
    EXPECT_TRUE(list->get_is_changed());
    EXPECT_EQ(list->get_count(), 0);
}

TEST(DimensionContact, StoredNumbersReadBackOnlyWhenWhole) {
    struct Case {
        float value;
        TDimensionContact contact;
    };
    // Whole values such as 1, 2 and 9 read back as a contact. A fraction, 0, 10, a negative number
    // and NaN all give dc_none.
    const Case cases[] = {{2.0f, dc_koniec}, {9.0f, dc_top},   {1.0f, dc_start}, {2.5f, dc_none},
                          {0.0f, dc_none},   {10.0f, dc_none}, {-1.0f, dc_none}, {std::nanf(""), dc_none}};
    for (const Case& c : cases) EXPECT_EQ(tag_to_dimension_contact(c.value), c.contact) << c.value;
}

}  // namespace
