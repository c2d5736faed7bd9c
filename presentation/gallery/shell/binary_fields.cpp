/*
 * Decodes numbers and texts from bytes held in memory; the number readers build their values from
 * byte_at, whose range check makes them read zeros outside the data.
 */
#include "presentation/gallery/shell/binary_fields.h"

#include <cstdint>

#include "runtime/paths.h"

namespace gallery {

BinaryFields BinaryFields::of_file(const std::string& path) { return BinaryFields(rt::read_file(path)); }

rt::Byte BinaryFields::byte_at(std::int64_t position) const {
    if (position < 1 || static_cast<std::size_t>(position) > b_.size()) return 0;
    return static_cast<rt::Byte>(b_[static_cast<std::size_t>(position - 1)]);
}

rt::Integer BinaryFields::integer_at(rt::Long position) const {
    // The low byte comes first: 0x2C 0x01 gives 300, and 0xFF 0xFF gives -1.
    const std::uint16_t v = static_cast<std::uint16_t>(byte_at(position) | (byte_at(std::int64_t{position} + 1) << 8));
    return static_cast<rt::Integer>(v);
}

rt::Long BinaryFields::long_at(rt::Long position) const {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(byte_at(std::int64_t{position} + i)) << (8 * i);
    return static_cast<rt::Long>(v);
}

std::string BinaryFields::text_at(rt::Long position, rt::Long length) const {
    std::string s;
    for (rt::Long i = 0; i < length; ++i) {
        const std::int64_t p = std::int64_t{position} + i;
        s.push_back(p >= 1 && static_cast<std::size_t>(p) <= b_.size() ? b_[static_cast<std::size_t>(p - 1)] : ' ');
    }
    return s;
}

bool BinaryFields::holds(rt::Long position, rt::Long length) const {
    // The position is widened before the length is added, so the sum cannot overflow. An empty
    // field just past the last byte counts as held.
    return position >= 1 && length >= 0 && static_cast<std::size_t>(std::int64_t{position} - 1 + length) <= b_.size();
}

}  // namespace gallery
