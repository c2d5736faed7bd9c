#pragma once
// Fields in presentation texts: the client's values written between "<" and ">" (a bridge
// item, a value-table cell, a running total, a value of the graph engine, or a keyword of
// the bridge file or of the run), numbers formatted with their decimals and zero text, and
// the older "@" fields rewritten into them.
#include <array>
#include <functional>
#include <string>

#include "runtime/basic_types.h"

namespace gallery {

using rt::Integer;

// The run's date and time texts and the last page's number (the print run sets them).
extern std::string DateTimeText, DateText, DateLongText, TimeText, LastPageText;
// True once a field past the client's values has been reported in this run.
extern Integer FieldWarningShown;

void FillTextVariables(std::string& text);
void ParseVariableArgument(std::string& piece, Integer& value, bool not_first, Integer n);
void FormatGraphNumber(double value, std::string& text, Integer decimals, Integer style);
bool LookupKeyword(std::string& name, std::string& value);
// Rewrites the old fields in place: @I, @D, @B{n,..}, @V{c,r,d,z}, @C{c,r,d,z}.
void ConvertAtFields(std::string& text);


void reset_text_field_state();

}  // namespace gallery
