/*
 * Loads an artwork image into an array of Integers and works out which artwork file to use. An
 * image is stored either as 16-bit words or as single bytes found through a table of entries, and
 * the index passed in decides which. In both cases the values start at element 1, and the upper
 * bound is their count. Choosing the file is a separate step for the caller.
 */
#include "presentation/components/read/artwork_images.h"

#include <vector>

#include "presentation/components/read/track_file.h"
#include "runtime/paths.h"

namespace KestBSKRead {
namespace {

constexpr Integer kSymbolDataBase = 1200;

// Lengths are signed 16-bit numbers in the file, so a negative one can turn up and is refused
// before it becomes an array bound.
Integer checked_length(Integer length) {
    if (length < 0) rt::raise(rt::err::invalid_call);
    return length;
}

// A position below 1 raises an error, while one past the end reads as 0, so a short file gives
// zeros at the end of the image.
rt::Byte byte_at(const std::string& bytes, Long position) {
    if (position < 1) rt::raise(rt::err::bad_record_number);
    return static_cast<std::size_t>(position) <= bytes.size()
               ? static_cast<rt::Byte>(bytes[static_cast<std::size_t>(position - 1)])
               : rt::Byte{0};
}

void load_image_words(const std::string& bytes, rt::Array<Integer>& image) {
    const Integer data = IntegerAt(bytes, 1);
    // The length is in bytes and a word takes two, so an odd last byte is dropped: 5 bytes give 2
    // words.
    const Integer words = checked_length(IntegerAt(bytes, 3)) / 2;
    image.redim(0, words);
    // With data at 9, word 3 is read at 9 + 2 * 2 = 13.
    for (Integer i = 1; i <= words; ++i) image(i) = IntegerAt(bytes, rt::to_integer(data + 2 * (Long{i} - 1)));
}

void load_symbol_bytes(const std::string& bytes, rt::Array<Integer>& image, Integer index) {
    // Entries are 5 bytes long: for index 1 the entry is 10, so the offset is read at byte 6 and
    // the length at byte 8.
    const Integer entry = rt::to_integer(5 * (Long{index} + 1));
    const Integer offset = IntegerAt(bytes, entry - 4);
    const Integer length = checked_length(IntegerAt(bytes, entry - 2));
    const Integer start = rt::to_integer(Long{offset} + kSymbolDataBase);
    // Checked here because with a length of 0 the loop below never reaches the check in byte_at.
    if (start < 1) rt::raise(rt::err::bad_record_number);
    // Counted in 32 bits: a 16-bit counter never passes the largest length, 32767, and wraps.
    std::vector<Integer> values;
    for (Long i = 0; i < length; ++i) values.push_back(byte_at(bytes, Long{start} + i));
    image.redim(0, length);
    for (Long i = 1; i <= length; ++i) image(i) = values[static_cast<std::size_t>(i - 1)];
}

std::string first_file(const std::string& folder, const std::string& name) {
    const std::vector<std::string> found = rt::dir_list(folder + "\\" + name + ".*");
    return found.empty() ? std::string() : found.front();
}

}  // namespace

void LoadArtworkImage(const std::string& file, rt::Array<Integer>& image, Integer index) {
    const std::string bytes = rt::read_file(file);
    // Index 0 means the file holds one image of words; any other index goes to the table of
    // entries.
    if (index == 0)
        load_image_words(bytes, image);
    else
        load_symbol_bytes(bytes, image, index);
}

std::string ArtworkFileName(const std::string& folder, const std::string& base_name, const std::string& variable_name,
                            Integer simple_art_index, const std::string& simple_art_file) {
    // The file given for simple art is returned as it is, without the folder in front.
    if (simple_art_index >= 1) return simple_art_file;
    // The variable's name wins only if a file of that name exists; otherwise the base name is
    // used. If that matches nothing either, the result is the folder and a backslash with no name
    // behind it.
    const bool variable_found = !variable_name.empty() && !first_file(folder, variable_name).empty();
    return folder + "\\" + first_file(folder, variable_found ? variable_name : base_name);
}

}  // namespace KestBSKRead
