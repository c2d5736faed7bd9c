// The closing notes of the comparison and the composite, by company and client, as the PDF
// page takes them line by line; and the one-piece note of the picture.
#include <map>

#include "desk/reports/report_test_fixture.h"
#include "runtime/paths.h"

namespace desk::testing {
namespace {

const std::vector<std::string> kGeneral = {
    "The illustrated values are not guaranteed.  This illustration assumes that the nonguaranteed",
    "elements will continue unchanged for all years shown.  This is not likely to occur, and actual",
    "results may be more or less favorable.  See your corresponding basic illustration for",
    "guaranteed values and other important information."};
const std::vector<std::string> kTermSeries = {
    "This is not an offer or contract.  Coverage is subject to the terms and conditions of the",
    "corresponding policies."};
const std::string kRated = "* This quote also assumes issue under the following rated provisions:";
// Two tabs at five spaces each, the form in which the PDF path prints them.
const std::string kTabs = std::string(10, ' ');
const std::vector<std::string> kCashValueNote = {
    "* Cash Values reflected for Quillbrook Plus plans are based on the cash value at the end of the",
    std::string(12, ' ') + "guaranteed term period assuming the policy is in force, is not being continued as a reduced",
    std::string(12, ' ') + "paid-up term insurance and a death claim has not been paid."};

// The first list is taken by value, so appending to it leaves the shared constants unchanged.
std::vector<std::string> joined(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

struct NoteCase {
    const char* name;
    const char* company;
    const char* kind;
    std::map<int, std::string> fields;  // plan 7, class 4, rating 29, flat extra 30 and 31
    // Lists empty lines too: they count towards the height but are not expected among the drawn
    // texts.
    std::vector<std::string> lines;
    bool bold;
    bool centred;  // the first line centred and the rest under its left edge, else all at entry 1
};
void PrintTo(const NoteCase& c, std::ostream* os) { *os << c.name; }

class ReportNotes : public ReportTest, public ::testing::WithParamInterface<NoteCase> {};

TEST_P(ReportNotes, PrintTheCarriersLines) {
    const NoteCase& c = GetParam();
    g_strCompanyID = c.company;
    for (const auto& [field, value] : c.fields) g_aryData(field) = value;
    DrawnPage page;
    // The writer records into this local page by reference, so the page has to outlive the report
    // and the factory must be cleared before the test returns.
    g_makeReportPdf = [&page] { return std::make_unique<NotingPdf>(page); };
    g_blnToPdf = true;
    {
        // The inner block ends the report before the factory is cleared and the record is read.
        FixedReport report;
        report.DrawReport();
        report.SetupReportDevice();
        // A known starting height, from which the lines are counted. The rated term note has six
        // lines, one of them empty, and ends at 100 + 13 * 6 = 178 with five texts drawn.
        report.device().SetCurrentY(100);
        g_aryColumnX(1) = 61;
        report.PrintReportFootnotes(c.kind, g_aryColumnX);
        // A line for each line printed, and no more: 13 points each at the size 11.
        EXPECT_EQ(report.device().CurrentY(), 100 + 13 * int(c.lines.size()));
    }
    g_makeReportPdf = nullptr;
    // An empty line takes its place on the page and draws nothing.
    std::vector<std::string> texts, drawn;
    for (const DrawnText& t : page.texts) texts.push_back(t.text);
    for (const std::string& line : c.lines)
        if (!line.empty()) drawn.push_back(line);
    EXPECT_EQ(texts, drawn);
    for (std::size_t i = 0; i < page.texts.size(); ++i) {
        EXPECT_EQ(page.texts[i].bold, c.bold) << i;
        // Centred notes take their later lines to the first line's edge; the others start at the
        // column entry set above, whatever their indent, because the indent is made of spaces
        // within the text.
        EXPECT_EQ(page.texts[i].x, c.centred ? page.texts[0].x : 61) << i;
    }
    if (c.centred && !page.texts.empty()) {
        // The page is 612 points wide and a character counts as 11 / 2 points. The general text's
        // first line has 92 characters: 92 * 11 / 2 = 506, and (612 - 506) / 2 = 53.
        EXPECT_EQ(page.texts[0].x, (612 - int(c.lines[0].size()) * 11 / 2) / 2);
    }
}

// Fields a row does not name keep what the fixture gave them. The term row with a rating names no
// flat extra and expects none, so it depends on field 30 being blank or zero there. The rows with
// no lines also prove that the height does not change.
INSTANTIATE_TEST_SUITE_P(
    Carriers, ReportNotes,
    ::testing::Values(
        NoteCase{"VontraComposite", "VONTRA", "COMPOSITE", {{7, "UL"}}, kGeneral, true, true},
        NoteCase{"VontraCompare", "VONTRA", "COMPARE", {{7, "UL"}}, kGeneral, true, true},
        NoteCase{"GalvernTermSeries", "GALVERN", "COMPOSITE", {{7, "Term Series"}}, kTermSeries, true, true},
        NoteCase{"Vontra2FullGuaranteeTerm", "VONTRA2", "COMPARE", {{7, "FULL GUARANTEE TERM"}}, kTermSeries, true, true},
        NoteCase{"OrbanteRatingAndFlatExtraShareALine", "ORBANTE", "COMPARE",
                 {{4, "Preferred"}, {7, "UL"}, {29, "2"}, {30, "5.00"}, {31, "3"}},
                 {kRated, kTabs + "Table Rating 2,Temporary Flat Extra 5.00 for 3 years"}, false, false},
        NoteCase{"OrbanteFlatExtraAlone", "ORBANTE", "COMPARE",
                 {{4, "Preferred"}, {7, "UL"}, {29, "0"}, {30, "2.5"}, {31, "10"}},
                 {kRated, kTabs + "Temporary Flat Extra 2.5 for 10 years"}, false, false},
        NoteCase{"OrbanteTermWithARating", "ORBANTE", "COMPARE",
                 {{4, "Standard"}, {7, "Term"}, {29, "4"}},
                 joined({kRated, kTabs + "Table Rating 4", "", std::string(9, ' ') + kCashValueNote[0]},
                        {kCashValueNote[1], kCashValueNote[2]}),
                 false, false},
        NoteCase{"OrbanteTermAloneHasNoLeadingBlankLines", "ORBANTE", "COMPARE",
                 {{4, "Standard"}, {7, "TERM"}, {29, "0"}, {30, ""}}, kCashValueNote, false, false},
        NoteCase{"OrbanteSelectPlusPrintsNothing", "ORBANTE", "COMPARE",
                 {{4, "select plus"}, {7, "TERM"}, {29, "4"}}, {}, false, false},
        NoteCase{"OrbanteZeroRatingsCountAsNone", "ORBANTE", "COMPARE",
                 {{4, "Standard"}, {7, "UL"}, {29, "0"}, {30, "0"}}, {}, false, false},
        NoteCase{"OrbanteHasNoCompositeNote", "ORBANTE", "COMPOSITE", {{7, "TERM"}}, {}, false, false},
        NoteCase{"BrennickHasNoComparisonNote", "BRENNICK", "COMPARE", {{7, "UL"}}, {}, false, false},
        NoteCase{"OtherCompaniesHaveNone", "LARKSPUR", "COMPOSITE", {{7, "UL"}}, {}, false, false},
        NoteCase{"AnUnknownKindPrintsNothing", "VONTRA", "LEDGER", {{7, "UL"}}, {}, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

class BrennickNote : public ReportTest {
protected:
    std::vector<std::string> composite_note() {
        g_strCompanyID = "BRENNICK";
        g_strCompanyFileName = "BRENNICK";
        // The note does not depend on any run, so the report is drawn with none.
        g_intRunCount = 0;
        g_intReportKind = kReportComposite;
        const std::vector<std::string> lines = draw_on_pdf().lines();
        const auto first = std::find(lines.begin(), lines.end(),
                                     "This is not a complete basic illustration.  All the values illustrated are "
                                     "non-guaranteed.");
        // Returns everything from the note's first line to the end of the report, so a count of
        // eight also shows that nothing is printed after it. If the line is not found the list is
        // empty, and the size check in the test fails.
        return first == lines.end() ? std::vector<std::string>{} : std::vector<std::string>(first, lines.end());
    }
};

// The contact the notice gives is the carrier's setting.
TEST_F(BrennickNote, EightLinesEndingWithTheContactOfTheCarriersSettings) {
    // Written before the report is drawn, because the contact is read while the note's lines are
    // being put together.
    rt::write_file(inst.company + "/BRENNICK.INI",
                   "[COMPOSITE]\r\nCONTACT_PHONE=1-800-555-0187\r\nCONTACT_EXTENSION=316\r\n");
    const std::vector<std::string> lines = composite_note();
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[1], "The Narrative Summary and Numeric Summary are missing.  The missing pages provide ");
    EXPECT_EQ(lines[6], "you as a proposed policy illustration, please contact The Zedo Rivede of The Brennick");
    EXPECT_EQ(lines[7], "Rovo Insurance Company by calling Toll Free 1-800-555-0187 and ask for extension 316.");
}

// Depends on the fixture providing no contact of its own, so that both defaults of the profile
// call come through.
TEST_F(BrennickNote, WithoutTheSettingTheBuiltInContactIsGiven) {
    const std::vector<std::string> lines = composite_note();
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[7], "Rovo Insurance Company by calling Toll Free 1-800-555-0130 and ask for extension 2240.");
}

// On the picture the note goes in one piece: each line break starts a line at the left edge,
// and one line end follows the note.
TEST_F(ReportTest, OnThePictureTheRatedNoteTakesItsLinesInOnePiece) {
    g_strCompanyID = "ORBANTE";
    // A rated term client gives the longest note: one break after the heading, two between rating
    // and term note, and two within the term note, five in all.
    for (const auto& [field, value] : std::map<int, std::string>{{4, "Standard"}, {7, "TERM"}, {29, "3"}})
        g_aryData(field) = value;
    FixedReport report;
    report.DrawReport();
    report.SetupReportDevice();
    plat::OutputDevice& d = report.device();
    d.SetCurrentY(500);
    // Away from the left edge, so that the final position of 0 shows the line end went back to the
    // edge and not to the note's column.
    g_aryColumnX(1) = 800;
    report.PrintReportFootnotes("COMPARE", g_aryColumnX);
    // Five line breaks in the note, then the line end after it.
    EXPECT_DOUBLE_EQ(d.CurrentY(), 500 + 6 * d.TextHeight("H"));
    EXPECT_EQ(d.CurrentX(), 0);
}

}  // namespace
}  // namespace desk::testing
