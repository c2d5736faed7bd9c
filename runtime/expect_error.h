#pragma once
// Test helpers: the statement must raise the Basic run-time error `num`; or the error
// itself, for tests that look at its source and description too.
#include <functional>

#include <gtest/gtest.h>

#include "runtime/basic_types.h"

#define EXPECT_BASIC_ERROR(num, stmt)                                         \
    do {                                                                      \
        try {                                                                 \
            stmt;                                                             \
            ADD_FAILURE() << "no error from: " #stmt;                         \
        } catch (const rt::Error& e_) {                                       \
            EXPECT_EQ(e_.number, (num)) << #stmt << ": " << e_.description;   \
        }                                                                     \
    } while (0)

namespace rt::testing {

inline rt::Error error_of(const std::function<void()>& f) {
    try {
        f();
    } catch (const rt::Error& e) {
        return e;
    }
    ADD_FAILURE() << "no error raised";
    return rt::Error(0, "", "");
}

}  // namespace rt::testing
