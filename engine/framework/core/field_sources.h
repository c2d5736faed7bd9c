#pragma once
// Where a field code's value comes from: the code read from its window and the value its
// source letter finds (a ledger cell, a case value, a text, a record field ...).
#include <string>

#include "engine/framework/core/field_codes.h"

namespace engine {

struct FieldCode {
    std::string window;     // the characters from the lead on
    unsigned char lead = 0;
    Integer number = 0;     // positions 2 to 4, as far as they form a number
    char group = '\0';      // position 4
    char source = '\0';     // position 5, upper-cased
    Integer second = 0;     // positions 6 to 8
    char option9 = '\0';    // position 9, upper-cased
};

struct FieldResult {
    FieldValue value;       // Kind::none: the source has no such element
    int chars = 5;          // characters the code occupies
    char option = '\0';     // the option letter that applies, '\0' for none
};

FieldCode parse_field_code(const std::string& window);
FieldResult evaluate_field_code(const FieldCode& code);

}  // namespace engine
