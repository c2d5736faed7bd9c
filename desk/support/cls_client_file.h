#pragma once
// One client's case held apart from the workbench's arrays: the client data texts by field
// number and the yearly schedule values by column (1 to 22) and year. Like the keyed
// collections it stands for, it never replaces: writing a key twice fails (457) and so does
// reading a field or a year that is not there (5).
#include <array>
#include <map>
#include <string>
#include <utility>

#include "runtime/basic_types.h"

namespace desk {

class clsClientFile {
public:
    static constexpr rt::Long kColumns = 22;
    using Collection = std::map<rt::Long, std::string>;
    using ColumnCollections = std::array<Collection, kColumns>;

    // The collections whole: the field texts, and the 22 columns of value texts.
    const Collection& Fields() const { return fields_; }
    void Fields(Collection p_objCollection) { fields_ = std::move(p_objCollection); }
    const ColumnCollections& Values() const { return values_; }
    void Values(ColumnCollections p_objCollection) { values_ = std::move(p_objCollection); }

    std::string Field(rt::Long p_lngIndex) const;
    void Field(rt::Long p_lngIndex, const std::string& p_strValue);
    // 0 for a column that holds no values at all.
    double Value(rt::Long p_lngType, rt::Long p_lngValue) const;
    void Value(rt::Long p_lngType, rt::Long p_lngValue, double p_dblValue);

    rt::Long Node = 0;

private:
    const Collection& column(rt::Long type) const;

    Collection fields_;
    // Values are kept as their general number text, as the collections held them.
    ColumnCollections values_;
};

}  // namespace desk
