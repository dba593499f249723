/*
 * One registered screenshot: its file name and the function that renders it.
 */
#pragma once
#include "base/ui/testing/screenshot.h"

#include <vector>

namespace mp::shot {

struct Entry {
    std::string name;
    Render render;
};

std::vector<Entry>& registry();

} // namespace mp::shot
