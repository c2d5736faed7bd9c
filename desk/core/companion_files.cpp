/*
 * Brings two files in line with the current client and company: it patches a code into an existing
 * Colstat.gra and writes a valuation text file afresh. Both take their values from the client,
 * agent and company globals, so these must be loaded first, and both replace the file whole.
 */
#include "desk/core/companion_files.h"

#include "desk/core/agent_database.h"
#include "desk/core/company_options.h"
#include "desk/core/desk_globals.h"
#include "engine/framework/core/client_fields.h"
#include "runtime/path_text.h"
#include "runtime/paths.h"
#include "runtime/seq_file.h"
#include "runtime/strings.h"

namespace desk {
namespace {

constexpr std::size_t kChoiceOffset = 146;  // the same code at 146 and 147
constexpr int kValuationZeroLines = 20;

// "Last, First" as "First Last"; a name without a comma as it is.
std::string first_last(const std::string& name) {
    // "Demo, Alice" splits at the first comma and gives "Alice Demo".
    const std::size_t comma = name.find(',');
    if (comma == std::string::npos) return name;
    return rt::LTrim(name.substr(comma + 1)) + " " + name.substr(0, comma);
}

std::string valuation_company() {
    return g_strCompanyID == "QXT" ? std::string("QXT Insurance") : rt::RTrim(g_udtCompanyOptions.CompanyName);
}

std::string agent_line() {
    const auto& a = g_aryAgentData;
    return a(1) + "/n/" + a(35) + "/n/" + "(License Number " + a(28) + ")";
}

}  // namespace

// Product and state are compared in upper case, the plan's first letter and the company ID as
// stored; whatever matches no rule gets 1.
rt::Integer company_name_choice() {
    const std::string plan = g_aryData(cf::PlanType), product = rt::UCase(g_aryData(cf::ProductName));
    if (g_strCompanyID == "BERGOL" && rt::Left(plan, 1) == "A") return 2;
    if (g_strCompanyID == "TORVANE") {
        if (product == "QUILLMARSDEN ELITE") return 3;
        if (rt::UCase(g_aryData(cf::State)) == "NY" && product == "ZQF") return 2;
    }
    return 1;
}

void UpdateGraphStatus(const std::string& folder) {
    const std::string path = rt::with_trailing_separator(folder) + "Colstat.gra";
    if (!rt::file_exists(path)) return;
    std::string bytes = rt::read_file(path);
    // A shorter file is padded with zero bytes to 148, so that offsets 146 and 147 exist; a longer
    // one keeps its length.
    if (bytes.size() < kChoiceOffset + 2) bytes.resize(kChoiceOffset + 2, '\0');
    // The code goes in as a byte of value 1 to 3, not as a digit character.
    const char choice = static_cast<char>(company_name_choice());
    bytes[kChoiceOffset] = bytes[kChoiceOffset + 1] = choice;
    rt::replace_file(path, bytes);
}

void WriteBusinessValuationBridge() {
    const std::string empty;
    // The values are told apart by position, so the empty ones must stay in place.
    std::string text = rt::write_line(
        valuation_company(), rt::Long{1}, rt::Long{20}, first_last(g_aryData(cf::ClientName)), "Excess Earnings",
        "Not a", empty, g_aryData(cf::AgentName), agent_line(), "N/A", " and Capitalization of Earnings", " Book Value",
        empty, "Needs Analysis for an ", g_aryData(cf::State), "Wefbv.cnt", empty, "2000.1", empty, empty, empty, empty,
        empty, empty, empty, "VUL3", empty, empty, empty, empty);
    for (int i = 0; i < kValuationZeroLines; ++i) text += rt::write_line(rt::Long{0});
    rt::replace_file(UserDir + "\\" + g_strBridgePrefix, text);
}

}  // namespace desk
