#pragma once
// The projection's small case (projection_test_fixture.h) with the tax-law state fresh, and
// the reference table of guideline_reference.py by case, quantity and attained age.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <map>
#include <sstream>
#include <string>
#include <tuple>

#include "engine/framework/core/case_value_slots.h"
#include "engine/ux/case_inputs.h"
#include "engine/ux/projection_test_fixture.h"
#include "engine/ux/tax_globals.h"

namespace engine::ux::testing {

using TaxReference = std::map<std::tuple<std::string, std::string, Integer>, double>;

inline TaxReference read_tax_reference() {
    std::ifstream in(std::string(KEST_SOURCE_DIR) + "/engine/ux/guideline_reference.csv");
    TaxReference table;
    std::string line;
    std::getline(in, line);
    while (std::getline(in, line)) {
        std::istringstream s(line);
        std::string name, quantity, age, value;
        std::getline(s, name, ',');
        std::getline(s, quantity, ',');
        std::getline(s, age, ',');
        std::getline(s, value, ',');
        table[{name, quantity, static_cast<Integer>(std::stoi(age))}] = std::stod(value);
    }
    return table;
}

class TaxCaseTest : public ProjectionCaseTest {
protected:
    void SetUp() override {
        ProjectionCaseTest::SetUp();
        reset_tax_globals();
        CaseValues(cv::OptionFlags) = 0;  // the limit tests on
        CvatKind = 0;
        product::set_GuidelineRateOverride(0);
    }
    void TearDown() override {
        reset_tax_globals();
        ProjectionCaseTest::TearDown();
    }
    static const TaxReference& reference() {
        static const TaxReference table = read_tax_reference();
        return table;
    }
    // The reference value; a missing row fails the test.
    static double expected(const std::string& name, const std::string& quantity, Integer age) {
        const auto it = reference().find({name, quantity, age});
        EXPECT_NE(it, reference().end()) << name << " " << quantity << " " << age;
        return it == reference().end() ? -1e9 : it->second;
    }
    // 100 000, then 150 000 from attained age 50.
    void set_increase_at_50() { set_face({100000, 100000, 100000, 100000, 100000, 150000}, 1); }
};

// To the cent: within half a cent of the reference; a value stored as a Single may also
// sit one step of its precision away, where that step is above a cent.
inline void expect_cent(double engine, double reference, const std::string& what) {
    const Single stored = static_cast<Single>(reference);
    const double step = std::nextafter(stored, std::numeric_limits<Single>::infinity()) - stored;
    EXPECT_NEAR(engine, reference, 0.005 + (step > 0.01 ? step : 0)) << what;
}

}  // namespace engine::ux::testing
