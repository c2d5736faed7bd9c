#pragma once
// Names of parameterised test rows: a failing row is named in the test's name and in its
// printed parameter, never shown as the bytes of its struct.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <string_view>

namespace kest::testing {

// A test name holds letters, digits and '_' only: anything else becomes '_'.
inline std::string test_name_of(std::string_view text) {
    std::string name(text);
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name.empty() ? std::string("_") : name;
}

// Names a row after its `name` member.
struct RowName {
    template <class Row>
    std::string operator()(const ::testing::TestParamInfo<Row>& info) const {
        return test_name_of(info.param.name);
    }
};

}  // namespace kest::testing
