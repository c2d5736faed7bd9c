#include "render/frames/presentation_readers.h"

namespace KestBSKObject2 {
namespace {

PresentationReaders& installed() {
    static PresentationReaders readers;
    return readers;
}

[[noreturn]] void not_installed(const char* cls) {
    rt::raise(429, cls, "ActiveX component can't create object");
}

}  // namespace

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
