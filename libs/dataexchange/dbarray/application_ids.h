#pragma once
// The ids the exchange libraries share: the product a client's arrays belong to, and the
// ids of a client's two stored arrays.
#include <string>
#include <string_view>

#include "runtime/strings.h"

namespace KestDBArray {

inline constexpr const char* ALMA = "ALMA";
inline constexpr const char* WEFTWORK = "WEFTWORK";
inline constexpr const char* WAYFARN = "WAYFARN";
inline constexpr const char* PAPERLYN = "PAPERLYN";
inline constexpr const char* ZEPO = "ZEPO";
inline constexpr const char* FERNHOLLOW = "FERNHOLLOW";

inline constexpr const char* DATA_ARRAY_ID = "DATA";
inline constexpr const char* VALUES_ARRAY_ID = "VALUES";

// Ids compare trimmed and upper-cased: "alma" is "ALMA".
inline std::string application_key(std::string_view id) { return rt::UCase(rt::Trim(id)); }

}  // namespace KestDBArray
