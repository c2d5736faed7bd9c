#pragma once
// A fixed-length record kept as the bytes it has on disk, read and written by offset. The
// product and testing-options records stay byte-exact this way: fields that only a product
// module or the report side reads keep their values through every load and save.
#include <string>
#include <string_view>

#include "runtime/basic_types.h"

namespace engine {

class RecordBytes {
public:
    explicit RecordBytes(std::size_t size) : bytes_(size, '\0') {}

    // Replaces the bytes; shorter input is padded with zero bytes, longer input is cut.
    void assign(std::string_view bytes);
    const std::string& bytes() const { return bytes_; }
    std::size_t size() const { return bytes_.size(); }

    // Offsets from 0. A field that does not lie inside the record raises 9.
    rt::Integer integer_at(std::size_t offset) const;
    rt::Long long_at(std::size_t offset) const;
    rt::Single single_at(std::size_t offset) const;
    rt::Byte byte_at(std::size_t offset) const;
    // The text as stored, padding included.
    std::string text_at(std::size_t offset, std::size_t width) const;

    void set_integer(std::size_t offset, rt::Integer v);
    void set_long(std::size_t offset, rt::Long v);
    void set_single(std::size_t offset, rt::Single v);
    void set_byte(std::size_t offset, rt::Byte v);
    // Blank-padded or cut to `width`.
    void set_text(std::size_t offset, std::size_t width, std::string_view v);

private:
    std::string_view field(std::size_t offset, std::size_t width) const;
    void put(std::size_t offset, const std::string& encoded);
    std::string bytes_;
};

}  // namespace engine
