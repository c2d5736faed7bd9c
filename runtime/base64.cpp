#include "runtime/base64.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace rt {
namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<int, 256> decode_table() {
    std::array<int, 256> table{};
    table.fill(-1);
    for (std::size_t i = 0; i < kAlphabet.size(); ++i) table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<int>(i);
    return table;
}
constexpr std::array<int, 256> kDecode = decode_table();

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

int base64_digit(char c) { return kDecode[static_cast<unsigned char>(c)]; }

std::string base64_encode(std::string_view bytes, std::size_t line_length) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4 * (line_length > 0 ? 2 : 1));
    std::size_t in_line = 0;
    const auto put = [&](char c) {
        if (line_length > 0 && in_line == line_length) {
            out += "\r\n";
            in_line = 0;
        }
        out += c;
        ++in_line;
    };
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
        std::uint32_t v = 0;
        for (std::size_t k = 0; k < 3; ++k) v = v << 8 | (k < n ? static_cast<unsigned char>(bytes[i + k]) : 0u);
        for (std::size_t k = 0; k < 4; ++k) put(k <= n ? kAlphabet[(v >> (18 - 6 * k)) & 63] : '=');
    }
    return out;
}

std::optional<std::string> base64_decode(std::string_view text) {
    std::string digits;
    digits.reserve(text.size());
    for (const char c : text)
        if (!is_blank(c)) digits += c;
    if (digits.size() % 4 != 0) return std::nullopt;
    std::string out;
    out.reserve(digits.size() / 4 * 3);
    for (std::size_t i = 0; i < digits.size(); i += 4) {
        const bool last = i + 4 == digits.size();
        std::uint32_t v = 0;
        int pad = 0;
        for (std::size_t k = 0; k < 4; ++k) {
            const char c = digits[i + k];
            if (c == '=' && last && k >= 2) {
                ++pad;
                v <<= 6;
                continue;
            }
            const int digit = base64_digit(c);
            if (digit < 0 || pad > 0) return std::nullopt;
            v = v << 6 | static_cast<std::uint32_t>(digit);
        }
        // Bits past the last byte must be zero, or the text is no encoding of any bytes.
        if (pad > 0 && (v & ((1u << (8 * pad)) - 1)) != 0) return std::nullopt;
        for (int k = 0; k < 3 - pad; ++k) out += static_cast<char>((v >> (16 - 8 * k)) & 0xFF);
    }
    return out;
}

}  // namespace rt
