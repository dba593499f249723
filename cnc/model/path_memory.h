#pragma once
// What a path remembers of its members between reads, so that reading every member of a long
// path does not recompute each member's start through all the members before it.
//
// Only two things are kept, and only while they are what a new computation would give:
// - the stored texts found by searching back through the members (the depth fall-backs), valid
//   while the path's stamp stands: every change of the members, their order or their texts
//   takes a new stamp;
// - arc ends computed from those texts, valid for one epoch: an epoch lasts while the stamp and
//   the calculator's variables (every line, compared by value) and decimal separator stand.
// NaN results are never kept, so a failing value is evaluated (and flagged) on every read.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class PathMemory {
public:
    PathMemory() : _stamp(new_stamp()) {}

    // The members, their order or their stored texts changed.
    void changed() { _stamp = new_stamp(); }
    std::uint64_t stamp() const { return _stamp; }

    // The epoch in which values computed now stay valid; a new one when anything they depend
    // on differs from the last call.
    std::uint64_t epoch();
    // After values were computed for `epoch`: when the computation itself changed the
    // calculator's variables (a formula that assigns), they are dropped.
    void confirm(std::uint64_t epoch);

private:
    static std::uint64_t new_stamp();
    bool calculator_unchanged() const;
    void remember_calculator();

    std::uint64_t _stamp;
    std::uint64_t _epoch = 0;
    std::uint64_t _epoch_stamp = 0;
    std::vector<std::pair<std::string, std::string>> _variables;
    std::string _separator;
};
