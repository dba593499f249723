/*
 * Both identity tests share one template: each reference is cast to the chosen view, and the two
 * views are compared with same_object.
 */
#include "cnc/model/same_entity.h"

#include "base/interfaced_object.h"
#include "base/tapi/interface_cast.h"
#include "cnc/model/dimension_interfaces.h"
#include "cnc/model/entity_interfaces.h"

namespace {
template <class I>
bool same_through(IInterface* a, IInterface* b) {
    ComPtr<I> va = a ? as_interface<I>(a) : nullptr;
    ComPtr<I> vb = b ? as_interface<I>(b) : nullptr;
    // Both nil gives true and exactly one nil gives false, so same_object only ever sees two
    // views.
    if (!va || !vb) return !va && !vb;
    return same_object(va.get(), vb.get());
}
}  // namespace

bool same_entity(IInterface* a, IInterface* b) { return same_through<IEntityCNC>(a, b); }

bool same_dimension(IInterface* a, IInterface* b) { return same_through<IDimensionCNC>(a, b); }
