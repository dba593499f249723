#pragma once
// The one test whether two references denote the same element (or dimension): both are taken
// through their IEntityCNC (IDimensionCNC) view and compared by identity. Two empty references
// are the same; a non-empty one without that view raises EIntfCastError.
#include "base/interface.h"

bool same_entity(IInterface* a, IInterface* b);
bool same_dimension(IInterface* a, IInterface* b);

template <class A, class B>
bool same_entity(const ComPtr<A>& a, const ComPtr<B>& b) {
    return same_entity(static_cast<IInterface*>(a.get()), static_cast<IInterface*>(b.get()));
}
template <class A, class B>
bool same_dimension(const ComPtr<A>& a, const ComPtr<B>& b) {
    return same_dimension(static_cast<IInterface*>(a.get()), static_cast<IInterface*>(b.get()));
}
