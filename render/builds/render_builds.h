#pragma once
// The four builds of the rendering library. Each is a library of its own that
// registers the shared classes under its name, with the behaviour of that build.
namespace KestBSKObject2 {
// "KestBSKObject2.clsControl", ".clsGraph", ...: the business build.
void RegisterClasses();
}  // namespace KestBSKObject2

namespace KestUISKObject2 {
// The interface build: as KestBSKObject2, with the page border and stamps on PDF pages.
void RegisterClasses();
}  // namespace KestUISKObject2

namespace KestUISKObject {
// The older interface build: no device state kept, texts of PDF frames collected
// in a clsPDFInfo for the caller.
void RegisterClasses();
}  // namespace KestUISKObject

namespace KestBSKObject {
// The older business build: as KestUISKObject without the text list, with DrawFrame2.
void RegisterClasses();
}  // namespace KestBSKObject
