#pragma once
// KestBSKRead.clsBridge: the presentation bridge file (Bridge.<n>) read into the value
// table the rendering library draws with.
//
// Keyword form: a first line holding "keyword" within its first 15 characters (leading
// blanks dropped), one "name = value" line per entry, a "[VALUES]" or "<VALUES>" line,
// then the table's columns and rows and its numbers row by row.
// Comma form: a first line of items (text, columns, rows, further case values by
// position), then the numbers. In either form "/n/" in a value is a line break.
#include <string>
#include <string_view>

#include "libs/util/error/cls_error.h"
#include "platform/class_factory.h"
#include "runtime/bounded_array.h"

namespace KestBSKRead {

using rt::Integer;
using rt::Long;

// Binary comparison of two names as the platform's strings compare them: by the UTF-16
// code units of their characters, so the single-byte characters 0x80 to 0x9F sort by the
// characters they stand for (the euro sign after the letters with accents). Below 0, 0 or
// above 0.
int CompareKeyNames(std::string_view a, std::string_view b);

// Orders KeyOrder(1..n) by the names KeyID(KeyOrder(p)) under CompareKeyNames: one pass of
// neighbour exchanges, and when that exchanged anything a selection sort. Which of
// several equal names a binary search finds depends on exactly these steps.
void SortKeywords(rt::Array<Integer>& key_order, const rt::Array<std::string>& key_id, Integer n);

// The first line's test for the keyword form.
bool IsKeywordForm(const std::string& first_line);
// A key line "name = value" split at its first "=": the lower-case trimmed name, the
// trimmed value; a line without "=" keeps an empty name and the whole line as value.
void SplitKeyLine(std::string& key_value, std::string& key_id);
// The number a text's leading characters spell, as a 16-bit Integer (halves to even).
Integer LeadingInteger(const std::string& text);

class clsBridge : public plat::ComObject {
public:
    // Redimensions and fills the four arrays. 50001 for a missing file; 62 for a file
    // that ends early; 9 for a negative size or more than 1000 items on a comma-form
    // first line. What was filled before a failure stays.
    bool ReadBridgeFile(const std::string& p_strFile, rt::Array2<rt::Double>& p_adblColValue,
                        rt::Array<std::string>& p_astrKeyValue, rt::Array<std::string>& p_astrKeyID,
                        rt::Array<Integer>& p_aintKeyOrder);
    const KestError::clsError& error_object() const { return m_objError; }

private:
    KestError::clsError m_objError;
};

}  // namespace KestBSKRead
