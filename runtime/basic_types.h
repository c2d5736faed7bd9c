#pragma once
// The scalar types, the run-time error and checked narrowing every subsystem shares.
#include <compare>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace rt {

using Integer = std::int16_t;
using Long = std::int32_t;
using Single = float;
using Double = double;
using Byte = std::uint8_t;
using Boolean = bool;

// Basic run-time error numbers.
namespace err {
inline constexpr Long invalid_call = 5;
inline constexpr Long overflow = 6;
inline constexpr Long out_of_memory = 7;
inline constexpr Long subscript = 9;
inline constexpr Long division_by_zero = 11;
inline constexpr Long type_mismatch = 13;
inline constexpr Long bad_file_name_or_number = 52;
inline constexpr Long file_not_found = 53;
inline constexpr Long bad_file_mode = 54;
inline constexpr Long file_already_open = 55;
inline constexpr Long device_io = 57;
inline constexpr Long file_exists = 58;
inline constexpr Long bad_record_length = 59;
inline constexpr Long disk_full = 61;
inline constexpr Long input_past_end = 62;
inline constexpr Long bad_record_number = 63;
inline constexpr Long bad_file_name = 64;
inline constexpr Long permission_denied = 70;
inline constexpr Long rename_across_drives = 74;
inline constexpr Long path_file_access = 75;
inline constexpr Long path_not_found = 76;
}  // namespace err

// The standard English message of a run-time error number ("Overflow").
std::string error_text(Long number);

// A Basic run-time error: Err.Number, Err.Source, Err.Description and Erl.
class Error : public std::runtime_error {
public:
    Error(Long number, std::string source, std::string description, Long line = 0);
    Long number;
    std::string source;
    std::string description;
    Long line;
};

// Raises error `number`; an empty description takes the standard message.
[[noreturn]] void raise(Long number, std::string source = {}, std::string description = {});

// Checked narrowing: out of range raises 6 (Overflow), never wraps.
// From floating point the value is rounded half to even first, as an assignment in Basic does.
Integer to_integer(Long v);
Integer to_integer(std::int64_t v);
Integer to_integer(double v);
Long to_long(std::int64_t v);
Long to_long(double v);
Byte to_byte(Long v);
Byte to_byte(double v);

// Currency: a 64-bit count of ten-thousandths.
struct Currency {
    static constexpr std::int64_t scale = 10000;
    std::int64_t scaled = 0;

    static constexpr Currency from_scaled(std::int64_t s) { return Currency{s}; }
    // Rounds half to even at the fourth decimal; out of range raises 6.
    static Currency from_double(double v);
    double to_double() const { return static_cast<double>(scaled) / scale; }

    friend auto operator<=>(const Currency&, const Currency&) = default;
    friend Currency operator+(Currency a, Currency b);
    friend Currency operator-(Currency a, Currency b);
    // The lowest Currency has no positive counterpart: negating it raises 6.
    friend Currency operator-(Currency a);
    // Product and quotient with a plain number, rounded half to even.
    friend Currency operator*(Currency a, double b);
    friend Currency operator/(Currency a, double b);
};

}  // namespace rt
