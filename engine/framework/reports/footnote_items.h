#pragma once
// Draws one item of the footnote being printed (FootnoteItems) on OutputDevice, or only
// measures it (draw mode 5). Afterwards CurrentPrintY lies at least at the item's bottom.
#include <string>

#include "engine/framework/reports/report_state.h"

namespace engine {

// Draw mode that only measures.
inline constexpr Integer kMeasureOnly = 5;

// Error numbers of footnote items whose drawing classes cannot be created.
inline constexpr Integer kErrFootnoteShapes = 1418;
inline constexpr Integer kErrFootnoteLines = 1419;
inline constexpr Integer kErrFootnoteGraphs = 1420;

// text: the item's text, expanded in place for a text item. band_top is the page y the
// footnote is printed at and block_top the footnote y that lands there (raised past a run
// of suppressed lines); anchor_y is -1 or where that run began. With expand_only set only
// the field codes are applied.
void DrawFootnoteItem(std::string& text, Integer item, Integer draw_mode, Integer& print_flag, Long band_top,
                      Long& block_top, Long& anchor_y, Integer kind, Integer footnote_file, Integer expand_only);

}  // namespace engine
