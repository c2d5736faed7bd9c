#pragma once
// A person's full name, an address's city line and a phone number as the client data array
// keeps them (one text each), and their parts as XML vocabularies keep them.
#include <string>

namespace KestBMSXML {

struct NameParts {
    std::string prefix, first, middle, last, suffix, extra;
};
struct AddressParts {
    std::string city, state, zip;
};
struct PhoneParts {
    std::string area_code, number;
};

// "Smith Jr, Dr John Q" gives Dr, John, Q, Smith, Jr; text after ">>" is the extra part.
NameParts split_full_name(const std::string& full_name);
// Formats 1 (last, first middle), 2 (first middle last), 3 (last middle first); any other
// gives an empty text. A present extra part follows as " >>" and the part.
std::string join_full_name(const NameParts& parts, long format);
// "Springfield, IL 62701" (or without the comma); false for a blank text.
bool split_full_address(const std::string& full_address, AddressParts& parts);
std::string join_full_address(const AddressParts& parts);
// "800-555-1212": the last two digit groups are the number, the one before the area code.
bool split_full_phone(const std::string& full_phone, PhoneParts& parts);
std::string join_full_phone(const PhoneParts& parts);

}  // namespace KestBMSXML
