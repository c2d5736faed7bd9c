#pragma once
// The engine's one error number, its detail values, and the path from a number to a message
// in the engine error file: warnings are logged and cleared, errors stop the run.
#include <string>

#include "runtime/basic_types.h"
#include "runtime/paths.h"

namespace engine {

using rt::Integer;
using rt::Single;

// Error numbers of the engine core.
inline constexpr Integer kErrFileShort = 955;      // shorter than its header or its content
inline constexpr Integer kErrFileMissing = 956;    // missing or empty
inline constexpr Integer kErrFileKind = 957;       // another file's id, or not this kind of file
inline constexpr Integer kErrFileVersion = 958;    // version not below the accepted limit
inline constexpr Integer kErrFileWrite = 959;      // a file of the run could not be written
inline constexpr Integer kErrTableFormat = 1401;   // bad key definition or index in table.itf
inline constexpr Integer kErrInvalidKey = 1402;    // unknown key code
inline constexpr Integer kErrKeyLength = 1403;     // key value not of the key's width
inline constexpr Integer kErrKeyRange = 1406;      // unknown match type
inline constexpr Integer kErrEngineKind = 1411;

// The message table's section in table.itf.
inline constexpr Integer kMessageSection = 592;

extern Integer g_intEngineError;   // 0: no error
extern Single g_sngMessageValue1, g_sngMessageValue2, g_sngMessageValue3, g_sngMessageValue4;
extern std::string g_strLastMessage;

// Replaces the field codes of a message text with the case's values. The field-code module
// installs it; until then texts are logged as they stand.
extern std::string (*expand_field_codes_service)(const std::string& text);

// ReportText(slot) = text when the case arrays are allocated (the main program has none).
void set_report_text(rt::Long slot, const std::string& text);
// Sets the error number with the path of the file at fault in ReportText(rpt::MissingFile), spelled as
// the file system spells it.
void set_file_error(Integer number, const std::string& path);
// A file the run writes that could not be written (a full disk): error 959, whose message is
// the system's as `e` gives it, naming the file and the reason. A message table without the
// number shows it as it is.
void set_write_error(const rt::Error& e, const std::string& path);
// A path in a message as the file system spells it, whatever separators built it.
using rt::shown_path;

// Builds the message of g_intEngineError; a warning sets the number back to 0.
// This form keeps it in g_strLastMessage, after `prefix` and a line break.
void ErrorMessage(const std::string& prefix);
// This form returns it and keeps nothing.
void ErrorMessage(const std::string& prefix, std::string& text);
// Appends the message of the current number to <UserDir>\<session>.ERR.
void LogError(const std::string& label);
// True when the number just set is an error; a warning is logged and cleared.
bool CheckEditError();

void reset_engine_errors();

}  // namespace engine
