#pragma once
// The three builds of the viewer control share one code base; what sets them apart is
// the library name its errors carry, the rendering library build it draws with, and
// whether it has an error object at all.
#include <string>
#include <string_view>

#include "libs/util/error/cls_error.h"

namespace skyloom {

struct ViewerBuild {
    std::string_view library;
    // The rendering class created for every drawing call.
    std::string_view render_control;
    bool logs = true;
    // How its error object numbers a record that fails (KestUISKViewer not at all).
    KestError::StepNumbers steps = KestError::StepNumbers::standard;

    // "KestUISkyloom.OCX.": what every routine name of the build begins with.
    std::string routine_prefix() const { return std::string(library) + ".OCX."; }
};

inline constexpr ViewerBuild kUISkyloom{"KestUISkyloom", "KestBSKObject2.clsControl", true};
inline constexpr ViewerBuild kUISKViewer{"KestUISKViewer", "KestUISKObject.clsControl", true,
                                         KestError::StepNumbers::none};
inline constexpr ViewerBuild kSKViewer{"KestSKViewer", "KestBSKObject.clsControl", false};

}  // namespace skyloom
