#pragma once
// Fixed-position fields of the program's binary data files, addressed by 1-based byte
// position as the files are documented. Bytes past the end of a file read as zeros (texts
// as blanks), as a binary read past the end always gave.
#include <cstdint>
#include <string>

#include "runtime/basic_types.h"

namespace gallery {

class BinaryFields {
public:
    explicit BinaryFields(std::string bytes) : b_(std::move(bytes)) {}
    // The whole file; a missing one raises 53.
    static BinaryFields of_file(const std::string& path);

    // Positions are taken wide: one read from a file can be the largest Long, and the bytes
    // after it lie past any file.
    rt::Byte byte_at(std::int64_t position) const;
    rt::Integer integer_at(rt::Long position) const;
    rt::Long long_at(rt::Long position) const;
    std::string text_at(rt::Long position, rt::Long length) const;
    std::size_t size() const { return b_.size(); }
    // Whether the file holds every byte of a field.
    bool holds(rt::Long position, rt::Long length) const;

private:
    std::string b_;
};

}  // namespace gallery
