#pragma once
// The generic iterator of every container, and of the host's native API (children of an
// entity, entities of a selection). One GUID for every element type.
#include "base/interface.h"

template <class T>
struct IIterator : virtual IInterface {
    static constexpr GUID iid = make_guid("{54FBC625-5EA8-4F88-8D88-69F4E62867EB}");
    using Parent = IInterface;
    // The iterator itself, so that an iterator can stand where an iterable is expected.
    virtual ComPtr<IIterator<T>> getEnumerator() = 0;
    virtual T current() = 0;
    virtual bool moveNext() = 0;
};
