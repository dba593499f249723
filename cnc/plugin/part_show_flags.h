#pragma once
// The panels' own show switches, written for everything selected: parts directly, the parts of
// groups at any depth. Parts without a program get the switch too.
#include "base/tapi/type_library.h"

void SetShowPartWorks(ISelection* selection, bool value);
void SetShowPartAxis(ISelection* selection, bool value);
