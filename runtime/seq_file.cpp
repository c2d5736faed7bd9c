#include "runtime/seq_file.h"

#include <cerrno>
#include <cmath>
#include <cstdio>

#include "runtime/convert.h"
#include "runtime/dates.h"
#include "runtime/io_error.h"
#include "runtime/paths.h"

namespace rt {

namespace {

std::string without_blank(std::string s) {
    if (!s.empty() && s[0] == ' ') s.erase(0, 1);
    return s;
}

std::string two(int v) {
    char b[8];
    std::snprintf(b, sizeof b, "%02d", v);
    return b;
}

}  // namespace

std::string write_item(std::string_view s) { return "\"" + std::string(s) + "\""; }
std::string write_item(const char* s) { return write_item(std::string_view(s ? s : "")); }
std::string write_item(double v) { return without_blank(Str(v)); }
std::string write_item(float v) { return without_blank(Str(v)); }
std::string write_item(Long v) { return std::to_string(v); }
std::string write_item(std::int64_t v) { return std::to_string(v); }
std::string write_item(bool v) { return v ? "#TRUE#" : "#FALSE#"; }
std::string write_item(Currency v) { return without_blank(Str(v)); }

std::string write_item(DateItem v) {
    double whole = std::trunc(v.serial);
    bool has_date = whole != 0, has_time = v.serial != whole;
    std::string out = "#";
    if (has_date || !has_time) {
        CivilDate c = civil_date(v.serial);
        char b[16];
        std::snprintf(b, sizeof b, "%04d-%02d-%02d", c.year, c.month, c.day);
        out += b;
    }
    if (has_time) {
        if (has_date) out += ' ';
        out += two(Hour(v.serial)) + ":" + two(Minute(v.serial)) + ":" + two(Second(v.serial));
    }
    return out + "#";
}

std::string print_item(std::string_view s) { return std::string(s); }
std::string print_item(const char* s) { return s ? std::string(s) : std::string(); }
std::string print_item(double v) { return Str(v) + " "; }
std::string print_item(float v) { return Str(v) + " "; }
std::string print_item(Long v) { return Str(v) + " "; }
std::string print_item(std::int64_t v) { return Str(v) + " "; }
std::string print_item(bool v) { return v ? "True" : "False"; }

SeqOutput::SeqOutput(std::string_view name, SeqMode mode) : path_(resolve_path(name)) {
    f_ = std::fopen(path_.c_str(), mode == SeqMode::append ? "abe" : "wbe");
    if (!f_) raise_io_error(errno, path_);
}

SeqOutput::~SeqOutput() {
    if (f_) std::fclose(f_);
}

void SeqOutput::raw(std::string_view bytes) {
    if (!f_) raise(err::bad_file_name_or_number);
    if (std::fwrite(bytes.data(), 1, bytes.size(), f_) != bytes.size()) raise_io_error(errno ? errno : EIO, path_);
}

void SeqOutput::close() {
    if (!f_) return;
    int rc = std::fclose(f_);
    f_ = nullptr;
    if (rc != 0) raise_io_error(errno, path_);
}

SeqInput::SeqInput(std::string_view name) : d_(read_file(name)) {
    // Ctrl-Z ends a sequential file, as on the system that wrote these files.
    std::size_t z = d_.find('\x1A');
    if (z != std::string::npos) d_.resize(z);
}

SeqInput SeqInput::from_text(std::string text) {
    SeqInput in;
    in.d_ = std::move(text);
    return in;
}

bool SeqInput::eof() const { return pos_ >= d_.size(); }

namespace {
bool is_blank(char c) { return c == ' ' || c == '\t'; }
bool is_eol(char c) { return c == '\r' || c == '\n'; }
}  // namespace

// After an item: blanks, then one comma or one line end.
void SeqInput::skip_separator() {
    while (pos_ < d_.size() && is_blank(d_[pos_])) ++pos_;
    if (pos_ >= d_.size()) return;
    if (d_[pos_] == ',') {
        ++pos_;
        after_comma_ = true;
        return;
    }
    if (d_[pos_] == '\r') ++pos_;
    if (pos_ < d_.size() && d_[pos_] == '\n') ++pos_;
}

std::string SeqInput::raw_item(bool numeric, bool* quoted) {
    bool comma = after_comma_;
    after_comma_ = false;
    while (pos_ < d_.size() && (is_blank(d_[pos_]) || (!comma && is_eol(d_[pos_])))) ++pos_;
    if (pos_ >= d_.size()) {
        if (comma) return {};
        raise(err::input_past_end);
    }
    std::string item;
    if (quoted != nullptr) *quoted = d_[pos_] == '"';
    if (d_[pos_] == '"') {
        std::size_t end = d_.find('"', pos_ + 1);
        if (end == std::string::npos) end = d_.size();
        item = d_.substr(pos_ + 1, end - pos_ - 1);
        pos_ = std::min(end + 1, d_.size());
        // Text after the closing quote up to the separator is dropped.
        while (pos_ < d_.size() && d_[pos_] != ',' && !is_eol(d_[pos_])) ++pos_;
    } else {
        std::size_t b = pos_;
        while (pos_ < d_.size() && d_[pos_] != ',' && !is_eol(d_[pos_]) && !(numeric && is_blank(d_[pos_])))
            ++pos_;
        item = d_.substr(b, pos_ - b);
        while (!item.empty() && is_blank(item.back())) item.pop_back();
    }
    skip_separator();
    return item;
}

std::string SeqInput::input_string() { return raw_item(false); }

std::string SeqInput::input_raw(bool& quoted) {
    quoted = false;
    return raw_item(false, &quoted);
}

double SeqInput::input_number() {
    std::string item = raw_item(true);
    if (item == "#TRUE#") return -1;
    if (item == "#FALSE#" || item == "#NULL#") return 0;
    return Val(item);
}

bool SeqInput::input_bool() {
    std::string item = raw_item(true);
    if (item == "#TRUE#") return true;
    if (item == "#FALSE#" || item == "#NULL#") return false;
    if (item == "True" || item == "TRUE" || item == "true") return true;
    if (item == "False" || item == "FALSE" || item == "false") return false;
    return Val(item) != 0;
}

double SeqInput::input_date() {
    std::string item = raw_item(false);
    if (item.size() >= 2 && item.front() == '#' && item.back() == '#') item = item.substr(1, item.size() - 2);
    return CDate(item);
}

void SeqInput::input(float& v) { v = CSng(input_number()); }
void SeqInput::input(Long& v) { v = to_long(input_number()); }
void SeqInput::input(Integer& v) { v = to_integer(input_number()); }

std::string SeqInput::read_line(bool lone_lf_ends) {
    after_comma_ = false;
    if (pos_ >= d_.size()) raise(err::input_past_end);
    const std::size_t b = pos_;
    while (pos_ < d_.size() && d_[pos_] != '\r' && !(lone_lf_ends && d_[pos_] == '\n')) ++pos_;
    std::string line = d_.substr(b, pos_ - b);
    if (pos_ < d_.size() && d_[pos_] == '\r') ++pos_;
    if (pos_ < d_.size() && d_[pos_] == '\n') ++pos_;
    return line;
}

std::string SeqInput::line_input() { return read_line(true); }

std::string SeqInput::line_input_to_cr() { return read_line(false); }

}  // namespace rt
