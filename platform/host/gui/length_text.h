#pragma once
// Lengths as the window shows them: metres from the host model in millimetres, "." as decimal
// separator whatever the locale.
#include <string>

#include "base/vector_types.h"

namespace host {

std::string millimetres(double metres);
// "600 x 720 x 18".
std::string millimetres(const float3& v);

}  // namespace host
