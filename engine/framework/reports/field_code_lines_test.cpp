/*
 * Checks the line codes through ApplyFieldCodes: each test passes lines in and compares the text,
 * flags or signature entries left behind. Conditions carry over from call to call in print_flag,
 * so the order of the lines is part of a control-line case. The codes name their slots by number,
 * while the setup mostly uses named constants, so the two have to agree.
 */
#include "engine/framework/core/case_value_slots.h"
#include "engine/framework/core/report_text_slots.h"
#include "engine/framework/reports/field_code_lines.h"

#include "engine/framework/reports/footnote_file.h"
#include "engine/framework/reports/reports_test_fixture.h"

namespace engine::testing {
namespace {

constexpr Integer kAll = kApplyControlLines | kExpandInlineFields | kReplacePageCount;

// The helper carries one flag through all the lines, as a footnote does, but gives each line a
// fresh anchor and shift, which it does not check.
class FieldCodeLinesTest : public ReportsTest {
protected:
    // The lines that print, each run through the codes in turn.
    std::vector<std::string> printed(const std::vector<std::string>& lines) {
        std::vector<std::string> out;
        Integer flag = 1;
        for (std::string line : lines) {
            Integer anchor = 0, shift = 0;
            ApplyFieldCodes(line, flag, anchor, shift, kAll, 1, 0, 0);
            // Both tests are needed: a suppressed line keeps its text, and an emptied control line
            // may leave the flag at 1.
            if (flag != 0 && !line.empty()) out.push_back(line);
        }
        return out;
    }
};

TEST_F(FieldCodeLinesTest, ConditionLines) {
    // The codes below read these by slot number: 47 has to give the 65 and 5 the 3 for the
    // expected results to hold.
    CaseValues(cv::IssueAge) = 65;
    CaseValues(cv::SurrenderValueAtIssue) = 3;
    CaseValues(cv::FirstOutlay) = 1;
    ReportText(rpt::PremiumMode) = "b";
    ClientData(4) = "Preferred";
    using V = std::vector<std::string>;
    const struct {
        const char* name;
        V lines;
        V expected;
    } cases[] = {
        {"if greater", {"@FI,C,47,>,64", "yes", "@EL,", "no", "@EN,", "after"}, {"yes", "after"}},
        {"if greater fails", {"@FI,C,47,>,65", "yes", "@EL,", "no", "@EN,"}, {"no"}},
        {"list of texts, any case", {"@FI,O,10,=,A,B,C", "in list"}, {"in list"}},
        {"not in list", {"@FI,C,5,<>,1,2", "neither"}, {"neither"}},
        {"not in list fails", {"@FI,C,5,<>,1,3", "neither"}, V{}},
        {"and after false stays false", {"@FI,C,5,=,9", "@AN,C,3,=,1", "x"}, V{}},
        {"and narrows", {"@FI,C,5,=,3", "@AN,C,3,=,2", "x", "@EN,", "y"}, {"y"}},
        {"a remark belongs to the value", {"@FI,C,5,=,3 three", "x"}, {"x"}},
        {"an apostrophe ends the list", {"@FI,C,5,=,9, '3", "x"}, V{}},
        {"less and greater-or-equal", {"@FI,C,5,<,4", "a", "@FI,C,5,>=,3", "b", "@FI,C,5,=<,2", "c"}, {"a", "b"}},
        {"client text", {"@FI,D,4,=,PREFERRED", "client"}, {"client"}},
        {"unknown letter is false", {"@FI,Z,4,=,1", "x"}, V{}},
        {"unknown operator leaves the condition false", {"@FI,C,5,!,3", "x"}, V{}},
        {"format field value", {"@FI,U,<000U001,<>,0", "row"}, V{}},
        {"doubled at prints one", {"mail @@ home"}, {"mail @ home"}},
        {"page count before pagination", {"Page 1 of @P"}, {"Page 1 of xx"}},
    };
    // Each case starts with the flag at 1, so a block left without "@EN" does not reach the next
    // case.
    for (const auto& c : cases) EXPECT_EQ(printed(c.lines), c.expected) << c.name;
}

TEST_F(FieldCodeLinesTest, ControlLineIsEmptiedAndSetsTheAnchorAndShiftFlags) {
    // No case value is set here; the condition is false as long as slot 5 does not hold 1.
    std::string line = "@FI,C,5,=,1";
    Integer flag = 1, anchor = 0, shift = 0;
    ApplyFieldCodes(line, flag, anchor, shift, kAll, 1, 0, 0);
    EXPECT_EQ(line, "");
    EXPECT_EQ(flag, 0);
    EXPECT_EQ(anchor, -1);
    EXPECT_EQ(shift, 0);  // a false condition does not shift
    // The flag is still 0 from the false condition, and the final "@EL," relies on that: it turns
    // 0 into 1 and so sets shift.
    line = "@EL";
    anchor = shift = 0;
    ApplyFieldCodes(line, flag, anchor, shift, kAll, 1, 0, 0);
    EXPECT_EQ(line, "@EL");  // three characters: no control line
    line = "@EL ";
    ApplyFieldCodes(line, flag, anchor, shift, kAll, 1, 0, 0);
    EXPECT_EQ(line, "@EL ");  // trimmed it is three characters
    line = "@EL,";
    ApplyFieldCodes(line, flag, anchor, shift, kAll, 1, 0, 0);
    EXPECT_EQ(flag, 1);
    EXPECT_EQ(shift, -1);
    line = "@FI,C,5,=,1";
    // With no style set the line passes through untouched and its condition is not evaluated.
    flag = 1;
    ApplyFieldCodes(line, flag, anchor, shift, 0, 1, 0, 0);  // control lines off
    EXPECT_EQ(line, "@FI,C,5,=,1");
}

TEST_F(FieldCodeLinesTest, InlineFieldsAndPageCount) {
    CaseValues(cv::CurrentPage) = 3;
    CaseValues(cv::PageCount) = 1250;
    ReportText(rpt::ProductCompany) = "Larkspur";
    // "@<142]" gives the company text, "@{022}" the current page and "@P" the page count with its
    // separator; "@x" starts no field and stays.
    std::string line = "@<142] page @{022} of @P, @x kept";
    Integer flag = 1, anchor = 0, shift = 0;
    ApplyFieldCodes(line, flag, anchor, shift, kAll, 1, 0, 0);
    EXPECT_EQ(line, "Larkspur page 3 of 1,250, @x kept");
    line = "@{022} of @p";
    ApplyFieldCodes(line, flag, anchor, shift, kExpandInlineFields, 1, 0, 0);
    EXPECT_EQ(line, "3 of @p");  // no page count without its flag
    flag = 0;
    line = "@{022}";
    ApplyFieldCodes(line, flag, anchor, shift, kAll, 1, 0, 0);
    EXPECT_EQ(line, "@{022}");  // a suppressed line is left as it is
}

// An "@" that starts no field is kept; "@@" prints one "@" and the scan goes on after it, so
// the field it would have begun is printed as written; no counted pages print "xx".
TEST_F(FieldCodeLinesTest, AtSignsAndAPageCountOfNone) {
    // A page of 3 tells the cases apart: a field expanded after "@@" would show 3 in place of
    // "{022}".
    CaseValues(cv::CurrentPage) = 3;
    CaseValues(cv::PageCount) = 0;
    const struct {
        const char* name;
        const char* line;
        const char* shown;
    } cases[] = {
        {"doubled at sign", "mail@@larkspur", "mail@larkspur"},
        {"doubled before a field", "@@{022}", "@{022}"},
        {"at sign at the end", "total @", "total @"},
        {"no pages counted", "page @{022} of @P", "page 3 of xx"},
    };
    for (const auto& c : cases) {
        std::string line = c.line;
        Integer flag = 1, anchor = 0, shift = 0;
        ApplyFieldCodes(line, flag, anchor, shift, kAll, 1, 0, 0);
        EXPECT_EQ(line, c.shown) << c.name;
    }
}

TEST_F(FieldCodeLinesTest, SignaturesAppendPageNameAndPlace) {
    FootnoteItems.redim(1, 2);
    // X1 is written as it stands, while y is Y2 + 100 - 50: 300 gives 350 and 500 gives 550.
    FootnoteItems(1).X1 = 40;
    FootnoteItems(1).Y2 = 300;
    FootnoteItems(2).X1 = 70;
    FootnoteItems(2).Y2 = 500;
    CaseValues(cv::CurrentPage) = 2;
    // Nothing is reset between the two calls, so the second entry has to join the first after a
    // comma.
    for (Integer item : {1, 2}) {
        std::string line = item == 1 ? "@SI,Owner" : "@SI,Agent";
        Integer flag = 1, anchor = 0, shift = 0;
        ApplyFieldCodes(line, flag, anchor, shift, kAll, item, 100, 50);
        EXPECT_EQ(line, "");
    }
    // These heights hold only while PdfOutput is not -1, since PDF output subtracts y from the
    // page height.
    EXPECT_EQ(ClientData(258), "2,Owner,40,350,2,Agent,70,550");
}

}  // namespace
}  // namespace engine::testing
