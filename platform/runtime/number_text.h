#pragma once
// The number-text module: every number the system writes or reads as text goes through it.
#include "platform/runtime/float_pattern.h"
#include "platform/runtime/float_text.h"
#include "platform/runtime/format_directives.h"
#include "platform/runtime/format_settings.h"
#include "platform/runtime/int_rounding.h"
#include "platform/runtime/number_parse.h"
