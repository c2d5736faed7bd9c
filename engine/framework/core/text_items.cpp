#include "engine/framework/core/text_items.h"

#include <charconv>
#include <cmath>

#include "engine/framework/core/engine_errors.h"
#include "runtime/convert.h"

namespace engine {

namespace {
bool is_blank(char c) { return c == ' ' || c == '\t'; }
bool is_line_end(char c) { return c == '\r' || c == '\n'; }
// Half-even rounding takes these into -32768 .. 32767.
bool fits_integer(double v) { return v >= -32768.5 && v < 32767.5; }
}  // namespace

void ItemReader::skip_blanks() {
    while (pos_ < d_.size() && is_blank(d_[pos_])) ++pos_;
}

bool ItemReader::at_end() {
    skip_blanks();
    while (pos_ < d_.size() && is_line_end(d_[pos_])) {
        ++pos_;
        skip_blanks();
    }
    return pos_ >= d_.size();
}

// After an item: blanks, then one comma or one line end; a comma may be followed by the
// line end that the writer of the file put after it.
void ItemReader::end_item() {
    skip_blanks();
    if (pos_ >= d_.size()) return;
    if (d_[pos_] == ',') {
        ++pos_;
        std::size_t p = pos_;
        while (p < d_.size() && is_blank(d_[p])) ++p;
        if (p < d_.size() && is_line_end(d_[p])) pos_ = p;
        else return;
    }
    if (pos_ < d_.size() && d_[pos_] == '\r') ++pos_;
    if (pos_ < d_.size() && d_[pos_] == '\n') ++pos_;
}

std::string ItemReader::bare() {
    std::size_t start = pos_;
    while (pos_ < d_.size() && d_[pos_] != ',' && !is_line_end(d_[pos_])) ++pos_;
    std::string item = d_.substr(start, pos_ - start);
    while (!item.empty() && is_blank(item.back())) item.pop_back();
    return item;
}

std::string ItemReader::text() {
    if (at_end()) throw MalformedFile{kErrFileShort};
    if (d_[pos_] != '"') {
        std::string item = bare();
        end_item();
        return item;
    }
    std::string item;
    for (++pos_;; ++pos_) {
        if (pos_ >= d_.size()) throw MalformedFile{kErrFileShort};
        if (d_[pos_] != '"') {
            item += d_[pos_];
        } else if (pos_ + 1 < d_.size() && d_[pos_ + 1] == '"') {
            item += '"';
            ++pos_;
        } else {
            ++pos_;
            break;
        }
    }
    end_item();
    return item;
}

double ItemReader::number() {
    if (at_end()) throw MalformedFile{kErrFileShort};
    std::string item = bare();
    end_item();
    std::string_view s = item;
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    double v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v))
        throw MalformedFile{kErrFileKind};
    return v;
}

Integer ItemReader::integer() {
    double v = number();
    if (!fits_integer(v)) throw MalformedFile{kErrFileKind};
    return rt::CInt(v);
}

Integer val_integer(std::string_view text) {
    double v = 0;
    try {
        v = rt::Val(text);
    } catch (const rt::Error&) {
        return 0;  // past a Double's range ("1E999"): no Integer either
    }
    return fits_integer(v) ? rt::CInt(v) : Integer{0};
}

// fault: a text written between plain quotes ends at a quote inside it, and every later item
// of the control, client or agent file shifts by one on reading; inner quotes are doubled, and
// the reader takes a doubled quote back as one.
void append_quoted_item(std::string& out, std::string_view value) {
    out += '"';
    for (std::size_t quote; (quote = value.find('"')) != std::string_view::npos; value.remove_prefix(quote + 1))
        out.append(value.data(), quote + 1) += '"';
    out.append(value) += '"';
}

std::string quoted_item(std::string_view value) {
    std::string out;
    append_quoted_item(out, value);
    return out;
}

std::string number_item(double v) {
    // Plain decimals as people write them; an exponent only for very large or small values.
    const double magnitude = std::fabs(v);
    const bool exponent = magnitude >= 1e15 || (magnitude != 0 && magnitude < 1e-4);
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v,
                                   exponent ? std::chars_format::scientific : std::chars_format::fixed);
    std::string s(buf, end);
    for (char& c : s)
        if (c == 'e') c = 'E';
    return s;
}

}  // namespace engine
