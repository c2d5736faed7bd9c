#pragma once
// What the rendering library asks of the presentation reader library while it
// draws: the colour tables of a page and the status file's age offset. The reader
// library installs its answers here; until it has, asking fails the way creating
// a component that is not installed fails (429), which ends the frame.
#include <functional>
#include <string>
#include <vector>

#include "runtime/basic_types.h"

namespace KestBSKObject2 {

// The colour tables of a presentation page, indexed as the reader hands them out:
// colours and solid colours 0 to 100, colour code to colour index 0 to 60,
// monochrome fills and graph fills 0 to 7.
struct ColorInfo {
    std::vector<rt::Long> Color;
    std::vector<rt::Integer> SolidColor;
    std::vector<rt::Integer> DOSColor;
    std::vector<rt::Long> Pattern;
    std::vector<rt::Long> GraphPattern;
};

struct PresentationReaders {
    // GetColorInfo of the page reader.
    std::function<void(ColorInfo&)> color_info;
    // SetShowAge of the status reader, for a status file: the age offset.
    std::function<rt::Integer(const std::string&)> show_age;
};

void SetPresentationReaders(PresentationReaders readers);
// Installs the presentation reader library's answers: its colour tables and the
// status file's age offset. Every build of the library does so when it registers.
void install_reader_library();
// Forgets the installed readers (tests).
void reset_presentation_readers();

void GetColorInfo(ColorInfo& tables);
rt::Integer GetShowAgeOffset(const std::string& status_file);

// Entry i of a table; outside it raises 9 as the array access did.
template <class T>
T table_entry(const std::vector<T>& table, long i) {
    if (i < 0 || i >= static_cast<long>(table.size())) rt::raise(9);
    return table[static_cast<std::size_t>(i)];
}

}  // namespace KestBSKObject2
