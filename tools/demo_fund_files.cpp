#include "tools/demo_fund_files.h"

#include <stdexcept>

#include "runtime/record_file.h"

namespace demo {

namespace {

constexpr int kModelSlots = 20;
constexpr std::size_t kIndexKeyWidth = 2;
constexpr int kIndexColumns = 20;

// Header, fund record and index record in file order, one visitor for writing and reading:
// each step names the field's shape and, where the demo keeps it, the value.
template <class Io>
void header_fields(Io& io, PremAlFile& f, rt::Integer& count) {
    rt::Integer model_count = rt::Integer(f.ModelNames.size()), sort_count = rt::Integer(f.SortTexts.size());
    io.integer(count);
    io.integer(model_count);
    io.integer(sort_count);
    io.texts(f.ModelNames, 20);
    io.empty_texts(30);
    io.texts(f.SortTexts, 20);
    io.empty_texts(30);
    io.zeros(8 + 3 * 2);
    io.blank(10);
    io.zeros(3 * 2);
    io.blank(380);
    io.empty_texts(5);
}

template <class Io>
void fund_fields(Io& io, FundRecord& r) {
    io.long_value(r.Number);
    io.fixed(r.Status, 1);
    io.text(r.Kind);
    io.text(r.Name);
    io.text(r.Date);
    io.single(r.Rate);
    io.zeros(4 * (7 + 3 + 1));  // fields 7 to 15
    io.zeros(4);                // field 16
    io.empty_texts(1);          // field 17
    io.zeros(4 * 3);            // fields 18 to 20
    io.text(r.DisplayName);
    io.empty_texts(4);          // fields 22 to 25
    io.zeros(4 * (5 + 5));      // fields 26 to 31
    io.empty_texts(5);          // field 32
    io.zeros(4 * (1 + 9) + 2);  // fields 33 to 37
    io.blank(8);
    io.empty_texts(5);
    io.zeros(4 + 4 * 51);       // fields 40, 41
    io.blank(125);
    io.empty_texts(5);
    io.single(r.Allocation);
    io.singles(r.Models, kModelSlots);
    io.blank(250);
    io.empty_texts(5);
}

struct Writer {
    rt::ByteWriter w;
    void integer(rt::Integer v) { w.put(v); }
    void long_value(rt::Long v) { w.put(v); }
    void single(rt::Single v) { w.put(v); }
    void singles(const std::vector<rt::Single>& v, int n) {
        for (int i = 0; i < n; ++i) w.put(i < int(v.size()) ? v[i] : rt::Single(0));
    }
    void text(const std::string& s) { w.put_string(s); }
    void texts(const std::vector<std::string>& v, int n) {
        for (int i = 0; i < n; ++i) w.put_string(i < int(v.size()) ? v[i] : std::string());
    }
    void empty_texts(int n) { texts({}, n); }
    void fixed(const std::string& s, std::size_t width) { w.put_fixed(s, width); }
    void blank(std::size_t width) { w.put_fixed("", width); }
    void zeros(std::size_t n) { w.put_bytes(std::string(n, '\0')); }
};

struct Reader {
    rt::ByteReader r;
    bool other_set = false;

    void need(std::size_t n) {
        if (r.remaining() < n) throw std::runtime_error("the premium allocation file ends early");
    }
    void integer(rt::Integer& v) { need(2); r.get(v); }
    void long_value(rt::Long& v) { need(4); r.get(v); }
    void single(rt::Single& v) { need(4); r.get(v); }
    void singles(std::vector<rt::Single>& v, int n) {
        v.assign(std::size_t(n), 0);
        for (auto& x : v) single(x);
        while (!v.empty() && v.back() == 0) v.pop_back();
    }
    void text(std::string& s) {
        need(2);
        rt::Integer len = 0;
        rt::ByteReader peek = r;
        peek.get(len);
        need(2 + static_cast<std::uint16_t>(len));
        s = r.get_string();
    }
    void texts(std::vector<std::string>& v, int n) {
        const std::size_t used = v.size();
        std::vector<std::string> all(static_cast<std::size_t>(n));
        for (auto& s : all) text(s);
        all.resize(used);
        v = all;
    }
    void empty_texts(int n) {
        for (int i = 0; i < n; ++i) {
            std::string s;
            text(s);
            other_set |= !s.empty();
        }
    }
    void fixed(std::string& s, std::size_t width) { need(width); s = r.get_fixed(width); }
    void blank(std::size_t width) {
        std::string s;
        fixed(s, width);
        other_set |= s.find_first_not_of(' ') != std::string::npos;
    }
    void zeros(std::size_t n) {
        need(n);
        other_set |= r.get_bytes(n).find_first_not_of('\0') != std::string::npos;
    }
};

void index_record(Writer& io, int position, rt::Integer count) {
    std::string key = std::to_string(position);
    key = std::string(kIndexKeyWidth - std::min(key.size(), kIndexKeyWidth), '0') + key;
    io.text(key.substr(0, kIndexKeyWidth));
    for (int c = 1; c <= kIndexColumns; ++c) io.integer(c == 1 && position <= count ? rt::Integer(position) : 0);
    io.blank(50);
}

}  // namespace

std::string premal_file_bytes(const PremAlFile& file) {
    PremAlFile f = file;
    if (f.Funds.empty()) f.Funds.emplace_back();
    rt::Integer count = rt::Integer(f.Funds.size() - 1);
    Writer body;
    header_fields(body, f, count);
    for (FundRecord& r : f.Funds) fund_fields(body, r);
    for (int i = 0; i <= count; ++i) index_record(body, i, count);
    rt::ByteWriter out;
    out.put(kPremAlFileId);
    out.put(f.Version);
    out.put(rt::Integer(body.w.size() + 6));
    out.put_bytes(body.w.bytes());
    return out.take();
}

PremAlFile read_premal_file(std::string_view bytes) {
    Reader io{rt::ByteReader(bytes)};
    rt::Integer id = 0, length = 0, count = 0;
    PremAlFile f;
    io.integer(id);
    io.integer(f.Version);
    io.integer(length);
    if (id != kPremAlFileId) throw std::runtime_error("not a premium allocation file (id " + std::to_string(id) + ")");
    // The counts say how many names and sort texts are in use.
    rt::ByteReader counts = io.r;
    rt::Integer models = 0, sorts = 0;
    counts.skip(2);
    counts.get(models);
    counts.get(sorts);
    f.ModelNames.resize(std::size_t(std::max<rt::Integer>(0, std::min<rt::Integer>(models, 20))));
    f.SortTexts.resize(std::size_t(std::max<rt::Integer>(0, std::min<rt::Integer>(sorts, 20))));
    header_fields(io, f, count);
    if (count < 0) throw std::runtime_error("negative fund count");
    f.Funds.resize(std::size_t(count) + 1);
    for (FundRecord& r : f.Funds) fund_fields(io, r);
    for (int i = 0; i <= count; ++i) {
        std::string key;
        io.text(key);
        io.need(2 * kIndexColumns + 50);
        io.r.skip(2 * kIndexColumns + 50);
    }
    if (!io.r.at_end()) throw std::runtime_error("bytes after the last index record");
    f.OtherFieldsSet = io.other_set;
    return f;
}

std::string fund_rate_file_bytes(const std::vector<FundRate>& rates) {
    rt::ByteWriter w;
    for (const FundRate& r : rates) {
        w.put_fixed(r.Name, 20);
        w.put_fixed(r.Date, 8);
        w.put(r.Rate);
        w.put(r.Marker);
        w.put(rt::Single(0));
    }
    return w.take();
}

std::vector<FundRate> read_fund_rate_file(std::string_view bytes) {
    std::vector<FundRate> out;
    for (std::size_t at = 0; at + kFundRateRecordSize <= bytes.size(); at += kFundRateRecordSize) {
        rt::ByteReader r(bytes.substr(at, kFundRateRecordSize));
        FundRate f;
        f.Name = r.get_fixed(20);
        f.Date = r.get_fixed(8);
        r.get(f.Rate);
        r.get(f.Marker);
        out.push_back(f);
    }
    return out;
}

}  // namespace demo
