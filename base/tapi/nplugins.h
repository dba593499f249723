#pragma once
// The native plug-in life cycle. The host loads a plug-in library, calls its one export
// create_object, asks the object for the interfaces below, calls init on every plug-in, then
// initialized on every plug-in; at shut-down done on every plug-in, then it releases the objects
// and unloads the libraries.
#include "base/interface.h"
#include "base/tapi/type_library.h"

// Marks a native plug-in.
struct INPlugin : virtual IInterface {
    static constexpr GUID iid = make_guid("{7FBC9E81-1343-4669-B8E3-77A21C263996}");
    using Parent = IInterface;
};

struct INPlugin_init : virtual IInterface {
    static constexpr GUID iid = make_guid("{372AF292-2F5B-4243-BBD0-1BCF4D048003}");
    using Parent = IInterface;
    virtual void init(IApplication* application) = 0;
};

// Called once every plug-in has been initialised.
struct INPlugin_initialized : virtual IInterface {
    static constexpr GUID iid = make_guid("{E222FEB3-20AA-4C8E-AF86-7AC8A6C6BC1B}");
    using Parent = IInterface;
    virtual void initialized(IApplication* application) = 0;
};

struct INPlugin_done : virtual IInterface {
    static constexpr GUID iid = make_guid("{71259F7B-755A-47A0-8555-D5D4EEF666C9}");
    using Parent = IInterface;
    virtual void done(IApplication* application) = 0;
};

// Marks the CNC plug-in.
struct INPlugin_CNC : virtual IInterface {
    static constexpr GUID iid = make_guid("{8A9E0005-035B-4B0F-8CD2-9FC977B21566}");
    using Parent = IInterface;
};

// The one export of a plug-in library: a new plug-in object, the returned reference the only one.
using TCreateObject = IInterface* (*)();
inline constexpr const char* CREATE_OBJECT_EXPORT = "create_object";

#define TAPI_PLUGIN_EXPORT extern "C" __attribute__((visibility("default")))
