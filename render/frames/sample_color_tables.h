#pragma once
// A colour table of its own for the sample page and the tests, which draw
// without the reader library and a program folder's status file: 0 white,
// 1 black, 7 light grey, 8 grey, 10 dark grey, and hues from 11 on; colour codes
// map to the same index; the monochrome fills are grey levels.
#include "render/frames/presentation_readers.h"

namespace KestBSKObject2 {

inline ColorInfo sample_color_info() {
    ColorInfo t;
    t.Color.assign(101, 0);
    t.SolidColor.assign(101, 0);
    t.DOSColor.assign(61, 0);
    t.Pattern.assign(8, 0);
    t.GraphPattern.assign(8, 0);
    auto rgb = [](int r, int g, int b) { return static_cast<rt::Long>(r | (g << 8) | (b << 16)); };
    const rt::Long hues[] = {rgb(200, 40, 40), rgb(230, 140, 30), rgb(240, 200, 40), rgb(60, 160, 70),
                             rgb(40, 120, 200), rgb(110, 60, 170), rgb(0, 150, 150), rgb(150, 90, 50)};
    for (int i = 0; i <= 100; ++i) {
        t.Color[i] = hues[i % 8];
        t.SolidColor[i] = static_cast<rt::Integer>(9 + i % 6);
    }
    t.Color[0] = rgb(255, 255, 255);
    t.Color[1] = 0;
    t.Color[7] = rgb(192, 192, 192);
    t.Color[8] = rgb(128, 128, 128);
    t.Color[10] = rgb(64, 64, 64);
    t.SolidColor[0] = 15;
    t.SolidColor[1] = 0;
    for (int i = 0; i <= 60; ++i) t.DOSColor[i] = static_cast<rt::Integer>(i);
    for (int i = 0; i < 8; ++i) t.Pattern[i] = t.GraphPattern[i] = rgb(32 * i, 32 * i, 32 * i);
    return t;
}

// Installs the sample colour table and an age offset of 1.
inline void install_sample_readers() {
    SetPresentationReaders({[](ColorInfo& t) { t = sample_color_info(); }, [](const std::string&) { return rt::Integer{1}; }});
}

}  // namespace KestBSKObject2
