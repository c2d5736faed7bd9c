// The closing notes of the comparison and the composite ledger: carrier texts chosen by the
// report, the company and the client's plan and ratings.
#include <cmath>
#include <string>
#include <vector>

#include "desk/core/desk_globals.h"
#include "desk/reports/fixed_report.h"
#include "engine/framework/core/client_fields.h"
#include "platform/profile.h"
#include "runtime/convert.h"
#include "runtime/strings.h"

namespace desk {

namespace {

// Chooses the closing text of a report from its kind, the company id and the client's fields, and
// draws it at the current position of the report's device. PrintReportFootnotes decides: fixed
// texts come back as a list of lines and are printed in one loop, while the ORBANTE comparison
// note is built as a single string and goes to print_note, which lays it out differently on a PDF
// and on other devices. The client's fields and the company globals must be set before the call.
const std::string kLineBreak = "\r\n";
constexpr int kPrintZoneColumns = 14;

bool general_notes() {
    return g_strCompanyID == "VONTRA" || g_strCompanyID == "GALVERN" || g_strCompanyID == "VONTRA2";
}

std::vector<std::string> general_lines() {
    // Upper case on both sides of the comparison, so "Term Series" gets the two-line text as well.
    const std::string plan = rt::UCase(g_aryData(cf::PlanType));
    if (plan == "FULL GUARANTEE TERM" || plan == "TERM SERIES")
        return {"This is not an offer or contract.  Coverage is subject to the terms and conditions of the",
                "corresponding policies."};
    return {"The illustrated values are not guaranteed.  This illustration assumes that the nonguaranteed",
            "elements will continue unchanged for all years shown.  This is not likely to occur, and actual",
            "results may be more or less favorable.  See your corresponding basic illustration for",
            "guaranteed values and other important information."};
}

// The contact the agent-only notice gives; a setting of the carrier's INI file.
std::string brennick_contact() {
    // The separator before the file name is added here; one between the program and company
    // directories has to come with those values.
    const std::string ini = ProgDir + g_strCompanyDir + "\\" + g_strCompanyFileName + ".INI";
    const std::string phone = plat::GetPrivateProfileString("COMPOSITE", "CONTACT_PHONE", "1-800-555-0130", ini);
    const std::string extension = plat::GetPrivateProfileString("COMPOSITE", "CONTACT_EXTENSION", "2240", ini);
    return phone + " and ask for extension " + extension + ".";
}

// The line breaks are fixed in the text and nothing here wraps it. The contact is joined to the
// eighth line, so a longer setting makes that line longer.
std::vector<std::string> brennick_lines() {
    return {"This is not a complete basic illustration.  All the values illustrated are non-guaranteed.",
            "The Narrative Summary and Numeric Summary are missing.  The missing pages provide ",
            "essential information.  This printing of the Composite Ledger, without inclusion of a",
            "Narrative Summary or a Numeric Summary, is for the use of the agent only to make policy",
            "comparisons before submitting a full illustration to the applicant.  This information shall",
            "not be shown to any potential insured or applicant.  If this Composite Ledger is left with",
            "you as a proposed policy illustration, please contact The Zedo Rivede of The Brennick",
            "Rovo Insurance Company by calling Toll Free " + brennick_contact()};
}

// The rated provisions and the term cash-value note; empty when neither applies.
std::string orbante_note() {
    // The break and the two tabs put the provisions on an indented line of their own. print_note
    // interprets both marks, so they must stay in the form it splits on.
    const std::string opening = "* This quote also assumes issue under the following rated provisions:" + kLineBreak + "\t\t";
    std::string text;
    // Val turns a blank or "0" into 0, which counts as no rating; the text shows the field as it
    // was entered, so "5.00" keeps its zeros.
    if (rt::Val(g_aryData(cf::TableRating)) != 0) text = opening + "Table Rating " + g_aryData(cf::TableRating);
    if (rt::Val(g_aryData(cf::TempFlatExtra)) != 0) {
        // The heading is written once. Rating 2 with a flat extra of 5.00 for 3 years gives "Table
        // Rating 2,Temporary Flat Extra 5.00 for 3 years"; without the rating the flat extra
        // brings the heading itself.
        text += text.empty() ? opening : ",";
        text += "Temporary Flat Extra " + g_aryData(cf::TempFlatExtra) + " for " + g_aryData(cf::TempFlatExtraYears) +
                " years";
    }
    if (rt::UCase(g_aryData(cf::PlanType)) == "TERM") {
        // Two breaks leave an empty line after the ratings. When the term note stands alone it
        // starts at once, without breaks or indent.
        if (!text.empty()) text += kLineBreak + kLineBreak + std::string(9, ' ');
        text += "* Cash Values reflected for Quillbrook Plus plans are based on the cash value at the end of the" +
                kLineBreak + std::string(12, ' ') +
                "guaranteed term period assuming the policy is in force, is not being continued as a reduced" +
                kLineBreak + std::string(12, ' ') + "paid-up term insurance and a death claim has not been paid.";
    }
    return text;
}

// A tab moves to the next print zone of 14 average characters, as Print does.
double next_print_zone(plat::OutputDevice& d, double x) {
    // The average is taken over the 95 printable characters from space to tilde, in the device's
    // current font. At an average width of 10 a zone is 140: x = 150 moves to 280, and x = 140,
    // already on a boundary, also moves to 280.
    std::string sample;
    for (char c = ' '; c <= '~'; ++c) sample += c;
    const double zone = kPrintZoneColumns * d.TextWidth(sample) / double(sample.size());
    // A device that measures no width would make this a division by zero; the position is then
    // left as it is.
    return zone > 0 ? (std::floor(x / zone) + 1) * zone : x;
}

}  // namespace

// Kind and company are matched exactly. A pair without a text leaves the block empty and returns
// before any line end, so the position on the page does not move.
void FixedReport::PrintReportFootnotes(const std::string& kind, const rt::Array<rt::Integer>& columns) {
    std::vector<std::string> block;
    bool bold = false;
    if (kind == "COMPARE" && general_notes()) {
        block = general_lines(), bold = true;
    } else if (kind == "COMPARE" && g_strCompanyID == "ORBANTE") {
        // This class ends the note before ratings and plan are looked at, so even a rated term
        // client gets nothing.
        if (rt::UCase(g_aryData(cf::RateClass)) == "SELECT PLUS") return;
        const std::string note = orbante_note();
        if (!note.empty()) print_note(note, columns(1));
        return;
    } else if (kind == "COMPOSITE" && general_notes()) {
        block = general_lines(), bold = true;
    } else if (kind == "COMPOSITE" && g_strCompanyID == "BRENNICK") {
        block = brennick_lines();
    }
    if (block.empty()) return;
    if (bold) set_bold(true);
    // Shared by all turns of the loop: centring the first line leaves its left edge in x, and the
    // later lines are aligned to that edge. Declared inside the loop, it would lose it.
    rt::Integer x = 0;
    for (std::size_t i = 0; i < block.size(); ++i) {
        PrintTextAt(block[i], x, i == 0 ? kAlignCentre : kAlignLeft);
        NewLine();
    }
    // Set back so that text printed after the note is not bold.
    if (bold) set_bold(false);
}

// The PDF writer draws one line at a time; the printer and the picture take the note in one
// piece and start each further line at their left edge.
void FixedReport::print_note(const std::string& note, rt::Integer x) {
    if (on_pdf()) {
        // Two tabs become ten spaces. An empty piece between two breaks still goes through
        // NewLine, which keeps the blank line.
        for (const std::string& piece : rt::Split(rt::Replace(note, "\t", std::string(5, ' ')), kLineBreak)) {
            // A fresh copy for each piece, since PrintTextAt can change the position it is given
            // and all pieces must start at x.
            rt::Integer at = x;
            PrintTextAt(piece, at, kAlignLeft);
            NewLine();
        }
        return;
    }
    plat::OutputDevice& d = *m_objDevice;
    d.SetCurrentX(x);
    bool first = true;
    for (const std::string& line : rt::Split(note, kLineBreak)) {
        // The move down comes between lines, not after the last; the NewLine at the end supplies
        // that one. A note with five breaks therefore ends six lines lower.
        if (!first) {
            d.SetCurrentX(0);
            d.SetCurrentY(d.CurrentY() + d.TextHeight("H"));
        }
        first = false;
        bool after_tab = false;
        for (const std::string& part : rt::Split(line, "\t")) {
            // A tab stands before each part but the first. "\t\tTable Rating 4" splits into two
            // empty parts and the text, so the position moves two zones before the words are
            // drawn.
            if (after_tab) d.SetCurrentX(next_print_zone(d, d.CurrentX()));
            d.Print(part);
            after_tab = true;
        }
    }
    NewLine();
}

}  // namespace desk
