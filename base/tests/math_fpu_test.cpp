/*
 * Checks the floating-point helpers. IsNanOrInf must classify NaN and both infinities, and
 * checked_quotient must raise EZeroDivide with an empty message on a non-finite value.
 * init_math_fpu must mask the zero-divide and invalid traps and select round-to-nearest, and
 * math_fpu_mode_is_set must report whether that mode is in force. The MathFpuMode fixture saves
 * the floating-point environment before each case and restores it afterwards.
 */
#include "base/math_fpu.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <limits>

#if defined(__x86_64__) || defined(__i386__)
#include <xmmintrin.h>
#endif

namespace {

TEST(MathFpu, IsNanOrInf) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    EXPECT_TRUE(IsNanOrInf(std::nan("")));
    EXPECT_TRUE(IsNanOrInf(inf));
    EXPECT_TRUE(IsNanOrInf(-inf));
    EXPECT_FALSE(IsNanOrInf(0.0));
    EXPECT_FALSE(IsNanOrInf(std::numeric_limits<double>::max()));
    // The largest double and the smallest denormal are both finite.
    EXPECT_FALSE(IsNanOrInf(std::numeric_limits<double>::denorm_min()));
}

TEST(MathFpu, CheckedQuotientRaisesWithEmptyMessage) {
    EXPECT_EQ(checked_quotient(2.5), 2.5);
    try {
        checked_quotient(std::numeric_limits<double>::infinity());
        FAIL() << "no EZeroDivide";
    } catch (const EZeroDivide& e) {
        EXPECT_EQ(e.message(), "");
    }
}

// Each case unmasks traps or changes the rounding, so the environment is put back afterwards.
class MathFpuMode : public ::testing::Test {
protected:
    // fegetenv and fesetenv cover both the trap masks and the rounding mode, so a trap a case
    // unmasks cannot leak into later tests.
    void SetUp() override { std::fegetenv(&_saved); }
    void TearDown() override { std::fesetenv(&_saved); }

private:
    std::fenv_t _saved;
};

TEST_F(MathFpuMode, InitMasksTrapsAndRoundsToNearest) {
    feenableexcept(FE_DIVBYZERO | FE_INVALID);
    std::fesetround(FE_UPWARD);
    EXPECT_FALSE(math_fpu_mode_is_set());

    init_math_fpu();
    EXPECT_TRUE(math_fpu_mode_is_set());
    // volatile keeps the divisions from being folded at compile time, so they run under the mode
    // just set.
    volatile double zero = 0.0;
    EXPECT_TRUE(std::isinf(1.0 / zero));  // would trap with SIGFPE if still unmasked
    EXPECT_TRUE(std::isnan(zero / zero));
    // Round-to-nearest sends a tie to the even neighbour, giving 2; the upward mode set earlier
    // would give 3.
    EXPECT_EQ(std::nearbyint(2.5), 2.0);
}

#if defined(__x86_64__) || defined(__i386__)
TEST_F(MathFpuMode, SeesAnUnmaskedSseExceptionAlone) {
    init_math_fpu();
    _mm_setcsr(_mm_getcsr() & ~0x0200u);  // zero-divide trap in SSE only; x87 stays masked
    // The check reads the SSE control register as well as the x87 one.
    EXPECT_FALSE(math_fpu_mode_is_set());
    init_math_fpu();
    EXPECT_TRUE(math_fpu_mode_is_set());
}
#endif

}  // namespace
