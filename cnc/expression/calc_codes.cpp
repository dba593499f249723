/*
 * Gives the result kind a node takes from its code before evaluation: arithmetic, the 10..35
 * functions, the listed number functions and the not..strtostamp and comparison ranges give
 * numbers, and the listed text functions give strings.
 */
#include "cnc/expression/calc_codes.h"

CalcKind kind_of_code(int code) {
    if ((code >= cc_plus && code <= cc_div) || (code >= cc_negate && code <= cc_length)) return ck_number;
    switch (code) {
    case cc_ascii:
    case cc_pos:
    case cc_maxval:
    case cc_minval:
    case cc_sumval:
    case cc_avgval:
    case cc_basenum:
    case cc_numeric:
    case cc_logic:
    case cc_int_div:
    case cc_mod:
    case cc_in:
    case cc_and:
    case cc_or:
        return ck_number;
    case cc_trimleft:
    case cc_trimright:
    case cc_trim:
    case cc_char:
    case cc_upper:
    case cc_lower:
    case cc_stamptodatestr:
    case cc_stamptotimestr:
    case cc_stamptostr:
    case cc_copy:
    case cc_copyto:
    case cc_replace:
    case cc_iff:
    case cc_insert:
    case cc_numbase:
    case cc_string_fn:
    case cc_concat:
        return ck_string;
    default: break;
    }
    if (code >= cc_not && code <= cc_strtostamp) return ck_number;
    if (code >= cc_eq && code <= cc_ne) return ck_number;
    // This covers eval (42), delete (63), like, wildcard, comma, semicolon and the token codes, so
    // their nodes keep their kind.
    return ck_unset;
}
