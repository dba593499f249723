#include "base/math_fpu.h"

#include <cfenv>
#include <cmath>

#if defined(__x86_64__) || defined(__i386__)
#include <xmmintrin.h>
#endif

bool IsNanOrInf(double x) {
    return !std::isfinite(x);
}

double checked_quotient(double x) {
    if (IsNanOrInf(x)) throw EZeroDivide();
    return x;
}

void init_math_fpu() {
    std::fesetround(FE_TONEAREST);
    // Masks the exceptions in the x87 control word and in MXCSR alike; the x87 precision
    // control is left as it is, so long double keeps its extended precision.
    fedisableexcept(FE_ALL_EXCEPT);
    if (!math_fpu_mode_is_set()) throw Exception("The floating-point exceptions could not be masked.");
}

bool math_fpu_mode_is_set() {
    if (std::fegetround() != FE_TONEAREST || fegetexcept() != 0) return false;
#if defined(__x86_64__) || defined(__i386__)
    // fegetexcept reads only the x87 control word; doubles are computed with SSE, so its
    // masks (0x1F80) and rounding field (0x6000) are checked on their own.
    if ((_mm_getcsr() & 0x7F80u) != 0x1F80u) return false;
#endif
    return true;
}
