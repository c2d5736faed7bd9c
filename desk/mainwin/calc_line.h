#pragma once
// The cells of one line of the calculation work area: product, premium and what the case
// includes (five cells for one carrier), from the client and what the engine solved.
#include <string>
#include <vector>

#include "desk/core/control_file_load.h"

namespace desk {

// The premium of the lines shows cents (set by one carrier's requests).
extern bool g_blnShowCents;

// Built from g_aryData, g_aryValues, the control numbers and the company code.
std::vector<std::string> calc_line_cells(const ControlResults& results);

// The face option letter of a case whose option varies by year: the n-th of the first
// letters of field 43's choices, n the year-1 option number (or its default).
std::string face_option_letter();

void reset_calc_line();

}  // namespace desk
