#include "tools/demo_fund_source.h"

#include <stdexcept>

#include "engine/framework/core/premium_allocation_writer.h"
#include "runtime/strings.h"
#include "tools/demo_source_text.h"

namespace demo {

namespace {

constexpr std::size_t kListLast = 20;

template <std::size_t N>
std::size_t set_names(std::array<std::string, N>& to, const std::string* text, const SourceSection& s) {
    std::size_t n = 0;
    if (text)
        for (const std::string& name : rt::Split(*text, ",")) {
            if (n == std::min(N, kListLast)) s.fail(s.line, "at most 20 names");
            to[n++] = rt::Trim(name);
        }
    return n;
}

template <std::size_t N>
std::string names_text(const std::array<std::string, N>& from, std::size_t count) {
    std::string out;
    for (std::size_t i = 0; i < count && i < N; ++i) out += (i ? ", " : "") + from[i];
    return out;
}

// "list order n = k": the fund comes k-th in stored order n (2 to 20); order 1 is the
// file's order.
struct ListPlace {
    std::size_t order, place;
};

engine::FundRecord fund_of(const SourceSection& s, std::vector<ListPlace>& places) {
    engine::FundRecord r;
    for (const SourceEntry& e : s.entries) {
        const std::string key = rt::UCase(e.key);
        const auto number = [&] { return source_number(e.value, s, e.line); };
        if (key.rfind("LIST ORDER ", 0) == 0) {
            const double order = source_number(key.substr(11), s, e.line), place = number();
            if (order < 2 || order > 20 || place < 1) s.fail(e.line, "a list order is 2 to 20, its place 1 or more");
            places.push_back({std::size_t(order), std::size_t(place)});
        } else if (key == "NUMBER") r.FundNumber = rt::Long(number());
        else if (key == "STATUS" && e.value.size() <= 1) r.Code = e.value;
        else if (key == "KIND") r.Text3 = e.value;
        else if (key == "NAME") r.FundName = e.value;
        else if (key == "DATE") r.Text5 = e.value;
        else if (key == "RATE") r.Value6 = rt::Single(number());
        else if (key == "DISPLAY NAME") r.DisplayName = e.value;
        else if (key == "ALLOCATION") r.AllocationPercent = rt::Single(number());
        else if (key == "RISK") r.Weight37 = rt::to_integer(rt::Long(number()));
        else if (key == "DESCRIPTION" && e.value.size() <= 250) r.Fixed46 = e.value;
        else if (key == "INFORMATION FILE") r.Texts47[0] = e.value;
        else if (key == "MODELS") {
            const std::vector<double> v = number_list(e.value, s, e.line);
            if (v.size() > r.ModelPercents.size()) s.fail(e.line, "at most 20 model percentages");
            for (std::size_t i = 0; i < v.size(); ++i) r.ModelPercents[i] = rt::Single(v[i]);
        } else s.fail(e.line, "unknown fund field " + e.key + " (or a status longer than one character)");
    }
    return r;
}

// Fund order record k: the two-character key "00", "01", ... and, in the first stored
// order, the number of fund record k: the funds are offered in the file's order.
engine::FundIndexRecord index_record(std::size_t k, rt::Long fund_number) {
    engine::FundIndexRecord x;
    const std::string key = (k < 10 ? "0" : "") + std::to_string(k % 100);
    x.Field1 = std::string("\x02\x00", 2) + key;
    x.Positions[0] = rt::to_integer(fund_number);
    return x;
}

std::string models_text(const engine::FundRecord& r) {
    std::size_t used = r.ModelPercents.size();
    while (used > 0 && r.ModelPercents[used - 1] == 0) --used;
    std::string out;
    for (std::size_t k = 0; k < used; ++k) out += (k ? ", " : "") + single_text(r.ModelPercents[k]);
    return out;
}

}  // namespace

FundsFile compile_funds(std::string_view text, const std::string& source) {
    FundsFile f;
    f.funds.emplace_back();  // record 0, never chosen
    std::vector<std::pair<rt::Long, ListPlace>> places;  // fund number, its place in an order
    for (const SourceSection& s : parse_sections(text, source)) {
        if (rt::UCase(s.name) == "FILE") {
            f.header.ModelCount = rt::Integer(set_names(f.header.ModelNames, s.find("models"), s));
            f.header.SortCount = rt::Integer(set_names(f.header.SortTexts, s.find("sort texts"), s));
        } else if (rt::UCase(s.name) == "FUND " + std::to_string(f.funds.size())) {
            std::vector<ListPlace> own;
            f.funds.push_back(fund_of(s, own));
            for (const ListPlace& p : own) places.push_back({f.funds.back().FundNumber, p});
        } else {
            s.fail(s.line, "expected [File] or [Fund " + std::to_string(f.funds.size()) + "]");
        }
    }
    for (std::size_t k = 0; k < f.funds.size(); ++k) f.index.push_back(index_record(k, f.funds[k].FundNumber));
    for (const auto& [number, p] : places) {
        if (p.place >= f.index.size()) throw SourceError(source, 0, "list order " + std::to_string(p.order) + " place " +
                                                                      std::to_string(p.place) + " past the last fund");
        f.index[p.place].Positions[p.order - 1] = rt::to_integer(number);
    }
    return f;
}

std::string funds_file_bytes(const FundsFile& f) { return engine::premium_allocation_file_bytes(f.header, f.funds, f.index); }

FundsFile read_funds_file(std::string_view bytes) {
    FundsFile f;
    rt::ByteReader in(bytes);
    try {
        engine::get_record(in, f.header);
        if (f.header.FileId != engine::kPremAlFileId || f.header.FundCount < 0)
            throw std::runtime_error("not a premium allocation file");
        f.funds.resize(std::size_t(f.header.FundCount) + 1);
        f.index.resize(f.funds.size());
        for (auto& r : f.funds) engine::get_record(in, r);
        for (auto& x : f.index) engine::get_record(in, x);
    } catch (const rt::Error&) {
        throw std::runtime_error("the premium allocation file ends early");
    }
    if (!in.at_end()) throw std::runtime_error("bytes after the last index record");
    return f;
}

std::string funds_source_text(const FundsFile& f) {
    std::string out = "[File]\nmodels = " + names_text(f.header.ModelNames, std::size_t(std::max<int>(0, f.header.ModelCount))) +
                      "\nsort texts = " + names_text(f.header.SortTexts, std::size_t(std::max<int>(0, f.header.SortCount))) + "\n";
    if (!f.funds.empty() && (f.funds[0].FundNumber != 0 || !f.funds[0].FundName.empty()))
        out += "# record 0 is not the empty place holder: fund " + std::to_string(f.funds[0].FundNumber) + "\n";
    for (std::size_t i = 1; i < f.funds.size(); ++i) {
        const engine::FundRecord& r = f.funds[i];
        out += "\n[Fund " + std::to_string(i) + "]\nnumber = " + std::to_string(r.FundNumber) + "\nstatus = " + rt::RTrim(r.Code) +
               "\nkind = " + r.Text3 + "\nname = " + r.FundName + "\ndate = " + r.Text5 + "\nrate = " + single_text(r.Value6) +
               "\ndisplay name = " + r.DisplayName + "\nallocation = " + single_text(r.AllocationPercent) +
               "\nmodels = " + models_text(r) + "\nrisk = " + std::to_string(r.Weight37) + "\n";
        if (!rt::Trim(r.Fixed46).empty()) out += "description = " + rt::RTrim(r.Fixed46) + "\n";
        if (!r.Texts47[0].empty()) out += "information file = " + r.Texts47[0] + "\n";
        for (std::size_t order = 2; order <= 20; ++order)
            for (std::size_t k = 1; k < f.index.size(); ++k)
                if (r.FundNumber != 0 && f.index[k].Positions[order - 1] == r.FundNumber)
                    out += "list order " + std::to_string(order) + " = " + std::to_string(k) + "\n";
    }
    return out;
}

std::vector<std::pair<std::string, std::vector<engine::FundRateRecord>>> compile_fund_rates(std::string_view text,
                                                                                            const std::string& source) {
    std::vector<std::pair<std::string, std::vector<engine::FundRateRecord>>> files;
    const SourceSection at{source, "fund rates", 0, {}};
    for (const CsvRow& row : parse_csv(text, source, kFundRatesHeading)) {
        const std::vector<std::string>& c = row.cells;
        if (c.size() != 6) throw SourceError(source, row.line, "expected " + std::string(kFundRatesHeading));
        if (c[1].size() > 20 || c[2].size() > 8) throw SourceError(source, row.line, "name 20 and date 8 characters at most");
        engine::FundRateRecord r{c[1], c[2], rt::Single(source_number(c[3], at, row.line)),
                                 rt::Single(source_number(c[4], at, row.line)),
                                 rt::Single(source_number(c[5], at, row.line))};
        auto file = files.begin();
        while (file != files.end() && rt::UCase(file->first) != rt::UCase(c[0])) ++file;
        if (file == files.end()) file = files.insert(files.end(), {c[0], {}});
        file->second.push_back(r);
    }
    return files;
}

std::vector<engine::FundRateRecord> read_fund_rate_records(std::string_view bytes) {
    std::vector<engine::FundRateRecord> out;
    for (std::size_t at = 0; at + engine::kFundRateRecordBytes <= bytes.size(); at += engine::kFundRateRecordBytes) {
        rt::ByteReader r(bytes.substr(at, engine::kFundRateRecordBytes));
        engine::FundRateRecord f;
        f.Name = r.get_fixed(20);
        f.Text = r.get_fixed(8);
        r.get(f.Rate);
        r.get(f.Marker);
        r.get(f.Spare);
        out.push_back(f);
    }
    return out;
}

std::string fund_rates_source_text(const std::string& file_name, const std::vector<engine::FundRateRecord>& rates) {
    std::string out;
    for (const engine::FundRateRecord& r : rates)
        out += file_name + "," + rt::RTrim(r.Name) + "," + rt::RTrim(r.Text) + "," + single_text(r.Rate) + "," +
               single_text(r.Marker) + "," + single_text(r.Spare) + "\n";
    return out;
}

}  // namespace demo
