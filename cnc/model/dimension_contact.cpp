/*
 * Maps stored numbers onto contacts and swaps start and end on a mirrored part, following the
 * shared part_mirrored flag.
 */
#include "cnc/model/dimension_contact.h"

#include "cnc/model/program_globals.h"

TDimensionContact tag_to_dimension_contact(float value) {
    for (int contact = dc_start; contact <= dc_top; ++contact)
        if (value == static_cast<float>(contact)) return static_cast<TDimensionContact>(contact);
    return dc_none;
}

TDimensionContact to_working_contact(TDimensionContact contact) {
    if (!part_mirrored) return contact;
    if (contact == dc_start) return dc_koniec;
    if (contact == dc_koniec) return dc_start;
    return contact;
}
