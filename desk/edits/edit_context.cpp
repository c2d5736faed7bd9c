/*
 * Turns the typed text of client fields into the upper-cased texts and leading numbers that the
 * edits compare, and notes when a default changes a field.
 */
#include "desk/edits/edit_context.h"

#include "engine/framework/core/client_fields.h"
#include "runtime/convert.h"
#include "runtime/strings.h"

namespace desk {

double leading_number(const std::string& text) { return rt::Val(text); }

rt::Integer leading_integer(const std::string& text) { return rt::CInt(rt::Val(text)); }

std::string EditContext::upper(rt::Long field) const { return rt::UCase(data(field)); }

void EditContext::set_field(rt::Long field, const std::string& value) {
    // A default equal to the text in place must not raise data_changed.
    if (data(field) == value) return;
    data(field) = value;
    data_changed = true;
}

// "ZENTRA HOME" has 11 characters, so longer names that begin with it match too.
bool EditContext::zentra_home() const { return rt::Left(upper(cf::ProductName), 11) == "ZENTRA HOME"; }

bool contains(const std::string& text, const char* part) { return rt::InStr(text, part) > 0; }

bool is_one_of(const std::string& value, std::initializer_list<const char*> list) {
    for (const char* item : list)
        if (value == item) return true;
    return false;
}

}  // namespace desk
