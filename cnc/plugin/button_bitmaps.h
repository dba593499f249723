#pragma once
// The bitmaps the library carries for its toolbar buttons, found by name without regard to
// case, and the image object a button shows: the host is handed the image's handle, which is
// the name of the bitmap loaded into it.
#include <string>
#include <string_view>

#include "platform/runtime/exception.h"

// A bitmap the library does not carry.
class EResNotFound : public Exception {
public:
    using Exception::Exception;
};

class TButtonImage {
public:
    // Loads the named bitmap; EResNotFound when there is none.
    void load(std::string_view name);
    const std::string& handle() const { return _bitmap; }

private:
    std::string _bitmap;
};
