// The report lists of the product lines, compared whole with the lists the rules give, and
// the page header and footer footnotes every report starts with.
#include "engine/allprint/allprint_test_fixture.h"

#include <functional>

#include "engine/framework/core/case_value_slots.h"
#include "engine/framework/core/company_options.h"
#include "engine/framework/core/report_text_slots.h"
#include "engine/framework/core/testing_options.h"
#include "engine/framework/output/testing_option_fields.h"

namespace engine::testing {
namespace {

// The fields of the supplemental footnotes report of a case with no riders summary, no
// loans and no lump sums.
const std::string kSupplemental = "[27 30 70 33 39 24 26 28 29 21 315 380 316/354 58 94 50 53]";

// One case: set_up changes the fixture's state and expected is the whole list in order. A line
// reads kind, code, third argument and title, then "+" for a continuation, "u" for a seventh
// argument of -1, and the fields in brackets. 302/305 is field 302 with argument 305; a field
// whose argument is its own number stands alone.
struct ListCase {
    const char* name;
    std::function<void()> set_up;
    std::vector<std::string> expected;
};

class ReportListTest : public AllPrintTest {};

// Whole lists are compared, so a report or field that is added, lost or moved fails the case even
// when the others are right.
TEST_F(ReportListTest, ListsByProductLine) {
    const std::vector<ListCase> cases = {
        {"plain UX case (the demo client)", [] { product("UX"); },
         {"1 1 99 Cover Page", "4 0002 99 Tabular Detail [381]", "2 0700 42  " + kSupplemental}},
        {"UX case with narratives", [] {
             product("UX");
             // The marker opens the narratives and at the same time takes 315, 380 and 316/354 out
             // of the supplemental fields.
             ReportText(rpt::ScenarioMarker) = "Summary";
         },
         {"1 1 99 Cover Page", "2 0300 42 Narrative Summary [301 302/305]",
          "2 0300 42 Narrative Summary + [306/314 315/360 390/399]", "2 0380 99 Narrative Summary [380]",
          "4 0002 99 Tabular Detail [381]", "2 0700 42  [27 30 70 33 39 24 26 28 29 21 58 94 50 53]"}},
        {"joint UX narrative of an ADD plan at VELORUSA", [] {
             // The ADD prefix shows in two places: field 389 joins the continued narrative and
             // field 53 leaves the supplemental list.
             product("UX", "ADD");
             // A joint plan swaps field 301 for 300 and gives the numeric summary 401/410 in place
             // of 400 and 402/410.
             ProductRecord.set_PlanKind("J");
             ReportText(rpt::ScenarioMarker) = "Summary";
             g_strCompanyID = "VELORUSA";
         },
         {"1 1 99 Cover Page", "2 0300 42 Narrative Summary [300 302/305]",
          "2 0300 42 Narrative Summary + [306/314 315/360 389 390/399]", "2 0380 99 Narrative Summary [380]",
          "2 0400 99 Numeric Summary [401/410]", "4 0002 99 Tabular Detail [381]",
          "2 0700 42  [27 30 70 33 39 24 26 28 29 21 58 94 50]"}},
        {"UX case with the year offset", [] {
             product("UX");
             // An offset above 0 brings the narrative with field 100, even without a marker, and
             // drops field 70 from the supplemental list.
             ReportCase.YearOffset = 3;
         },
         {"1 1 99 Cover Page", "2 0300 42 Narrative Summary [100]", "4 0002 99 Tabular Detail [381]",
          "2 0700 42  [27 30 33 39 24 26 28 29 21 315 380 316/354 58 94 50 53]"}},
        {"UL client without a cover page", [] {
             product("UL");
             // Mixed case on purpose: the client field is upper-cased before the test. It removes
             // the cover page, turns the ledger's 35 into 30 and suppresses the narratives despite
             // the marker below.
             ClientData(302) = "Yes";
             ReportText(rpt::ScenarioMarker) = "Summary";
         },
         {"4 0002 30 Tabular Detail", "2 0700 42  [27 30 70 33 39 24 26 28 29 21 58 94 50 53]"}},
        {"UX without a cover page keeps 99 for its ledger", [] {
             product("UX");
             ClientData(302) = "YES";
         },
         {"4 0002 99 Tabular Detail [381]", "2 0700 42  " + kSupplemental}},
        {"UL specified ledger", [] {
             product("UL");
             // The value 2 does two things: it adds ledger 0004 and puts the interest rate table
             // field, shown as -2, after field 27.
             ReportCase.Case67 = 2;
         },
         {"1 1 99 Cover Page", "4 0002 35 Tabular Detail", "4 0004 35 Specified Ledger",
          "2 0700 42  [27 -2 30 70 33 39 24 26 28 29 21 315 380 316/354 58 94 50 53]"}},
        {"VL with three ledgers", [] {
             // This line also gives its supplemental report a title and leaves out fields 70 and
             // 316/354, which the other lines here carry.
             product("VL");
             ReportCase.Case67 = 2;
         },
         {"1 1 99 Cover Page", "4 0040 35 Non-Guaranteed Charges Ledger", "4 0002 35 Guaranteed Charges Ledger",
          "4 0004 35 Non-Guaratneed Charges Ledger",
          "2 0700 42 Supplemental Footnotes [27 -2 30 33 39 24 26 28 29 21 315 380 58 94 50 53]"}},
        {"TM with every term rider: the last rule wins", [] {
             product("TM");
             // Slots 80 and 85 first give 0033, then slots 80 and 75 replace it with 0041.
             rider_at(80, 1, 100);
             rider_at(85, 2, 50);
             rider_at(75, 3, 25);
         },
         {"1 1 99 Cover Page", "4 0041 35 Tabular Detail", "2 0700 42  " + kSupplemental}},
        {"TM with the slot 85 rider only", [] {
             product("TM");
             // With slots 80 and 75 empty, the first rule alone applies and turns 0002 into 0003.
             rider_at(85, 2, 50);
         },
         {"1 1 99 Cover Page", "4 0003 35 Tabular Detail", "2 0700 42  " + kSupplemental}},
        {"PL of option 3 without 380", [] {
             product("PL");
             // Choice 3 gives 0023, then the choice2 of 1 replaces it with 0024 because there are
             // no marker years.
             CaseValues(cv::ReportChoice) = 3;
             CaseValues(cv::ReportChoice2) = 1;
         },
         {"1 1 99 Cover Page", "4 0024 35 Tabular Detail", "2 0700 42  " + kSupplemental}},
        {"LT keeps its cover page and lists its riders", [] {
             product("LT");
             // The same client answer removes the cover page of a UL case; LT is exempt from that
             // rule.
             ClientData(302) = "YES";
             ReportText(rpt::ScenarioMarker) = "Summary";
             // Anything other than "NONE" brings the rider summary.
             ReportText(rpt::RiderCodes) = "Home care";
         },
         {"1 1 99 Cover Page", "2 0300 42 Narrative Summary [301 302/305]",
          "2 0300 99 Optional Rider Summary [306 370/379]", "2 0380 99 Quotation Summary [380]",
          "2 0503 42 Alternate Proposals [503]"}},
        {"AI payout only", [] { product("AI"); }, {"1 1 99 Cover Page", "2 0710 99 Payout Report"}},
        {"AS with a payout", [] {
             product("AS");
             // The payout report stands between the ledger and the supplemental footnotes, since
             // it is added in the ledger step.
             CaseValues(cv::PayoutSwitch) = 1;
         },
         {"1 1 99 Cover Page", "4 0002 35 Tabular Detail", "2 0710 99 Payout Report [510]",
          "2 0700 42  " + kSupplemental}},
        {"UX with loans in Texas", [] {
             product("UX");
             // Client field 5 is the state that the two Texas ledgers go by; the state in the
             // report texts is not set here.
             ClientData(5) = "TX";
             // At 2 the case passes both loan tests: above 0 for the ledgers and above 1 for field
             // 19.
             ReportCase.Case64 = 2;
         },
         {"1 1 99 Cover Page", "4 0002 99 Tabular Detail [381]",
          "2 0700 42  [27 19 30 70 33 39 24 26 28 29 21 315 380 316/354 58 94 50 53]",
          "4 0003 30 Supplemental Illustrations-Loans/Withdrawals-Current Assumptions",
          "4 3003 30 Supplemental Illustrations-Loans/Withdrawals-Guaranteed Assumptions",
          "4 2003 30 Supplemental Illustrations-Loans/Withdrawals-Midpoint Assumptions"}},
        {"UX cost ledger, underwriting guidelines and the Minnesota fact sheet", [] {
             product("UX");
             // The fact sheet reads the state from the report texts, so client field 5 would not
             // bring it.
             ReportText(rpt::State) = "MN";
             // Both the cost ledger and the underwriting guidelines need company number 6 besides
             // their client fields.
             CaseValues(cv::CompanyNumber) = 6;
             ClientData(385) = "yes";
             ClientData(407) = "YES";
         },
         {"1 1 99 Cover Page", "4 0002 99 Tabular Detail [381]", "2 0700 42  " + kSupplemental,
          "4 0108 40 Cost and Values Ledger [382]", "1 0050 99 Minnesota Fact Sheet u",
          "2 0450 99 Underwriting Guidelines u [450/451]"}},
        {"hearthward plan of VELORUSA", [] {
             product("UL");
             g_strCompanyID = "VELORUSA";
             // Trailing spaces and mixed case must not matter, as the plan name is trimmed and
             // upper-cased before it is compared.
             ReportText(rpt::PlanName) = "Zentra Hearthward  ";
             // Codes of "NONE" would mean no rider summary, but New Jersey with an amount in slot
             // 85 passes the rider test, so the summary comes with field 389 alone. The same
             // amount makes the ledger 0031.
             ReportText(rpt::RiderCodes) = "NONE";
             ReportText(rpt::State) = "NJ";
             rider_at(85, 2, 10);
         },
         {"2 0300 42 Narrative Summary [21 53 24]", "4 0031 35 Tabular Detail",
          "2 0700 35 Supplemental Footnotes [302 70 33]", "2 0300 42 Optional Rider Summary [389]"}},
        {"hearthward plan of another carrier takes the usual list", [] {
             product("UL");
             // The plan name alone is not enough: without the VELORUSA company the opening, ledger
             // and closing steps run.
             ReportText(rpt::PlanName) = "ZENTRA HEARTHWARD";
         },
         {"1 1 99 Cover Page", "4 0002 35 Tabular Detail", "2 0700 42  " + kSupplemental}},
    };
    for (const ListCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Run again for each case, because the cases share one test body and a marker or company
        // left by one would change the lists of the next.
        SetUp();
        c.set_up();
        BuildReportList();
        EXPECT_EQ(g_intEngineError, 0) << ReportText(rpt::MessageDetail);
        EXPECT_EQ(reports(), c.expected);
    }
}

// The five switches give five ledgers in a fixed order after the supplemental report; the 302
// answer just shortens the list by its cover page.
TEST_F(ReportListTest, TestingLedgersFollowTheSwitchesExceptForTermAndLongTermCare) {
    for (const TestingField* f : {&testing_field::PremiumSummary, &testing_field::TestReport3,
                                  &testing_field::TestReport4, &testing_field::TestReport5,
                                  &testing_field::TestReport6})
        set_testing_value(TestingOptions, *f, 1);
    product("UL");
    ClientData(302) = "YES";
    BuildReportList();
    EXPECT_EQ(reports(), (std::vector<std::string>{
                             "4 0002 30 Tabular Detail", "2 0700 42  " + kSupplemental,
                             "4 0208 35 Testing Premium Ledger u", "4 0213 35 Testing Detail Ledger 3 u",
                             "4 0214 35 Testing Detail Ledger 4 u", "4 0215 35 Testing Detail Ledger 5 u",
                             "4 0216 35 Testing Detail Ledger 6 u"}));
    // BuildReportList starts from a count of 0, so the UL ledgers above cannot show up in these
    // lists.
    for (const char* line : {"TM", "LT"}) {
        SCOPED_TRACE(line);
        product(line);
        BuildReportList();
        for (const std::string& r : reports()) EXPECT_EQ(r.find("Testing"), std::string::npos) << r;
    }
}

TEST_F(ReportListTest, SuppressedReportsGive70AndNoList) {
    product("UX");
    // A second flag is set to show that the bit is masked out: 18 & 16 is 16, where a comparison
    // with 16 would fail.
    CaseValues(cv::OptionFlags) = 16 + 2;
    BuildReportList();
    EXPECT_EQ(g_intEngineError, kErrReportsSuppressed);
    // The count is 0 because nothing was added before the call; the suppressed path does not clear
    // it.
    EXPECT_EQ(ReportCount, 0);
}

// The code goes into the entry's Title. Header holds note numbers, and footer holds pairs of note
// number and space in list order.
struct NoteCase {
    const char* name;
    const char* line;
    Integer kind;
    const char* code;
    Integer own_notes;
    std::vector<Integer> header;
    std::vector<std::pair<Integer, Integer>> footer;
};

// Entries are built by hand and passed straight to the footnote function, so a case can pair a
// line with a report its list never holds, such as UL with 0108, whose footer stays empty.
TEST_F(ReportListTest, PageHeaderAndFooterFootnotes) {
    const std::vector<NoteCase> cases = {
        {"UX ledger", "UX", kLedger, "0002", 0, {11, 12}, {{32, 2100}, {15, 1160}}},
        {"cover page has no header", "UX", kTextPage, "1", 0, {}, {{32, 2100}, {15, 1160}}},
        {"UX cost ledger", "UX", kLedger, "0108", 0, {11, 12}, {{17, 2500}, {15, 1160}}},
        {"report 108 of another line", "UL", kLedger, "0108", 0, {11, 12}, {}},
        {"LT summary", "LT", kFieldList, "0300", 0, {11, 12}, {{23, 2500}, {32, 2100}, {15, 1160}}},
        {"TM ledger", "TM", kLedger, "0002", 0, {11, 12}, {{14, 2500}, {32, 2100}, {15, 1160}}},
        {"loans ledger", "UL", kLedger, "0003", 0, {11, 12}, {{20, 2500}, {32, 2100}, {15, 1160}}},
        {"loans ledger of TM", "TM", kLedger, "0003", 0, {11, 12}, {{14, 2500}, {32, 2100}, {15, 1160}}},
        {"midpoint loans ledger", "UX", kLedger, "2003", 0, {11, 12}, {{20, 2500}, {32, 2100}, {15, 1160}}},
        {"report with its own notes", "UX", kLedger, "0002", 1, {}, {}},
    };
    for (const NoteCase& c : cases) {
        SCOPED_TRACE(c.name);
        product(c.line);
        ReportEntry e;
        e.Kind = c.kind;
        e.Title = c.code;
        e.OwnNotes = c.own_notes;
        PrintEngineReportFootnotes(e);
        std::vector<Integer> header;
        // The note lists count from 1, and entries past the count are not part of the list.
        for (Integer k = 1; k <= e.HeadNoteCount; ++k) header.push_back(e.HeadNoteNumber(k));
        std::vector<std::pair<Integer, Integer>> footer;
        for (Integer k = 1; k <= e.NoteCount; ++k) footer.emplace_back(e.NoteNumber(k), e.NoteSpace(k));
        EXPECT_EQ(header, c.header);
        EXPECT_EQ(footer, c.footer);
    }
}

}  // namespace
}  // namespace engine::testing
