/*
 * Builds the key lines that hand a client, the policy and the agent to a partner program, and puts
 * them into a file. WriteLinkFile takes one of two roads: a whole new file from link_file_lines,
 * or single keys set in a file the partner already holds for the same client. Both roads trim the
 * caller's client array in place and take the agent through the same key table. The report texts
 * come first, because the product type is read from them before a line is built. The path helpers
 * stand apart: the caller works out the path and passes it in.
 */
#include "desk/core/interchange/link_file.h"

#include <algorithm>

#include "desk/core/interchange/interchange_lines.h"
#include "engine/framework/core/client_fields.h"
#include "platform/profile.h"
#include "platform/user_folders.h"
#include "runtime/convert.h"
#include "runtime/path_text.h"
#include "runtime/paths.h"
#include "runtime/strings.h"

namespace desk {
namespace {

// Schedule must answer for years 1 to 120; year 0 is not asked for.
constexpr rt::Integer kScheduleLastYear = 120;

struct SplitName {
    std::string first, last;
};

// "Last, First", else "First Last", else the whole name as the last name.
SplitName split_name(const std::string& name) {
    // A comma wins over a blank: "Smith, John Lee" gives "John Lee" and "Smith", not a cut at the
    // first blank.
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
    // Five blocks of eight, each starting nine after the last: 129 to 136, 138 to 145, up to 165
    // to 172. The ninth numbers (137, 146, 155, 164) are left out.
    for (rt::Integer from : {129, 138, 147, 156, 165})
        for (rt::Integer f = from; f < from + 8; ++f) fields.push_back(f);
    fields.push_back(22);
    for (rt::Integer f = 200; f <= 229; ++f) fields.push_back(f);
    for (rt::Integer f : {20, 81, 18, 45, 89, 86, 121, 122, 15, 56, 58, 59, 60, 181, 361, 363}) fields.push_back(f);
    return fields;
}

std::string schedule_detail(const LinkFileCase& c, rt::Integer column) {
    return schedule_run_list([&](int year) { return c.Schedule(column, static_cast<rt::Integer>(year)); },
                             kScheduleLastYear);
}

// "LOAN" is tested first, so the basis field then has no effect. For the rest, the basis field
// reads the opposite way for one company code: "YES" gives "Withdrawal to Basis" for VONTRA2 but
// "Withdrawal" for the others, and a blank swaps the two.
std::string distribution_type(const LinkFileCase& c) {
    const rt::Array<std::string>& d = *c.Data;
    if (rt::UCase(d(cf::IncomeKind)) == "LOAN") return "Loan";
    const bool to_basis = rt::UCase(d(cf::LoansToBasis)) == "YES";
    return to_basis == (c.CompanyCode == "VONTRA2") ? "Withdrawal to Basis" : "Withdrawal";
}

using KeyField = std::pair<const char*, rt::Integer>;

// Both the new file and the update in place walk this table, so a key added here reaches both. The
// agent array must reach field 35.
constexpr KeyField kAgentKeys[] = {{"AgentName", 1},         {"AgentTitle", 2},        {"AgentBusinessName", 3},
                                   {"AgentAddressLine1", 4}, {"AgentAddressLine2", 5}, {"AgentPhone", 6},
                                   {"AgentFax", 7},          {"AgentNumber", 28},      {"AgentBrokerNumber", 35}};

// The partner keys that an update in place sets in the partner's own file, by section.
constexpr KeyField kPartnerClientKeys[] = {{"ClientAge", 2}, {"ClientSmoker", 4}, {"ClientSex", 3},
                                           {"State", 5},     {"FaceAmount", 6},   {"FaceOption", 43},
                                           {"PlanName", 7},  {"ProductName", 8}};

// KEY=value lines of the fields named, in the order given.
void add_keys(std::vector<std::string>& lines, const rt::Array<std::string>& fields,
              std::initializer_list<KeyField> keys) {
    // An empty field still gets its line, as KEY= with nothing after it, so a reader can tell it
    // from a key that was not written.
    for (const auto& [key, n] : keys) lines.push_back(std::string(key) + "=" + fields(n));
}

void add_carrier_details(const LinkFileCase& c, std::vector<std::string>& lines) {
    for (rt::Integer f : galvern_fields()) lines.push_back("Field(" + std::to_string(f) + ")=" + (*c.Data)(f));
    const KeyField details[] = {
        {"FACEAMOUNTDETAIL", 1}, {"FACEOPTIONDETAIL", 2}, {"PREMIUMDETAIL", 3},
        {"LOANDETAIL", 4},       {"WITHDRAWALDETAIL", 5}, {"INTERESTRATEDETAIL", 6},
        {"COLUMN8DETAIL", 8},    {"COLUMN9DETAIL", 9},    {"COLUMN10DETAIL", 10}};
    // Column 7 has no line: the list goes from 6 to 8. The counts in each detail add up to
    // kScheduleLastYear.
    for (const auto& [key, column] : details) lines.push_back(std::string(key) + "=" + schedule_detail(c, column));
}

// Changes the caller's array, from element 1 up; element 0 is left alone.
void trim_client_data(rt::Array<std::string>& d) {
    for (rt::Long i = 1; i <= d.ubound(); ++i) d(i) = rt::Trim(d(i));
}

}  // namespace

// The executable is given without ".exe", which is added here. Any name holding FOLIOFIVE, in any
// case, is replaced by the desk program's name.
std::string source_program_name(const std::string& executable, rt::Integer company_number) {
    const std::string number = std::to_string(company_number);
    if (rt::UCase(executable).find("FOLIOFIVE") != std::string::npos) return "AlmaDesk.exe ALMAPATH=" + number;
    return executable + ".exe ALMAPATH=" + number;
}

namespace {

// The trailing separator goes first, or "C:\Kest\LIFE\" would give the LIFE folder itself instead
// of "C:\Kest". A bare folder name has no parent in its text, hence "..".
std::string folder_above(const std::string& folder) {
    const std::string path = rt::without_trailing_separator(folder);
    const std::size_t cut = path.find_last_of("\\/");
    return cut == std::string::npos ? std::string("..") : path.substr(0, cut);
}

}  // namespace

// here: an installation in a system folder that its users may not write has the base folder
// of each user beside that user's own folder, where the link files can be written.
std::string user_base_folder_for(const std::string& program_folder, const std::string& user_folder) {
    const std::string base = folder_above(program_folder);
    // Both folders are resolved before they are compared, so a trailing separator or another
    // spelling of the program folder does not count as a folder of the user's own.
    const bool own_folder = !user_folder.empty() && rt::resolve_path(rt::without_trailing_separator(user_folder)) !=
                                                         rt::resolve_path(rt::without_trailing_separator(program_folder));
    // The user's side is chosen only when the base exists and refuses writing; a base that does
    // not exist is returned as it is.
    if (!own_folder || !rt::dir_exists(base) || plat::folder_writable(base)) return base;
    return folder_above(user_folder);
}

std::string link_file_path(const std::string& program_folder, const std::string& user_folder,
                           const std::string& base_name) {
    return user_base_folder_for(program_folder, user_folder) + "\\" + base_name + ".dat";
}

// A name of blanks alone, or a lone comma, splits into two empty parts and counts as no name.
bool link_client_named(const rt::Array<std::string>& data) {
    const SplitName client = split_name(data(cf::ClientName));
    return !client.first.empty() || !client.last.empty();
}

std::vector<std::string> link_file_lines(LinkFileCase& c) {
    rt::Array<std::string>& d = *c.Data;
    if (!link_client_named(d)) return {};
    const SplitName client = split_name(d(cf::ClientName));
    const SplitName spouse = split_name(d(cf::SecondName));
    // Trimming comes before the first field is read, because the tests below compare whole values:
    // "YES " would otherwise not equal "YES". The names are already copied out by the split above.
    trim_client_data(d);
    const bool galvern = c.CompanyCode == "GALVERN";
    std::vector<std::string> lines{"[SYSTEM]", "FileCreatedBy=" + c.CreatedBy, "SourceProgramName=" + c.SourceProgram,
                                   "[CLIENT]", "ClientFirstName=" + client.first, "ClientLastName=" + client.last};
    add_keys(lines, d, {{"ClientAge", 2}, {"ClientSex", 3}, {"ClientSmoker", 4}, {"TableRating", 29},
                        {"TemporaryFlatTax", 30}, {"TemporaryFlatTaxYears", 31}});
    lines.push_back("SpouseFirstName=" + spouse.first);
    lines.push_back("SpouseLastName=" + spouse.last);
    add_keys(lines, d, {{"SpouseAge", 51}, {"SpouseSex", 52}, {"SpouseSmoker", 53}, {"SpouseTableRating", 62},
                        {"SpouseFlatExtra", 63}, {"SpouseFlatExtraDuration", 64}, {"SpousePermFlatExtra", 128},
                        {"State", 5}});
    if (galvern) add_carrier_details(c, lines);
    add_keys(lines, d, {{"FaceAmount", 6}});
    // Anything but "NO" counts as specified, a blank field too.
    lines.push_back(std::string("CIRFlag=") + (rt::UCase(d(cf::CriticalIllnessRider)) == "NO" ? "None" : "Specified"));
    add_keys(lines, d, {{"CIRDeathBenefit", 114}, {"FaceOption", 43}, {"Mode", 10}, {"PremiumDuration", 38}});
    if (!galvern) add_keys(lines, d, {{"PlanName", 7}, {"ProductName", 8}});
    lines.push_back("ProductType=" + c.ProductType);
    add_keys(lines, d, {{"IncomeType", 16}, {"RetirementCommitment", 37}, {"RetirementLength", 42},
                        {"PermanentFlatTax", 127}});
    lines.push_back("DistributionType=" + distribution_type(c));
    lines.push_back("[AGENT]");
    for (const auto& [key, n] : kAgentKeys) lines.push_back(std::string(key) + "=" + (*c.Agent)(n));
    return lines;
}

// The writer's name is tested without regard to case, then the file must exist, then both names
// must match. A key the file lacks reads as empty, so a client "Smith" matches a file with no
// first name. Two empty names would match a file without name keys, which is why WriteLinkFile
// turns nameless clients away beforehand.
bool updates_partner_file(const LinkFileCase& c, const std::string& path) {
    const std::string partner = rt::UCase(c.CreatedBy);
    if ((partner != "V-OVA" && partner != "PAPERLYN") || !rt::file_exists(path)) return false;
    const SplitName client = split_name((*c.Data)(1));
    // The partner's names are read as a 127-character buffer holds them.
    auto name = [&path](const char* key) {
        return rt::Trim(plat::GetPrivateProfileString("Client1", key, "", path, 127));
    };
    return name("CLIENTFIRSTNAME") == client.first && name("CLIENTLASTNAME") == client.last;
}

// Values are copied by index between the clamped bounds: 1 to 10 fills only those places, 0 to 600
// loses 451 to 600. An unallocated array has no bounds to ask for, so it becomes blanks.
void resize_link_report_texts(rt::Array<std::string>& texts) {
    constexpr rt::Long kLast = 450;
    rt::Array<std::string> resized(0, kLast);
    if (texts.allocated())
        for (rt::Long i = std::max<rt::Long>(texts.lbound(), 0); i <= std::min<rt::Long>(texts.ubound(), kLast); ++i)
            resized(i) = texts(i);
    texts = std::move(resized);
}

void WriteLinkFile(LinkFileCase& c, const std::string& path) {
    // This runs before the name test, so the caller's array has its new bounds even when no file
    // is written. A ProductType given by the caller is replaced.
    if (c.ReportText) {
        resize_link_report_texts(*c.ReportText);
        c.ProductType = (*c.ReportText)(6);
    }
    // A client without a name is handed to nobody, not even into a partner's own file.
    if (!link_client_named(*c.Data)) return;
    if (!updates_partner_file(c, path)) {
        const std::vector<std::string> lines = link_file_lines(c);
        if (!lines.empty()) write_interchange_lines(path, lines);
        return;
    }
    rt::Array<std::string>& d = *c.Data;
    // This road does not go through link_file_lines, which trims for the other one, so the fields
    // are trimmed here before they are written.
    trim_client_data(d);
    // The partner's other keys stay; each write's own result is not looked at.
    plat::WritePrivateProfileString("System", "FileCreatedBy", c.CreatedBy, path);
    plat::WritePrivateProfileString("System", "SourceProgramName", c.SourceProgram, path);
    // Only these client keys and the agent's are set; spouse, product type, distribution type and
    // schedule details go into new files alone.
    for (const auto& [key, n] : kPartnerClientKeys) plat::WritePrivateProfileString("Client1", key, d(n), path);
    for (const auto& [key, n] : kAgentKeys) plat::WritePrivateProfileString("AGENT", key, (*c.Agent)(n), path);
}

}  // namespace desk
