#pragma once
// A PDF file written object by object. Numbers are handed out before their objects are
// written, so objects can name each other in any order; the cross-reference table and the
// trailer close the file.
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

class PdfObjectFile {
public:
    PdfObjectFile();
    PdfObjectFile(const PdfObjectFile&) = delete;
    PdfObjectFile& operator=(const PdfObjectFile&) = delete;
    ~PdfObjectFile();

    // Creates the file at `path` (a resolved path); false when it cannot be written.
    bool open(const std::string& path);
    int reserve();
    // `body` is the object's value ("<< ... >>", "[ ... ]").
    void write_object(int number, std::string_view body);
    // A stream compressed with Flate; `entries` go into its dictionary beside the length.
    void write_stream(int number, std::string_view entries, std::string_view data);
    // A stream of data that packs too little to be worth its packing, as it is.
    void write_plain_stream(int number, std::string_view entries, std::string_view data);
    // Writes the cross-reference table and the trailer and closes the file; false when any
    // write failed. An object reserved and never written is listed as free.
    bool finish(int root, int info);
    // The system's reason of the first write, flush or close that failed (0: none failed).
    int error() const { return error_; }
    // Closes the file where it stands (the caller removes it).
    void abandon();

private:
    void put(std::string_view bytes);
    // The stream object: `filter` and `entries` go into its dictionary beside the length.
    void write_stream_object(int number, std::string_view filter, std::string_view entries, std::string_view bytes);

    struct Deflater;
    std::unique_ptr<Deflater> deflater_;
    std::FILE* file_ = nullptr;
    long offset_ = 0;
    int error_ = 0;
    std::vector<long> offsets_{0};
};

// A number as PDF writes it: at most `decimals` decimal places, no trailing zeros.
std::string pdf_number(double value, int decimals = 4);
void append_pdf_number(std::string& out, double value, int decimals = 4);

// "N 0 R": a reference to object N.
std::string pdf_ref(int object);
// Four capital hexadecimal digits of `v`'s low 16 bits (text strings, character maps).
void append_pdf_hex4(std::string& out, unsigned v);

// A text string of a dictionary (outline titles, document information) from Windows-1252:
// a literal string when it is plain ASCII, else UTF-16 with its byte order mark.
std::string pdf_text_string(std::string_view text);

}  // namespace plat
