#pragma once
// The readable source of a presentation Frames file (Frames.pik), its compiler
// and its dump. The dump writes the source form back, so a file round-trips.
//
//   # a comment
//   [header]
//   LibraryMode = 0          ShowPageNumber, ShowBorder, PageFontStyle likewise
//   [frame 1]
//   Layout = 1               1 full page, 2 two frames to a page, 3 half page
//   ColorEffect = 0          BackColor1, BackColor2: Windows RGB values
//   <kind> X1 Y1 X2 Y2 Fill Color Special Style Size Field1 Field2 ["text"]
//
// <kind> is shape, line, graph, box, variable, text, artwork or a kind number.
// Variable and text items carry their text in double quotes ("/n/" breaks a
// text's line); an artwork item may name its artwork in quotes instead, which
// fills Fill, Color, Special and Size with the name's eight characters.
#include <stdexcept>
#include <string>
#include <string_view>

namespace tools {

struct FramesSourceError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The file's bytes; a fault raises FramesSourceError naming the line.
std::string compile_frames_source(std::string_view source);
// The source form of a Frames file, every frame the index lists.
std::string dump_frames_file(const std::string& path);

}  // namespace tools
