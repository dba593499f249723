#pragma once
// Component-wise comparison of vector records in tests, with the caller's line in the message.
#include <gtest/gtest.h>

#include <cstddef>

template <class V>
void expect_vector_near(const V& actual, const V& expected, double tolerance) {
    for (std::size_t i = 0; i < V::size; ++i) EXPECT_NEAR(actual[i], expected[i], tolerance) << "component " << i;
}

#define EXPECT_VEC_NEAR(actual, ...)                      \
    do {                                                  \
        SCOPED_TRACE(#actual);                            \
        expect_vector_near(actual, __VA_ARGS__, 1e-12);   \
    } while (0)
