// The name, address and phone conversions as the mapper calls them: a failure is logged
// under the routine's own name before it passes up.
#include "libs/dataexchange/xmlmapper/cls_xml.h"

namespace KestBMSXML {

bool clsXML::SplitFullName(const std::string& full_name, NameParts& parts) {
    parts = NameParts{};
    return guard("SplitFullName", [&] {
        parts = split_full_name(full_name);
        return true;
    });
}

std::string clsXML::JoinFullName(const NameParts& parts, rt::Long format) {
    return guard("JoinFullName", [&] { return join_full_name(parts, format); });
}

bool clsXML::SplitFullAddress(const std::string& full_address, AddressParts& parts) {
    return guard("SplitFullAddress", [&] { return split_full_address(full_address, parts); });
}

std::string clsXML::JoinFullAddress(const AddressParts& parts) {
    return guard("JoinFullAddress", [&] { return join_full_address(parts); });
}

bool clsXML::SplitFullPhone(const std::string& full_phone, PhoneParts& parts) {
    return guard("SplitFullPhone", [&] { return split_full_phone(full_phone, parts); });
}

std::string clsXML::JoinFullPhone(const PhoneParts& parts) {
    return guard("JoinFullPhone", [&] { return join_full_phone(parts); });
}

}  // namespace KestBMSXML
