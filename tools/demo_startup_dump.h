#pragma once
// Listings of the start-up files of the installation (company options, state approvals,
// choice-list numbers, system settings), in the form of their sources where they have one.
#include <string>
#include <string_view>

namespace demo {

// CMP.OPT: one "[COMPANY]" section per used record ("Number = n" first), fields by name.
std::string company_options_text(std::string_view bytes);
// State.Nam: "code name" per record in record order, then the approved product numbers
// and the states that approve none of them, as the source writes them.
std::string state_file_text(std::string_view bytes);
// LARKSPUR.NUM: the count and each list's first and last text number.
std::string choice_numbers_text(std::string_view bytes);
// System.dat: its five fields.
std::string system_settings_text(std::string_view bytes);

}  // namespace demo
