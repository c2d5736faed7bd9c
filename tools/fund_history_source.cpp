/*
 * Converts between the text form of a fund history and its bytes. Compiling fills a
 * desk::FundHistory line by line through small value parsers and hands it to
 * desk::fund_history_bytes; dumping has desk::parse_fund_history decode the bytes and prints the
 * same keys. The parsers throw without a place, and the compile loop adds the line number. Zero
 * slots and values are left out of the dump, so compiling it relies on new headers and records
 * starting at zero.
 */
#include "tools/fund_history_source.h"

#include <charconv>
#include <sstream>

#include "desk/core/fund_history.h"
#include "runtime/dates.h"
#include "runtime/format.h"
#include "runtime/record_file.h"
#include "runtime/strings.h"

namespace tools {

namespace {

std::string trim(const std::string& s) { return rt::Trim(s); }

// A bare 0 stands for no date and is kept as the number 0; date_text writes it back the same way.
double date_of(const std::string& text) {
    const std::string t = trim(text);
    if (t == "0") return 0;
    if (!rt::IsDate(t)) throw HistorySourceError("not a date: '" + t + "'");
    return rt::CDate(t);
}

std::string date_text(double d) { return d == 0 ? "0" : rt::FormatDate(d, "mm/dd/yyyy"); }

double number_of(const std::string& text) {
    const std::string t = trim(text);
    double v = 0;
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    // The whole text must be consumed, so an empty text, trailing letters or a value too large for
    // a double is refused.
    if (ec != std::errc() || end != t.data() + t.size()) throw HistorySourceError("not a number: '" + t + "'");
    return v;
}

// to_chars writes the shortest digits that read back as the same double, so 6.1 prints as 6.1 and
// no bits are lost on compiling. The buffer holds the longest such text.
std::string number_text(double v) {
    char buf[32];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, end);
}

int index_of(const std::string& text) {
    const double v = number_of(text);
    // The range is tested first, so the conversion to int sees just values that fit. A fraction
    // such as 2.5 fails the last test.
    if (v < 0 || v >= desk::kHistorySlots || v != int(v)) throw HistorySourceError("no slot " + text);
    return int(v);
}

void file_header(desk::FundHistoryHeader& h, const std::string& value) {
    const std::vector<std::string> parts = rt::Split(value, ",");
    if (parts.size() != 3) throw HistorySourceError("file header takes three numbers");
    rt::ByteWriter w;
    // Three 16-bit numbers make up the six bytes that the dump reads back.
    for (const std::string& p : parts) w.put(rt::Integer(number_of(p)));
    h.FileHeader = w.bytes();
}

// Number and date go to the same slot of two parallel arrays; a later line for a slot replaces the
// earlier one.
void fund(desk::FundHistoryHeader& h, const std::string& value) {
    const std::vector<std::string> parts = rt::Split(value, ",");
    if (parts.size() != 3) throw HistorySourceError("fund takes slot, number and start date");
    const int slot = index_of(parts[0]);
    h.FundNumbers[std::size_t(slot)] = rt::Integer(number_of(parts[1]));
    h.StartDates[std::size_t(slot)] = date_of(parts[2]);
}

// With "03/31/1986 | note : 1=10.25 7=3.5" the part before the colon gives the date and the text
// "note", and the rest sets Values[1] to 10.25 and Values[7] to 3.5. Without a colon the record
// has just its date and text.
desk::FundMonthEnd month(const std::string& value) {
    desk::FundMonthEnd m;
    const std::size_t colon = value.find(':');
    std::string head = value.substr(0, colon);
    const std::size_t bar = head.find('|');
    if (bar != std::string::npos) {
        m.Texts[0] = trim(head.substr(bar + 1));
        head = head.substr(0, bar);
    }
    m.Date = date_of(head);
    if (colon == std::string::npos) return m;
    for (const std::string& pair : rt::Split(trim(value.substr(colon + 1)), " ")) {
        if (pair.empty()) continue;
        const std::size_t eq = pair.find('=');
        if (eq == std::string::npos) throw HistorySourceError("a value without its index: '" + pair + "'");
        m.Values[std::size_t(index_of(pair.substr(0, eq)))] = number_of(pair.substr(eq + 1));
    }
    return m;
}

}  // namespace

std::string compile_fund_history(const std::string& source) {
    desk::FundHistory history;
    desk::FundHistoryHeader& h = history.Header;
    // Stands in when the source has no "file header" line, since the dump expects six bytes here.
    h.FileHeader = std::string(6, '\0');
    std::istringstream in(source);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        // Cuts at the first '#' wherever it stands, so a value cannot contain one.
        line = trim(line.substr(0, line.find('#')));
        if (line.empty()) continue;
        // Splits at the first '='; those of the month pairs stay in the value.
        const std::size_t eq = line.find('=');
        if (eq == std::string::npos) throw HistorySourceError("line " + std::to_string(number) + ": no '='");
        const std::string key = trim(line.substr(0, eq)), value = trim(line.substr(eq + 1));
        try {
            if (key == "file header") file_header(h, value);
            else if (key == "latest") h.LatestMonthEnd = date_of(value);
            else if (key == "text") h.Text1 = value;
            else if (key == "texts") {
                const std::vector<std::string> t = rt::Split(value, "|");
                for (std::size_t i = 0; i < 3 && i < t.size(); ++i) h.Texts[i] = trim(t[i]);
            } else if (key == "fixed 10") h.Fixed10 = value;
            else if (key == "fixed 120") h.Fixed120 = value;
            else if (key == "slots") h.SlotCount = rt::Integer(number_of(value));
            else if (key == "fund") fund(h, value);
            else if (key == "month") history.Records.push_back(month(value));
            else throw HistorySourceError("unknown key '" + key + "'");
        } catch (const HistorySourceError& e) {
            throw HistorySourceError("line " + std::to_string(number) + ": " + e.what());
        }
    }
    // Brings both texts to their exact width, blanks included, which the dump trims off again.
    h.Fixed10.resize(10, ' ');
    h.Fixed120.resize(120, ' ');
    // Counted from the month lines, whereas SlotCount is taken as the source states it.
    h.RecordCount = rt::Long(history.Records.size());
    return desk::fund_history_bytes(history);
}

std::string dump_fund_history(const std::string& bytes) {
    const desk::FundHistory history = desk::parse_fund_history(bytes);
    const desk::FundHistoryHeader& h = history.Header;
    rt::ByteReader block(h.FileHeader);
    std::string out = "file header = ";
    for (int i = 0; i < 3; ++i) out += (i ? ", " : "") + std::to_string(block.read<rt::Integer>());
    out += "\nlatest = " + date_text(h.LatestMonthEnd) + "\ntext = " + h.Text1 + "\ntexts = " + h.Texts[0] + " | " +
           h.Texts[1] + " | " + h.Texts[2] + "\nfixed 10 = " + rt::RTrim(h.Fixed10) +
           "\nfixed 120 = " + rt::RTrim(h.Fixed120) + "\nslots = " + std::to_string(h.SlotCount) + "\n";
    // A slot is printed when either its number or its date is set, so neither is lost.
    for (int j = 0; j < desk::kHistorySlots; ++j)
        if (h.FundNumbers[std::size_t(j)] != 0 || h.StartDates[std::size_t(j)] != 0)
            out += "fund = " + std::to_string(j) + ", " + std::to_string(h.FundNumbers[std::size_t(j)]) + ", " +
                   date_text(h.StartDates[std::size_t(j)]) + "\n";
    for (const desk::FundMonthEnd& m : history.Records) {
        out += "month = " + date_text(m.Date) + (m.Texts[0].empty() ? "" : " | " + m.Texts[0]) + " :";
        for (int j = 0; j < desk::kHistorySlots; ++j)
            if (m.Values[std::size_t(j)] != 0) out += " " + std::to_string(j) + "=" + number_text(m.Values[std::size_t(j)]);
        out += "\n";
    }
    return out;
}

}  // namespace tools
