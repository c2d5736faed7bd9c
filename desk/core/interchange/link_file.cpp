#include "desk/core/interchange/link_file.h"

#include "desk/core/interchange/interchange_lines.h"
#include "runtime/convert.h"
#include "runtime/paths.h"
#include "runtime/strings.h"

namespace desk {
namespace {

constexpr rt::Integer kScheduleLastYear = 120;

struct SplitName {
    std::string first, last;
};

// "Last, First", else "First Last", else the whole name as the last name.
SplitName split_name(const std::string& name) {
    if (const std::size_t comma = name.find(','); comma != std::string::npos)
        return {rt::LTrim(name.substr(comma + 1)), name.substr(0, comma)};
    if (const std::size_t blank = name.find(' '); blank != std::string::npos)
        return {name.substr(0, blank), rt::LTrim(name.substr(blank + 1))};
    return {"", name};
}

// The client fields the partners of one carrier read by number, in file order.
std::vector<rt::Integer> galvern_fields() {
    std::vector<rt::Integer> fields{29, 127, 30, 31, 50, 51, 52, 53, 62, 128, 63, 64, 185, 14, 33, 34, 37, 11,
                                    41, 42, 40, 44, 13, 104, 17, 102, 100, 103, 101, 186, 187, 10, 9, 38,
                                    32, 180, 12, 26, 174, 82, 25, 381, 23};
    for (rt::Integer from : {129, 138, 147, 156, 165})
        for (rt::Integer f = from; f < from + 8; ++f) fields.push_back(f);
    fields.push_back(22);
    for (rt::Integer f = 200; f <= 229; ++f) fields.push_back(f);
    for (rt::Integer f : {20, 81, 18, 45, 89, 86, 121, 122, 15, 56, 58, 59, 60, 181, 361, 363}) fields.push_back(f);
    return fields;
}

// A single-precision value as the general number form writes it: "0.045", "100000".
std::string general_number(rt::Single v) {
    std::string text = rt::CStr(v);
    if (text.rfind(".", 0) == 0) text.insert(0, "0");
    if (text.rfind("-.", 0) == 0) text.insert(1, "0");
    return text;
}

// Runs of equal values over the years: value,years, ... (the text ends with a comma).
std::string schedule_detail(const LinkFileCase& c, rt::Integer column) {
    std::string out;
    rt::Integer run = 0;
    for (rt::Integer y = 2; y <= kScheduleLastYear; ++y) {
        ++run;
        if (c.Schedule(column, y) == c.Schedule(column, y - 1)) continue;
        out += general_number(c.Schedule(column, y - 1)) + "," + std::to_string(run) + ",";
        run = 0;
    }
    return out + general_number(c.Schedule(column, kScheduleLastYear)) + "," + std::to_string(run + 1) + ",";
}

std::string distribution_type(const LinkFileCase& c) {
    const rt::Array<std::string>& d = *c.Data;
    if (rt::UCase(d(11)) == "LOAN") return "Loan";
    const bool to_basis = rt::UCase(d(104)) == "YES";
    return to_basis == (c.CompanyCode == "VONTRA2") ? "Withdrawal to Basis" : "Withdrawal";
}

void add_carrier_details(const LinkFileCase& c, std::vector<std::string>& lines) {
    for (rt::Integer f : galvern_fields()) lines.push_back("Field(" + std::to_string(f) + ")=" + (*c.Data)(f));
    const std::pair<const char*, rt::Integer> details[] = {
        {"FACEAMOUNTDETAIL", 1}, {"FACEOPTIONDETAIL", 2}, {"PREMIUMDETAIL", 3},
        {"LOANDETAIL", 4},       {"WITHDRAWALDETAIL", 5}, {"INTERESTRATEDETAIL", 6},
        {"COLUMN8DETAIL", 8},    {"COLUMN9DETAIL", 9},    {"COLUMN10DETAIL", 10}};
    for (const auto& [key, column] : details) lines.push_back(std::string(key) + "=" + schedule_detail(c, column));
}

void trim_client_data(rt::Array<std::string>& d) {
    for (rt::Long i = 1; i <= d.ubound(); ++i) d(i) = rt::Trim(d(i));
}

}  // namespace

std::string source_program_name(const std::string& executable, rt::Integer company_number) {
    const std::string number = std::to_string(company_number);
    if (rt::UCase(executable).find("FOLIOFIVE") != std::string::npos) return "AlmaDesk.exe ALMAPATH=" + number;
    return executable + ".exe ALMAPATH=" + number;
}

std::string link_file_path(const std::string& program_folder, const std::string& base_name) {
    const std::size_t cut = program_folder.find_last_of("\\/");
    const std::string above = cut == std::string::npos ? std::string("..") : program_folder.substr(0, cut);
    return above + "\\" + base_name + ".dat";
}

std::vector<std::string> link_file_lines(LinkFileCase& c) {
    rt::Array<std::string>& d = *c.Data;
    const SplitName client = split_name(d(1));
    if (client.first.empty() && client.last.empty()) return {};
    const SplitName spouse = split_name(d(50));
    trim_client_data(d);
    const bool galvern = c.CompanyCode == "GALVERN";
    std::vector<std::string> lines{"[SYSTEM]", "FileCreatedBy=" + c.CreatedBy, "SourceProgramName=" + c.SourceProgram,
                                   "[CLIENT]", "ClientFirstName=" + client.first, "ClientLastName=" + client.last};
    auto field = [&](const char* key, rt::Integer n) { lines.push_back(std::string(key) + "=" + d(n)); };
    field("ClientAge", 2), field("ClientSex", 3), field("ClientSmoker", 4), field("TableRating", 29);
    field("TemporaryFlatTax", 30), field("TemporaryFlatTaxYears", 31);
    lines.push_back("SpouseFirstName=" + spouse.first);
    lines.push_back("SpouseLastName=" + spouse.last);
    field("SpouseAge", 51), field("SpouseSex", 52), field("SpouseSmoker", 53), field("SpouseTableRating", 62);
    field("SpouseFlatExtra", 63), field("SpouseFlatExtraDuration", 64), field("SpousePermFlatExtra", 128);
    field("State", 5);
    if (galvern) add_carrier_details(c, lines);
    field("FaceAmount", 6);
    lines.push_back(std::string("CIRFlag=") + (rt::UCase(d(121)) == "NO" ? "None" : "Specified"));
    field("CIRDeathBenefit", 114), field("FaceOption", 43), field("Mode", 10), field("PremiumDuration", 38);
    if (!galvern) field("PlanName", 7), field("ProductName", 8);
    lines.push_back("ProductType=" + c.ProductType);
    field("IncomeType", 16), field("RetirementCommitment", 37), field("RetirementLength", 42);
    field("PermanentFlatTax", 127);
    lines.push_back("DistributionType=" + distribution_type(c));
    lines.push_back("[AGENT]");
    const std::pair<const char*, rt::Integer> agent[] = {
        {"AgentName", 1},  {"AgentTitle", 2}, {"AgentBusinessName", 3}, {"AgentAddressLine1", 4},
        {"AgentAddressLine2", 5}, {"AgentPhone", 6}, {"AgentFax", 7}, {"AgentNumber", 28}, {"AgentBrokerNumber", 35}};
    for (const auto& [key, n] : agent) lines.push_back(std::string(key) + "=" + (*c.Agent)(n));
    return lines;
}

void WriteLinkFile(LinkFileCase& c, const std::string& path) {
    const std::vector<std::string> lines = link_file_lines(c);
    if (!lines.empty()) write_interchange_lines(path, lines);
}

}  // namespace desk
