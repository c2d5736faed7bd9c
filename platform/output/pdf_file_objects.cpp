/*
 * Writes a PDF sequentially while remembering the byte offset at which each object starts. A
 * caller opens the file, reserves numbers, writes objects under them in whatever order suits it,
 * and then calls finish, which turns the remembered offsets into the cross-reference table. Output
 * goes through one function that also advances the running offset, so a write that bypassed it
 * would shift the entries after it. Write errors are held until finish reports them. The free
 * functions format numbers, references and text for the object bodies.
 */
#include "platform/output/pdf_file_objects.h"

#include <fcntl.h>
#include <unistd.h>
#include <zlib.h>

#include <cerrno>

#include <algorithm>
#include <new>
#include <charconv>
#include <cmath>

#include "runtime/cp1252.h"

namespace plat {

// One compressor for all of a file's streams: setting one up costs more than a small stream.
struct PdfObjectFile::Deflater {
    // Content streams repeat themselves a great deal: the fastest level packs them well, and
    // a smaller hash table (cleared for every stream) loses next to nothing on them.
    static constexpr int kLevel = 1, kMemoryLevel = 6;
    z_stream stream{};
    bool ready = false;
    Deflater() { ready = deflateInit2(&stream, kLevel, Z_DEFLATED, 15, kMemoryLevel, Z_DEFAULT_STRATEGY) == Z_OK; }
    ~Deflater() {
        if (ready) deflateEnd(&stream);
    }

    // Resets the shared compressor, so each result is a complete zlib stream of its own. A failed
    // setup in the constructor surfaces here, as bad_alloc on first use.
    std::string pack(std::string_view data) {
        if (!ready || deflateReset(&stream) != Z_OK) throw std::bad_alloc();
        // The bound is large enough for the whole output, which lets a single Z_FINISH call do the
        // work without a loop.
        std::string out(deflateBound(&stream, static_cast<uLong>(data.size())), '\0');
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
        stream.avail_in = static_cast<uInt>(data.size());
        stream.next_out = reinterpret_cast<Bytef*>(out.data());
        stream.avail_out = static_cast<uInt>(out.size());
        deflate(&stream, Z_FINISH);
        out.resize(stream.total_out);
        return out;
    }
};

PdfObjectFile::PdfObjectFile() : deflater_(std::make_unique<Deflater>()) {}

PdfObjectFile::~PdfObjectFile() { abandon(); }

bool PdfObjectFile::open(const std::string& path) {
    // The file is the writer's own temporary: a link that took its name is refused.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    // Once fdopen succeeds the FILE owns the descriptor and fclose releases it; until then it must
    // be closed by hand.
    file_ = ::fdopen(fd, "wb");
    if (file_ == nullptr) {
        ::close(fd);
        return false;
    }
    // The second line's bytes above 127 mark the file as binary for transfer programs.
    put("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n");
    return true;
}

void PdfObjectFile::put(std::string_view bytes) {
    // Only the first failure is kept, since later ones are often just its consequences.
    if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size() && error_ == 0) error_ = errno ? errno : EIO;
    offset_ += static_cast<long>(bytes.size());
}

// Slot 0 is already taken by the head of the free list, so the first number handed out is 1. The
// -1 stands until the object is written.
int PdfObjectFile::reserve() {
    offsets_.push_back(-1);
    return static_cast<int>(offsets_.size() - 1);
}

void PdfObjectFile::write_object(int number, std::string_view body) {
    offsets_[static_cast<std::size_t>(number)] = offset_;
    put(std::to_string(number) + " 0 obj\n");
    put(body);
    put("\nendobj\n");
}

void PdfObjectFile::write_stream(int number, std::string_view entries, std::string_view data) {
    write_stream_object(number, " /Filter /FlateDecode", entries, deflater_->pack(data));
}

void PdfObjectFile::write_plain_stream(int number, std::string_view entries, std::string_view data) {
    write_stream_object(number, "", entries, data);
}

void PdfObjectFile::write_stream_object(int number, std::string_view filter, std::string_view entries,
                                        std::string_view bytes) {
    // The length counts the bytes as stored, after any packing, and leaves out the line break put
    // before endstream.
    std::string head = "<< /Length " + std::to_string(bytes.size()) + std::string(filter);
    if (!entries.empty()) head += " " + std::string(entries);
    head += " >>\nstream\n";
    offsets_[static_cast<std::size_t>(number)] = offset_;
    put(std::to_string(number) + " 0 obj\n");
    put(head);
    put(bytes);
    put("\nendstream\nendobj\n");
}

bool PdfObjectFile::finish(int root, int info) {
    // Taken before the table is put, because startxref must give the table's own first byte.
    const long xref = offset_;
    std::string table = "xref\n0 " + std::to_string(offsets_.size()) + "\n0000000000 65535 f \n";
    char entry[32];
    for (std::size_t i = 1; i < offsets_.size(); ++i) {
        const bool written = offsets_[i] >= 0;
        // Each entry must be exactly 20 bytes, as readers find them by multiplication; hence the
        // space before the line feed. An object right after the 15-byte header gives "0000000015
        // 00000 n ".
        std::snprintf(entry, sizeof entry, "%010ld %05d %c \n", written ? offsets_[i] : 0L, written ? 0 : 65535,
                      written ? 'n' : 'f');
        table += entry;
    }
    table += "trailer\n<< /Size " + std::to_string(offsets_.size()) + " /Root " + std::to_string(root) +
             " 0 R /Info " + std::to_string(info) + " 0 R >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
    put(table);
    // Every byte handed to the system before the file takes its name: on a full disk the
    // flush and the close fail too.
    if (std::fflush(file_) != 0 && error_ == 0) error_ = errno;
    if (std::ferror(file_) != 0 && error_ == 0) error_ = EIO;
    if (std::fclose(file_) != 0 && error_ == 0) error_ = errno;
    // Cleared so that the destructor's abandon does not close the file a second time.
    file_ = nullptr;
    return error_ == 0;
}

void PdfObjectFile::abandon() {
    if (file_ != nullptr) std::fclose(file_);
    file_ = nullptr;
}

void append_pdf_number(std::string& out, double value, int decimals) {
    char buf[48];
    if (!std::isfinite(value)) value = 0;
    // Whole numbers, the most common, without the decimal formatting.
    if (std::abs(value) < 1e15 && value == std::trunc(value)) {
        out.append(buf, std::to_chars(buf, buf + sizeof buf, static_cast<long long>(value)).ptr);
        return;
    }
    // With four decimals, 0.5 becomes "0.5000" and is trimmed to "0.5", while -0.00001 becomes
    // "-0.0000" and is trimmed to "-0".
    char* end = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals).ptr;
    char* dot = std::find(buf, end, '.');
    if (dot != end) {
        while (end[-1] == '0') --end;
        if (end[-1] == '.') --end;
    }
    // "-0" is zero.
    if (end - buf == 2 && buf[0] == '-' && buf[1] == '0') {
        out += '0';
        return;
    }
    out.append(buf, end);
}

std::string pdf_number(double value, int decimals) {
    std::string out;
    append_pdf_number(out, value, decimals);
    return out;
}

std::string pdf_text_string(std::string_view text) {
    bool plain = true;
    // One control character or byte above 126 sends the whole text to the hexadecimal form: "é"
    // gives <FEFF00E9>. Empty text stays plain and gives "()".
    for (unsigned char c : text) plain = plain && c >= 32 && c <= 126;
    if (plain) {
        std::string out = "(";
        for (char c : text) {
            if (c == '(' || c == ')' || c == '\\') out += '\\';
            out += c;
        }
        return out + ")";
    }
    std::string out = "<FEFF";
    for (unsigned char c : text) append_pdf_hex4(out, rt::cp1252_to_unicode(c));
    return out + ">";
}

std::string pdf_ref(int object) { return std::to_string(object) + " 0 R"; }

void append_pdf_hex4(std::string& out, unsigned v) {
    static const char kHex[] = "0123456789ABCDEF";
    // Takes the highest four bits first, so 0x20AC gives "20AC" and 0x1F is padded to "001F".
    for (int shift = 12; shift >= 0; shift -= 4) out += kHex[(v >> shift) & 0xF];
}

}  // namespace plat
