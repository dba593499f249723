#pragma once
// The floating-point mode the whole system relies on, and the tests on results that follow from
// it: with every floating-point exception masked, a division by zero yields an infinity and an
// invalid operation NaN, so code tests its results instead of catching traps.
#include "platform/runtime/exception.h"

// Raised by a division, normalization or projection whose reciprocal or quotient is not finite.
class EZeroDivide : public Exception {
public:
    EZeroDivide() : Exception("") {}
};

// True for NaN and for plus or minus infinity.
bool IsNanOrInf(double x);

// x itself; raises EZeroDivide when x is NaN or infinite (the result of a failed division).
double checked_quotient(double x);

// Masks every floating-point exception and selects round-to-nearest on the calling thread, then
// checks that the hardware took the mode; raises Exception when it did not. Called once from
// each module's init, on the thread that runs the system (the mode is per thread).
void init_math_fpu();

// True when every floating-point exception is masked and rounding is to nearest.
bool math_fpu_mode_is_set();
