#include "tools/demo_fund_source.h"

#include "runtime/strings.h"
#include "tools/demo_source_text.h"

namespace demo {

namespace {

std::vector<std::string> name_list(const std::string* text) {
    std::vector<std::string> out;
    if (text)
        for (const std::string& s : rt::Split(*text, ",")) out.push_back(rt::Trim(s));
    return out;
}

rt::Single single_of(const SourceSection& s, std::string_view key) {
    for (const SourceEntry& e : s.entries)
        if (rt::UCase(e.key) == rt::UCase(std::string(key))) return rt::Single(source_number(e.value, s, e.line));
    return 0;
}

FundRecord fund_of(const SourceSection& s) {
    FundRecord r;
    for (const SourceEntry& e : s.entries) {
        const std::string key = rt::UCase(e.key);
        if (key == "NUMBER") r.Number = rt::Long(source_number(e.value, s, e.line));
        else if (key == "STATUS") r.Status = e.value;
        else if (key == "KIND") r.Kind = e.value;
        else if (key == "NAME") r.Name = e.value;
        else if (key == "DATE") r.Date = e.value;
        else if (key == "DISPLAY NAME") r.DisplayName = e.value;
        else if (key == "RATE") r.Rate = single_of(s, "rate");
        else if (key == "ALLOCATION") r.Allocation = single_of(s, "allocation");
        else if (key == "MODELS")
            for (double v : number_list(e.value, s, e.line)) r.Models.push_back(rt::Single(v));
        else s.fail(e.line, "unknown fund field " + e.key);
    }
    if (r.Status.size() > 1 || r.Models.size() > 20) s.fail(s.line, "status is one character, models at most 20");
    return r;
}

std::string list_text(const std::vector<std::string>& v) {
    std::string out;
    for (std::size_t i = 0; i < v.size(); ++i) out += (i ? ", " : "") + v[i];
    return out;
}

}  // namespace

PremAlFile compile_funds(std::string_view text, const std::string& source) {
    PremAlFile f;
    f.Funds.emplace_back();  // record 0, never chosen
    for (const SourceSection& s : parse_sections(text, source)) {
        if (rt::UCase(s.name) == "FILE") {
            f.ModelNames = name_list(s.find("models"));
            f.SortTexts = name_list(s.find("sort texts"));
        } else if (rt::UCase(s.name) == "FUND " + std::to_string(f.Funds.size())) {
            f.Funds.push_back(fund_of(s));
        } else {
            s.fail(s.line, "expected [File] or [Fund " + std::to_string(f.Funds.size()) + "]");
        }
    }
    if (f.ModelNames.size() > 20 || f.SortTexts.size() > 20) throw SourceError(source, 0, "at most 20 models and sort texts");
    return f;
}

std::string funds_source_text(const PremAlFile& f) {
    std::string out = "[File]\nmodels = " + list_text(f.ModelNames) + "\nsort texts = " + list_text(f.SortTexts) + "\n";
    if (f.OtherFieldsSet) out += "# fields outside the ones listed here are set\n";
    if (!f.Funds.empty() && (f.Funds[0].Number != 0 || !f.Funds[0].Name.empty()))
        out += "# record 0 is not the empty place holder: fund " + std::to_string(f.Funds[0].Number) + " " + f.Funds[0].Name + "\n";
    for (std::size_t i = 1; i < f.Funds.size(); ++i) {
        const FundRecord& r = f.Funds[i];
        out += "\n[Fund " + std::to_string(i) + "]\nnumber = " + std::to_string(r.Number) + "\nstatus = " + rt::RTrim(r.Status) +
               "\nkind = " + r.Kind + "\nname = " + r.Name + "\ndate = " + r.Date + "\nrate = " + single_text(r.Rate) +
               "\ndisplay name = " + r.DisplayName + "\nallocation = " + single_text(r.Allocation) + "\nmodels =";
        for (std::size_t k = 0; k < r.Models.size(); ++k) out += (k ? ", " : " ") + single_text(r.Models[k]);
        out += "\n";
    }
    return out;
}

std::vector<std::pair<std::string, std::vector<FundRate>>> compile_fund_rates(std::string_view text,
                                                                              const std::string& source) {
    std::vector<std::pair<std::string, std::vector<FundRate>>> files;
    const SourceSection at{source, "fund rates", 0, {}};
    for (const CsvRow& row : parse_csv(text, source, kFundRatesHeading)) {
        const std::vector<std::string>& c = row.cells;
        if (c.size() != 5) throw SourceError(source, row.line, "expected " + std::string(kFundRatesHeading));
        if (c[1].size() > 20 || c[2].size() > 8) throw SourceError(source, row.line, "name 20 and date 8 characters at most");
        FundRate r{c[1], c[2], rt::Single(source_number(c[3], at, row.line)), rt::Single(source_number(c[4], at, row.line))};
        auto file = files.begin();
        while (file != files.end() && rt::UCase(file->first) != rt::UCase(c[0])) ++file;
        if (file == files.end()) file = files.insert(files.end(), {c[0], {}});
        file->second.push_back(r);
    }
    return files;
}

std::string fund_rates_source_text(const std::string& file_name, const std::vector<FundRate>& rates) {
    std::string out;
    for (const FundRate& r : rates)
        out += file_name + "," + rt::RTrim(r.Name) + "," + rt::RTrim(r.Date) + "," + single_text(r.Rate) + "," +
               single_text(r.Marker) + "\n";
    return out;
}

}  // namespace demo
