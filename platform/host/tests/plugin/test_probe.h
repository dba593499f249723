#pragma once
// What the test plug-in and the tests share: the plug-in's trace of the calls it received, and
// a witness object from the tests that the plug-in tells when its object is destroyed.
#include <string>

#include "base/interface.h"

struct ITestProbe : virtual IInterface {
    static constexpr GUID iid = make_guid("{A6F7A442-A020-41FF-8155-A082FA8F4A5E}");
    using Parent = IInterface;
    // One line per call received, in order.
    virtual std::string trace() = 0;
};

struct ITestWitness : virtual IInterface {
    static constexpr GUID iid = make_guid("{3494CFB2-5108-4CD7-8957-BB6C14E21900}");
    using Parent = IInterface;
    virtual void plugin_destroyed() = 0;
};
