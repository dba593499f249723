/*
 * Compares two series field by field: the flags and whole quantities exactly, the four expression
 * texts without regard to ASCII letter case, and length, distance and angle through
 * tolerant_equal.
 */
#include "cnc/model/serie.h"

#include "base/tolerant_equal.h"
#include "cnc/model/ascii_case.h"

bool operator==(const TSerie& a, const TSerie& b) {
    return a.active == b.active && a.quantity == b.quantity && a.priorQuant == b.priorQuant &&
           same_text_ascii_case(a.quantityExp, b.quantityExp) && same_text_ascii_case(a.lengthExp, b.lengthExp) &&
           same_text_ascii_case(a.distanceExp, b.distanceExp) && same_text_ascii_case(a.angleExp, b.angleExp) &&
           tolerant_equal(a.length, b.length) && tolerant_equal(a.distance, b.distance) &&
           tolerant_equal(a.angle, b.angle);
}
