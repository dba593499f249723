#pragma once
#include <cstdint>

// What a formula's value depends on besides its text: the variables and the number settings.
// Evaluating a formula that assigns nothing under equal stamps gives the same value.
struct CalcStamp {
    std::uint64_t lines = 0, values = 0, settings = 0;
    bool operator==(const CalcStamp&) const = default;
};
