#pragma once
// The batch log: a text file beside the interchange file in which a batch notes, for the
// calling program, what it did for each client and agent.
#include <functional>
#include <string>

#include "runtime/basic_types.h"
#include "runtime/dates.h"

namespace desk {

// The text of the last error a run reported while the program serves automation; the
// web session reads and clears it.
extern std::string g_strLastBatchError;

// Name kinds of WriteBatchLog.
inline constexpr rt::Integer kLogClient = 1;
inline constexpr rt::Integer kLogAgent = 2;

// BaseDir\KestApps.log (the interchange base name + ".log").
std::string batch_log_path();

// "***** Batch processed on 12-17-2026 at 09:05:00 *****"
std::string batch_log_heading(rt::Date when);

// Appends "'<name>' - " + ("**ERROR** - " when error is -1) + text, the name being client
// field 1, or field 65 for an agent (a long name cut, logged_name). Line breaks in the text become blanks (in place); in
// the log, other control characters of the name and text are escaped.
// A quiet error while serving automation is kept in g_strLastBatchError instead.
void WriteBatchLog(rt::Integer error, rt::Integer kind, std::string& text, bool quiet = false);

// A name as a log line shows it: whole up to kLoggedNameLength characters, else that much of it
// followed by "... (<size> characters)".
inline constexpr std::size_t kLoggedNameLength = 60;
std::string logged_name(const std::string& name);

// The same line for a name given directly (a client's or an agent's as logged_name shows it).
void write_batch_log_line(const std::string& name, bool error, const std::string& text);

// While set, finished log lines (with their line ends) go here instead of into the file: a
// batch run side by side hands each client's lines over in the clients' order.
extern std::function<void(const std::string& lines)> g_batchLogSink;

// Appends finished lines to the log, after the heading when the process has written none.
void append_batch_log(const std::string& lines);

// A run-time error as a log line says it: "Run-time error '57': Device I/O error: ...".
std::string run_time_error_text(const rt::Error& e);
// The same for an allocation the system refused (std::bad_alloc): error 7.
std::string out_of_memory_text();

// Carriage returns and line feeds become blanks: one value, one line.
std::string blank_line_breaks(std::string text);

// Every other control character (ESC among them) written as \xHH, as the log shows it.
std::string escape_controls(const std::string& text);

// A batch whose clients' pages become one document only at its end holds its log back until
// then: a client's result line waits for the document (WriteBatchLogPending), and the log is
// written when release_batch_log gives every waiting line its result. A client whose pages
// did not reach the document is never logged as printed.
void hold_batch_log();
bool batch_log_held();
// The result line of the client in memory, its text to come.
void WriteBatchLogPending();
// Writes what was held, each waiting line ending in `result` ("ledger printed." or
// "**ERROR** - ledger NOT printed."); the number of lines that waited.
int release_batch_log(const std::string& result);

void reset_batch_log();

}  // namespace desk
