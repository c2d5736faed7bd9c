#pragma once
// The three faces of presentation text and what the machine has of them.
#include <string>

namespace gallery {

// True when the screen has the face: here, when its metric twin is installed (Liberation
// Sans for Arial, Liberation Serif for Times New Roman, Liberation Sans Narrow for Arial
// Narrow); other names compare with the twins' own names.
bool FontInstalled(const std::string& name);

}  // namespace gallery
