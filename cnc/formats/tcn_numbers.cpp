/*
 * Formats numbers with the scheme's pattern through the shared export formatter; NaN gives an
 * empty text instead.
 */
#include "cnc/formats/tcn_numbers.h"

#include <cmath>

#include "cnc/formats/tcn_scheme.h"
#include "cnc/model/export_numbers.h"

std::string tcn_number(double value) { return format_export_number(value, tcn_scheme_record.esFormatFloat); }

std::string tcn_optional_number(double value) { return std::isnan(value) ? std::string() : tcn_number(value); }
