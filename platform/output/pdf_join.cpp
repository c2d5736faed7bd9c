#include "platform/output/pdf_join.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <map>
#include <set>
#include <string_view>

#include "runtime/handover_file.h"
#include "runtime/paths.h"

namespace plat {
namespace {

// What PdfObjectFile writes first, and nothing else does.
constexpr std::string_view kHeader = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
constexpr std::string_view kStreamStart = "\nstream\n";
constexpr std::string_view kStreamEnd = "\nendstream";
constexpr std::size_t kXrefEntry = 20;

struct Object {
    bool in_use = false;
    std::string_view value;   // the dictionary or value, as written
    std::string_view stream;  // "stream\n<data>\nendstream" of a stream, else empty
};

struct OwnDocument {
    std::string bytes;
    std::vector<Object> objects;  // by number
    std::vector<int> pages;       // in order
    int pages_root = 0;
};

bool is_delimiter(char c) {
    return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '[' || c == ']' || c == '<' || c == '>' ||
           c == '(' || c == ')' || c == '/' || c == '{' || c == '}';
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

bool number_at(std::string_view s, std::size_t at, std::size_t end, long long& value) {
    if (at >= end) return false;
    const auto r = std::from_chars(s.data() + at, s.data() + end, value);
    return r.ec == std::errc() && r.ptr == s.data() + end && value >= 0;
}

// Calls `found(at, length, number)` for each reference "N G R" of a value, outside its
// strings: where its object number stands, and the number.
template <class Found>
void for_each_reference(std::string_view s, Found found) {
    std::size_t i = 0;
    while (i < s.size()) {
        const char c = s[i];
        if (c == '(') {
            int depth = 1;
            for (++i; i < s.size() && depth > 0; ++i) {
                if (s[i] == '\\') ++i;
                else if (s[i] == '(') ++depth;
                else if (s[i] == ')') --depth;
            }
            continue;
        }
        if (c == '<') {
            if (i + 1 < s.size() && s[i + 1] == '<') {  // a dictionary opens
                i += 2;
                continue;
            }
            const std::size_t close = s.find('>', i);  // a hexadecimal string
            i = close == std::string_view::npos ? s.size() : close + 1;
            continue;
        }
        if (!is_digit(c) || (i > 0 && !is_delimiter(s[i - 1]))) {
            ++i;
            continue;
        }
        std::size_t j = i;
        while (j < s.size() && is_digit(s[j])) ++j;
        // "N G R": the number, a blank, the generation, a blank and R standing alone.
        std::size_t k = j + 1;
        while (k < s.size() && is_digit(s[k])) ++k;
        const bool reference = j < s.size() && s[j] == ' ' && k > j + 1 && k + 1 < s.size() && s[k] == ' ' &&
                               s[k + 1] == 'R' && (k + 2 == s.size() || is_delimiter(s[k + 2]));
        long long number = 0;
        if (reference && number_at(s, i, j, number)) {
            found(i, j - i, static_cast<int>(number));
            i = k + 2;
        } else {
            i = j;
        }
    }
}

// The object "N G R" a key of a dictionary names: "/Pages 2 0 R".
int reference_of(std::string_view value, std::string_view key) {
    const std::size_t at = value.find(key);
    if (at == std::string_view::npos) return 0;
    int number = 0;
    for_each_reference(value.substr(at + key.size()), [&](std::size_t, std::size_t, int n) {
        if (number == 0) number = n;
    });
    return number;
}

bool read_xref(OwnDocument& d, std::size_t xref, std::vector<long long>& offsets) {
    const std::string_view s = d.bytes;
    const std::string_view head = "xref\n0 ";
    if (s.compare(xref, head.size(), head) != 0) return false;
    const std::size_t line_end = s.find('\n', xref + head.size());
    long long count = 0;
    if (line_end == std::string_view::npos || !number_at(s, xref + head.size(), line_end, count) || count < 2 ||
        count > 1000000)
        return false;
    const std::size_t entries = line_end + 1;
    if (entries + std::size_t(count) * kXrefEntry > s.size()) return false;
    offsets.assign(std::size_t(count), -1);
    for (long long i = 1; i < count; ++i) {
        const std::string_view e = s.substr(entries + std::size_t(i) * kXrefEntry, kXrefEntry);
        long long offset = 0;
        if (e[10] != ' ' || e[16] != ' ' || e[18] != ' ' || e[19] != '\n' || !number_at(e, 0, 10, offset)) return false;
        if (e[17] == 'n') offsets[std::size_t(i)] = offset;
        else if (e[17] != 'f') return false;
    }
    return true;
}

// Each object's value and stream, from its offset to the next object's.
bool read_objects(OwnDocument& d, const std::vector<long long>& offsets, std::size_t xref) {
    const std::string_view s = d.bytes;
    std::vector<std::pair<long long, int>> by_offset;
    for (std::size_t i = 1; i < offsets.size(); ++i)
        if (offsets[i] >= 0) by_offset.emplace_back(offsets[i], int(i));
    std::sort(by_offset.begin(), by_offset.end());
    d.objects.assign(offsets.size(), Object{});
    for (std::size_t k = 0; k < by_offset.size(); ++k) {
        const std::size_t begin = std::size_t(by_offset[k].first);
        const std::size_t end = k + 1 < by_offset.size() ? std::size_t(by_offset[k + 1].first) : xref;
        const std::string head = std::to_string(by_offset[k].second) + " 0 obj\n";
        const std::string_view tail = "\nendobj\n";
        if (begin < kHeader.size() || end > s.size() || end < begin + head.size() + tail.size()) return false;
        std::string_view whole = s.substr(begin, end - begin);
        if (whole.substr(0, head.size()) != head || whole.substr(whole.size() - tail.size()) != tail) return false;
        const std::string_view body = whole.substr(head.size(), whole.size() - head.size() - tail.size());
        Object& o = d.objects[std::size_t(by_offset[k].second)];
        o.in_use = true;
        const std::size_t start = body.find(kStreamStart);
        if (start == std::string_view::npos) {
            o.value = body;
            continue;
        }
        o.value = body.substr(0, start);
        o.stream = body.substr(start + 1);
        long long length = -1;
        const std::size_t key = o.value.find("/Length ");
        if (key != std::string_view::npos) {
            const std::size_t from = key + 8, to = o.value.find(' ', from);
            if (!number_at(o.value, from, to == std::string_view::npos ? o.value.size() : to, length)) length = -1;
        }
        const std::size_t data = kStreamStart.size() - 1;  // after "stream\n"
        if (length < 0 || o.stream.size() != data + std::size_t(length) + kStreamEnd.size() ||
            o.stream.substr(o.stream.size() - kStreamEnd.size()) != kStreamEnd)
            return false;
    }
    return true;
}

bool read_pages(OwnDocument& d, int root) {
    const auto object = [&](int n) -> const Object* {
        return n > 0 && std::size_t(n) < d.objects.size() && d.objects[std::size_t(n)].in_use ? &d.objects[std::size_t(n)]
                                                                                           : nullptr;
    };
    const Object* catalog = object(root);
    if (!catalog || catalog->value.find("/Type /Catalog") == std::string_view::npos) return false;
    d.pages_root = reference_of(catalog->value, "/Pages ");
    const Object* pages = object(d.pages_root);
    if (!pages || pages->value.find("/Type /Pages") == std::string_view::npos) return false;
    const std::size_t kids = pages->value.find("/Kids [");
    if (kids == std::string_view::npos) return false;
    const std::size_t close = pages->value.find(']', kids);
    if (close == std::string_view::npos) return false;
    for_each_reference(pages->value.substr(kids + 7, close - kids - 7),
                       [&](std::size_t, std::size_t, int n) { d.pages.push_back(n); });
    for (int page : d.pages) {
        const Object* p = object(page);
        if (!p || p->value.find("/Type /Page ") == std::string_view::npos || !p->stream.empty()) return false;
    }
    return !d.pages.empty();
}

bool read_own(const std::string& path, OwnDocument& d) {
    try {
        d.bytes = rt::read_file(path);
    } catch (const rt::Error&) {
        return false;
    }
    const std::string_view s = d.bytes;
    if (s.substr(0, kHeader.size()) != kHeader) return false;
    const std::string_view end = "%%EOF\n";
    const std::size_t start = s.rfind("\nstartxref\n");
    if (start == std::string_view::npos || s.size() < end.size() || s.substr(s.size() - end.size()) != end) return false;
    long long xref = 0;
    if (!number_at(s, start + 11, s.size() - end.size() - 1, xref) || std::size_t(xref) >= s.size()) return false;
    std::vector<long long> offsets;
    if (!read_xref(d, std::size_t(xref), offsets) || !read_objects(d, offsets, std::size_t(xref))) return false;
    const std::size_t trailer = s.find("trailer\n<< /Size ", std::size_t(xref));
    if (trailer == std::string_view::npos) return false;
    return read_pages(d, reference_of(s.substr(trailer, start - trailer), "/Root "));
}

// The objects the pages use, from their resources on (the parent is the joined document's).
bool used_objects(const OwnDocument& d, std::set<int>& used) {
    std::vector<int> open(d.pages.begin(), d.pages.end());
    bool whole = true;
    while (!open.empty()) {
        const int n = open.back();
        open.pop_back();
        if (!used.insert(n).second) continue;
        for_each_reference(d.objects[std::size_t(n)].value, [&](std::size_t, std::size_t, int to) {
            if (to == d.pages_root) return;
            if (to <= 0 || std::size_t(to) >= d.objects.size() || !d.objects[std::size_t(to)].in_use) whole = false;
            else open.push_back(to);
        });
    }
    return whole;
}

class JoinedDocument {
public:
    JoinedDocument() { out_ = std::string(kHeader); }

    // Objects 1 and 2, the catalog and the page tree, come last into the table.
    void add(const OwnDocument& d, const std::set<int>& used) {
        std::map<int, int> renumbered{{d.pages_root, kPagesObject}};
        for (int n : used) renumbered[n] = next_++;
        for (int page : d.pages) kids_ += (kids_.empty() ? "" : " ") + std::to_string(renumbered[page]) + " 0 R";
        pages_ += static_cast<int>(d.pages.size());
        for (int n : used) {
            const Object& o = d.objects[std::size_t(n)];
            offsets_.push_back(long(out_.size()));
            out_ += std::to_string(renumbered[n]) + " 0 obj\n";
            std::size_t copied = 0;
            for_each_reference(o.value, [&](std::size_t at, std::size_t length, int to) {
                out_.append(o.value.substr(copied, at - copied));
                out_ += std::to_string(renumbered[to]);
                copied = at + length;
            });
            out_.append(o.value.substr(copied));
            if (!o.stream.empty()) (out_ += '\n').append(o.stream);
            out_ += "\nendobj\n";
        }
    }

    std::string finish() {
        std::vector<long> offsets = {0, long(out_.size())};
        out_ += "1 0 obj\n<< /Type /Catalog /Pages 2 0 R >>\nendobj\n";
        offsets.push_back(long(out_.size()));
        out_ += "2 0 obj\n<< /Type /Pages /Kids [" + kids_ + "] /Count " + std::to_string(pages_) + " >>\nendobj\n";
        offsets.insert(offsets.end(), offsets_.begin(), offsets_.end());
        const long xref = long(out_.size());
        out_ += "xref\n0 " + std::to_string(offsets.size()) + "\n0000000000 65535 f \n";
        char entry[32];
        for (std::size_t i = 1; i < offsets.size(); ++i) {
            std::snprintf(entry, sizeof entry, "%010ld 00000 n \n", offsets[i]);
            out_ += entry;
        }
        out_ += "trailer\n<< /Size " + std::to_string(offsets.size()) + " /Root 1 0 R >>\nstartxref\n" +
                std::to_string(xref) + "\n%%EOF\n";
        return std::move(out_);
    }

private:
    static constexpr int kPagesObject = 2;
    std::string out_, kids_;
    std::vector<long> offsets_;  // of objects 3 on
    int next_ = 3, pages_ = 0;
};

}  // namespace

bool join_own_pdfs(const std::vector<std::string>& inputs, const std::string& output) {
    JoinedDocument joined;
    for (const std::string& input : inputs) {
        OwnDocument d;
        std::set<int> used;
        if (!read_own(input, d) || !used_objects(d, used)) return false;
        joined.add(d, used);
    }
    // A write that fails is the disk's, not the inputs': another way of joining would fail too.
    rt::replace_handover_file(output, joined.finish());
    return true;
}

}  // namespace plat
