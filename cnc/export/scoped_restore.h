#pragma once
// Puts a value back when the scope is left, by an exception too: the host state and the tag
// context that an operation changes on its way.
#include <utility>

template <class T>
class ScopedRestore {
public:
    explicit ScopedRestore(T& place) : _place(place), _saved(place) {}
    ~ScopedRestore() { _place = std::move(_saved); }
    ScopedRestore(const ScopedRestore&) = delete;
    ScopedRestore& operator=(const ScopedRestore&) = delete;

private:
    T& _place;
    T _saved;
};
