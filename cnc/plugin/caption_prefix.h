#pragma once
// The panel number in front of an entity's caption in the host ("#12 Side left"), when the
// settings show numbering.
#include "base/tapi/nhooks.h"

void customize_caption(INEntity& entity, TCaptionRecord& record);
