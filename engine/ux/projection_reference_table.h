#pragma once
// The table projection_reference.py writes: for each case, scenario kind and attained age
// the total value, surrender value and death benefit the ledger run stores, the lapse year
// and the current kind's charge detail (1E to 5E); and the check of the engine's ledger
// against it to the cent.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "engine/framework/core/case_access.h"
#include "engine/ux/projection_globals.h"

namespace engine::ux::testing {

struct ReferenceRow {
    double total = 0, surrender = 0, death = 0;
    Integer lapse_year = 0;
    std::vector<double> detail;  // 1E to 5E
};
// Case name, kind and attained age to the reference's values.
using ReferenceTable = std::map<std::tuple<std::string, Integer, Integer>, ReferenceRow>;

inline ReferenceTable read_reference() {
    std::ifstream in(std::string(KEST_SOURCE_DIR) + "/engine/ux/projection_reference.csv");
    ReferenceTable table;
    std::string line;
    std::getline(in, line);
    while (std::getline(in, line)) {
        std::istringstream s(line);
        std::string name, field;
        std::getline(s, name, ',');
        std::vector<double> v;
        while (std::getline(s, field, ',')) v.push_back(std::stod(field));
        table[{name, static_cast<Integer>(v[0]), static_cast<Integer>(v[1])}] =
            ReferenceRow{v[2], v[3], v[4], static_cast<Integer>(v[5]), {v.begin() + 6, v.end()}};
    }
    return table;
}

inline const ReferenceTable& reference_table() {
    static const ReferenceTable reference = read_reference();
    return reference;
}

// Columns kC, kS and kX of every age equal the reference's, and the kind's lapse year when
// the run is this process's.
inline void expect_reference_values(const std::string& name, Integer kind, Integer first_age, Integer last_age,
                                    bool check_lapse_year = true) {
    const ReferenceTable& reference = reference_table();
    const std::string k = std::to_string(kind);
    Integer lapse = -1;
    for (Integer age = first_age; age <= last_age; ++age) {
        const auto it = reference.find({name, kind, age});
        ASSERT_NE(it, reference.end()) << name << " kind " << kind << " age " << age;
        const ReferenceRow& r = it->second;
        EXPECT_NEAR(ledger_at(k + "C", age), r.total, 0.005) << name << " kind " << kind << " age " << age;
        EXPECT_NEAR(ledger_at(k + "S", age), r.surrender, 0.005) << name << " kind " << kind << " age " << age;
        EXPECT_NEAR(ledger_at(k + "X", age), r.death, 0.005) << name << " kind " << kind << " age " << age;
        lapse = r.lapse_year;
    }
    if (check_lapse_year) {
        EXPECT_EQ(ScenarioLapseYear(kind), lapse) << name << " kind " << kind;
    }
}

// The current kind's charge detail of every age, 1E to 5E, equals the reference's: to the
// cent, or where a year's sum outgrows what a single holds to the cent, to its last place
// (a sum of twelve months in single precision may round the other way there).
inline void expect_reference_detail(const std::string& name, Integer first_age, Integer last_age) {
    for (Integer age = first_age; age <= last_age; ++age) {
        const auto it = reference_table().find({name, 1, age});
        ASSERT_NE(it, reference_table().end()) << name << " age " << age;
        ASSERT_EQ(it->second.detail.size(), 5u) << name;
        for (int e = 1; e <= 5; ++e) {
            const auto expected = static_cast<float>(it->second.detail[static_cast<std::size_t>(e - 1)]);
            const double last_place = std::nextafter(expected, std::numeric_limits<float>::max()) - expected;
            EXPECT_NEAR(ledger_at(std::to_string(e) + "E", age), expected, std::max(0.005, last_place))
                << name << " " << e << "E age " << age;
        }
    }
}

}  // namespace engine::ux::testing
