/*
 * Keeps one set of reader callbacks for the whole program and forwards the drawing code's
 * questions to it. A callback must be installed before it is asked for, and installing a new set
 * replaces the old one whole.
 */
#include "render/frames/presentation_readers.h"

#include "platform/class_factory.h"
#include "presentation/components/read/colour_tables.h"
#include "presentation/components/read/status_file.h"

namespace KestBSKObject2 {
namespace {

PresentationReaders& installed() {
    static PresentationReaders readers;
    return readers;
}

[[noreturn]] void not_installed(const char* cls) { plat::raise_not_installed(cls); }

// Copies from index 0 through the upper bound, so positions in the vector equal the reader's own
// indexes.
template <class T>
std::vector<T> from_zero(const rt::Array<T>& a) {
    std::vector<T> v;
    for (rt::Long i = 0; i <= a.ubound(); ++i) v.push_back(a(i));
    return v;
}

void reader_colour_tables(ColorInfo& t) {
    rt::Array<rt::Long> color, pattern, graph_pattern;
    rt::Array<rt::Integer> solid, dos;
    KestBSKRead::GetColorInfo(color, solid, dos, pattern, graph_pattern);
    // The order must match the fields of ColorInfo: solid and dos have the same type, so swapping
    // them would still compile.
    t = {from_zero(color), from_zero(solid), from_zero(dos), from_zero(pattern), from_zero(graph_pattern)};
}

rt::Integer reader_age_offset(const std::string& status_file) {
    rt::Integer offset = 0;
    KestBSKRead::SetShowAge(offset, status_file);
    return offset;
}

}  // namespace

void install_reader_library() { SetPresentationReaders({reader_colour_tables, reader_age_offset}); }

void SetPresentationReaders(PresentationReaders readers) { installed() = std::move(readers); }

void reset_presentation_readers() { installed() = {}; }

void GetColorInfo(ColorInfo& tables) {
    if (!installed().color_info) not_installed("KestBSKRead.clsPage");
    installed().color_info(tables);
}

rt::Integer GetShowAgeOffset(const std::string& status_file) {
    if (!installed().show_age) not_installed("KestBSKRead.clsColstat");
    return installed().show_age(status_file);
}

}  // namespace KestBSKObject2
