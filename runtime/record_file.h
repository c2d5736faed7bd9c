#pragma once
// Fixed-record binary I/O as Basic's Get/Put lay it out: little-endian, packed, Boolean as a
// 16-bit -1/0, variable strings with a 16-bit length prefix, arrays in Basic element order.
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <type_traits>
#include <string>
#include <string_view>

#include "runtime/basic_types.h"
#include "runtime/bounded_array.h"

namespace rt {

// Encoded sizes of the fixed-size items.
constexpr std::size_t encoded_size(Integer) { return 2; }
constexpr std::size_t encoded_size(Long) { return 4; }
constexpr std::size_t encoded_size(Single) { return 4; }
constexpr std::size_t encoded_size(Double) { return 8; }
constexpr std::size_t encoded_size(Byte) { return 1; }
constexpr std::size_t encoded_size(bool) { return 2; }
constexpr std::size_t encoded_size(Currency) { return 8; }
template <class T>
std::size_t encoded_size(const Array<T>& a) { return a.size() * encoded_size(T{}); }
template <class T>
std::size_t encoded_size(const Array2<T>& a) { return a.size() * encoded_size(T{}); }

// Numbers whose encoding is their storage on this machine: arrays of them go as one block.
template <class T>
inline constexpr bool kStoredAsEncoded =
    std::endian::native == std::endian::little &&
    (std::is_same_v<T, Integer> || std::is_same_v<T, Long> || std::is_same_v<T, Single> || std::is_same_v<T, Double>);

// Builds a record in memory.
class ByteWriter {
public:
    void put(Integer v);
    void put(Long v);
    void put(Single v);
    void put(Double v);
    void put(Byte v);
    void put(bool v);
    void put(Currency v);
    void put(const char*) = delete;  // say put_string or put_fixed
    template <class T>
    void put(const Array<T>& a) { put_all(a); }
    template <class T>
    void put(const Array2<T>& a) { put_all(a); }
    // 16-bit length then the bytes; longer than 65535 bytes raises 5.
    void put_string(std::string_view s);
    // Exactly `width` bytes: padded with spaces or cut.
    void put_fixed(std::string_view s, std::size_t width);
    void put_bytes(std::string_view raw);
    // `n` Singles in a row, as `put` writes each; and `n` Singles of 0.
    void put_singles(const Single* values, std::size_t n);
    void put_zero_singles(std::size_t n) { buf_.append(4 * n, '\0'); }
    // Room for a record of known size, so a large one is not copied as it grows.
    void reserve(std::size_t n) { buf_.reserve(n); }

    const std::string& bytes() const { return buf_; }
    std::string take() { return std::move(buf_); }
    std::size_t size() const { return buf_.size(); }

private:
    template <class A>
    void put_all(const A& a) {
        using T = std::remove_cv_t<std::remove_reference_t<decltype(*a.begin())>>;
        if constexpr (kStoredAsEncoded<T>) buf_.append(reinterpret_cast<const char*>(a.begin()), a.size() * sizeof(T));
        else for (const T& v : a) put(v);
    }

    std::string buf_;
};

// Reads a record from memory; reading past the end raises 62 and leaves the value untouched.
class ByteReader {
public:
    explicit ByteReader(std::string_view data) : d_(data) {}
    void get(Integer& v);
    void get(Long& v);
    void get(Single& v);
    void get(Double& v);
    void get(Byte& v);
    void get(bool& v);
    void get(Currency& v);
    template <class T>
    void get(Array<T>& a) { get_all(a); }
    template <class T>
    void get(Array2<T>& a) { get_all(a); }
    template <class T>
    T read() { T v{}; get(v); return v; }
    std::string get_string();
    // The bytes as stored, padding included (as a fixed-length string holds them).
    std::string get_fixed(std::size_t width);
    std::string get_bytes(std::size_t n);

    std::size_t position() const { return pos_; }  // 0-based offset
    void seek(std::size_t offset);
    void skip(std::size_t n);
    std::size_t remaining() const { return d_.size() - pos_; }
    bool at_end() const { return pos_ >= d_.size(); }

private:
    template <class A>
    void get_all(A& a) {
        using T = std::remove_reference_t<decltype(*a.begin())>;
        need(encoded_size(a));
        if constexpr (kStoredAsEncoded<T>) {
            if (a.size() != 0) std::memcpy(a.begin(), take(a.size() * sizeof(T)), a.size() * sizeof(T));
        } else {
            for (T& v : a) get(v);
        }
    }
    void need(std::size_t n) const;
    const unsigned char* take(std::size_t n);
    std::string_view d_;
    std::size_t pos_ = 0;
};

enum class FileMode {
    read,        // must exist
    write,       // created or emptied
    read_write,  // created when missing, kept otherwise
};

// A binary data file. The name goes through resolve_path. Positions count from 1.
// Open failures raise 53 (missing), 76 (no folder), 75 (no access).
class RecordFile {
public:
    RecordFile(std::string_view name, FileMode mode);
    ~RecordFile();
    RecordFile(RecordFile&& o) noexcept;
    RecordFile& operator=(RecordFile&& o) noexcept;
    RecordFile(const RecordFile&) = delete;
    RecordFile& operator=(const RecordFile&) = delete;

    void close();
    bool is_open() const { return f_ != nullptr; }
    const std::string& path() const { return path_; }

    std::int64_t lof() const;
    std::int64_t loc() const { return pos_ + 1; }  // Seek(): the next position
    void seek(std::int64_t position);
    // True once the current position is past the last byte.
    bool eof() const { return pos_ >= lof(); }

    template <class T>
    void get(T& v) {
        ByteReader r(buf_ = read_bytes(encoded_size(v)));
        r.get(v);
    }
    template <class T>
    void get(std::int64_t position, T& v) { seek(position); get(v); }
    template <class T>
    void put(const T& v) {
        ByteWriter w;
        w.put(v);
        write_bytes(w.bytes());
    }
    template <class T>
    void put(std::int64_t position, const T& v) { seek(position); put(v); }

    std::string get_string();
    void put_string(std::string_view s);
    std::string get_fixed(std::size_t width) { return read_bytes(width); }
    void put_fixed(std::string_view s, std::size_t width);

    // Short reads raise 62.
    std::string read_bytes(std::size_t n);
    void write_bytes(std::string_view bytes);

    // Record n (from 1) of `reclen` bytes; a shorter record is padded with zero bytes,
    // a longer one raises 59.
    std::string get_record(Long n, Long reclen);
    void put_record(Long n, Long reclen, std::string_view bytes);
    Long record_count(Long reclen) const;

    void flush();

private:
    enum class Op { none, read, write };
    std::FILE* file() const;
    void prepare(Op op);

    std::FILE* f_ = nullptr;
    std::string path_;
    std::int64_t pos_ = 0;       // 0-based position of the next Get/Put
    std::int64_t file_pos_ = 0;  // where the stream stands
    Op last_ = Op::none;
    bool writable_ = false;
    std::string buf_;
};

}  // namespace rt
