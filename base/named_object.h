#pragma once
// Something a list can find by name and show to the user by caption: units, number styles and
// formats.
#include <string>

#include "base/interface.h"

struct INamedObject : virtual IInterface {
    static constexpr GUID iid = make_guid("{F33A192B-1AB9-4599-83FE-7220A17C0811}");
    using Parent = IInterface;
    // The key by which lists find the object.
    virtual std::string getName() = 0;
    // What the user sees.
    virtual std::string getCaption() = 0;
};
