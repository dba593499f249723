#pragma once
// Root of the exception hierarchy shared by every layer. Messages are UTF-8 and
// shown to users or written to the message list as they stand.
#include <stdexcept>
#include <string>

class Exception : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
    std::string message() const { return what(); }
};

// A text that is not a number, a date or a value of the asked type.
class EConvertError : public Exception {
public:
    using Exception::Exception;
};

// Destroying a reference-counted object that is still referenced, or a similar misuse.
class EInvalidPointer : public Exception {
public:
    EInvalidPointer() : Exception("Invalid pointer operation") {}
};

// An index outside the live range of a container.
class EListError : public Exception {
public:
    using Exception::Exception;
};

// Invalid floating-point operation (a NaN or infinity where a number is needed).
class EInvalidOp : public Exception {
public:
    EInvalidOp() : Exception("Invalid floating point operation") {}
    using Exception::Exception;
};

// An operation the window toolkit refuses in the window's state (making a visible window modal).
class EInvalidOperation : public Exception {
public:
    using Exception::Exception;
};

namespace rt {

// A file that cannot be opened, read or written. The message names the file and the reason.
class EFileError : public Exception {
public:
    using Exception::Exception;
};

}  // namespace rt
