/*
 * Turns a list of values into one line of blank-separated tokens and back. Encoding appends a
 * token per value, a type letter followed by its payload; an array becomes a header with element
 * type and bounds, then one scalar token per cell. Decoding splits the line and lets a Reader
 * consume the tokens front to back through one shared position, so headers and cells come from the
 * same sequence. Both directions visit cells through for_each_cell, which keeps their order equal.
 * One refused token refuses the whole line, so a caller gets no partial list.
 */
#include "desk/core/automation/automation_wire.h"

#include <bit>
#include <charconv>
#include <cstdint>
#include <cstdio>

#include "runtime/base64.h"

namespace desk::automation {
namespace {

using rt::Variant;
using rt::VarArray;
using rt::VarType;

// Succeeds only when from_chars consumes the whole text and the value fits T: "12a" gives nothing,
// nor does a leading plus sign or blank.
template <class T>
std::optional<T> parse_number(std::string_view text, int base = 10) {
    T value{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

// Pads with zeros to a fixed width, eight or sixteen digits, because the reader checks the length:
// 1.0f gives 3f800000.
template <class Bits>
std::string hex(Bits bits) {
    char buffer[2 * sizeof(Bits) + 1];
    std::snprintf(buffer, sizeof buffer, sizeof(Bits) == 4 ? "%08llx" : "%016llx",
                  static_cast<unsigned long long>(bits));
    return buffer;
}

// Element types an array of the link may have.
bool array_element_allowed(int code) {
    switch (static_cast<VarType>(code)) {
    case VarType::Variant:
    case VarType::String:
    case VarType::Integer:
    case VarType::Long:
    case VarType::Single:
    case VarType::Double:
    case VarType::Boolean: return true;
    default: return false;
    }
}

std::string scalar_token(const Variant& v) {
    switch (v.type()) {
    case VarType::Empty: return "E";
    case VarType::Null: return "N";
    case VarType::Integer: return "I" + v.text();
    case VarType::Long: return "L" + v.text();
    // The bit pattern instead of decimal text keeps negative zero, infinities and denormals exact.
    // number() is a double, so the cast first returns to the single's own 32 bits.
    case VarType::Single: return "F" + hex(std::bit_cast<std::uint32_t>(static_cast<float>(v.number())));
    case VarType::Double: return "D" + hex(std::bit_cast<std::uint64_t>(v.number()));
    case VarType::Boolean: return v.number() != 0 ? "B1" : "B0";
    // Base64 keeps blanks and line ends of the text out of the line, where they would end a token
    // or the message.
    default: return "S" + rt::base64_encode(v.text());
    }
}

// Cells in storage order, the first index varying fastest.
template <class F>
void for_each_cell(const VarArray& a, F f) {
    // Bounds (1 To 3, 1 To 2) give (1,1), (2,1), (3,1), (1,2), (2,2), (3,2). An array without
    // dimensions has no cells, and f is not called.
    if (a.dimensions() == 1) {
        for (rt::Long i = a.lbound(1); i <= a.ubound(1); ++i) f({i});
    } else if (a.dimensions() == 2) {
        for (rt::Long j = a.lbound(2); j <= a.ubound(2); ++j)
            for (rt::Long i = a.lbound(1); i <= a.ubound(1); ++i) f({i, j});
    }
}

void encode_value(const Variant& v, std::string& out) {
    // The blank goes before a token and not after it, since a trailing blank would read back as an
    // empty token and be refused.
    if (!out.empty()) out += ' ';
    if (!v.is_array()) {
        out += scalar_token(v);
        return;
    }
    const VarArray& a = v.array();
    // A String array (1 To 3, 1 To 2) gets the header A8:2:1:3:1:2, followed by six cell tokens.
    out += "A" + std::to_string(static_cast<int>(a.element_type())) + ":" + std::to_string(a.dimensions());
    for (int d = 1; d <= a.dimensions(); ++d)
        out += ":" + std::to_string(a.lbound(d)) + ":" + std::to_string(a.ubound(d));
    for_each_cell(a, [&](std::initializer_list<rt::Long> at) {
        const Variant& cell = a.get(at);
        out += ' ';
        out += scalar_token(cell);
    });
}

// The tokens are views into the line, which has to outlive them. Each single blank separates, so
// "E  E" gives three tokens, the middle one empty.
std::vector<std::string_view> split_tokens(std::string_view line) {
    std::vector<std::string_view> tokens;
    std::size_t start = 0;
    // Equality counts too: after "E " start is 2, the size, and one more round adds the empty last
    // token that gets the line refused.
    while (start <= line.size()) {
        const std::size_t end = line.find(' ', start);
        const std::size_t stop = end == std::string_view::npos ? line.size() : end;
        tokens.push_back(line.substr(start, stop - start));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return tokens;
}

// Reads one message per instance: at_ is the next token to consume and cells_ the array cells
// claimed so far, and neither is reset.
class Reader {
public:
    explicit Reader(std::vector<std::string_view> tokens) : tokens_(std::move(tokens)) {}

    std::optional<std::vector<Variant>> values() {
        std::vector<Variant> out;
        while (at_ < tokens_.size()) {
            std::optional<Variant> v = value();
            if (!v) return std::nullopt;
            out.push_back(std::move(*v));
        }
        return out;
    }

private:
    std::optional<Variant> value() {
        const std::string_view token = tokens_[at_++];
        // Only a top-level token can open an array. Cells go directly to scalar(), which has no
        // case for A, and that keeps arrays from nesting.
        if (!token.empty() && token[0] == 'A') return array(token.substr(1));
        return scalar(token);
    }

    static std::optional<Variant> scalar(std::string_view token) {
        if (token.empty()) return std::nullopt;
        const std::string_view rest = token.substr(1);
        switch (token[0]) {
        case 'E': return rest.empty() ? std::optional<Variant>(Variant()) : std::nullopt;
        case 'N': return rest.empty() ? std::optional<Variant>(Variant::null()) : std::nullopt;
        case 'I':
            // The target type sets the range: I32768 is refused, L32768 is a Long.
            if (auto n = parse_number<rt::Integer>(rest)) return Variant(*n);
            return std::nullopt;
        case 'L':
            if (auto n = parse_number<rt::Long>(rest)) return Variant(*n);
            return std::nullopt;
        case 'F':
            // The length is tested first because from_chars would also accept fewer digits, such
            // as the seven of F3f80000.
            if (auto n = rest.size() == 8 ? parse_number<std::uint32_t>(rest, 16) : std::nullopt)
                return Variant(std::bit_cast<float>(*n));
            return std::nullopt;
        case 'D':
            if (auto n = rest.size() == 16 ? parse_number<std::uint64_t>(rest, 16) : std::nullopt)
                return Variant(std::bit_cast<double>(*n));
            return std::nullopt;
        case 'B':
            if (rest == "0" || rest == "1") return Variant(rest == "1");
            return std::nullopt;
        case 'S':
            // Line ends inside the Base64 would pass the decoder: one message, one line.
            if (rest.find_first_of("\r\n\t") != std::string_view::npos) return std::nullopt;
            if (auto bytes = rt::base64_decode(rest)) return Variant(std::move(*bytes));
            return std::nullopt;
        default: return std::nullopt;
        }
    }

    // Takes the header without its A: "8:2:1:3:1:2" splits into 2 + 2 * 2 = 6 parts, namely
    // element type, dimensions and a pair of bounds per dimension.
    std::optional<Variant> array(std::string_view head) {
        std::vector<std::string_view> parts;
        for (std::size_t start = 0;;) {
            const std::size_t end = head.find(':', start);
            parts.push_back(head.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
            if (end == std::string_view::npos) break;
            start = end + 1;
        }
        if (parts.size() < 2) return std::nullopt;
        const auto element = parse_number<int>(parts[0]);
        const auto dims = parse_number<int>(parts[1]);
        if (!element || !array_element_allowed(*element) || !dims || *dims < 0 || *dims > 2 ||
            parts.size() != static_cast<std::size_t>(2 + 2 * *dims))
            return std::nullopt;
        std::size_t cells = 1;
        for (int d = 0; d < *dims; ++d) {
            const auto lo = parse_number<rt::Long>(parts[2 + 2 * d]);
            const auto hi = parse_number<rt::Long>(parts[3 + 2 * d]);
            if (!lo || !hi || *hi < *lo) return std::nullopt;
            // Computed in 64 bits, as the bounds -2147483648 and 2147483647 span 4294967296 cells,
            // more than a Long holds.
            const std::int64_t extent = std::int64_t(*hi) - *lo + 1;
            if (extent > std::int64_t(kMostCells)) return std::nullopt;
            cells *= static_cast<std::size_t>(extent);
            if (cells > kMostCells) return std::nullopt;
        }
        // The empty product is 1, but an array without dimensions brings no cells.
        if (*dims == 0) cells = 0;
        cells_ += cells;
        // Tested before redim, so a header cannot claim storage for cells the line does not carry.
        // cells_ spans the message, which bounds all its arrays together.
        if (cells_ > kMostCells || tokens_.size() - at_ < cells) return std::nullopt;
        VarArray a(static_cast<VarType>(*element));
        // bounds_of dereferences its parsed numbers unchecked; the loop above has already parsed
        // the same parts successfully.
        if (*dims > 0) a.redim(bounds_of(parts, *dims));
        bool ok = true;
        for_each_cell(a, [&](std::initializer_list<rt::Long> at) {
            // The walk cannot be stopped from inside, so after a bad cell the remaining calls do
            // nothing.
            if (!ok) return;
            std::optional<Variant> cell = scalar(tokens_[at_++]);
            if (!cell) {
                ok = false;
                return;
            }
            a.set(at, *cell);
        });
        if (!ok) return std::nullopt;
        return Variant(std::move(a));
    }

    static std::vector<VarArray::Bound> bounds_of(const std::vector<std::string_view>& parts, int dims) {
        std::vector<VarArray::Bound> bounds;
        for (int d = 0; d < dims; ++d)
            bounds.push_back({*parse_number<rt::Long>(parts[2 + 2 * d]), *parse_number<rt::Long>(parts[3 + 2 * d])});
        return bounds;
    }

    std::vector<std::string_view> tokens_;
    std::size_t at_ = 0;
    std::size_t cells_ = 0;
};

}  // namespace

std::optional<CallKind> call_kind(std::string_view text) {
    if (text == "method") return CallKind::method;
    if (text == "get") return CallKind::get;
    if (text == "let") return CallKind::let;
    return std::nullopt;
}

// Must mirror call_kind: a kind added without a case here would go out as "method".
std::string_view call_kind_text(CallKind kind) {
    switch (kind) {
    case CallKind::get: return "get";
    case CallKind::let: return "let";
    default: return "method";
    }
}

std::string encode_message(const std::vector<rt::Variant>& values) {
    std::string out;
    for (const rt::Variant& v : values) encode_value(v, out);
    return out;
}

std::optional<std::vector<rt::Variant>> decode_message(std::string_view line) {
    // The limit includes the newline, which the line no longer has, so 4194303 characters is the
    // longest line accepted.
    if (line.empty() || line.size() >= kMessageLimit) return std::nullopt;
    try {
        return Reader(split_tokens(line)).values();
    } catch (const rt::Error&) {
        // A cell its array's element type cannot hold.
        return std::nullopt;
    }
}

}  // namespace desk::automation
