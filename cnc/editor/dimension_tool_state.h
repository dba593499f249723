#pragma once
// What the editor needs of the interactive dimensioning state: the dimension it is editing.
// The viewer makes the state when it opens and drops it when it closes.
#include "base/interface.h"
#include "cnc/model/dimension_interfaces.h"

struct IDimensionToolState : virtual IInterface {
    static constexpr GUID iid = make_guid("{B35C8E14-7D20-4F6A-A1E9-5C02D84F6B73}");
    using Parent = IInterface;
    // Nil when no dimension is being edited.
    virtual ComPtr<IDimensionCNC> dim_current() = 0;
    virtual void set_dim_current(const ComPtr<IDimensionCNC>& dimension) = 0;
};

// The one dimensioning state, bound to the editor of the open editing window; nil without one.
extern ComPtr<IDimensionToolState> dimension_stan;
