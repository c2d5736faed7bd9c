/*
 * Converts the kit's fixed-layout files to and from readable settings, a compile and dump pair for
 * each format, with report.cnt and SALESTRK.CNT sharing one pair. The compilers go through
 * read_source, whose callback checks each setting and either patches a buffer at a fixed offset or
 * collects records that are laid out after the last line. The dumps read the same offsets back, so
 * an offset changed on one side must change on the other. Faults in a source surface as
 * KitSourceError, while get16, get8 and field_text read bytes past the end as zeros or blanks.
 */
#include "tools/presentation_kit_source.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <vector>

#include "runtime/strings.h"
#include "tools/section_source.h"

namespace tools {
namespace {

// Stores the low byte first and grows the buffer with zeros when the word lies past its end, which
// lets callers append by passing the current size. 300 is stored as 2C 01 and -1 as FF FF.
void put16(std::string& b, std::size_t at, long v) {
    if (b.size() < at + 2) b.resize(at + 2, '\0');
    b[at] = static_cast<char>(v & 0xFF);
    b[at + 1] = static_cast<char>((v >> 8) & 0xFF);
}

void put8(std::string& b, std::size_t at, long v) {
    if (b.size() < at + 1) b.resize(at + 1, '\0');
    b[at] = static_cast<char>(v & 0xFF);
}

// The 16-bit cast restores the sign, so FF FF reads as -1 and not 65535. A word not wholly inside
// the buffer reads as 0.
long get16(const std::string& b, std::size_t at) {
    if (at + 2 > b.size()) return 0;
    return static_cast<std::int16_t>(static_cast<unsigned char>(b[at]) | (static_cast<unsigned char>(b[at + 1]) << 8));
}

long get8(const std::string& b, std::size_t at) { return at < b.size() ? static_cast<unsigned char>(b[at]) : 0; }

std::string field_text(const std::string& b, std::size_t at, std::size_t width) {
    std::string s = at < b.size() ? b.substr(at, width) : std::string();
    return rt::pad_right(s, width);
}

[[noreturn]] void fail(int line, const std::string& what) { throw KitSourceError("line " + std::to_string(line) + ": " + what); }

// The callback gets either a heading, with key and value empty, or a setting, with the section
// empty, so it must test the section first. Errors of the section reader are rethrown as
// KitSourceError to match those from fail.
template <class F>
void read_source(std::string_view source, F&& on) {
    int line = 0;
    try {
        read_section_source(
            source, line, [&](const std::string& section) { on(line, section, std::string(), std::string()); },
            [&](const std::string& key, const std::string& value) { on(line, std::string(), key, value); });
    } catch (const SectionSourceError& e) {
        throw KitSourceError(e.what());
    }
}

std::vector<long> numbers(int line, const std::string& text, long low, long high) {
    std::vector<long> out;
    std::istringstream in(text);
    std::string w;
    while (in >> w) {
        try {
            out.push_back(source_number(w, line, low, high, "a value"));
        } catch (const SectionSourceError& e) {
            throw KitSourceError(e.what());
        }
    }
    return out;
}

long one_number(int line, const std::string& text, long low, long high) {
    const std::vector<long> v = numbers(line, text, low, high);
    if (v.size() != 1) fail(line, "one number expected: " + text);
    return v[0];
}

// --- Colstat.gra -------------------------------------------------------------------

constexpr std::size_t kCompanyRecords = 401;

struct ColstatField {
    const char* key;
    std::size_t offset;
    int width;  // 1 byte, 2 word
};
// Offsets count from 0. The width selects the accepted range in compile, 0 to 255 for a byte and
// signed 16-bit for a word, and the matching read in dump. A new row needs bytes that no other row
// or CompanyCode uses.
constexpr ColstatField kColstatFields[] = {{"StartPosition", 10, 2},     {"AgeSetting", 17, 1},
                                           {"CompanyRecord", 147, 1},    {"VariablesAsWritten", 170, 1},
                                           {"PageNumbers", 253, 2},      {"PrintWithoutDialog", 255, 2}};
constexpr std::size_t kCompanyCode = 22;

// Names are stored as complements, one 16-bit word per character: A, code 65, becomes 190, and
// dump subtracts that from 255 to get 65 again.
long stored_char(unsigned char c) { return 255 - c; }

}  // namespace

std::string compile_colstat_source(std::string_view source) {
    std::string b(kCompanyRecords, '\0');
    std::vector<std::string> companies;
    std::map<std::size_t, long> raw;
    std::size_t length = 0;
    std::string code = "   ";
    read_source(source, [&](int line, const std::string& section, const std::string& key, const std::string& value) {
        if (!section.empty()) fail(line, "the settings file has no sections");
        for (const ColstatField& f : kColstatFields)
            if (key == f.key) {
                const long v = one_number(line, value, f.width == 1 ? 0 : -32768, f.width == 1 ? 255 : 32767);
                f.width == 1 ? put8(b, f.offset, v) : put16(b, f.offset, v);
                return;
            }
        if (key == "CompanyCode") {
            code = rt::pad_right(value, 3).substr(0, 3);
        } else if (key == "Company") {
            companies.push_back(value);
        } else if (key == "Length") {
            length = static_cast<std::size_t>(one_number(line, value, 0, 1 << 20));
        } else if (key.rfind("Byte ", 0) == 0) {
            raw[static_cast<std::size_t>(one_number(line, key.substr(5), 1, 1 << 20))] = one_number(line, value, 0, 255);
        } else {
            fail(line, "unknown setting: " + key);
        }
    });
    b.replace(kCompanyCode, 3, code);
    // Each record is a length word, one word per character and ten zero bytes. A first company AB
    // takes 2 + 4 + 10 = 16 bytes from offset 401, so the next begins at 417.
    for (const std::string& name : companies) {
        const std::size_t at = b.size();
        put16(b, at, static_cast<long>(name.size()));
        for (unsigned char c : name) put16(b, b.size(), stored_char(c));
        b.append(10, '\0');
    }
    // Raw bytes go in last so that they override fields and companies, and so that growing the
    // buffer for them cannot shift where the company records start. Positions count from 1: Byte
    // 402 is offset 401.
    for (const auto& [position, v] : raw) put8(b, position - 1, v);
    // Length can only extend the file with zeros; a smaller value cuts nothing.
    if (b.size() < length) b.resize(length, '\0');
    return b;
}

std::string dump_colstat_file(const std::string& b) {
    std::ostringstream out;
    // Offsets already covered by a named setting. The ten bytes after a company name are not
    // entered, so a non-zero one among them still gets a Byte line.
    std::set<std::size_t> owned;
    for (const ColstatField& f : kColstatFields) {
        out << f.key << " = " << (f.width == 1 ? get8(b, f.offset) : get16(b, f.offset)) << "\n";
        for (int i = 0; i < f.width; ++i) owned.insert(f.offset + static_cast<std::size_t>(i));
    }
    out << "CompanyCode = " << rt::RTrim(field_text(b, kCompanyCode, 3)) << "\n";
    for (std::size_t i = 0; i < 3; ++i) owned.insert(kCompanyCode + i);
    for (std::size_t at = kCompanyRecords; at + 2 <= b.size();) {
        const long length = get16(b, at);
        // A negative length, or one that runs past the end, ends the company list; what is left
        // falls to the Byte lines.
        if (length < 0 || at + 2 + 2 * static_cast<std::size_t>(length) > b.size()) break;
        std::string name;
        for (long i = 0; i < length; ++i) name.push_back(static_cast<char>(255 - get16(b, at + 2 + 2 * i)));
        out << "Company = " << name << "\n";
        for (std::size_t i = 0; i < 2 + 2 * static_cast<std::size_t>(length); ++i) owned.insert(at + i);
        at += 2 + 2 * static_cast<std::size_t>(length) + 10;
    }
    // Zero bytes need no line, since compile starts from a zeroed buffer and Length brings back
    // trailing ones.
    for (std::size_t at = 0; at < b.size(); ++at)
        if (!owned.count(at) && b[at] != '\0') out << "Byte " << at + 1 << " = " << get8(b, at) << "\n";
    out << "Length = " << b.size() << "\n";
    return out.str();
}

// --- report.cnt and SALESTRK.CNT ---------------------------------------------------

namespace {

constexpr std::size_t kRecord = 40, kTrackName = 34, kFrameName = 35;

struct Page {
    long frame, slide, effect, kind;
};
struct Concept {
    std::string name;
    std::vector<Page> pages;
};

// Links count from 1 and take 20 bytes each, behind room for at least 100 concept records of 40
// bytes. With 0 or 100 slots, link 1 sits at 4240 and link 2 at 4260.
std::size_t link_offset(long slots, long link) {
    return static_cast<std::size_t>(40 * std::max(slots, 100L) + 240 + 20 * (link - 1));
}

}  // namespace

ConceptFiles compile_concepts_source(std::string_view source) {
    std::string graph_folder;
    long slots = 0;
    std::map<long, std::string> frame_names;
    std::vector<Concept> concepts;
    std::string section;
    read_source(source, [&](int line, const std::string& sec, const std::string& key, const std::string& value) {
        if (!sec.empty()) {
            section = sec.substr(1, sec.size() - 2);
            if (section.rfind("concept ", 0) == 0)
                concepts.push_back({trim_field(section.substr(8)), {}});
            else if (section != "frame names")
                fail(line, "unknown section: " + sec);
            return;
        }
        if (section.empty()) {
            if (key == "GraphFolder")
                graph_folder = value;
            else if (key == "Slots")
                slots = one_number(line, value, 0, 32767);
            else
                fail(line, "unknown setting: " + key);
        } else if (section == "frame names") {
            frame_names[one_number(line, key, 1, 1500)] = value;
        } else if (key == "page") {
            std::vector<long> v = numbers(line, value, -32768, 32767);
            if (v.size() == 3) v.push_back(0);
            if (v.size() != 4) fail(line, "a page is a frame, a slide time, an effect and a page kind");
            concepts.back().pages.push_back({v[0], v[1], v[2], v[3]});
        } else {
            fail(line, "unknown setting: " + key);
        }
    });
    // Concept records lie in front of the links, so the count must stay within the room that
    // link_offset reserves for them.
    if (static_cast<long>(concepts.size()) > std::max(slots, 100L)) throw KitSourceError("more concepts than slots");
    ConceptFiles files;
    const long frames = frame_names.empty() ? 0 : frame_names.rbegin()->first;
    // Record 0 holds the count, hence one record more than there are frames. Each later record is
    // two zero bytes, three blanks and 35 bytes of name: frame 3 starts at 120 and its name at
    // 125, where dump reads it.
    files.report_cnt.assign(kRecord * static_cast<std::size_t>(frames + 1), '\0');
    put16(files.report_cnt, 0, frames);
    for (long r = 1; r <= frames; ++r) {
        const std::string name = frame_names.count(r) ? frame_names[r] : std::string();
        files.report_cnt.replace(kRecord * static_cast<std::size_t>(r) + 2, 3 + kFrameName,
                                 "   " + rt::pad_right(name, kFrameName).substr(0, kFrameName));
    }
    std::string& t = files.salestrk_cnt;
    t.assign(link_offset(slots, 1), '\0');
    t.replace(0, 32, rt::pad_right(graph_folder, 32).substr(0, 32));
    put16(t, 32, static_cast<long>(concepts.size()));
    put16(t, 38, slots);
    // Numbering runs on across concepts, and each page points to the next of its own concept, or
    // to 0 at the end. Concepts with 2 and 1 pages get first links 1 and 3: link 1 leads to 2,
    // while 2 and 3 hold 0.
    long link = 0;
    for (std::size_t c = 0; c < concepts.size(); ++c) {
        const std::size_t track = kRecord * (c + 1);
        t.replace(track, kTrackName, rt::pad_right(concepts[c].name, kTrackName).substr(0, kTrackName));
        put16(t, track + kTrackName, concepts[c].pages.empty() ? 0 : link + 1);
        for (std::size_t p = 0; p < concepts[c].pages.size(); ++p) {
            ++link;
            const Page& page = concepts[c].pages[p];
            const std::size_t at = link_offset(slots, link);
            const bool last = p + 1 == concepts[c].pages.size();
            const long words[10] = {0, last ? 0 : link + 1, page.frame, page.slide, page.effect, page.kind, 0, 0, 0, 0};
            for (int w = 0; w < 10; ++w) put16(t, at + 2 * static_cast<std::size_t>(w), words[w]);
        }
    }
    return files;
}

std::string dump_concepts_files(const ConceptFiles& files) {
    std::ostringstream out;
    const std::string& t = files.salestrk_cnt;
    const long slots = get16(t, 38);
    out << "GraphFolder = " << rt::Trim(field_text(t, 0, 32)) << "\n";
    out << "Slots = " << slots << "\n\n[frame names]\n";
    const long frames = get16(files.report_cnt, 0);
    // Frames without a name are listed too, because the highest number listed sets the count when
    // compiled.
    for (long r = 1; r <= frames; ++r)
        out << r << " = " << rt::RTrim(field_text(files.report_cnt, kRecord * static_cast<std::size_t>(r) + 5, kFrameName))
            << "\n";
    const long concepts = get16(t, 32);
    for (long c = 1; c <= concepts; ++c) {
        const std::size_t track = kRecord * static_cast<std::size_t>(c);
        out << "\n[concept " << rt::RTrim(field_text(t, track, kTrackName)) << "]\n";
        long link = get16(t, track + kTrackName);
        // A link of 0 is the normal end; the guard stops a chain that leads back to itself.
        for (int guard = 0; link > 0 && guard < 250; ++guard) {
            const std::size_t at = link_offset(slots, link);
            out << "page = " << get16(t, at + 4) << " " << get16(t, at + 6) << " " << get16(t, at + 8) << " "
                << get16(t, at + 10) << "\n";
            link = get16(t, at + 2);
        }
    }
    return out.str();
}

// --- TypeFace.Cnt ------------------------------------------------------------------

namespace {

constexpr std::size_t kTableSize = 850, kSubstitutes = 7099;
constexpr long kFirstCode = 33, kLastCode = 152, kFirstSubstitute = 161, kLastSubstitute = 255;

// Widths lie seven bytes apart: in table 0, code 33 is at 13 and code 152 at 846, within the
// table's 850 bytes. The last width of table 7 is at 6796, before kSubstitutes.
std::size_t width_offset(long table, long code) {
    return kTableSize * static_cast<std::size_t>(table) + 7 * static_cast<std::size_t>(code - 32) + 6;
}

void dump_run(std::ostringstream& out, long first, long last, const std::function<long(long)>& value) {
    for (long c = first; c <= last; c += 10) {
        out << c << " =";
        for (long k = c; k <= std::min(last, c + 9); ++k) out << " " << value(k);
        out << "\n";
    }
}

}  // namespace

std::string compile_typeface_source(std::string_view source) {
    std::string b(kSubstitutes + 2 * static_cast<std::size_t>(kLastSubstitute - kFirstSubstitute + 1), '\0');
    long table = -1;
    bool substitutes = false;
    read_source(source, [&](int line, const std::string& sec, const std::string& key, const std::string& value) {
        if (!sec.empty()) {
            const std::string name = sec.substr(1, sec.size() - 2);
            substitutes = name == "substitutes";
            if (!substitutes) {
                if (name.rfind("table ", 0) != 0) fail(line, "unknown section: " + sec);
                table = one_number(line, name.substr(6), 0, 7);
            }
            return;
        }
        // The key is the code of the first value and the rest follow on, so "33 = 5 6" sets codes
        // 33 and 34.
        long code = one_number(line, key, substitutes ? kFirstSubstitute : kFirstCode,
                               substitutes ? kLastSubstitute : kLastCode);
        for (long v : numbers(line, value, 0, 255)) {
            // Tested for each value before it is written: a row may end on the last code, but code
            // 153 would land at 853, inside the next table.
            if (code > (substitutes ? kLastSubstitute : kLastCode)) fail(line, "codes run past the table");
            if (substitutes)
                put8(b, kSubstitutes + 2 * static_cast<std::size_t>(code - kFirstSubstitute), v);
            else if (table < 0)
                fail(line, "widths before a table");
            else
                put8(b, width_offset(table, code), v);
            ++code;
        }
    });
    return b;
}

std::string dump_typeface_file(const std::string& b) {
    std::ostringstream out;
    for (long t = 0; t < 8; ++t) {
        out << "[table " << t << "]\n";
        dump_run(out, kFirstCode, kLastCode, [&](long c) { return get8(b, width_offset(t, c)); });
    }
    out << "[substitutes]\n";
    dump_run(out, kFirstSubstitute, kLastSubstitute,
             [&](long c) { return get8(b, kSubstitutes + 2 * static_cast<std::size_t>(c - kFirstSubstitute)); });
    return out.str();
}

// --- DESCRIBE.TXT ------------------------------------------------------------------

std::string compile_describe_source(std::string_view source) {
    std::map<long, std::pair<std::string, std::string>> records;
    read_source(source, [&](int line, const std::string& sec, const std::string& key, const std::string& value) {
        if (!sec.empty()) fail(line, "the column file has no sections");
        const std::size_t bar = value.find('|');
        if (bar == std::string::npos) fail(line, "a column's legend is two lines with \"|\" between them");
        records[one_number(line, key, 1, 200)] = {trim_field(value.substr(0, bar)), trim_field(value.substr(bar + 1))};
    });
    const long count = records.empty() ? 0 : records.rbegin()->first;
    std::string b;
    for (long r = 1; r <= count; ++r) {
        // Indexing creates an empty record for a number not named, so gaps become 22 blanks and
        // later legends keep their place: legend 3 begins at byte 44.
        const auto& rec = records[r];
        b += rt::pad_right(rec.first, 11).substr(0, 11) + rt::pad_right(rec.second, 11).substr(0, 11);
    }
    return b;
}

std::string dump_describe_file(const std::string& b) {
    std::ostringstream out;
    // A tail shorter than one 22-byte record is not written.
    for (std::size_t at = 0; at + 22 <= b.size(); at += 22)
        out << at / 22 + 1 << " = " << rt::RTrim(b.substr(at, 11)) << " | " << rt::RTrim(b.substr(at + 11, 11)) << "\n";
    return out.str();
}

}  // namespace tools
