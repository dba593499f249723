#pragma once
// The format in which the windows show lengths: the process's current one, or the default format
// while none is set.
#include "base/format_settings.h"

ComPtr<IFormatSettings> current_length_format();
