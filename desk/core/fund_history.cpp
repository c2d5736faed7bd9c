#include "desk/core/fund_history.h"

#include "desk/core/desk_globals.h"
#include "desk/core/premium_allocation_file.h"
#include "runtime/cp1252.h"
#include "runtime/convert.h"
#include "runtime/dates.h"
#include "runtime/file_group.h"
#include "runtime/format.h"
#include "runtime/paths.h"
#include "runtime/record_file.h"
#include "runtime/strings.h"

namespace desk {

FundHistory g_History1, g_History2;
std::string g_strHistoryFile;

namespace {

const char* const kEndOfLine = "\r\n";

void put(rt::ByteWriter& w, const FundHistoryHeader& h) {
    w.put_fixed(h.FileHeader, 6);
    w.put_fixed(h.Reserved8, 8);
    w.put(h.LatestMonthEnd);
    w.put(h.Reserved22);
    w.put(h.RecordCount);
    w.put(h.SlotCount);
    w.put_string(h.Text1);
    w.put_fixed(h.Reserved4, 4);
    w.put_fixed(h.Fixed10, 10);
    for (const std::string& t : h.Texts) w.put_string(t);
    w.put_fixed(h.Fixed120, 120);
    for (rt::Integer f : h.FundNumbers) w.put(f);
    for (double d : h.StartDates) w.put(d);
}

void put(rt::ByteWriter& w, const FundMonthEnd& m) {
    w.put(m.Date);
    for (const std::string& t : m.Texts) w.put_string(t);
    for (double v : m.Values) w.put(v);
}

void get(rt::ByteReader& r, FundHistoryHeader& h) {
    h.FileHeader = r.get_fixed(6);
    h.Reserved8 = r.get_fixed(8);
    r.get(h.LatestMonthEnd);
    r.get(h.Reserved22);
    r.get(h.RecordCount);
    r.get(h.SlotCount);
    h.Text1 = r.get_string();
    h.Reserved4 = r.get_fixed(4);
    h.Fixed10 = r.get_fixed(10);
    for (std::string& t : h.Texts) t = r.get_string();
    h.Fixed120 = r.get_fixed(120);
    for (rt::Integer& f : h.FundNumbers) r.get(f);
    for (double& d : h.StartDates) r.get(d);
}

void get(rt::ByteReader& r, FundMonthEnd& m) {
    r.get(m.Date);
    for (std::string& t : m.Texts) t = r.get_string();
    for (double& v : m.Values) r.get(v);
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

}  // namespace

std::string fund_history_xml_path(const std::string& path) {
    const std::size_t name = path.find_last_of("\\/") + 1;  // 0 when there is no folder
    std::string xml = path;
    const std::string lower = rt::LCase(path);
    bool replaced = false;
    for (std::size_t at = lower.find(".hst", name); at != std::string::npos; at = lower.find(".hst", at + 4)) {
        xml.replace(at, 4, ".xml");
        replaced = true;
    }
    // fault: ".hst" is looked for in any case and in the file name only: a name spelt ".HST",
    // or one without it, would have its XML written over the history itself, and a folder
    // renamed would be one that does not exist.
    return replaced ? xml : xml + ".xml";
}

namespace {

bool plain_in_xml(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == ',';
}

// Letters, digits, "." and "," as they are; every other character as a decimal reference.
std::string fund_name_xml(std::string_view name) {
    std::string out;
    for (const char ch : name) {
        const auto c = static_cast<unsigned char>(ch);
        if (plain_in_xml(c)) {
            out += ch;
            continue;
        }
        // fault: XML has no control characters but tab, line feed and carriage return; a
        // reference to any other leaves a file that no reader takes, so it is left out.
        if (c < 32 && c != '\t' && c != '\n' && c != '\r') continue;
        // fault: 0x80 to 0x9F are printable in Windows-1252 (0x80 the euro sign); their own
        // number would name a control character, so the reference is to the character itself.
        out += "&#" + std::to_string(static_cast<unsigned long>(rt::cp1252_to_unicode(c))) + ";";
    }
    return out;
}

std::string history_xml() {
    std::string x = std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>") + kEndOfLine + "<HistFiles>" + kEndOfLine;
    const FundHistoryHeader& h = g_History1.Header;
    for (std::size_t i = 0; i < g_History1.Records.size(); ++i) {
        const FundMonthEnd& m = g_History1.Records[i];
        x += std::string("  <MonthEnd>") + kEndOfLine;
        x += "    <MonthEndDate index=\"" + std::to_string(i) + "\">" + rt::FormatDate(m.Date, "Short Date") +
             "</MonthEndDate>" + kEndOfLine;
        x += std::string("    <Funds>") + kEndOfLine;
        for (int j = 0; j <= std::min<int>(h.SlotCount, kHistorySlots - 1); ++j) {
            const rt::Integer f = h.FundNumbers[std::size_t(j)];
            const engine::FundRecord* fund = f > 0 ? fund_of(f) : nullptr;
            if (!fund || !shown_at(*fund, m.Date)) continue;
            x += "      <Fund fund_index=\"" + std::to_string(f) + "\">" + kEndOfLine;
            x += "        <FundName>" + fund_name_xml(fund->FundName) + "</FundName>" + kEndOfLine;
            x += "        <UnitValue>" + rt::CStr(m.Values[std::size_t(j)]) + "</UnitValue>" + kEndOfLine;
            x += std::string("      </Fund>") + kEndOfLine;
        }
        x += std::string("    </Funds>") + kEndOfLine + "  </MonthEnd>" + kEndOfLine;
    }
    return x + "</HistFiles>" + kEndOfLine;
}

}  // namespace

std::string fund_history_bytes(const FundHistory& history) {
    rt::ByteWriter w;
    put(w, history.Header);
    for (const FundMonthEnd& m : history.Records) put(w, m);
    return w.bytes();
}

FundHistory parse_fund_history(std::string_view bytes) {
    rt::ByteReader r(bytes);
    FundHistory h;
    get(r, h.Header);
    const rt::Long count = h.Header.RecordCount;
    if (count < 0 || std::size_t(count) > r.remaining() / kHistoryRecordBytes)
        rt::raise(rt::err::input_past_end, "ReadFundHistory", "the record count " + std::to_string(count) +
                                                                  " does not fit the file");
    h.Records.resize(std::size_t(count));
    for (FundMonthEnd& m : h.Records) get(r, m);
    return h;
}

std::string fund_history_journal(const std::string& path) {
    const std::size_t folder = path.find_last_of("\\/");
    return (folder == std::string::npos ? std::string() : path.substr(0, folder + 1)) + "FundHistory.pending";
}

FundHistory read_fund_history(const std::string& path) {
    rt::finish_file_group(fund_history_journal(path));
    return parse_fund_history(rt::read_file(path));
}

void write_fund_history(const std::string& path, const FundHistory& history) {
    rt::replace_file(path, fund_history_bytes(history));
}

std::string payout_history_path(int which) {
    return ProgDir + g_strCompanyDir + (which == 1 ? "\\PremPF1.hst" : "\\PremPF2.hst");
}

std::string unit_value_history_path(const std::string& name) { return ProgDir + g_strCompanyDir + "\\" + name; }

// fault: written one after the other, a stop between the two would leave a 3.5% file a
// month ahead of its 5.0% file, and the pair, read record by record together, would pair
// every later month wrongly. Both change in one step, and the factors typed in are on disk
// when the step ends.
void WritePayoutHistories() {
    const std::string first = payout_history_path(1);
    rt::replace_file_group(fund_history_journal(first),
                           {{first, fund_history_bytes(g_History1)},
                            {payout_history_path(2), fund_history_bytes(g_History2)}},
                           true);
}

int HistoryRecordOfMonth(const FundHistory& history, double date) {
    for (std::size_t i = 0; i < history.Records.size(); ++i) {
        const double d = history.Records[i].Date;
        if (rt::Month(d) == rt::Month(date) && rt::Year(d) == rt::Year(date)) return int(i);
    }
    return -1;
}

void AppendHistoryMonth(double date) {
    for (FundHistory* h : {&g_History1, &g_History2}) {
        h->Header.LatestMonthEnd = date;
        h->Records.emplace_back();
        h->Header.RecordCount = rt::Long(h->Records.size());
    }
}

int HistorySlotOf(const FundHistory& history, rt::Long fund) {
    const int last = std::min<int>(history.Header.SlotCount, kHistorySlots - 1);
    for (int j = 1; j <= last; ++j)
        if (history.Header.FundNumbers[std::size_t(j)] == fund) return j;
    return 0;
}

// fault: written one after the other, a stop between them would leave the copy a month
// behind its history; both change in one step.
void WriteFundHistoryXml(const std::string& path) {
    const std::string bytes = fund_history_bytes(g_History1);
    g_History1 = parse_fund_history(bytes);
    rt::replace_file_group(fund_history_journal(path), {{path, bytes}, {fund_history_xml_path(path), history_xml()}},
                           true);
}

void reset_fund_history() {
    g_History1 = {};
    g_History2 = {};
    g_strHistoryFile.clear();
}

}  // namespace desk
