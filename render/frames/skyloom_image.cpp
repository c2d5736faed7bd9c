/*
 * Copies image data out of file bytes already in memory: index 0 follows the header to a run of
 * 16-bit words, while any other index looks up a 5-byte table entry and copies single bytes.
 */
#include "render/frames/skyloom_image.h"

#include <cstdint>

#include "runtime/convert.h"

namespace KestBSKObject2 {

namespace {

using rt::Integer;
using rt::Long;

Integer read_word(const std::string& bytes, std::size_t offset) {
    // The first test keeps the unsigned subtraction from wrapping when the offset is past the end.
    if (offset > bytes.size() || bytes.size() - offset < 2) rt::raise(rt::err::input_past_end);
    return static_cast<Integer>(static_cast<std::uint8_t>(bytes[offset]) |
                                (static_cast<std::uint8_t>(bytes[offset + 1]) << 8));
}

}  // namespace

void read_skyloom_image(const std::string& bytes, rt::Array<Integer>& data, Integer index) {
    if (index == 0) {
        const Integer position = read_word(bytes, 0), length = read_word(bytes, 2);
        const Long words = length / 2;
        data.redim(0, words);
        for (Long i = 0; i <= words; ++i)
            data(i) = read_word(bytes, static_cast<std::size_t>(position - 3 + 2 * i));
        return;
    }
    const std::size_t entry = 5u * static_cast<std::size_t>(index);
    const Integer position = read_word(bytes, entry), length = read_word(bytes, entry + 2);
    // Positions count from 1: position 10 gives start 1210, so the first byte is at offset 1209.
    const Integer start = rt::to_integer(static_cast<Long>(position) + 1200);
    data.redim(0, length);
    // Symbol bytes begin at element 1.
    data(0) = 0;
    for (Long i = 1; i <= length; ++i) {
        const std::size_t at = static_cast<std::size_t>(start - 2 + i);
        if (at >= bytes.size()) rt::raise(rt::err::input_past_end);
        data(i) = static_cast<std::uint8_t>(bytes[at]);
    }
}

}  // namespace KestBSKObject2
