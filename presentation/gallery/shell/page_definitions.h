#pragma once
// The frames of a concept folder (Frames.pik): the loaded frame's items, their mapping
// from design units to the device, the file's header words and the page numbering.
#include <string>

#include "runtime/basic_types.h"
#include "runtime/bounded_array.h"

namespace gallery {

using rt::Integer;
using rt::Long;

extern Integer FrameLayout;
extern Integer ColorEffect;
extern Long BackColor1, BackColor2;
extern Integer KindCount;                  // at most 11
extern rt::Array<Integer> KindItemCount;   // 0..12
extern rt::Array<Integer> KindStart;       // 0..12
extern rt::Array<Integer> FrameX1, FrameY1, FrameX2, FrameY2, FrameFill, FrameCL, FrameSpcl, FrameSTY, FrameSIZ,
    FrameFld1, FrameFld2;                  // 0..1100
extern rt::Array<std::string> ItemText;    // 0..600
extern rt::Array<std::string> VarText;     // 0..300

extern Integer LibraryMode;
extern Integer ShowPageNumber;
extern Integer ShowBorder;
extern Integer PageFontStyle;

extern rt::Array<Integer> PageNumber;  // 0..1500
extern rt::Array<Integer> PageLayout;  // 0..1500
extern Integer LastPageNumber;

inline constexpr Integer kFrameItemLimit = 1101;
inline constexpr Integer kKindLimit = 11;
inline constexpr Integer kTextItemLimit = 600;
inline constexpr Integer kVariableItemLimit = 300;

void LoadFrame();
void ScaleFrameItems(bool chart);
Integer ReadFramesHeader(const std::string& dir);
void NumberPages(bool& anyHalf);
[[noreturn]] void AbortEmbeddedGraph();

// The loaded frame emptied: no items of any kind, the default background; `plain` also
// clears its background effect.
void clear_loaded_frame(Integer layout, bool plain = true);

void reset_page_definitions_state();

}  // namespace gallery
