#pragma once
// The three builds of the viewer control. Each is a library of its own that registers
// "<library>.SkyloomViewer" with the reader library and the rendering build it draws with;
// they differ in their error names, their rendering build, their logging and the names of
// their graph scaling values.
#include "runtime/basic_types.h"

namespace KestUISkyloom {
enum GraphScalingType : rt::Integer { PolicyYear = 0, ClientAge = 1 };
// Draws with KestBSKObject2.
void RegisterClasses();
}  // namespace KestUISkyloom

namespace KestUISKViewer {
enum GraphScalingType : rt::Integer { Year = 0, Age = 1 };
// Draws with the older interface build KestUISKObject.
void RegisterClasses();
}  // namespace KestUISKViewer

namespace KestSKViewer {
enum GraphScalingType : rt::Integer { Year = 0, Age = 1 };
// The oldest build: draws with KestBSKObject and logs nothing.
void RegisterClasses();
}  // namespace KestSKViewer
