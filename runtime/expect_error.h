#pragma once
// Test helper: the statement must raise the Basic run-time error `num`.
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
