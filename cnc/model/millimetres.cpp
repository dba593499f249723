/*
 * Rounds a metre value to the pattern's millimetre precision: 0.0123456 with "0.##" gives 12.35.
 */
#include "cnc/model/millimetres.h"

#include "cnc/model/number_texts.h"
#include "platform/runtime/number_text.h"

double m_to_mm_by_format(double value, std::string_view pattern) {
    return rt::str_to_float(format_number_as(m_to_mm(value), pattern));
}
