/*
 * Decides whether the fund at a given position is offered for a carrier's plan. IsFundAvailable
 * normalises the carrier and plan and picks a rule: three carriers use fixed position ranges that
 * depend on where the plan stands in g_mapFundRuleProducts, and BELTRANO looks up an approval byte
 * in the client's state record. Both global tables must be filled before the first question, since
 * the rules read them on each call.
 */
#include "desk/funds/fund_availability.h"

#include <initializer_list>

#include "engine/framework/core/client_fields.h"
#include "runtime/convert.h"
#include "runtime/paths.h"
#include "runtime/strings.h"

namespace desk {

// Keyed by carrier code. Keys and plans must be in upper case without outer blanks, because
// lookups use text normalised that way. The order of the plans matters: the rules refer to them by
// index.
std::map<std::string, std::vector<std::string>> g_mapFundRuleProducts;
std::vector<ApprovalColumn> g_aryApprovalColumns;

namespace {

constexpr std::size_t kStateRecordBytes = 203;
constexpr std::size_t kStateCodeOffset = 6;
constexpr std::size_t kApprovalOffset = 52;  // column c at 52 + c
constexpr unsigned char kApprovalLimited = 160;

struct Span {
    int first, last;
};

bool within(int position, std::initializer_list<Span> spans) {
    for (const Span& s : spans)
        if (position >= s.first && position <= s.last) return true;
    return false;
}

// The plan is product k (0: the first configured one) of the carrier's rule products.
bool plan_is(const std::string& company, const std::string& plan, std::size_t k) {
    // An unknown carrier or a list shorter than k counts as no match, never as an error.
    const auto found = g_mapFundRuleProducts.find(company);
    return found != g_mapFundRuleProducts.end() && k < found->second.size() && found->second[k] == plan;
}

bool plan_among(const std::string& company, const std::string& plan, std::size_t first, std::size_t last) {
    for (std::size_t k = first; k <= last; ++k)
        if (plan_is(company, plan, k)) return true;
    return false;
}

// The two groups do not overlap: the first product gets positions up to 15, any other plan those
// from 16.
bool tandelor_offers(int position, const std::string& plan) {
    return plan_is("TANDELOR", plan, 0) ? position <= 15 : position > 15;
}

// Position 12 is closed to the first product and 32 to all others; products 1 to 3 also lose 37,
// 38, 46 and 47.
bool torvane_offers(int position, const std::string& plan) {
    const bool first = plan_is("TORVANE", plan, 0);
    if (position == 12 && first) return false;
    if (position == 32 && !first) return false;
    return !(within(position, {{37, 38}, {46, 47}}) && plan_among("TORVANE", plan, 1, 3));
}

bool kirvanel_offers(int position, const std::string& plan) {
    if (plan_is("KIRVANEL", plan, 0) && within(position, {{7, 9}, {11, 13}, {20, 20}, {29, 33}})) return false;
    return !(plan_among("KIRVANEL", plan, 1, 2) && within(position, {{10, 10}, {46, 56}}));
}

std::string state_record(const std::string& bytes, rt::Long number) {
    if (number < 1) rt::raise(rt::err::bad_record_number, "IsFundAvailable");
    const std::size_t start = std::size_t(number - 1) * kStateRecordBytes;
    // substr throws when the start lies past the end, hence the test; a record cut short is padded
    // below.
    std::string record = start < bytes.size() ? bytes.substr(start, kStateRecordBytes) : std::string();
    record.resize(kStateRecordBytes, '\0');  // a record past the file's end reads as zeros
    return record;
}

// The record of the client's state among the records' codes, each followed by a blank;
// "AL" when the state is not there.
rt::Long state_record_number(const std::string& bytes, const std::string& state) {
    // CLng rounds to the nearest number, so a last record that is more than half present still
    // counts: 310 bytes give 2 records.
    const rt::Long records = rt::CLng(double(bytes.size()) / double(kStateRecordBytes));
    std::string codes;
    for (rt::Long r = 1; r <= records; ++r) codes += state_record(bytes, r).substr(kStateCodeOffset, 2) + " ";
    // Each code takes three characters, so a match at position 4 gives (4 + 2) / 3 = record 2, and
    // no match gives 2 / 3 = 0, which leads to the "AL" search. If that fails too, the 0 makes
    // state_record raise.
    rt::Long number = (rt::InStr(codes, state) + 2) / 3 - (state.empty() ? 1 : 0);
    if (number == 0) number = (rt::InStr(codes, "AL") + 2) / 3;
    return number;
}

rt::Integer approval_column(const std::string& plan, const std::string& product) {
    for (const ApprovalColumn& c : g_aryApprovalColumns)
        if (c.plan == plan && c.product == product) return c.column;
    rt::raise(rt::err::subscript, "IsFundAvailable", "No approval column for " + plan + ", " + product);
}

bool state_approval_offers(int position, const std::string& state_file, const rt::Array<std::string>& data) {
    const std::string record = client_state_record(rt::read_file(state_file), data(cf::State));
    const rt::Integer column =
        approval_column(rt::UCase(rt::Trim(data(cf::PlanType))), rt::UCase(rt::Trim(data(cf::ProductName))));
    // Column 150 is the record's last byte, 52 + 150 = 202.
    if (column < 1 || column > 150) rt::raise(rt::err::subscript, "IsFundAvailable");
    // The cast matters: where char is signed, a byte of 160 would read as negative and never equal
    // the limit value.
    const auto approval = static_cast<unsigned char>(record[kApprovalOffset + std::size_t(column)]);
    const bool annuity = within(column, {{7, 9}, {21, 23}, {36, 38}});
    // With the limited value just two positions remain, 1 and 2 or 1 and 7 depending on the
    // column; with any other value all but the listed ones are offered.
    if (approval == kApprovalLimited) return annuity ? position == 1 || position == 2 : position == 1 || position == 7;
    return annuity ? position != 2 && position != 7 : position != 2;
}

}  // namespace

std::string client_state_record(const std::string& bytes, const std::string& state) {
    return state_record(bytes, state_record_number(bytes, state));
}

bool IsFundAvailable(rt::Integer position, const std::string& company, const std::string& plan,
                     const std::string& state_file, const rt::Array<std::string>& data) {
    const std::string code = rt::UCase(rt::Trim(company));
    const std::string name = rt::UCase(rt::Trim(plan));
    try {
        if (code == "TANDELOR") return tandelor_offers(position, name);
        if (code == "TORVANE") return torvane_offers(position, name);
        if (code == "KIRVANEL") return kirvanel_offers(position, name);
        if (code == "BELTRANO") return state_approval_offers(position, state_file, data);
        // Carriers without a rule offer every position.
        return true;
    } catch (const rt::Error&) {
        // A runtime error in a rule, such as a missing approval column, counts as not available,
        // so callers cannot tell it from a plain refusal.
        return false;
    }
}

// Until the tables are refilled, BELTRANO offers nothing and TANDELOR treats each plan as not its
// first product.
void reset_fund_availability() {
    g_mapFundRuleProducts.clear();
    g_aryApprovalColumns.clear();
}

}  // namespace desk
