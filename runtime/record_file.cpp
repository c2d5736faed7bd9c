/*
 * Turns typed values into little-endian bytes and back, and reads and writes such bytes in a file
 * at positions counted from 1. ByteWriter gathers values in a buffer; ByteReader takes them from
 * one and checks how many bytes are left before it moves. RecordFile keeps two offsets beside its
 * stdio stream: where the caller wants to be and where the stream stands. Its reads and writes go
 * through prepare(), which brings the two together, and the caller's offset advances only once the
 * whole transfer has succeeded.
 */
#include "runtime/record_file.h"

#include <bit>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "runtime/io_error.h"
#include "runtime/paths.h"

namespace rt {

namespace {

// The bytes are put together first and appended at once: records hold thousands of values.
template <class U>
void append_le(std::string& out, U v) {
    char bytes[sizeof(U)];
    for (std::size_t k = 0; k < sizeof(U); ++k) bytes[k] = static_cast<char>((v >> (8 * k)) & 0xFF);
    out.append(bytes, sizeof(U));
}

template <class U>
U load_le(const unsigned char* p) {
    U v = 0;
    // The cast comes before the shift: a bare byte would promote to int, too narrow for the shifts
    // of up to 56 bits that a 64-bit value needs. Bytes 34 12 (hex) give 0x1234.
    for (std::size_t k = 0; k < sizeof(U); ++k) v |= static_cast<U>(p[k]) << (8 * k);
    return v;
}

template <class F, class U>
U bits_of(F f) {
    static_assert(sizeof(F) == sizeof(U));
    U u;
    // Copying the bytes keeps the exact bit pattern without breaking the aliasing rules, as a
    // pointer cast would.
    std::memcpy(&u, &f, sizeof u);
    return u;
}

template <class F, class U>
F from_bits(U u) {
    F f;
    std::memcpy(&f, &u, sizeof f);
    return f;
}

}  // namespace

void ByteWriter::put(Integer v) { append_le(buf_, static_cast<std::uint16_t>(v)); }
void ByteWriter::put(Long v) { append_le(buf_, static_cast<std::uint32_t>(v)); }
void ByteWriter::put(Single v) { append_le(buf_, bits_of<float, std::uint32_t>(v)); }
void ByteWriter::put(Double v) { append_le(buf_, bits_of<double, std::uint64_t>(v)); }
void ByteWriter::put(Byte v) { buf_ += static_cast<char>(v); }
// True is stored as two bytes with all bits set; get(bool&) takes any nonzero pair as true.
void ByteWriter::put(bool v) { append_le(buf_, static_cast<std::uint16_t>(v ? 0xFFFF : 0)); }
void ByteWriter::put(Currency v) { append_le(buf_, static_cast<std::uint64_t>(v.scaled)); }

void ByteWriter::put_string(std::string_view s) {
    // The length prefix has 16 bits, so 65535 bytes is the limit; checking first leaves the buffer
    // untouched on failure.
    if (s.size() > 0xFFFF) raise(err::invalid_call, {}, "String too long for a record: " + std::to_string(s.size()));
    append_le(buf_, static_cast<std::uint16_t>(s.size()));
    buf_.append(s);
}

// Exactly width bytes go out: "abc" at width 5 gains two spaces, at width 2 it becomes "ab". No
// length is stored, so the reader must know the width.
void ByteWriter::put_fixed(std::string_view s, std::size_t width) {
    std::size_t n = std::min(s.size(), width);
    buf_.append(s.substr(0, n));
    buf_.append(width - n, ' ');
}

void ByteWriter::put_bytes(std::string_view raw) { buf_.append(raw); }

void ByteWriter::put_singles(const Single* values, std::size_t n) {
    static_assert(sizeof(Single) == 4);
    // On a little-endian machine the array already has the stored layout and is copied in one go;
    // the loop yields the same bytes elsewhere.
    if constexpr (std::endian::native == std::endian::little) {
        buf_.append(reinterpret_cast<const char*>(values), 4 * n);
    } else {
        for (std::size_t k = 0; k < n; ++k) put(values[k]);
    }
}

// pos_ never passes the end, so the subtraction cannot wrap, whereas pos_ + n could for a huge n.
void ByteReader::need(std::size_t n) const {
    if (n > d_.size() - pos_) raise(err::input_past_end);
}

const unsigned char* ByteReader::take(std::size_t n) {
    need(n);
    auto p = reinterpret_cast<const unsigned char*>(d_.data()) + pos_;
    pos_ += n;
    return p;
}

void ByteReader::get(Integer& v) { v = static_cast<Integer>(load_le<std::uint16_t>(take(2))); }
void ByteReader::get(Long& v) { v = static_cast<Long>(load_le<std::uint32_t>(take(4))); }
void ByteReader::get(Single& v) { v = from_bits<float>(load_le<std::uint32_t>(take(4))); }
void ByteReader::get(Double& v) { v = from_bits<double>(load_le<std::uint64_t>(take(8))); }
void ByteReader::get(Byte& v) { v = *take(1); }
void ByteReader::get(bool& v) { v = load_le<std::uint16_t>(take(2)) != 0; }
void ByteReader::get(Currency& v) { v.scaled = static_cast<std::int64_t>(load_le<std::uint64_t>(take(8))); }

std::string ByteReader::get_string() {
    need(2);
    std::size_t n = load_le<std::uint16_t>(reinterpret_cast<const unsigned char*>(d_.data()) + pos_);
    // Prefix and text are checked together before pos_ moves, so a cut-off string leaves the
    // reader at its length.
    need(2 + n);
    pos_ += 2;
    return get_bytes(n);
}

// Padding spaces stay in the result.
std::string ByteReader::get_fixed(std::size_t width) { return get_bytes(width); }

std::string ByteReader::get_bytes(std::size_t n) {
    auto p = take(n);
    return std::string(reinterpret_cast<const char*>(p), n);
}

void ByteReader::seek(std::size_t offset) {
    if (offset > d_.size()) raise(err::input_past_end);
    pos_ = offset;
}

void ByteReader::skip(std::size_t n) { take(n); }

RecordFile::RecordFile(std::string_view name, FileMode mode) : path_(resolve_path(name)) {
    int flags = O_CLOEXEC;
    const char* fmode;
    switch (mode) {
    case FileMode::read: flags |= O_RDONLY; fmode = "rb"; break;
    // open() has already created and emptied the file, so the stream only needs read and update
    // access.
    case FileMode::write: flags |= O_RDWR | O_CREAT | O_TRUNC; fmode = "r+b"; break;
    default: flags |= O_RDWR | O_CREAT; fmode = "r+b"; break;
    }
    int fd = ::open(path_.c_str(), flags, 0666);
    if (fd < 0) raise_io_error(errno, path_);
    struct stat st;
    // Opening a folder read-only succeeds on POSIX, so it is turned away here rather than at the
    // first read.
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(fd);
        raise_io_error(EISDIR, path_);
    }
    f_ = ::fdopen(fd, fmode);
    if (!f_) {
        // Saved because close() may overwrite errno.
        int e = errno;
        ::close(fd);
        raise_io_error(e, path_);
    }
    writable_ = mode != FileMode::read;
}

RecordFile::~RecordFile() {
    if (f_) std::fclose(f_);
}

RecordFile::RecordFile(RecordFile&& o) noexcept
    : f_(o.f_), path_(std::move(o.path_)), pos_(o.pos_), file_pos_(o.file_pos_), last_(o.last_),
      writable_(o.writable_) {
    // The source gives up the stream, so it is closed once; using the source afterwards raises
    // through file().
    o.f_ = nullptr;
}

RecordFile& RecordFile::operator=(RecordFile&& o) noexcept {
    if (this != &o) {
        if (f_) std::fclose(f_);
        f_ = o.f_;
        o.f_ = nullptr;
        path_ = std::move(o.path_);
        pos_ = o.pos_;
        file_pos_ = o.file_pos_;
        last_ = o.last_;
        writable_ = o.writable_;
    }
    return *this;
}

void RecordFile::close() {
    if (!f_) return;
    int rc = std::fclose(f_);
    // Cleared before raising, since the stream is gone even when fclose fails and the destructor
    // must not close it again.
    f_ = nullptr;
    if (rc != 0) raise_io_error(errno, path_);
}

std::FILE* RecordFile::file() const {
    if (!f_) raise(err::bad_file_name_or_number);
    return f_;
}

std::int64_t RecordFile::lof() const {
    std::FILE* f = file();
    // Bytes still in the stdio buffer are not in the size fstat reports.
    if (last_ == Op::write) std::fflush(f);
    struct stat st;
    if (::fstat(::fileno(f), &st) != 0) raise_io_error(errno, path_);
    return st.st_size;
}

// Only notes the target, turning position 1 into offset 0; the stream moves in prepare().
void RecordFile::seek(std::int64_t position) {
    if (position < 1) raise(err::bad_record_number);
    pos_ = position - 1;
}

// Positions the stream for the next operation; a switch between reading and writing needs a seek.
void RecordFile::prepare(Op op) {
    std::FILE* f = file();
    if (op == Op::write && !writable_) raise(err::bad_file_mode);
    // Consecutive transfers in one direction skip the seek.
    if (file_pos_ != pos_ || (last_ != Op::none && last_ != op)) {
        if (::fseeko(f, pos_, SEEK_SET) != 0) raise_io_error(errno, path_);
        file_pos_ = pos_;
    }
    last_ = op;
}

std::string RecordFile::read_bytes(std::size_t n) {
    prepare(Op::read);
    std::string out(n, '\0');
    std::size_t got = std::fread(out.data(), 1, n, f_);
    // After a short read file_pos_ differs from pos_, so the next operation seeks back to where
    // this one began.
    file_pos_ += static_cast<std::int64_t>(got);
    if (got != n) {
        // Must be read before clearerr wipes it: it tells a disk error from the end of the file.
        bool failed = std::ferror(f_);
        std::clearerr(f_);
        if (failed) raise_io_error(EIO, path_);
        raise(err::input_past_end, {}, error_text(err::input_past_end) + ": " + path_);
    }
    pos_ += static_cast<std::int64_t>(n);
    return out;
}

void RecordFile::write_bytes(std::string_view bytes) {
    prepare(Op::write);
    std::size_t put = std::fwrite(bytes.data(), 1, bytes.size(), f_);
    file_pos_ += static_cast<std::int64_t>(put);
    if (put != bytes.size()) {
        int e = errno;
        std::clearerr(f_);
        raise_io_error(e ? e : EIO, path_);
    }
    pos_ += static_cast<std::int64_t>(bytes.size());
}

std::string RecordFile::get_string() {
    Integer len;
    std::int64_t start = pos_;
    get(len);
    try {
        // The cast restores lengths above 32767, which a signed Integer holds as negative: -25536
        // becomes 40000.
        return read_bytes(static_cast<std::uint16_t>(len));
    } catch (const Error&) {
        // Back to the length prefix, so a failed call can be repeated from the same place.
        pos_ = start;
        throw;
    }
}

void RecordFile::put_string(std::string_view s) {
    ByteWriter w;
    w.put_string(s);
    write_bytes(w.bytes());
}

void RecordFile::put_fixed(std::string_view s, std::size_t width) {
    ByteWriter w;
    w.put_fixed(s, width);
    write_bytes(w.bytes());
}

namespace {
void check_record(Long n, Long reclen) {
    if (reclen < 1) raise(err::bad_record_length);
    if (n < 1) raise(err::bad_record_number);
}
}  // namespace

std::string RecordFile::get_record(Long n, Long reclen) {
    check_record(n, reclen);
    // Widened before multiplying, so large files do not overflow a Long. Record 3 of length 128
    // starts at position 257.
    seek(static_cast<std::int64_t>(n - 1) * reclen + 1);
    return read_bytes(static_cast<std::size_t>(reclen));
}

void RecordFile::put_record(Long n, Long reclen, std::string_view bytes) {
    check_record(n, reclen);
    if (bytes.size() > static_cast<std::size_t>(reclen)) raise(err::bad_record_length);
    std::string rec(bytes);
    // Short records are filled with zero bytes, not spaces as in put_fixed.
    rec.resize(static_cast<std::size_t>(reclen), '\0');
    seek(static_cast<std::int64_t>(n - 1) * reclen + 1);
    write_bytes(rec);
}

Long RecordFile::record_count(Long reclen) const {
    if (reclen < 1) raise(err::bad_record_length);
    // A partial record at the end is not counted: 300 bytes at length 128 give 2.
    return static_cast<Long>(lof() / reclen);
}

void RecordFile::flush() {
    if (std::fflush(file()) != 0) raise_io_error(errno, path_);
}

}  // namespace rt
