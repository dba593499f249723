#pragma once
// The checked cast between interfaces of one object: like query, but an object that does not
// answer the interface raises EIntfCastError instead of giving nil.
#include "base/interface.h"
#include "platform/runtime/exception.h"

class EIntfCastError : public Exception {
public:
    EIntfCastError() : Exception("Interface not supported") {}
};

template <class I, class P>
ComPtr<I> as_interface(const P& p) {
    ComPtr<I> out = query<I>(p);
    if (!out) throw EIntfCastError();
    return out;
}
