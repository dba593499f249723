#pragma once
// An evaluation that cannot go on (integer mod 0, a misplaced argument list); the calculator
// records it as "invalid formule".
#include "platform/runtime/exception.h"

class ECalcFault : public Exception {
public:
    using Exception::Exception;
};
