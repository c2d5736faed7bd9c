#pragma once
// The readable source of a presentation's binary artwork: symbol files (shapes
// and simple art, numbered entries of byte data) and whole-image files (.img,
// .art: 16-bit words). Each section names the file it becomes.
//
//   [symbols symbol2.int]
//   3 = 250 90 0  180 90  90 180  0 90  253 0 0 0 0     # entry 3, its bytes
//   [image logo.img]
//   5000 100 100  1900 100 ...                          # the image's words
//
// Comments start with "#". Numbers of a section may run over several lines.
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>

namespace tools {

struct ArtworkSourceError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// File name -> the file's bytes.
std::map<std::string, std::string> compile_artwork_source(std::string_view source);
// The section of one compiled file: symbols for a name ending in ".int", else an image.
std::string dump_artwork_file(const std::string& name, const std::string& bytes);

}  // namespace tools
