/*
 * Translates artwork between its readable source and the binary files, in both directions.
 * Compiling first gathers the whole source into sections and only then has symbol_file or
 * image_file lay out the bytes, so input that is refused yields no files at all. Dumping reads the
 * same layout back through word_at, the counterpart of put16. Each complaint about the source goes
 * through fail and leaves as an ArtworkSourceError.
 */
#include "tools/artwork_source.h"

#include <sstream>
#include <vector>

#include "runtime/strings.h"

namespace tools {
namespace {

// Symbol data starts 1200 bytes in; each entry's directory record is 5 bytes at 5 x its number.
constexpr std::size_t kSymbolData = 1200;

// The flag decides which of the two containers is filled. The map orders entries by number, so
// their data are laid out in ascending order whatever their order in the source.
struct Section {
    bool symbols = false;
    std::string file;
    std::map<long, std::vector<long>> entries;  // symbols: entry -> bytes
    std::vector<long> words;                    // image
};

[[noreturn]] void fail(int line, const std::string& what) {
    throw ArtworkSourceError("line " + std::to_string(line) + ": " + what);
}

std::vector<long> numbers(int line, const std::string& text) {
    std::vector<long> out;
    std::istringstream in(text);
    std::string w;
    while (in >> w) {
        try {
            std::size_t used = 0;
            // Base 0 lets the prefix choose: 0x1F is 31, and a leading zero means octal, so 010 is
            // 8.
            out.push_back(std::stol(w, &used, 0));
            // Catches words such as "12abc", where only two characters were used. The error thrown
            // here is a runtime_error, so the handler below does not catch it.
            if (used != w.size()) fail(line, "not a number: " + w);
        } catch (const std::logic_error&) {
            // std::stol reports both a word without a number and one out of range as a
            // logic_error.
            fail(line, "not a number: " + w);
        }
    }
    return out;
}

// Writes the low byte first and lengthens the string when needed; 300 becomes the bytes 2C 01.
// With the current size as position it appends.
void put16(std::string& b, std::size_t at, long v) {
    if (b.size() < at + 2) b.resize(at + 2, '\0');
    b[at] = static_cast<char>(v & 0xFF);
    b[at + 1] = static_cast<char>((v >> 8) & 0xFF);
}

std::string symbol_file(int line, const Section& s) {
    std::string b(kSymbolData, '\0');
    for (const auto& [entry, bytes] : s.entries) {
        if (entry < 1 || 5 * static_cast<std::size_t>(entry) + 5 > kSymbolData) fail(line, "symbol numbers run from 1 to 238");
        // Positions count from 1 at the end of the directory. If the first entry has three bytes,
        // it gets position 1 and the next one 4.
        const std::size_t position = b.size() - kSymbolData + 1;
        put16(b, 5 * static_cast<std::size_t>(entry), static_cast<long>(position));
        // Position and length fill four of the record's five bytes; the fifth stays zero.
        put16(b, 5 * static_cast<std::size_t>(entry) + 2, static_cast<long>(bytes.size()));
        for (long v : bytes) {
            if (v < 0 || v > 255) fail(line, "symbol data are bytes: " + std::to_string(v));
            b.push_back(static_cast<char>(v));
        }
    }
    return b;
}

std::string image_file(int line, const Section& s) {
    // Header: data position (1-based) and length in bytes; the words follow it.
    std::string b;
    // The two header words take offsets 0 to 3, so the data begin at offset 4, which is position 5
    // counted from 1.
    put16(b, 0, 5);
    put16(b, 2, static_cast<long>(2 * s.words.size()));
    for (long v : s.words) {
        if (v < -32768 || v > 32767) fail(line, "image data are 16-bit words: " + std::to_string(v));
        put16(b, b.size(), v);
    }
    return b;
}

}  // namespace

std::map<std::string, std::string> compile_artwork_source(std::string_view source) {
    std::vector<Section> sections;
    std::istringstream in{std::string(source)};
    std::string raw;
    long current_entry = 0;
    int line = 0;
    while (std::getline(in, raw)) {
        ++line;
        std::string s = raw.substr(0, raw.find('#'));
        s = rt::Trim(rt::Replace(s, "\r", ""));
        if (s.empty()) continue;
        if (s.front() == '[') {
            const std::vector<std::string> words = rt::Split(rt::Trim(s.substr(1, s.find(']') - 1)), " ");
            if (words.size() != 2 || (words[0] != "symbols" && words[0] != "image")) fail(line, "unknown section: " + s);
            sections.push_back({words[0] == "symbols", words[1], {}, {}});
            // Without this, data at the start of a new symbol section would go to the last number
            // of the section before.
            current_entry = 0;
            continue;
        }
        if (sections.empty()) fail(line, "data outside a section");
        Section& sec = sections.back();
        if (!sec.symbols) {
            for (long v : numbers(line, s)) sec.words.push_back(v);
            continue;
        }
        // A line with "=" opens an entry and may carry data after it; a line without one continues
        // the current entry.
        if (const std::size_t eq = s.find('='); eq != std::string::npos) {
            const std::vector<long> key = numbers(line, s.substr(0, eq));
            if (key.size() != 1) fail(line, "a symbol entry starts with its number");
            current_entry = key[0];
            s = s.substr(eq + 1);
        }
        if (current_entry == 0) fail(line, "symbol data before the entry's number");
        // An entry exists only once it has a number in it, and a repeated entry number adds to the
        // earlier data.
        for (long v : numbers(line, s)) sec.entries[current_entry].push_back(v);
    }
    std::map<std::string, std::string> files;
    // When two sections name the same file, the later one replaces the earlier.
    for (const Section& sec : sections) files[sec.file] = sec.symbols ? symbol_file(line, sec) : image_file(line, sec);
    return files;
}

namespace {

// Past the end it reads zero. The unsigned casts keep a high byte from spreading its sign, and the
// short restores negative words: FF FF is -1.
long word_at(const std::string& b, std::size_t at) {
    if (at + 2 > b.size()) return 0;
    return static_cast<short>(static_cast<unsigned char>(b[at]) | (static_cast<unsigned char>(b[at + 1]) << 8));
}

std::string dump_symbols(const std::string& name, const std::string& b) {
    std::ostringstream out;
    out << "[symbols " << name << "]\n";
    for (std::size_t entry = 1; 5 * entry + 5 <= kSymbolData; ++entry) {
        const long position = word_at(b, 5 * entry), length = word_at(b, 5 * entry + 2);
        // A directory record of zeros is an entry that does not exist; skipping it keeps the
        // numbers of the others.
        if (position <= 0 || length <= 0) continue;
        out << entry << " =";
        for (long i = 0; i < length; ++i) {
            const std::size_t at = static_cast<std::size_t>(position) + kSymbolData - 1 + static_cast<std::size_t>(i);
            // The 0 makes the whole expression an int, so the byte is printed as a number and not
            // as a character. Data past the end of the file are listed as 0.
            out << " " << (at < b.size() ? static_cast<unsigned char>(b[at]) : 0);
        }
        out << "\n";
    }
    return out.str();
}

std::string dump_image(const std::string& name, const std::string& b) {
    std::ostringstream out;
    out << "[image " << name << "]\n";
    const long length = word_at(b, 2);
    // The length is in bytes, hence the halving. The words are read from offset 4 on and printed
    // twelve to a line.
    for (long i = 0; i < length / 2; ++i) out << word_at(b, 4 + 2 * static_cast<std::size_t>(i)) << ((i + 1) % 12 ? " " : "\n");
    out << "\n";
    return out.str();
}

}  // namespace

std::string dump_artwork_file(const std::string& name, const std::string& bytes) {
    // Only the last four characters count, in either case, so SYMBOL2.INT is a symbol file too.
    return rt::LCase(rt::Right(name, 4)) == ".int" ? dump_symbols(name, bytes) : dump_image(name, bytes);
}

}  // namespace tools
