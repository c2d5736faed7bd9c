#pragma once
// Sequential text files as Basic's Write #, Print #, Input # and Line Input # handle them.
// Bytes are Windows-1252 and pass unchanged; lines end with CR LF.
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "runtime/basic_types.h"

namespace rt {

// A date item for Write # (#yyyy-mm-dd#, with the time when it has one).
struct DateItem {
    double serial;
};

// One Write # item: strings in double quotes, numbers without a leading blank,
// #TRUE#/#FALSE#, dates between #.
std::string write_item(std::string_view s);
std::string write_item(const char* s);
std::string write_item(double v);
std::string write_item(float v);
std::string write_item(Long v);
std::string write_item(std::int64_t v);
std::string write_item(bool v);
std::string write_item(Currency v);
std::string write_item(DateItem v);

// A whole Write # line: the items separated by commas, then CR LF.
template <class... A>
std::string write_line(const A&... items) {
    std::string out;
    ((out += write_item(items), out += ','), ...);
    if (!out.empty()) out.pop_back();
    return out += "\r\n";
}

// One Print # item: numbers as Str plus a trailing blank (" 5 ", "-2.5 "), text unchanged.
std::string print_item(std::string_view s);
std::string print_item(const char* s);
std::string print_item(double v);
std::string print_item(float v);
std::string print_item(Long v);
std::string print_item(std::int64_t v);
std::string print_item(bool v);

enum class SeqMode { output, append };

// Open For Output / Append. The name goes through resolve_path.
class SeqOutput {
public:
    SeqOutput(std::string_view name, SeqMode mode = SeqMode::output);
    ~SeqOutput();
    SeqOutput(const SeqOutput&) = delete;
    SeqOutput& operator=(const SeqOutput&) = delete;

    // Write # items...
    template <class... A>
    void write(const A&... items) { raw(write_line(items...)); }
    // Print # items joined with ';' (no separation), then CR LF.
    template <class... A>
    void print(const A&... items) {
        std::string out;
        ((out += print_item(items)), ...);
        raw(out += "\r\n");
    }
    // Print # items; (no line end).
    template <class... A>
    void print_no_newline(const A&... items) {
        std::string out;
        ((out += print_item(items)), ...);
        raw(out);
    }
    void raw(std::string_view bytes);
    void close();
    const std::string& path() const { return path_; }

private:
    std::FILE* f_ = nullptr;
    std::string path_;
};

// Input # and Line Input # over the bytes of a file (or over given text).
class SeqInput {
public:
    // Open For Input: a missing file raises 53.
    explicit SeqInput(std::string_view name);
    static SeqInput from_text(std::string text);

    // One item: a quoted string, or the bare text up to a comma or the line end
    // (blanks around it dropped). Past the end raises 62.
    std::string input_string();
    // A numeric item: bare text up to a comma, blank or line end, read with Val;
    // #TRUE#/#FALSE# give -1/0. Past the end raises 62.
    double input_number();
    bool input_bool();
    // One item as written, and whether it stood in double quotes (typed reading).
    std::string input_raw(bool& quoted);
    // #yyyy-mm-dd# items or date text.
    double input_date();
    void input(std::string& v) { v = input_string(); }
    void input(double& v) { v = input_number(); }
    void input(float& v);
    void input(Long& v);
    void input(Integer& v);
    void input(bool& v) { v = input_bool(); }
    template <class... A>
    void input_items(A&... items) { (input(items), ...); }

    // The line without its CR/LF; past the end raises 62.
    std::string line_input();
    // Line Input # as the platform's files read it: only a CR ends the line (a LF right
    // after it is skipped), a lone LF stays in the line; past the end raises 62.
    std::string line_input_to_cr();
    bool eof() const;
    std::size_t position() const { return pos_; }
    // Bytes not read yet: n more items need at least n - 1 of them, one separator each.
    std::size_t remaining() const { return d_.size() - pos_; }

private:
    SeqInput() = default;
    std::string raw_item(bool numeric, bool* quoted = nullptr);
    // The line up to a CR (or, with `lone_lf_ends`, a LF), past its CR LF.
    std::string read_line(bool lone_lf_ends);
    void skip_separator();
    std::string d_;
    std::size_t pos_ = 0;
    bool after_comma_ = false;  // an empty item may follow a comma at a line end
};

}  // namespace rt
