/*
 * Drives footnote printing against a device that records drawn texts with their page and position.
 * A typical test builds items on a grid of 10000 units across the printable width and 10000 down
 * one page, writes them to a footnote file, opens it in a slot and then prints, measures or
 * flattens a footnote by number. Results are read back from the recorded texts and from shared
 * globals such as CurrentPrintY, PageBottom and g_intEngineError. Those globals also steer the
 * next call, so tests that compare two runs set the print position again in between.
 */
#include "engine/framework/core/case_value_slots.h"
#include "engine/framework/core/report_text_slots.h"
#include "engine/framework/reports/footnote_printer.h"

#include "engine/framework/reports/footnote_items.h"
#include "engine/framework/reports/page_services.h"
#include "engine/framework/reports/reports_test_fixture.h"
#include "platform/class_factory.h"
#include "runtime/convert.h"

namespace engine::testing {
namespace {

// A text item: rectangle on the grid, alignment, size, style flags.
FootnoteItem text_item(Long y1, Long y2, const std::string& text, Integer align = 0, Integer size = 10,
                       Integer styles = 3, Long x1 = 0, Long x2 = 10000) {
    FootnoteItem it;
    it.Kind = kTextItem;
    it.X1 = x1;
    it.X2 = x2;
    it.Y1 = y1;
    it.Y2 = y2;
    // For a paragraph this is the index into ColorTable that print_paragraph draws with.
    it.Attr(2) = 10;
    it.Attr(3) = align;
    it.Attr(5) = size;
    // The low bit lets is_condition_line read a text such as "@FI,..." as a condition; the default
    // 3 and the 1 passed for condition lines both carry it, while a style without it would leave
    // the text an ordinary one.
    it.Attr(6) = styles;
    it.Text = text;
    return it;
}

class FootnotePrinterTest : public ReportsTest {
protected:
    void SetUp() override {
        ReportsTest::SetUp();
        ComposeMode = kComposeOutput;
        LayoutPreview();
        // Set after the layout call so that 700 is the bottom PrintFootnote picks up, whatever the
        // layout left there.
        PageBottom = 700;
        CurrentReport = 1;
        ReportTable(1).Kind = kFieldList;
    }
    // Sends the items through the real file format: they are turned into bytes, written to disk
    // and opened in the slot, so ReadFootnote finds them as it would in a run. One call writes the
    // whole file of a slot, so all the notes a test needs in that slot go into the same call.
    void footnotes(Integer slot, std::vector<std::pair<Integer, std::vector<FootnoteItem>>> notes) {
        FootnoteFileData data;
        for (auto& [number, items] : notes) {
            FootnoteEntry e;
            e.NoteName = "F" + std::to_string(number);
            e.Items = std::move(items);
            data.Entries.push_back(std::move(e));
        }
        const std::string path = prog(slot == kSystemFootnotes ? "SYFOOTW.ITF" : "UXFOOTW.ITF");
        put(path, footnote_file_bytes(data));
        OpenFootnoteFile(path, slot);
        // A fatal assertion in a helper leaves only the helper, so the calling test still runs on
        // after a failed open.
        ASSERT_EQ(g_intEngineError, 0);
    }
    std::vector<std::string> texts() const {
        std::vector<std::string> out;
        for (const DrawnText& t : device.texts) out.push_back(t.text);
        return out;
    }
};

// Entry (0, 0) of FootnoteValueTable receives the number of wrapped lines, and the lines
// themselves stand in FootnoteTextTable from row 0. "/n/" forces a break and is not kept in either
// line.
TEST_F(FootnotePrinterTest, WrappingLongTextsAndForcedBreaks) {
    std::string long_text;
    for (int i = 0; i < 25; ++i) long_text += "abcdefghi ";
    ASSERT_EQ(long_text.size(), 250u);
    WrapClientText(long_text);
    EXPECT_EQ(FootnoteValueTable(0, 0), 3);
    for (Integer n = 0; n < 3; ++n) {
        const std::string& line = FootnoteTextTable(n, 0);
        EXPECT_LE(line.size(), 100u) << n;
        EXPECT_EQ(line.back(), 'i') << n;  // broken before a blank
    }
    WrapClientText("A/n/B");
    EXPECT_EQ(FootnoteValueTable(0, 0), 2);
    EXPECT_EQ(FootnoteTextTable(0, 0), "A");
    EXPECT_EQ(FootnoteTextTable(1, 0), "B");
    WrapClientText(std::string(130, 'x'));  // no blank after the 60th character: hard at 100
    EXPECT_EQ(FootnoteTextTable(0, 0), std::string(100, 'x'));
    EXPECT_EQ(FootnoteTextTable(1, 0), std::string(30, 'x'));
    WrapClientText("");
    EXPECT_EQ(FootnoteValueTable(0, 0), 0);
}

TEST_F(FootnotePrinterTest, InterestRateTableRowsAndTheirLimit) {
    g_intIssueAge = 40;
    g_intMaturityAge = 89;  // 50 years
    // Filled to year 60 although ages 40 to 89 give 89 - 40 + 1 = 50 years, so the second row has
    // to stop at 50 and not where the schedule ends.
    for (Integer y = 1; y <= 60; ++y) ClientSchedules(6, y) = y <= 10 ? 5.0f : 4.0f;
    EXPECT_EQ(fill_interest_rate_table(), 2);
    const double rows[2][4] = {{1, 10, 5, 0}, {11, 50, 4, 0}};
    for (Integer r = 1; r <= 2; ++r)
        for (Integer k = 0; k < 4; ++k) EXPECT_EQ(FootnoteValueTable(k, r), rows[r - 1][k]) << r << "," << k;
    EXPECT_EQ(FootnoteList.First, 42);
    // Fifty one-year runs need more than the 35 rows: row 35 starts at year 35, and its last
    // column reads 1, where the two-row table above has 0.
    for (Integer y = 1; y <= 60; ++y) ClientSchedules(6, y) = float(y % 2);  // a new rate every year
    EXPECT_EQ(fill_interest_rate_table(), 35);
    EXPECT_EQ(FootnoteValueTable(0, 35), 35);
    EXPECT_EQ(FootnoteValueTable(3, 35), 1);
}

TEST_F(FootnotePrinterTest, InterestRateTablePrintsThroughFootnote42) {
    g_intMaturityAge = 89;
    for (Integer y = 1; y <= 60; ++y) ClientSchedules(6, y) = y <= 10 ? 5.0f : 4.0f;
    std::vector<FootnoteItem> items = {text_item(0, 150, "Rates")};
    // Three rows are laid out for a table that fills only two; the third row's condition finds no
    // value, so its text must not appear.
    for (Integer r = 1; r <= 3; ++r) {
        const std::string row = "00" + std::to_string(r);
        items.push_back(text_item(150 * r, 150 * r, "@FI,U,<000U" + row + ",<>,0", 0, 10, 1));
        // The literal is split after \xB1 because a hex escape takes every hex digit that follows,
        // and "002" would otherwise become part of it.
        items.push_back(text_item(150 * r, 150 * r + 150, "Years @<000U" + row + " to @<001U" + row + ": @\xB1" "002U" + row + "%"));
    }
    footnotes(kProductFootnotes, {{42, items}});
    PrintInterestRateTable();
    EXPECT_EQ(texts(), (std::vector<std::string>{"Rates", "Years 1 to 10: 5.00%", "Years 11 to 50: 4.00%"}));
}

TEST_F(FootnotePrinterTest, FieldListPrintsRangesAndSingleFootnotes) {
    footnotes(kProductFootnotes, {{12, {text_item(0, 150, "twelve")}},
                                  {13, {text_item(0, 150, "thirteen")}},
                                  {14, {text_item(0, 150, "fourteen")}},
                                  {20, {text_item(0, 150, "twenty")}}});
    footnotes(kSystemFootnotes, {{7, {text_item(0, 150, "system seven")}},
                                 {8, {text_item(0, 150, "@<000T000"), text_item(150, 300, "@<001T000")}}});
    ClientData(66) = "first/n/second";
    // The first pair is a filler, so that the index matches the fields, which count from 1. A
    // positive pair is a range, 12 to 14 or just 20, from the product file; -3 and -4 name a
    // footnote of the system file, and -1 adds no text.
    const Integer codes[][2] = {{0, 0}, {12, 14}, {20, 20}, {-3, 7}, {-4, 8}, {-1, 9}};
    for (Integer j = 1; j <= 5; ++j) {
        ReportFieldCode(j) = codes[j][0];
        ReportFieldValue(j) = codes[j][1];
    }
    ReportTable(1).FirstField = 1;
    ReportTable(1).LastField = 5;
    PrintReportFieldList();
    EXPECT_EQ(texts(), (std::vector<std::string>{"twelve", "thirteen", "fourteen", "twenty", "system seven", "first",
                                                 "second"}));
    EXPECT_GT(CurrentPrintY, 0);
}

TEST_F(FootnotePrinterTest, TextItemsAlignMeasureAndShrinkInThePreview) {
    footnotes(kProductFootnotes, {{5, {text_item(0, 150, "right", 2, 12, 3, 0, 5000)}}});
    // Measuring and printing must start from the same position, as the test expects both to end at
    // the same CurrentPrintY; a difference would make page counts disagree with the printed pages.
    const Long top = CurrentPrintY = 100;
    PrintFootnote(kMeasureOnly, 5, kProductFootnotes);
    EXPECT_TRUE(device.texts.empty());
    const Long measured = CurrentPrintY;
    EXPECT_GT(measured, top);
    CurrentPrintY = top;
    PrintFootnote(0, 5, kProductFootnotes);
    EXPECT_EQ(CurrentPrintY, measured);
    ASSERT_EQ(device.texts.size(), 1u);
    const double right_edge = 5000 * FootnoteBlock.XScale + FootnoteBlock.XOffset;
    // Five characters at 6 units each are 30 wide, and X2 scales to 5000 * 0.054 + 25.2 = 295.2,
    // so the text has to start near 265.
    EXPECT_NEAR(device.texts[0].x + 5 * 6, right_edge, 1.0);  // ends at X2
    EXPECT_EQ(device.FontSize(), 12);
    ComposeMode = kComposePreview;
    PrintFootnote(0, 5, kProductFootnotes);
    EXPECT_EQ(device.FontSize(), 10);  // the screen shows 12 points at 10
}

TEST_F(FootnotePrinterTest, SuppressedLinesLiftTheLinesAfterThem) {
    // The condition does not hold, so the 300 grid units from 150 to 450 close up: "after" stands
    // at 450 on the grid but prints 150 below "top", about 10.8 device units.
    footnotes(kProductFootnotes, {{5, {text_item(0, 150, "top"), text_item(150, 150, "@FI,C,5,=,1", 0, 10, 1),
                                       text_item(150, 450, "hidden"), text_item(450, 450, "@EN,", 0, 10, 1),
                                       text_item(450, 600, "after")}}});
    CurrentPrintY = 0;
    PrintFootnote(0, 5, kProductFootnotes);
    ASSERT_EQ(texts(), (std::vector<std::string>{"top", "after"}));
    EXPECT_NEAR(device.texts[1].y, device.texts[0].y + 150 * FootnoteBlock.YScale, 1.0);  // right under "top"
}

TEST_F(FootnotePrinterTest, OverlongBlockInThePreviewGives1412) {
    std::vector<FootnoteItem> items;
    // Sixty lines. At the preview's scale of 960 / 10000 they end 864 units below the start, which
    // from 31500 runs past the limit PrintFootnote uses in place of PageBottom; break_block_page
    // then reports the error, as the preview has no next page.
    for (Long y = 0; y < 9000; y += 150) items.push_back(text_item(y, y + 150, "line"));
    footnotes(kProductFootnotes, {{5, items}});
    ComposeMode = kComposePreview;
    LayoutPreview();
    CurrentPrintY = 31500;  // far down the preview's one long page
    PrintFootnote(0, 5, kProductFootnotes);
    EXPECT_EQ(g_intEngineError, 1412);
    EXPECT_EQ(ReportText(rpt::MessageDetail), "Too many print lines!!");
}

TEST_F(FootnotePrinterTest, LongBlockBreaksPagesAndCountsThemWhenMeasuring) {
    std::vector<FootnoteItem> items;
    // 134 lines reach grid 20100, about 1447 units at 0.072 a grid unit, while the first page
    // offers only 700 - 50 = 650.
    for (Long y = 0; y < 20000; y += 150) items.push_back(text_item(y, y + 150, "line"));
    footnotes(kProductFootnotes, {{5, items}});
    ReportTable(1).NoteCount = 0;
    CurrentPrintY = 50;
    PageBottom = 700;
    PrintFootnote(0, 5, kProductFootnotes);
    ASSERT_EQ(g_intEngineError, 0);
    EXPECT_EQ(device.page, 3);  // 20000 grid units: two and a bit pages
    ComposeMode = kComposeCounting;
    // Measuring ends no page; break_block_page adds one to this count for each break, so two
    // breaks take it from 1 to 3.
    CaseValues(cv::PageCount) = 1;
    CurrentPrintY = 50;
    PageBottom = 700;
    PrintFootnote(kMeasureOnly, 5, kProductFootnotes);
    EXPECT_EQ(CaseValues(cv::PageCount), 3);
}

// needed_bottom weighs a group mark with everything up to the next mark. Here grid 300, 450 and
// 600 scale to 22, 32 and 43 and the bottom is 32: "group one" alone would fit, but the paragraph
// ends at 43 and adds a line height more, so the break comes at the mark and both move together.
TEST_F(FootnotePrinterTest, KeptGroupMovesWholeAndParagraphLinesPrintAsText) {
    FootnoteItem group_mark;
    group_mark.Kind = kGroupItem;
    group_mark.Y1 = group_mark.Y2 = 300;
    FootnoteItem paragraph = text_item(450, 600, "paragraph line");
    paragraph.Kind = kParagraphItem;
    footnotes(kProductFootnotes, {{5, {text_item(0, 150, "before"), text_item(150, 300, "still before"), group_mark,
                                       text_item(300, 450, "group one"), paragraph}}});
    CurrentPrintY = 0;
    PageBottom = rt::CLng(450 * 792 * 10 / 11 / 10000.0);  // room for three lines, not four
    PrintFootnote(0, 5, kProductFootnotes);
    ASSERT_EQ(g_intEngineError, 0);
    ASSERT_EQ(texts(), (std::vector<std::string>{"before", "still before", "group one", "paragraph line"}));
    EXPECT_EQ(device.texts[1].page, 1);
    EXPECT_EQ(device.texts[2].page, 2);  // the group starts the next page
    EXPECT_EQ(device.texts[3].page, 2);
}

// A paragraph (kind 10) is printed in lines that fit its box; the lines that fit the page
// stay, the rest go on at the top of the next page's body, at the paragraph's own left edge
// and a line apart. The item itself draws nothing more.
TEST_F(FootnotePrinterTest, AParagraphThatDoesNotFitSplitsAcrossThePage) {
    // Six words of 5 characters, 30 units each at 6 a character, in a box of 40 units: one a line.
    const double x_scale = 612 * 7.5 / 8.5 / 10000;  // the grid across the printable width
    // Long(40 / 0.054) is 740, so the box runs from 500 to 1240 and scales to 52 and 92, 40 units
    // wide. Two words with their blank are 11 characters, 66 units, and cannot share a line.
    FootnoteItem paragraph =
        text_item(0, 150, "aaaaa bbbbb ccccc ddddd eeeee fffff", 0, 10, 3, 500, 500 + Long(40 / x_scale));
    paragraph.Kind = kParagraphItem;
    footnotes(kProductFootnotes, {{5, {paragraph}}});
    CurrentPrintY = 0;
    ReportTable(1).NoteCount = 0;
    PrintFootnote(0, 5, kProductFootnotes);
    ASSERT_EQ(g_intEngineError, 0);
    // Valid only after a print, since PrintFootnote is what sets LineHeight; the second half of
    // the test builds its page bottom from it.
    const double line_height = FootnoteBlock.LineHeight;
    ASSERT_GT(line_height, 0);
    ASSERT_EQ(texts(), (std::vector<std::string>{"aaaaa", "bbbbb", "ccccc", "ddddd", "eeeee", "fffff"}));
    for (std::size_t k = 1; k < 6; ++k) EXPECT_NEAR(device.texts[k].y - device.texts[k - 1].y, line_height, 0.5);

    device.texts.clear();
    device.page = 1;
    CurrentPrintY = 0;
    // The third line ends at 3 line heights and stays; the fourth would end at 4, past 3.5, so the
    // break falls before "ddddd".
    PageBottom = rt::CLng(3.5 * line_height);  // room for three lines
    PrintFootnote(0, 5, kProductFootnotes);
    ASSERT_EQ(g_intEngineError, 0);
    ASSERT_EQ(device.texts.size(), 6u);
    for (std::size_t k = 0; k < 6; ++k) {
        SCOPED_TRACE(device.texts[k].text);
        EXPECT_EQ(device.texts[k].page, k < 3 ? 1 : 2);
        EXPECT_NEAR(device.texts[k].x, device.texts[0].x, 0.5);
    }
    EXPECT_NEAR(device.texts[3].y, PageBodyTop, 1.0) << "the rest starts the next page's body";
    EXPECT_NEAR(device.texts[4].y - device.texts[3].y, line_height, 0.5);
    EXPECT_NEAR(CurrentPrintY, PageBodyTop + 3 * line_height, 1.0);
}

// A group measured taller than the page it opens (its lines switched off by a condition
// count in the measure, then close up) stays there, rather than leaving that page empty.
// Below the top of the body the group starts a new page.
TEST_F(FootnotePrinterTest, AGroupOpeningThePageStays) {
    FootnoteItem group_mark;
    group_mark.Kind = kGroupItem;
    std::vector<FootnoteItem> items = {group_mark, text_item(0, 150, "Numeric Summary"),
                                       text_item(150, 150, "@FI,C,1,=,1", 0, 10, 1)};
    // Sixty rows that never print, yet needed_bottom counts them: "after" ends at grid 9310, which
    // scales to 670, and from 40 that is 710, past the bottom of 700. Only the check against
    // PageBodyTop keeps the group on this page.
    for (Long y = 150; y < 9150; y += 150) items.push_back(text_item(y, y + 150, "a row left out"));
    items.push_back(text_item(9150, 9150, "@EN,", 0, 10, 1));
    items.push_back(text_item(9160, 9310, "after"));
    footnotes(kProductFootnotes, {{5, items}});
    CurrentPrintY = PageBodyTop = 40;
    PageBottom = 700;
    PrintFootnote(0, 5, kProductFootnotes);
    ASSERT_EQ(g_intEngineError, 0);
    EXPECT_EQ(texts(), (std::vector<std::string>{"Numeric Summary", "after"}));
    EXPECT_EQ(device.page, 1) << "no empty page before the group";
    // The same group now starts below PageBodyTop, so the check no longer holds it back and the
    // break goes ahead.
    CurrentPrintY = 100;
    PrintFootnote(0, 5, kProductFootnotes);
    EXPECT_EQ(device.page, 2);
}

// A head note taller than its page prints whole on it: broken, every page it started would
// start with it again.
TEST_F(FootnotePrinterTest, AHeadNoteTallerThanThePagePrintsWholeOnIt) {
    FootnoteFileData data;
    FootnoteEntry e;
    e.NoteName = "F5";
    e.HeightPages = 2;  // drawn on two pages' height
    // Six lines, the last ending at grid 7650; with two pages' height a grid unit is 0.144, so
    // that is about 1102 units, beyond the device's 792.
    for (Long y = 0; y < 9000; y += 1500) e.Items.push_back(text_item(y, y + 150, "head " + std::to_string(y)));
    data.Entries = {e};
    put(prog("UXFOOTW.ITF"), footnote_file_bytes(data));
    OpenFootnoteFile(prog("UXFOOTW.ITF"), kProductFootnotes);
    ReportTable(1).HeadNoteCount = 1;
    ReportTable(1).HeadNoteNumber(1) = 5;
    StartPage();
    ASSERT_EQ(g_intEngineError, 0);
    EXPECT_EQ(texts().size(), 6u);
    EXPECT_EQ(device.page, 1);
}

TEST_F(FootnotePrinterTest, PageHeightsOutsideOneToFourCountAsOne) {
    FootnoteFileData data;
    FootnoteEntry e;
    e.NoteName = "F5";
    e.HeightPages = 7;
    e.Items = {text_item(0, 10000, "x")};
    data.Entries = {e};
    put(prog("UXFOOTW.ITF"), footnote_file_bytes(data));
    OpenFootnoteFile(prog("UXFOOTW.ITF"), kProductFootnotes);
    ReadFootnote(kProductFootnotes, 5);
    EXPECT_EQ(FootnoteBlock.VerticalScale, 1);
    // One page's height gives 10000 * 0.072 = 720; a factor of 7 taken as it stands would give
    // 5040.
    EXPECT_EQ(FootnoteItems(1).Y2, rt::CLng(792 * 10 / 11.0));
    ReadFootnote(kProductFootnotes, 6);
    // A number the file lacks leaves a count of 0, on which PrintFootnote returns before it
    // touches the device.
    EXPECT_EQ(FootnoteBlock.LineCount, 0);
}

TEST_F(FootnotePrinterTest, MissingDrawingClassEndsTheRunWith1419) {
    FootnoteItem line;
    line.Kind = kLineItem;
    line.X2 = 10000;
    line.Y2 = 20;
    footnotes(kProductFootnotes, {{5, {line, text_item(20, 170, "after the rule")}}});
    // Without the class the line item cannot be drawn. PrintTextBlock tests g_intEngineError after
    // each item and returns, so the text that follows is never reached.
    plat::UnregisterClass("KestBSKObject2.clsLine");
    PrintFootnote(0, 5, kProductFootnotes);
    EXPECT_EQ(g_intEngineError, 1419);
    // rfind with position 0 can match only at the start, so this checks the beginning of the
    // message and leaves the rest open.
    EXPECT_EQ(ReportText(rpt::MessageDetail).rfind("The following error occurred in the processing of lines: 429: ", 0), 0u)
        << ReportText(rpt::MessageDetail);
    EXPECT_TRUE(device.texts.empty());  // the run ends at the item
    EXPECT_TRUE(CheckEditError());
    LogError("");
    EXPECT_FALSE(bytes_of(session_file(".ERR")).empty());
}

TEST_F(FootnotePrinterTest, FailureDetailsGrowAShortReportTextAndKeepItsTexts) {
    FootnoteItem line;
    line.Kind = kLineItem;
    footnotes(kProductFootnotes, {{5, {line}}});
    // Shrunk before the failure, so that storing the message meets the short array; a text already
    // in it must survive that.
    ReportText.redim(0, 100);  // a case whose bridge file kept fewer texts
    ReportText(rpt::PremiumMode) = "kept";
    plat::UnregisterClass("KestBSKObject2.clsLine");
    PrintFootnote(0, 5, kProductFootnotes);
    EXPECT_EQ(g_intEngineError, 1419);
    EXPECT_EQ(ReportText(rpt::PremiumMode), "kept");
    EXPECT_NE(ReportText(rpt::MessageDetail).find("processing of lines"), std::string::npos);
}

TEST_F(FootnotePrinterTest, FootnoteAsTextLinesAndSections) {
    footnotes(kSystemFootnotes,
              {{499, {text_item(0, 150, "/Intro"), text_item(150, 300, "Welcome"), text_item(300, 450, ""),
                      text_item(450, 600, "@FI,C,5,=,9", 0, 10, 1), text_item(600, 750, "not shown"),
                      text_item(750, 750, "@EN,", 0, 10, 1), text_item(750, 900, "/ intro "),
                      text_item(900, 1050, "Left"), text_item(900, 1050, "right", 0, 10, 3, 5000)}}});
    const std::vector<std::string> lines = LoadFootnotes(kSystemFootnotes, 499);
    // Texts with the same Y1 share a string, as "Left" and "right" do at 900, and every text gets
    // a blank after it, hence the trailing ones. The empty text and the line under the failed
    // condition leave no entry.
    EXPECT_EQ(lines, (std::vector<std::string>{"/Intro ", "Welcome ", "/ intro  ", "Left right "}));
    const TextSections s = ReadFootnoteSections();
    EXPECT_EQ(s.names, (std::vector<std::string>{"INTRO", "INTRO"}));
    // A start is the index of the section's first text, counted from 1: "Welcome " is text 1, so
    // the second section begins at 2.
    EXPECT_EQ(s.starts, (std::vector<Integer>{1, 2}));
    // Both names trim and upper-case to INTRO; the lookup is expected to answer from the first.
    EXPECT_EQ(GetSectionText(s, "INTRO", 0), "Welcome ");
    EXPECT_EQ(s.texts[2], "Left right ");
}

}  // namespace
}  // namespace engine::testing
