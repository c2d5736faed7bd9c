#pragma once
// modErrorConstants: the message table shared by the data and utility
// libraries. An error's number is 50000 plus the message's number and its
// description begins with the message's text.
#include <string>
#include <string_view>

#include "runtime/basic_types.h"

namespace KestError::modErrorConstants {

inline constexpr rt::Long vbObjectErrorBase = 50000;

inline constexpr rt::Long NO_CONNECTION_STRING = 50001;
inline constexpr rt::Long NO_COMPANY_ID = 50002;
inline constexpr rt::Long NO_AGENT_ID = 50003;
inline constexpr rt::Long NO_CLIENT_ID = 50004;
inline constexpr rt::Long NO_APPLICATION_ID = 50015;
inline constexpr rt::Long NO_ARRAY_ID = 50016;
inline constexpr rt::Long NOT_AN_ARRAY = 50018;
inline constexpr rt::Long ROW_COUNT_NOT_GREATER = 50019;
inline constexpr rt::Long NO_FILE_NAME = 50022;
inline constexpr rt::Long FILE_NOT_FOUND = 50023;
inline constexpr rt::Long NO_INI_FILE_NAME = 50024;
inline constexpr rt::Long NO_TEMP_DIRECTORY = 50025;
inline constexpr rt::Long COMPANY_NUMBER_ZERO = 50030;
inline constexpr rt::Long NO_DIRECTORY_NAME = 50036;
inline constexpr rt::Long NO_DIRECTORY_STRUCTURE = 50037;
inline constexpr rt::Long INVALID_EXTENSION = 50038;
inline constexpr rt::Long ASP_FILE_NOT_FOUND = 50039;
inline constexpr rt::Long HTML_FILE_NOT_FOUND = 50040;
inline constexpr rt::Long NO_INPUT_STRING = 50041;
inline constexpr rt::Long INVALID_OUTPUT_MODE = 50043;
inline constexpr rt::Long GUID_CREATE_FAILED = 50044;
inline constexpr rt::Long NO_EXPORT_URL = 50045;
inline constexpr rt::Long NO_EXPORT_FILE = 50046;
inline constexpr rt::Long NO_IMPORT_FILE = 50047;
inline constexpr rt::Long NO_SECTION = 50048;
inline constexpr rt::Long NO_KEY = 50049;
inline constexpr rt::Long NO_DATA_ARRAY_ID = 50080;
inline constexpr rt::Long NO_VALUES_ARRAY_ID = 50081;
inline constexpr rt::Long NO_URL = 50087;
inline constexpr rt::Long NO_CLIENT_IDS = 50088;
inline constexpr rt::Long BAD_ARRAY_DIMENSIONS = 50097;
inline constexpr rt::Long VARIANT_IS_ARRAY = 50098;

inline constexpr rt::Long kFirstNumber = 50001;
inline constexpr rt::Long kLastNumber = 50101;

// The text of a table number; empty for a number outside the table.
std::string_view message_text(rt::Long number);

// The number of a text of the table (exact match); 0 when none.
rt::Long message_number(std::string_view text);

}  // namespace KestError::modErrorConstants
