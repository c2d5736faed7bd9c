/*
 * Checks the count for arrays of one to three dimensions and for one without bounds, then the
 * refusal of variants that hold no array, as seen in the raised error, the central log and the
 * module's error object.
 */
#include "libs/desktop/dimensions/count_dimensions.h"

#include <gtest/gtest.h>

#include "platform/test_scratch.h"
#include "runtime/expect_error.h"

namespace {

using rt::VarArray;
using rt::Variant;
using rt::VarType;

struct Shape {
    const char* name;
    Variant value;
    rt::Integer count;
};

TEST(CountDimensions, CountsEachShape) {
    // Each inner pair is one dimension's lower and upper bound, so {{0, 3}, {1, 2}} counts as two
    // whatever the sizes.
    const Shape shapes[] = {
        {"list 0 to 5", VarArray(VarType::Variant, {{0, 5}}), 1},
        {"table", VarArray(VarType::String, {{0, 3}, {1, 2}}), 2},
        {"three dimensions", VarArray(VarType::Single, {{0, 1}, {0, 1}, {0, 1}}), 3},
        {"single element", VarArray(VarType::Variant, {{0, 0}}), 1},
        {"never sized", VarArray(VarType::String), -1},
    };
    for (const Shape& s : shapes) EXPECT_EQ(modCountDimensions::CountDimensions(s.value), s.count) << s.name;
}

TEST(CountDimensions, RefusesAVariantWithoutAnArrayAndLogsIt) {
    plat::testing::ScratchFolder dir;
    plat::RegisterClasses();
    modCountDimensions::reset_module_state();
    for (const Variant& v : {Variant(rt::Integer{3}), Variant("text"), Variant()}) {
        const rt::Error e = rt::testing::error_of([&] { modCountDimensions::CountDimensions(v); });
        EXPECT_EQ(e.number, 50018);
        EXPECT_EQ(e.description, "The input array is NOT defined as an array.");
        EXPECT_EQ(e.source, "modCountDimensions.CountDimensions()");
    }
    const std::string log = plat::testing::read_all(plat::central_log_path());
    EXPECT_NE(log.find("Source=>> Error Occurred Here <<modCountDimensions.CountDimensions()"), std::string::npos) << log;
    // The error object still holds the last failure after the raise; the next CountDimensions call
    // on this thread clears it.
    EXPECT_EQ(modCountDimensions::m_objError.Number(), 50018);
}

}  // namespace
