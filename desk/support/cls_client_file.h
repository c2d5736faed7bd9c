#pragma once
// One client's case held apart from the workbench's arrays: the client data texts by field
// number and the yearly schedule values by column (1 to 22) and year. Like the keyed
// collections it stands for, it never replaces: writing a key twice fails (457) and so does
// reading a field or a year that is not there (5).
#include <array>
#include <map>
#include <string>

#include "runtime/basic_types.h"

namespace desk {

class clsClientFile {
public:
    static constexpr rt::Long kColumns = 22;

    std::string Field(rt::Long p_lngIndex) const;
    void Field(rt::Long p_lngIndex, const std::string& p_strValue);
    // 0 for a column that holds no values at all.
    double Value(rt::Long p_lngType, rt::Long p_lngValue) const;
    void Value(rt::Long p_lngType, rt::Long p_lngValue, double p_dblValue);

    rt::Long Node = 0;

private:
    const std::map<rt::Long, std::string>& column(rt::Long type) const;

    std::map<rt::Long, std::string> fields_;
    // Values are kept as their general number text, as the collections held them.
    std::array<std::map<rt::Long, std::string>, kColumns> values_;
};

}  // namespace desk
