#pragma once
// The fixed colour and pattern tables every program draws presentation pages and report
// text with: a colour number names a colour here, never a colour value of its own.
// Colours are Windows RGB values (red in the low byte).
#include "runtime/bounded_array.h"

namespace KestBSKRead {

using rt::Integer;
using rt::Long;

// Resizes the caller's arrays (discarding what they held) and fills them:
// colours 0 to 100 (81 on black), the nearest of the 16 standard colours for each,
// the colour index of each colour number 0 to 59 of older artwork (0 to 60),
// eight grey fill levels from white to black (0 to 7), and seven graph greys (1 to 7).
bool GetColorInfo(rt::Array<Long>& p_alngColor, rt::Array<Integer>& p_aintSolidColor,
                  rt::Array<Integer>& p_aintDOSColor, rt::Array<Long>& p_alngPattern,
                  rt::Array<Long>& p_alngGraphPattern);

}  // namespace KestBSKRead
