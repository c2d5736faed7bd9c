#include "desk/support/cls_client_file.h"

#include "runtime/convert.h"

namespace desk {

namespace {

constexpr rt::Long kDuplicateKey = 457;
constexpr const char* kSource = "clsClientFile";

void add(std::map<rt::Long, std::string>& items, rt::Long key, std::string text) {
    if (!items.emplace(key, std::move(text)).second)
        rt::raise(kDuplicateKey, kSource, "This key is already associated with an element of this collection");
}

const std::string& item(const std::map<rt::Long, std::string>& items, rt::Long key) {
    const auto found = items.find(key);
    if (found == items.end()) rt::raise(rt::err::invalid_call, kSource);
    return found->second;
}

}  // namespace

std::string clsClientFile::Field(rt::Long p_lngIndex) const { return item(fields_, p_lngIndex); }

void clsClientFile::Field(rt::Long p_lngIndex, const std::string& p_strValue) { add(fields_, p_lngIndex, p_strValue); }

const std::map<rt::Long, std::string>& clsClientFile::column(rt::Long type) const {
    if (type < 1 || type > kColumns) rt::raise(rt::err::invalid_call, kSource);
    return values_[type - 1];
}

double clsClientFile::Value(rt::Long p_lngType, rt::Long p_lngValue) const {
    const auto& values = column(p_lngType);
    if (values.empty()) return 0;
    return rt::CDbl(item(values, p_lngValue));
}

void clsClientFile::Value(rt::Long p_lngType, rt::Long p_lngValue, double p_dblValue) {
    column(p_lngType);
    add(values_[p_lngType - 1], p_lngValue, rt::CStr(p_dblValue));
}

}  // namespace desk
