#include "engine/framework/core/record_bytes.h"

#include "runtime/record_file.h"

namespace engine {

void RecordBytes::assign(std::string_view bytes) {
    const std::size_t n = bytes_.size();
    bytes_.assign(bytes.substr(0, n));
    bytes_.resize(n, '\0');
}

std::string_view RecordBytes::field(std::size_t offset, std::size_t width) const {
    if (offset > bytes_.size() || width > bytes_.size() - offset) rt::raise(rt::err::subscript);
    return std::string_view(bytes_).substr(offset, width);
}

void RecordBytes::put(std::size_t offset, const std::string& encoded) {
    field(offset, encoded.size());
    bytes_.replace(offset, encoded.size(), encoded);
}

namespace {
template <class T>
T read_as(std::string_view raw) {
    rt::ByteReader r(raw);
    return r.read<T>();
}
template <class T>
std::string encode(T v) {
    rt::ByteWriter w;
    w.put(v);
    return w.take();
}
}  // namespace

rt::Integer RecordBytes::integer_at(std::size_t offset) const { return read_as<rt::Integer>(field(offset, 2)); }
rt::Long RecordBytes::long_at(std::size_t offset) const { return read_as<rt::Long>(field(offset, 4)); }
rt::Single RecordBytes::single_at(std::size_t offset) const { return read_as<rt::Single>(field(offset, 4)); }
rt::Byte RecordBytes::byte_at(std::size_t offset) const { return read_as<rt::Byte>(field(offset, 1)); }
std::string RecordBytes::text_at(std::size_t offset, std::size_t width) const {
    return std::string(field(offset, width));
}

void RecordBytes::set_integer(std::size_t offset, rt::Integer v) { put(offset, encode(v)); }
void RecordBytes::set_long(std::size_t offset, rt::Long v) { put(offset, encode(v)); }
void RecordBytes::set_single(std::size_t offset, rt::Single v) { put(offset, encode(v)); }
void RecordBytes::set_byte(std::size_t offset, rt::Byte v) { put(offset, encode(v)); }
void RecordBytes::set_text(std::size_t offset, std::size_t width, std::string_view v) {
    rt::ByteWriter w;
    w.put_fixed(v, width);
    put(offset, w.take());
}

}  // namespace engine
