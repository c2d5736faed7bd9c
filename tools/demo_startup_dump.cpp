#include "tools/demo_startup_dump.h"

#include <algorithm>
#include <map>
#include <set>

#include "engine/framework/core/company_options.h"
#include "runtime/record_file.h"
#include "runtime/strings.h"
#include "tools/demo_source_text.h"

namespace demo {

namespace {

constexpr std::size_t kCompanyRecord = 2048, kStateRecord = 203, kProductBytes = 150;
constexpr rt::Byte kApproved = 176;

std::string text_line(const std::string& name, const std::string& value) { return name + "=" + rt::RTrim(value) + "\n"; }

template <class T>
std::string list_text(const rt::Array<T>& a) {
    std::string out;
    for (rt::Long i = a.lbound(); i <= a.ubound(); ++i) out += (i > a.lbound() ? "," : "") + std::to_string(a(i));
    return out;
}

std::string company_text(const engine::CompanyOptionsRecord& r, std::size_t number) {
    return "[COMPANY]\n" + text_line("Number", std::to_string(number)) +
           text_line("OptionLabelBase", std::to_string(r.OptionLabelBase)) + text_line("CompanyCode", r.CompanyCode) +
           text_line("VersionSuffix", r.VersionSuffix) + text_line("ActuaryCodeWord", r.ActuaryCodeWord) +
           text_line("CompanyAbbreviation", r.CompanyAbbreviation) + text_line("EngineOptions", list_text(r.EngineOptions)) +
           text_line("PennoricLibrary", r.PennoricLibrary) + text_line("QuorvexFolder", r.QuorvexFolder) +
           text_line("EngineRate", single_text(r.EngineRate)) + text_line("FootnoteOption", std::to_string(r.FootnoteOption)) +
           text_line("ScenarioFlags", list_text(r.ScenarioFlags)) + text_line("TestCodeWord", r.TestCodeWord) +
           text_line("EngineAmount", std::to_string(r.EngineAmount)) +
           text_line("CompanyCategory", std::to_string(r.CompanyCategory)) + text_line("CompanyName", r.CompanyName) +
           text_line("CompanyText144", r.CompanyText144) + text_line("CompanyText145", r.CompanyText145) +
           text_line("CompanyText143", r.CompanyText143) + text_line("CompanyFolder", r.CompanyFolder) +
           text_line("CompanyFileName", r.CompanyFileName) + text_line("CompanyText324", r.CompanyText324) +
           text_line("CompanyText322", r.CompanyText322);
}

std::string numbers_text(const std::set<int>& numbers) {
    std::string out;
    for (int n : numbers) out += (out.empty() ? "" : " ") + std::to_string(n);
    return out;
}

}  // namespace

std::string company_options_text(std::string_view bytes) {
    std::string out;
    for (std::size_t n = 0; (n + 1) * kCompanyRecord <= bytes.size(); ++n) {
        const engine::CompanyOptionsRecord r = engine::decode_company_options(bytes.substr(n * kCompanyRecord, kCompanyRecord));
        if (n == 0) out += "# header " + std::to_string(r.FileId) + ", " + std::to_string(r.FileVersion) + ", " +
                           std::to_string(r.FileLength) + "\n";
        if (rt::Trim(r.CompanyCode).empty()) out += "# record " + std::to_string(n + 1) + " blank\n";
        else out += company_text(r, n + 1);
    }
    return out;
}

std::string state_file_text(std::string_view bytes) {
    std::string out;
    std::map<int, std::set<std::string>> approved_in;  // product -> states
    std::vector<std::string> codes;
    for (std::size_t n = 0; (n + 1) * kStateRecord <= bytes.size(); ++n) {
        rt::ByteReader in(bytes.substr(n * kStateRecord, kStateRecord));
        in.skip(6);
        const std::string code = in.get_fixed(2), name = rt::RTrim(in.get_fixed(20));
        in.skip(24);
        const rt::Byte number = in.read<rt::Byte>();
        for (std::size_t p = 1; p <= kProductBytes; ++p)
            if (in.read<rt::Byte>() == kApproved) approved_in[int(p)].insert(code);
        codes.push_back(code);
        out += code + " " + name + (number == n + 1 ? "" : "  # state number " + std::to_string(number)) + "\n";
    }
    std::set<int> products;
    std::set<std::string> everywhere_else(codes.begin(), codes.end());
    for (const auto& [p, states] : approved_in) products.insert(p);
    for (const auto& [p, states] : approved_in)
        for (const std::string& c : codes)
            if (!states.count(c)) everywhere_else.erase(c);
    std::string refused;
    for (const std::string& c : codes)
        if (!everywhere_else.count(c)) refused += (refused.empty() ? "" : " ") + c;
    return out + "approved products: " + numbers_text(products) + "\nnot approved: " + refused + "\n";
}

std::string choice_numbers_text(std::string_view bytes) {
    std::vector<rt::Integer> v(bytes.size() / 2);
    rt::ByteReader in(bytes);
    for (rt::Integer& x : v) in.get(x);
    if (v.size() < 2) return "# too short\n";
    std::string out = "count " + std::to_string(v[0]) + ", lists " + std::to_string(v[1]) + "\n";
    for (std::size_t i = 2; i + 1 < v.size(); i += 2)
        out += "list " + std::to_string(i / 2) + ": texts " + std::to_string(v[i]) + " to " + std::to_string(v[i + 1]) + "\n";
    return out;
}

std::string system_settings_text(std::string_view bytes) {
    rt::ByteReader in(bytes);
    const rt::Integer first = in.read<rt::Integer>();
    const std::string flags = in.get_fixed(5);
    const rt::Integer olife = in.read<rt::Integer>(), a = in.read<rt::Integer>(), b = in.read<rt::Integer>();
    return "number " + std::to_string(first) + "\nswitches " + flags + "\nOLifE use " + std::to_string(olife) +
           "\nflags " + std::to_string(a) + ", " + std::to_string(b) + "\n";
}

}  // namespace demo
