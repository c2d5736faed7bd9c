#include "desk/core/batch_log.h"

#include <cstdio>

#include "desk/core/desk_globals.h"
#include "desk/core/user_paths.h"
#include "runtime/format.h"
#include "runtime/seq_file.h"
#include "runtime/strings.h"

namespace desk {

std::string g_strLastBatchError;
std::function<void(const std::string& lines)> g_batchLogSink;

namespace {

bool heading_written = false;
bool held = false;
std::string held_lines;
// Stands for the result of a waiting line; a name or a text of the log holds it as a blank,
// so no written line holds it.
constexpr char kPendingResult = '\x01';

// A name or a text on one line of the log: its line breaks (and the waiting mark) as blanks.
std::string log_text(const std::string& text) {
    std::string out = blank_line_breaks(text);
    for (char& c : out)
        if (c == kPendingResult) c = ' ';
    return out;
}

}  // namespace

std::string run_time_error_text(const rt::Error& e) {
    return "Run-time error '" + std::to_string(e.number) + "': " + e.description;
}

std::string out_of_memory_text() {
    return "Run-time error '" + std::to_string(rt::err::out_of_memory) + "': " + rt::error_text(rt::err::out_of_memory);
}

std::string blank_line_breaks(std::string text) {
    for (char& c : text)
        if (c == '\r' || c == '\n') c = ' ';
    return text;
}

std::string batch_log_path() { return user_base_folder() + "\\" + g_strInterchangeBase + ".log"; }

std::string batch_log_heading(rt::Date when) {
    return "***** Batch processed on " + rt::FormatDate(when, "mm-dd-yyyy") + " at " +
           rt::FormatDate(when, "hh:nn:ss") + " *****";
}

void append_batch_log(const std::string& lines) {
    if (held) {
        held_lines += lines;
        return;
    }
    // fault: a log that cannot be written (a full disk) ended the batch as a run-time error; what
    // it would have held goes to the standard error, for whoever started the program.
    try {
        rt::SeqOutput log(batch_log_path(), rt::SeqMode::append);
        if (!heading_written) {
            log.raw(batch_log_heading(rt::Now()) + "\r\n");
            heading_written = true;
        }
        log.raw(lines);
        log.close();
    } catch (const rt::Error& e) {
        std::fprintf(stderr, "The batch log could not be written (%s):\n%s", e.description.c_str(), lines.c_str());
    }
}

void write_batch_log_line(const std::string& name, bool error, const std::string& text) {
    const std::string line = "'" + log_text(name) + "' - " + (error ? "**ERROR** - " : "") + log_text(text) + "\r\n";
    if (g_batchLogSink) g_batchLogSink(line);
    else append_batch_log(line);
}

void WriteBatchLog(rt::Integer error, rt::Integer kind, std::string& text, bool quiet) {
    text = blank_line_breaks(text);
    if (error == -1 && g_intStartMode == 2 && quiet) {
        g_strLastBatchError = text;
        return;
    }
    write_batch_log_line(g_aryData(kind == kLogAgent ? 65 : 1), error == -1, text);
}

void hold_batch_log() { held = true; }

bool batch_log_held() { return held; }

void WriteBatchLogPending() {
    const std::string line = "'" + log_text(g_aryData(1)) + "' - " + kPendingResult + "\r\n";
    if (g_batchLogSink) g_batchLogSink(line);
    else append_batch_log(line);
}

int release_batch_log(const std::string& result) {
    held = false;
    std::string lines = std::move(held_lines);
    held_lines.clear();
    int waiting = 0;
    for (std::size_t at = lines.find(kPendingResult); at != std::string::npos; at = lines.find(kPendingResult, at)) {
        lines.replace(at, 1, result);
        at += result.size();
        ++waiting;
    }
    if (!lines.empty()) append_batch_log(lines);
    return waiting;
}

void reset_batch_log() {
    held = false;
    held_lines.clear();
    g_strLastBatchError.clear();
    g_batchLogSink = nullptr;
    heading_written = false;
}

}  // namespace desk
