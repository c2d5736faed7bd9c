#pragma once
// Steps both imports take for one client: its name rewritten in a name format, and the
// tokens of the token form turned back in its fields.
#include <functional>
#include <string>

#include "libs/importexport/shared/client_record.h"
#include "runtime/variant.h"

namespace importexport {

// A step's log line: its label and the text it names ("" when it names none).
using StepLog = std::function<void(const std::string& label, const std::string& value)>;

// Field 1 split into its parts, proper-cased and joined in `format` (1 last, first middle;
// 2 first middle last; 3 last middle first); the parts it was made of. `log` hears the parts
// as split and each step before it is taken.
NameParts rewrite_name(rt::VarArray& data, int format, const StepLog& log = {});

// "KESTXMLGT", "KESTXMLLT", "KESTXMLAPOS", "KESTXMLAMP" back to ">", "<", "'", "&".
std::string without_tokens(std::string text);

// "/n/" back to a line break in fields 1 on.
void restore_line_breaks(rt::VarArray& data);

}  // namespace importexport
