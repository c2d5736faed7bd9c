#include "desk/core/fund_history.h"

#include <cctype>

#include "desk/core/premium_allocation_file.h"
#include "runtime/convert.h"
#include "runtime/dates.h"
#include "runtime/format.h"
#include "runtime/paths.h"
#include "runtime/record_file.h"
#include "runtime/strings.h"

namespace desk {

FundHistoryHeader g_udtFundHistoryHeader;
std::vector<FundMonthEnd> g_aryFundHistory;

namespace {

const char* const kEndOfLine = "\r\n";

void put(rt::ByteWriter& w, const FundHistoryHeader& h) {
    w.put_fixed(h.Lead, 6);
    w.put_fixed(h.Bytes18, 18);
    w.put(h.MonthCount);
    w.put(h.SlotCount);
    w.put_string(h.Text1);
    w.put_fixed(h.Bytes4, 4);
    w.put_fixed(h.Fixed10, 10);
    for (const std::string& t : h.Texts) w.put_string(t);
    w.put_fixed(h.Fixed120, 120);
    for (rt::Integer f : h.FundNumbers) w.put(f);
    for (double d : h.FirstDates) w.put(d);
}

void put(rt::ByteWriter& w, const FundMonthEnd& m) {
    w.put(m.Date);
    for (const std::string& t : m.Texts) w.put_string(t);
    for (double v : m.UnitValues) w.put(v);
}

void get(rt::ByteReader& r, FundHistoryHeader& h) {
    h.Lead = r.get_fixed(6);
    h.Bytes18 = r.get_fixed(18);
    r.get(h.MonthCount);
    r.get(h.SlotCount);
    h.Text1 = r.get_string();
    h.Bytes4 = r.get_fixed(4);
    h.Fixed10 = r.get_fixed(10);
    for (std::string& t : h.Texts) t = r.get_string();
    h.Fixed120 = r.get_fixed(120);
    for (rt::Integer& f : h.FundNumbers) r.get(f);
    for (double& d : h.FirstDates) r.get(d);
}

void get(rt::ByteReader& r, FundMonthEnd& m) {
    r.get(m.Date);
    for (std::string& t : m.Texts) t = r.get_string();
    for (double& v : m.UnitValues) r.get(v);
}

const engine::FundRecord* fund_of(rt::Integer number) {
    for (const engine::FundRecord& f : g_aryFunds)
        if (f.FundNumber == number) return &f;
    return nullptr;
}

// A fund shows from its inception on; "N/A" always; any other text never.
bool shown_at(const engine::FundRecord& fund, double month_end) {
    const std::string inception = rt::Trim(fund.Text5);
    if (inception == "N/A") return true;
    return rt::IsDate(inception) && rt::CDate(inception) <= month_end;
}

std::string xml_path(std::string path) {
    for (std::size_t at = path.find(".hst"); at != std::string::npos; at = path.find(".hst", at + 4))
        path.replace(at, 4, ".xml");
    return path;
}

std::string history_xml() {
    std::string x = std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>") + kEndOfLine + "<HistFiles>" + kEndOfLine;
    const FundHistoryHeader& h = g_udtFundHistoryHeader;
    for (std::size_t i = 0; i < g_aryFundHistory.size(); ++i) {
        const FundMonthEnd& m = g_aryFundHistory[i];
        x += std::string("  <MonthEnd>") + kEndOfLine;
        x += "    <MonthEndDate index=\"" + std::to_string(i) + "\">" + rt::FormatDate(m.Date, "Short Date") +
             "</MonthEndDate>" + kEndOfLine;
        x += std::string("    <Funds>") + kEndOfLine;
        for (int j = 0; j < kHistorySlots; ++j) {
            const rt::Integer f = h.FundNumbers[std::size_t(j)];
            const engine::FundRecord* fund = f > 0 ? fund_of(f) : nullptr;
            if (!fund || !shown_at(*fund, m.Date)) continue;
            x += "      <Fund fund_index=\"" + std::to_string(f) + "\">" + kEndOfLine;
            x += "        <FundName>" + history_xml_name(fund->FundName) + "</FundName>" + kEndOfLine;
            x += "        <UnitValue>" + rt::CStr(m.UnitValues[std::size_t(j)]) + "</UnitValue>" + kEndOfLine;
            x += std::string("      </Fund>") + kEndOfLine;
        }
        x += std::string("    </Funds>") + kEndOfLine + "  </MonthEnd>" + kEndOfLine;
    }
    return x + "</HistFiles>" + kEndOfLine;
}

}  // namespace

std::string history_xml_name(const std::string& name) {
    std::string out;
    for (char ch : name) {
        const auto code = static_cast<unsigned char>(ch);
        if (std::isalnum(code) || ch == '.' || ch == ',') out += ch;
        else out += "&#" + std::to_string(code) + ";";
    }
    return out;
}

void WriteFundHistoryXml(const std::string& path) {
    rt::ByteWriter w;
    put(w, g_udtFundHistoryHeader);
    for (const FundMonthEnd& m : g_aryFundHistory) put(w, m);
    rt::replace_file(path, w.bytes());

    const std::string bytes = rt::read_file(path);
    rt::ByteReader r(bytes);
    get(r, g_udtFundHistoryHeader);
    g_aryFundHistory.assign(std::size_t(std::max<rt::Long>(g_udtFundHistoryHeader.MonthCount, 0)), {});
    for (FundMonthEnd& m : g_aryFundHistory) get(r, m);

    rt::replace_file(xml_path(path), history_xml());
}

void reset_fund_history() {
    g_udtFundHistoryHeader = {};
    g_aryFundHistory.clear();
}

}  // namespace desk
