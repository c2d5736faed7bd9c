#pragma once
// The keys of a lookup table section: which case values select a row, as fixed-width texts,
// and how a row's key columns are tested against them.
#include <string>

#include "runtime/bounded_array.h"

namespace engine {

using rt::Integer;

inline constexpr Integer kMaxKeys = 15;

// Indexes 0 to 15; element 0 holds totals (KeyWidth(0) = W, KeyStart(0) = 1,
// KeyValue(0) = the entire key).
extern Integer KeyCount;
extern rt::Array<Integer> KeyCode;
extern rt::Array<std::string> KeyText;
extern rt::Array<Integer> KeyWidth;
extern rt::Array<Integer> KeyType;
extern rt::Array<Integer> KeyStart;
extern rt::Array<std::string> KeyValue;

// Evaluates one report field code for a key of codes 600 to 615: returns the text, and sets
// status 1 (no such value), -1 (a number, in `value`) or 0 (a text). The field-code module
// installs it; without it such keys cannot be built.
extern std::string (*format_mask_service)(const std::string& code, Integer& length, double& value,
                                          Integer& status);

// Fills the key arrays from the split key definition line (items from 1).
void ReadKeyColumns(const rt::Array<std::string>& items);
// Builds KeyValue and KeyStart from the case; `section_text` is the section number with a
// leading blank, for the messages. Sets 1402, 1403 or 1406 on failure.
void BuildCaseKey(const std::string& section_text, bool& failed, Integer& total_width);
// 1 hard match, -1 soft match, 0 none.
Integer MatchKeyRow(const std::string& row);

void reset_lookup_keys();

}  // namespace engine
