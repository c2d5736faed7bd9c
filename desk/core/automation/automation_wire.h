#pragma once
// The workbench's automation link: what travels between an outside caller and a workbench
// started as an automation server. One message a line, each a list of values: the request
// "create" + class, "call" + object + kind + member + arguments, "release" + object; the
// answer "ok" + result + the arguments as the call left them (they are passed by reference),
// or "error" + number + source + description.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/variant.h"

namespace desk::automation {

// The longest message, newline included: a client's 999 fields and its schedules fit.
inline constexpr std::size_t kMessageLimit = 4u << 20;
// Array cells of one message, all arrays together.
inline constexpr std::size_t kMostCells = 1u << 18;

enum class CallKind { method, get, let };

// "method", "get", "let"; none for another text.
std::optional<CallKind> call_kind(std::string_view text);
std::string_view call_kind_text(CallKind kind);

// The values as one line (no newline): a token per value, arrays followed by their cells.
std::string encode_message(const std::vector<rt::Variant>& values);
// The values of a line; none when the line is not one that encode_message writes (a bad
// token, a wrong array shape, too many cells, or arrays nested deeper than one level).
std::optional<std::vector<rt::Variant>> decode_message(std::string_view line);

}  // namespace desk::automation
