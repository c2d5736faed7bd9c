#pragma once
// The codes of a footnote text line: control lines that switch the following lines on and
// off by a condition on the case (@FI if, @AN and, @EL else, @EN end), the signature mark
// (@SI), format fields after "@" replaced by case values, "@@" printing one "@", and "@P"
// the illustration's page count.
#include <string>

#include "engine/framework/reports/report_state.h"

namespace engine {

// Style flags of a line: which codes apply.
inline constexpr Integer kApplyControlLines = 1;
inline constexpr Integer kExpandInlineFields = 2;
inline constexpr Integer kReplacePageCount = 8;

// Applies the codes to one line. print_flag carries the on/off state from line to line
// (the caller starts a footnote with 1); anchor and shift are set to -1 as the control
// lines ask and never cleared here. item, band_top and block_top place a signature.
void ApplyFieldCodes(std::string& text, Integer& print_flag, Integer& anchor, Integer& shift, Integer styles,
                     Integer item, Long band_top, Long block_top);

// The condition of an @FI or @AN line split into LoadedReportFile.FieldArgs: 1 true, 0 false.
Integer evaluate_condition();

}  // namespace engine
