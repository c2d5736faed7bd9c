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
// Stands for the result of a waiting line; the log escapes every control character of its
// names and texts, so no written line holds it.
constexpr char kPendingResult = '\x01';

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

std::string escape_controls(const std::string& text) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte != 0x7F) {
            out += c;
            continue;
        }
        out += "\\x";
        out += kHex[byte >> 4];
        out += kHex[byte & 15];
    }
    return out;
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

// fault: a name is cut: a client's name of a megabyte went into every line of its client whole.
std::string logged_name(const std::string& name) {
    if (name.size() <= kLoggedNameLength) return name;
    return name.substr(0, kLoggedNameLength) + "... (" + std::to_string(name.size()) + " characters)";
}

void write_batch_log_line(const std::string& name, bool error, const std::string& text) {
    // Names and texts come from outside: a terminal showing the log must not take them as commands.
    const std::string line = "'" + escape_controls(blank_line_breaks(name)) + "' - " + (error ? "**ERROR** - " : "") +
                             escape_controls(blank_line_breaks(text)) + "\r\n";
    if (g_batchLogSink) g_batchLogSink(line);
    else append_batch_log(line);
}

void WriteBatchLog(rt::Integer error, rt::Integer kind, std::string& text, bool quiet) {
    text = blank_line_breaks(text);
    if (error == -1 && g_intStartMode == 2 && quiet) {
        g_strLastBatchError = text;
        return;
    }
    write_batch_log_line(logged_name(g_aryData(kind == kLogAgent ? 65 : 1)), error == -1, text);
}

void hold_batch_log() { held = true; }

bool batch_log_held() { return held; }

void WriteBatchLogPending() {
    const std::string line =
        "'" + escape_controls(blank_line_breaks(logged_name(g_aryData(1)))) + "' - " + kPendingResult + "\r\n";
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
