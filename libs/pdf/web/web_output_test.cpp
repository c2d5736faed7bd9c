// The web output: its writer calls (patterns, border, stamps) recorded, and whole
// documents checked with qpdf, pdfinfo and pdftotext.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "libs/pdf/web/cls_web_output.h"
#include "platform/output/tool_run.h"
#include "platform/test_scratch.h"
#include "render/builds/render_builds.h"
#include "runtime/paths.h"
#include "runtime/strings.h"
#include "presentation/components/read/concept_test_kit.h"
#include "tools/frames_source.h"
#include "tools/graph_source.h"

namespace KestBSKWeb {
namespace {

using plat::testing::exists;

// Records the calls the web output makes of its writer, one line each.
class RecordingWriter : public PdfWriter {
public:
    // One list for the whole life of the writer, in call order, so a test that draws twice has to
    // clear it in between.
    std::vector<std::string> calls;
    // What open_file hands back. A test sets it to -1 to play a document that cannot be opened.
    int open_result = 1;

    static std::string num(double v) { return RecordingPdfNum(v); }
    static std::string RecordingPdfNum(double v) {
        char buf[32];
        // Six significant digits without trailing zeros, so 27.0 is logged as "27" and 2.25 as
        // "2.25", the spelling the expected lists use.
        std::snprintf(buf, sizeof buf, "%g", v);
        return buf;
    }
    void log(const std::string& s) { calls.push_back(s); }

    // The base is not called, so no document is opened and the recorded tests need no output
    // folder.
    int open_file(std::string_view f) override { log("open_file " + std::string(f)); return open_result; }
    void set_info(std::string_view k, std::string_view v) override { log("set_info " + std::string(k) + " " + std::string(v)); }
    int findfont(std::string_view n, std::string_view e, int embed) override {
        log("findfont " + std::string(n) + " " + std::string(e) + " " + std::to_string(embed));
        // Always font 0, which is why the expected lists read "setfont 0 27" whichever font was
        // asked for.
        return 0;
    }
    void setfont(int f, double size) override { log("setfont " + std::to_string(f) + " " + num(size)); }
    // The last argument is left out of the log. An empty text is logged like any other, although
    // the real writer returns early on one.
    void show_boxed(std::string_view t, double x, double y, double w, double h, std::string_view mode,
                    std::string_view) override {
        log("show_boxed '" + std::string(t) + "' " + num(x) + " " + num(y) + " " + num(w) + " " + num(h) + " " +
            std::string(mode));
    }
    int begin_pattern(double w, double h, double xs, double ys, int paint) override {
        log("begin_pattern " + num(w) + " " + num(h) + " " + num(xs) + " " + num(ys) + " " + std::to_string(paint));
        // Each pattern gets handle 0 and patterns() stays empty, as the base is not called. Tests
        // tell patterns apart by their place in the log instead.
        return 0;
    }
    void end_pattern() override { log("end_pattern"); }
    void setlinewidth(double w) override { log("setlinewidth " + num(w)); }
    void moveto(double x, double y) override { log("moveto " + num(x) + " " + num(y)); }
    void lineto(double x, double y) override { log("lineto " + num(x) + " " + num(y)); }
    // Logged as one call, where the real writer would split a page rectangle into its corners.
    void rect(double x, double y, double w, double h) override {
        log("rect " + num(x) + " " + num(y) + " " + num(w) + " " + num(h));
    }
    void circle(double x, double y, double r) override { log("circle " + num(x) + " " + num(y) + " " + num(r)); }
    void setdash(double b, double w) override { log("setdash " + num(b) + " " + num(w)); }
    void stroke() override { log("stroke"); }
    void fill_stroke() override { log("fill_stroke"); }
    void closepath_fill_stroke() override { log("closepath_fill_stroke"); }

    // The calls of pattern k (from 1), begin_pattern to end_pattern.
    std::vector<std::string> pattern(int k) const {
        std::vector<std::string> out;
        int seen = 0;
        for (const std::string& c : calls) {
            // Counted before the comparison below, so the begin_pattern call itself is the first
            // entry of the result.
            if (c.rfind("begin_pattern", 0) == 0) ++seen;
            if (seen == k) out.push_back(c);
            // Stops at the pattern's end, so calls made between two patterns are not taken for
            // part of the first. A k past the last pattern gives an empty list.
            if (seen == k && c == "end_pattern") break;
        }
        return out;
    }
};

TEST(WebPatterns, The45PatternsFollowTheTableCallByCall) {
    RecordingWriter pdf;
    clsWebOutput web;
    ASSERT_TRUE(web.SetPDFPatterns(pdf));
    // The total over the whole table, which catches an extra or lost call in a pattern that is not
    // spelled out further down.
    EXPECT_EQ(pdf.calls.size(), 557u);
    // Cells in table order: width x height, steps equal to them, paint type 2.
    const std::pair<int, int> cells[45] = {
        {12, 12}, {9, 9},   {16, 16}, {8, 8},   {11, 11}, {11, 11}, {40, 39}, {36, 36}, {40, 40},
        {11, 11}, {11, 11}, {11, 11}, {10, 10}, {11, 11}, {8, 8},   {39, 40}, {10, 10}, {11, 11},
        {40, 40}, {16, 16}, {10, 10}, {10, 10}, {11, 11}, {11, 11}, {11, 11}, {12, 12}, {12, 12},
        {16, 16}, {16, 16}, {9, 9},   {36, 36}, {11, 11}, {40, 39}, {11, 11}, {11, 11}, {11, 11},
        {11, 11}, {40, 40}, {8, 8},   {11, 11}, {11, 11}, {9, 9},   {6, 6},   {39, 40}, {4, 4}};
    for (int k = 1; k <= 45; ++k) {
        SCOPED_TRACE("pattern " + std::to_string(k));
        // Patterns count from 1 here while the array starts at 0. Pattern 7 reads cells[6], which
        // is 40 by 39.
        const auto [w, h] = cells[k - 1];
        const std::vector<std::string> calls = pdf.pattern(k);
        // Has to stop the test when it fails, since front() and back() below may not be used on an
        // empty list.
        ASSERT_FALSE(calls.empty());
        // Width and height appear twice because the steps equal the cell: pattern 7 begins with
        // "begin_pattern 40 39 40 39 2".
        EXPECT_EQ(calls.front(), "begin_pattern " + std::to_string(w) + " " + std::to_string(h) + " " +
                                     std::to_string(w) + " " + std::to_string(h) + " 2");
        EXPECT_EQ(calls.back(), "end_pattern");
    }
    const std::vector<std::string> seventh = pdf.pattern(7);
    // The dash is set again for each of the pattern's eight lines, not once at the top.
    EXPECT_EQ(std::count(seventh.begin(), seventh.end(), "setdash 5 5"), 8);
    // Entry 0 is begin_pattern and each line takes four calls, so the second line's moveto is
    // entry 6. It starts 5 further left and 5 higher than the first; with dashes and gaps of 5,
    // its dashes stand over the first line's gaps.
    EXPECT_EQ(seventh[1], "setdash 5 5");
    EXPECT_EQ(seventh[2], "moveto -1 1");
    EXPECT_EQ(seventh[6], "moveto -6 6");
    const std::vector<std::string> ninth = pdf.pattern(9);
    EXPECT_EQ(ninth[1], "setdash 9 3");
    const std::vector<std::string> nineteenth = pdf.pattern(19);
    // One entry is skipped in pattern 19 (begin_pattern) and two in pattern 9 (begin_pattern and
    // setdash); from there on both lists must agree through end_pattern.
    EXPECT_EQ(std::vector<std::string>(nineteenth.begin() + 1, nineteenth.end()),
              std::vector<std::string>(ninth.begin() + 2, ninth.end()))
        << "pattern 19 is pattern 9 without the dash";
    // Counted back from end_pattern, the last entry, so the check holds without knowing how many
    // segments come before it.
    EXPECT_EQ(pdf.pattern(8)[pdf.pattern(8).size() - 4], "moveto 36 0") << "the last pass keeps its empty segments";
    // The circle's centre is the cell's upper left corner and its radius 9 is less than the cell's
    // 10, so a quarter of it shows in each tile.
    EXPECT_EQ(pdf.pattern(13), (std::vector<std::string>{"begin_pattern 10 10 10 10 2", "circle 0 10 9", "stroke",
                                                          "end_pattern"}));
    // Two sides are drawn and the painting operator closes the third, giving the triangle 1,5 to
    // 1,1 to 5,1.
    EXPECT_EQ(pdf.pattern(15), (std::vector<std::string>{"begin_pattern 8 8 8 8 2", "moveto 1 5", "lineto 1 1",
                                                          "lineto 5 1", "closepath_fill_stroke", "end_pattern"}));
}

TEST(WebBorder, BorderStylesDrawTheirRectanglesAndRules) {
    struct Case {
        rt::Integer style;
        std::vector<std::string> lines;  // the lines' widths and first corners
    };
    // Styles 0 and 5 draw no lines. Style 3 draws two, the second beginning 7 further along both
    // axes than the first; style 4 adds a third low on the page, at y = 58.
    const Case cases[] = {
        {0, {}},
        {5, {}},
        {1, {"setlinewidth 2.25", "moveto 3 2205"}},
        {2, {"setlinewidth 6.75", "moveto 3 2205"}},
        {3, {"setlinewidth 2.25", "moveto 3 2205", "setlinewidth 6.75", "moveto 10 2212"}},
        {4, {"setlinewidth 6.75", "moveto 3 2205", "setlinewidth 2.25", "moveto 3 2213", "setlinewidth 4.5",
             "moveto 3 58"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("style " + std::to_string(c.style));
        RecordingWriter pdf;
        clsWebOutput web;
        ASSERT_TRUE(web.DrawPDFPageBorder(pdf, 1620, 2160, "Demo Life", "", "Page 1 of 3", c.style, 0, 3));
        // The texts come first whatever the style. The left and right texts at the foot share one
        // box and differ only in mode, and the empty one is still sent to the writer.
        EXPECT_EQ(std::vector<std::string>(pdf.calls.begin(), pdf.calls.begin() + 7),
                  (std::vector<std::string>{"findfont Times winansi 0", "setfont 0 27",
                                            "show_boxed 'Demo Life' 0 2220 1620 30 center", "findfont Times winansi 0",
                                            "setfont 0 27", "show_boxed '' 0 30 1620 30 left",
                                            "show_boxed 'Page 1 of 3' 0 30 1620 30 right"}));
        std::vector<std::string> lines;
        // Keeps the calls that tell the styles apart. "setlinewidth 1" is dropped because it only
        // puts the width back after a line, and lineto calls are not compared here.
        for (const std::string& call : pdf.calls)
            if ((call.rfind("setlinewidth", 0) == 0 && call != "setlinewidth 1") || call.rfind("moveto", 0) == 0)
                lines.push_back(call);
        EXPECT_EQ(lines, c.lines);
    }
}

TEST(WebBorder, ARuleIsAClosedPathAlongOneLineAndWidthOneSetsNoWidth) {
    RecordingWriter pdf;
    clsWebOutput web;
    // The flags true, false give a closed path: out to 1617, then back to 3, through a rectangle
    // of no height since both ends lie at y = 58. That is why points repeat in the expected list.
    ASSERT_TRUE(web.DrawPDFLine(pdf, 3, 58, 1617, 58, 4.5f, true, false));
    EXPECT_EQ(pdf.calls, (std::vector<std::string>{"setlinewidth 4.5", "moveto 3 58", "lineto 1617 58",
                                                   "lineto 1617 58", "lineto 3 58", "lineto 3 58", "stroke",
                                                   "setlinewidth 1"}));
    // Without this the second list would still begin with the calls of the first line.
    pdf.calls.clear();
    // The flags false, true give an open line painted with fill_stroke. At width 1 there is
    // neither a setlinewidth before the line nor one after it to put it back.
    ASSERT_TRUE(web.DrawPDFLine(pdf, 1, 2, 3, 4, 1.0f, false, true));
    EXPECT_EQ(pdf.calls, (std::vector<std::string>{"moveto 1 2", "lineto 3 4", "fill_stroke"}));
}

TEST(WebBorder, ADocumentThatCannotBeOpenedRaises50001AndSetsNoInformation) {
    plat::testing::ScratchFolder dir;
    RecordingWriter pdf;
    pdf.open_result = -1;
    clsWebOutput web;
    rt::Integer w = 0, h = 0;
    try {
        // The width and height go in as variables, as the call takes them by reference. The error
        // must come before they matter.
        web.BeginPDFDoc(pdf, "C:\\Out\\Case.pdf", w, h, "c", "a", "t");
        FAIL() << "no error";
    } catch (const rt::Error& e) {
        // Number, description and source are checked apart, since callers can act on each. The
        // path is passed through shown_path so the expected text follows the same spelling as the
        // message.
        EXPECT_EQ(e.number, kErrWebOutput);
        EXPECT_EQ(e.description, "Unable to create pdf file: " + rt::shown_path("C:\\Out\\Case.pdf"));
        EXPECT_EQ(e.source, "KestBSKWeb.clsWebOutput.BeginPDFDoc()");
    }
    // A single entry shows that no set_info call followed the failed open.
    EXPECT_EQ(pdf.calls, std::vector<std::string>{"open_file C:\\Out\\Case.pdf"});
}

// A presentation bridge file in its keyword form, holding the client's name and the
// values after "[VALUES]".
void write_bridge(const std::string& file, const std::string& client, const std::string& values = "0 0\r\n") {
    // Lets callers name a file in a folder that does not exist yet, such as Bridges.
    std::filesystem::create_directories(std::filesystem::path(file).parent_path());
    // Binary mode keeps the written line ends as they are. The temporary stream closes at the end
    // of the statement, so the file is complete before the library reads it, and an older bridge
    // of the same name is replaced.
    std::ofstream(file, std::ios::binary) << "keyword\r\nclientname = " << client << "\r\n[VALUES]\r\n" << values;
}

class WebDocumentTest : public ::testing::Test {
protected:
    void SetUp() override {
        // As a web session reaches the library: its classes registered, the object made by name.
        RegisterClasses();
        // The name can be found only once RegisterClasses has run, so these two lines must keep
        // their order.
        web = plat::CreateObjectAs<clsWebOutput>("KestBSKWeb.clsWebOutput");
        // From here a path such as C:\Out\Case.pdf means Out/Case.pdf in the scratch folder, so
        // tests can pass Windows paths and look for the result through dir.file.
        rt::set_drive_root('C', dir.path());
        write_bridge(dir.file("Bridge.1"), "Alice Demo");
        std::filesystem::create_directories(dir.file("Kit"));
        std::string source = "[header]\nLibraryMode = 1\n";
        const char* names[] = {"one", "two", "three", "four", "five", "six", "seven", "eight"};
        // Each of these frames carries its own number word and a line with the client's name, so
        // the text of a page shows both which frame was drawn and which bridge file filled it.
        // Frames 7 and 8 get layout 2, the half frames that can share a sheet.
        for (int f = 1; f <= 8; ++f) {
            source += "[frame " + std::to_string(f) + "]\nLayout = " + (f >= 7 ? "2" : "1") + "\n";
            source += "text 500 500 9500 1500 0 1 1 257 16 0 0 \"Frame " + std::string(names[f - 1]) + "\"\n";
            source += "variable 500 2000 9500 3000 0 1 1 0 11 0 0 \"For <clientname>\"\n";
        }
        // A frame holding just a graph, with no text to search for; the graph test looks at its
        // pattern fills instead.
        source += "[frame 9]\nLayout = 1\ngraph 500 500 9500 6000 0 0 1 256 10 0 0\n";
        std::ofstream(dir.file("Kit/Frames.pik"), std::ios::binary) << tools::compile_frames_source(source);
        // The status file of the concepts folder: ages as the client's (byte 18 is 1).
        std::string status(300, '\0');
        // Index 17 is byte 18 counted from 1. The other bytes stay zero.
        status[17] = 1;
        std::ofstream(dir.file("colstat.gra"), std::ios::binary) << status;
    }
    // The drive setting outlives the fixture, so it is cleared before the scratch folder goes and
    // cannot leak into the next test.
    void TearDown() override { rt::set_drive_root('C', {}); }

    static rt::Array<std::string> pages(std::initializer_list<const char*> entries) {
        // Bounds run from 0 to the number of entries, and filling starts at 1. Element 0 stays
        // empty, so pages({"3", "5"}) has its pages at 1 and 2.
        rt::Array<std::string> list(0, rt::Long(entries.size()));
        rt::Long i = 1;
        for (const char* e : entries) list(i++) = e;
        return list;
    }

    WebOutputOptions options() const {
        // One shared bridge file and border style 4 are the starting point. Tests for bridge files
        // by page clear p_strBridgeFile and set the array of numbers.
        WebOutputOptions o;
        o.p_strBridgeFile = dir.file("Bridge.1");
        o.p_strCompanyName = "Demo Life";
        o.p_strDateStamp = "12/18/2026";
        o.p_intBorderStyle = 4;
        o.p_intBrowserColorBits = 1;
        return o;
    }

    // Declared before web so that it is destroyed after it: the object never outlives its files.
    plat::testing::ScratchFolder dir;
    std::unique_ptr<clsWebOutput> web;
};

TEST_F(WebDocumentTest, APdfDocumentOfThreePagesWithItsPatternsStampsAndFrames) {
    // Three entries make three sheets: "7,8" puts two frames on one, and the trailing comma of
    // "5," adds nothing. The extension is given in capitals but the file is expected as Case.pdf,
    // in a folder the test has not made.
    ASSERT_TRUE(web->CreatePDFDocument("C:\\Out\\Case.PDF", dir.path(), dir.file("Kit"), pages({"7,8", "3", "5,"}),
                                      options()));
    const std::string out = dir.file("Out/Case.pdf");
    ASSERT_TRUE(exists(out));
    // qpdf also returns a nonzero code for mere warnings, so 0 asks for more than a readable file.
    EXPECT_EQ(plat::run_tool("qpdf --check '" + out + "'").rc, 0);
    const std::string info = plat::tool_output("pdfinfo -f 1 -l 3 '" + out + "'");
    // Splitting at a text that occurs n times gives n + 1 parts, hence the minus one. The same
    // count is used in the checks below.
    EXPECT_EQ(rt::Split(info, "size:  1620 x 2268 pts").size() - 1, 3u) << info;
    const std::vector<std::string> texts = plat::pdf_page_texts(out);
    // Stops here on a wrong count, because the checks below index the pages directly.
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_NE(texts[0].find("Frame seven"), std::string::npos) << texts[0];
    EXPECT_NE(texts[0].find("Frame eight"), std::string::npos) << texts[0];
    EXPECT_NE(texts[0].find("Page 1 of 3"), std::string::npos) << texts[0];
    EXPECT_NE(texts[0].find("Demo Life"), std::string::npos);
    EXPECT_NE(texts[0].find("12/18/2026"), std::string::npos);
    EXPECT_NE(texts[0].find("For Alice Demo"), std::string::npos);
    EXPECT_NE(texts[1].find("Frame three"), std::string::npos);
    EXPECT_NE(texts[2].find("Frame five"), std::string::npos);
    EXPECT_NE(texts[2].find("Page 3 of 3"), std::string::npos);
    // The two half frames of the library share the sheet, each in its half: the second is
    // not drawn over the first.
    const std::string boxes = plat::tool_output("pdftotext -f 1 -l 1 -bbox '" + out + "' -");
    // Finds the word's closing bracket in the box listing, then goes back to the nearest yMin
    // before it and reads the number after its six characters. A missing word gives -1.
    const auto top_of = [&](const std::string& word) {
        const std::size_t at = boxes.find(">" + word + "<");
        const std::size_t y = boxes.rfind("yMin=\"", at);
        return at == std::string::npos || y == std::string::npos ? -1.0 : std::stod(boxes.substr(y + 6));
    };
    // Comes before the upper-half check because -1 for a missing word would pass that one.
    EXPECT_GT(top_of("seven"), 0);
    // The heights are measured from the top of the page, so the first frame must lie above 1134
    // and the second below it.
    EXPECT_LT(top_of("seven"), 2268 / 2.0) << boxes;
    EXPECT_GT(top_of("eight"), 2268 / 2.0) << boxes;

    const std::string json = plat::tool_output("qpdf --json '" + out + "'");
    // 45 and not 135 for three pages: the pages refer to the same pattern objects, which are
    // stored once.
    EXPECT_EQ(rt::Split(json, "\"/PaintType\": 2").size() - 1, 45u);
    EXPECT_EQ(rt::Split(json, "\"/PatternType\": 1").size() - 1, 45u);
    const std::string info_dict = plat::tool_output("pdfinfo '" + out + "'");
    EXPECT_NE(info_dict.find("Skyloom Presentation"), std::string::npos);
    EXPECT_NE(info_dict.find("KEST PDF"), std::string::npos);
    // Anything else in the folder would be a leftover of writing the document aside or rewriting
    // it with the patterns.
    for (const auto& f : std::filesystem::directory_iterator(dir.file("Out")))
        EXPECT_EQ(f.path().filename().string(), "Case.pdf") << "no work file left";
}

// Every page's lines, from the border on, are stroked with round joins and caps.
TEST_F(WebDocumentTest, EveryPagesLinesHaveRoundJoinsAndCaps) {
    // The path has no extension here, and the document is still expected as Case.pdf.
    ASSERT_TRUE(web->CreatePDFDocument("C:\\Out\\Case", dir.path(), dir.file("Kit"), pages({"3", "5"}), options()));
    const std::string plain = dir.file("plain.pdf");
    // Turns the streams into plain text and writes each object by itself, so the content can be
    // searched as a string. The "%% Contents for page" lines sought below are comments qpdf adds
    // in this form.
    ASSERT_EQ(plat::run_tool("qpdf --qdf --object-streams=disable '" + dir.file("Out/Case.pdf") + "' '" + plain + "'").rc, 0);
    const std::string qdf = plat::testing::read_all(plain);
    for (const char* page : {"%% Contents for page 1", "%% Contents for page 2"}) {
        const std::size_t at = qdf.find(page);
        ASSERT_NE(at, std::string::npos) << page;
        const std::size_t from = qdf.find("stream\n", at);
        // Cuts out one page's content, so a setting on page 1 cannot satisfy the check for page 2.
        const std::string content = qdf.substr(from, qdf.find("endstream", from) - from);
        const std::size_t first_stroke = content.find("\nS\n");
        ASSERT_NE(first_stroke, std::string::npos) << page;
        // A missing operator fails too: find then returns npos, which is larger than any position.
        // The small j sets the join and the capital J the cap, and 1 means round for both.
        EXPECT_LT(content.find("1 j\n"), first_stroke) << page;
        EXPECT_LT(content.find("1 J\n"), first_stroke) << page;
    }
}

TEST_F(WebDocumentTest, PatternSevenIsFortyByThirtyNine) {
    ASSERT_TRUE(web->CreatePDFDocument("C:\\Out\\Case", dir.path(), dir.file("Kit"), pages({"3"}), options()));
    const std::string out = dir.file("Out/Case.pdf");
    const std::string plain = dir.file("plain.pdf");
    plat::run_tool("qpdf --qdf --object-streams=disable '" + out + "' '" + plain + "'");
    const std::string qdf = plat::testing::read_all(plain);
    // Handles start at 0, so the seventh pattern is KstP6.
    const std::size_t seventh = qdf.find("/KstP6 ");
    ASSERT_NE(seventh, std::string::npos);
    // Skips the seven characters of the name and its space and takes what stands before the R of
    // the reference. From "/KstP6 12 0 R" this leaves "12 0", which the Replace below turns into
    // "12,0", the form --show-object takes.
    const std::string object = rt::Trim(qdf.substr(seventh + 7, qdf.find("R", seventh) - seventh - 7));
    const std::string pattern = plat::tool_output("qpdf --show-object='" + rt::Replace(object, " 0", ",0") +
                                                  "' --filtered-stream-data '" + plain + "'");
    // The same object without the stream option, which prints its dictionary instead of its
    // drawing.
    const std::string dict = plat::tool_output("qpdf --show-object='" + rt::Replace(object, " 0", ",0") + "' '" + plain + "'");
    EXPECT_NE(dict.find("/BBox [ 0 0 40 39 ]"), std::string::npos) << dict;
    EXPECT_NE(dict.find("/XStep 40"), std::string::npos) << dict;
    EXPECT_NE(dict.find("/YStep 39"), std::string::npos) << dict;
    // The first dashed line of the pattern as operators, matching the calls setdash 5 5, moveto -1
    // 1, lineto 40 1 and stroke that the table test records.
    EXPECT_NE(pattern.find("[5 5] 0 d\n-1 1 m\n40 1 l\nS"), std::string::npos) << pattern;
}

TEST_F(WebDocumentTest, PerPageBridgeFilesAreNamedBySequenceIdAndPageNumber) {
    // Filled from 1 like the page list, so element 1 belongs to the first page. The options hold
    // just its address, and it must stay alive through the call.
    rt::Array<double> numbers(0, 2);
    numbers(1) = 4;
    numbers(2) = 9;
    WebOutputOptions o = options();
    o.p_strBridgeFile.clear();
    o.p_aintMultipleBridgeFiles = &numbers;
    // Spaces around the type and small letters are accepted, as are the spaces around the output
    // folder below.
    o.p_strWebOutputType = " pdf ";
    o.p_sngScaleFactor = 5.0f;
    // The name is the sequence id, "-bridge." and the page's number: S12-3 with 4 gives
    // S12-3-bridge.4. The occurrence id S12-3-1 names the document instead.
    write_bridge(dir.file("Bridges/S12-3-bridge.4"), "Alice Four");
    write_bridge(dir.file("Bridges/S12-3-bridge.9"), "Bob Nine");
    ASSERT_TRUE(web->CreateWebOutput(dir.path(), "  C:\\Web\\ ", "http://x", "S12-3", "S12-3-1", "C:\\Bridges\\",
                                     dir.file("Kit"), pages({"1", "2"}), o));
    const std::vector<std::string> texts = plat::pdf_page_texts(dir.file("Web/S12-3-1.pdf"));
    ASSERT_EQ(texts.size(), 2u);
    // Each client name stands in one bridge file only, so a match proves that the page read its
    // own.
    EXPECT_NE(texts[0].find("For Alice Four"), std::string::npos) << texts[0];
    EXPECT_NE(texts[1].find("For Bob Nine"), std::string::npos) << texts[1];
    EXPECT_NE(plat::tool_output("pdfinfo '" + dir.file("Web/S12-3-1.pdf") + "'").find("1620 x 2268 pts"),
              std::string::npos)
        << "a scale factor of 5 gives the same pages as 3";
}

// A black-and-white document (colour depth 1): the bars of a series of colour 7 are filled
// white and covered with pattern 2 in black.
TEST_F(WebDocumentTest, BlackAndWhiteGraphBarsAreCoveredWithTheirPattern) {
    std::filesystem::create_directories(dir.file("Graphs"));
    // The graph definition is compiled from its text form, and its scale of 0 to 100 takes in the
    // values 20 to 80 given below.
    rt::write_file(dir.file("Graphs/Report1.gra"),
                   tools::compile_graph_source("elements = 1\ncolumns = 80\nfield 1 = 2-D\nfield 2 = BAR\n"
                                               "field 5 = N\nfield 8 = SPECIFIED\nfield 80 = 0\nfield 81 = 100\n"
                                               "field 83 = N\nfield 31 = 1\nfield 32 = 4\nfield 33 = 1\n"
                                               "field 34 = 7\n"));
    // Replaces the bridge file SetUp wrote, now with one series of four values, which makes four
    // bars.
    write_bridge(dir.file("Bridge.1"), "Alice Demo", "1 4\r\n20\r\n40\r\n60\r\n80\r\n");
    WebOutputOptions o = options();
    o.p_strGraphDirectory = "C:\\Graphs";
    ASSERT_TRUE(web->CreatePDFDocument("C:\\Out\\Graph.pdf", dir.path(), dir.file("Kit"), pages({"9"}), o));
    const std::string out = dir.file("Out/Graph.pdf");
    EXPECT_EQ(plat::run_tool("qpdf --check '" + out + "'").rc, 0);
    const std::string plain = dir.file("plain.pdf");
    ASSERT_EQ(plat::run_tool("qpdf --qdf --object-streams=disable '" + out + "' '" + plain + "'").rc, 0);
    const std::string qdf = plat::testing::read_all(plain);
    // Pattern 2 has handle 1, hence KstP1. The three zeros are the black in force when the pattern
    // was selected, written with the four decimals of the rewritten page content.
    EXPECT_EQ(rt::Split(qdf, " 0.0000 0.0000 0.0000 /KstP1 scn").size() - 1, 4u) << "one pattern fill a bar";
    // Four uses in the page content and 45 entries in the resources of the single page make 49. A
    // fill with another pattern would raise the count.
    EXPECT_EQ(rt::Split(qdf, "/KstP").size() - 1, 4u + 45u) << "no other pattern is named";
}

// A web session's road: the job file's pages and bridge numbers handed on as they come.
TEST_F(WebDocumentTest, TheJobFilesPagesAreDrawnEachWithItsOwnBridgeFile) {
    // The first concept ends in half frame 7 and the second begins with half frame 8, so the two
    // can meet on one sheet.
    KestBSKRead::testing::ConceptFolder(dir.file("Kit")).add("Ledger", {1, 7}).add("Graphs", {8, 3}).write();
    rt::Array<rt::Double> concepts(0, 2), bridges(0, 2);
    // Concept 1 goes with bridge file 4 and concept 2 with 9.
    concepts(1) = 1, concepts(2) = 2, bridges(1) = 4, bridges(2) = 9;
    // Writes the job file that GetPageInformation reads back below, so both sides of its format
    // are exercised.
    KestBSKRead::clsConceptNew().WriteChprintFile("C:\\Chprint.txt", 1, -10, "C:\\Kit", "", nullptr, 2, &concepts,
                                                  &bridges);
    write_bridge(dir.file("Bridges/S1-bridge.4"), "Alice Four");
    write_bridge(dir.file("Bridges/S1-bridge.9"), "Bob Nine");

    rt::Integer printed = 0;
    rt::Array<rt::Double> job_concepts, job_bridges;
    KestBSKRead::ConceptInfoArray names;
    rt::Array<std::string> frames;
    bool multiple = false;
    std::string bridge_file, presentation;
    // Fills the frames, bridge numbers, bridge file and presentation folder, which go to
    // CreateWebOutput without being altered.
    ASSERT_TRUE(web->GetPageInformation("C:\\Chprint.txt", printed, job_concepts, names, frames, multiple, job_bridges,
                                        bridge_file, presentation, "Web"));
    WebOutputOptions o = options();
    o.p_strWebOutputType = "PDF";
    o.p_strBridgeFile = bridge_file;
    o.p_aintMultipleBridgeFiles = &job_bridges;
    ASSERT_TRUE(web->CreateWebOutput(dir.path(), "C:\\Web", "", "S1", "S1-1", "C:\\Bridges", presentation, frames, o));

    const std::vector<std::string> texts = plat::pdf_page_texts(dir.file("Web/S1-1.pdf"));
    ASSERT_EQ(texts.size(), 3u);
    // Four frames make three pages. Frames seven and eight share the second, which shows the
    // client of bridge 4, the first concept's, although frame eight belongs to the second concept.
    const std::vector<std::vector<std::string>> shown = {{"Frame one", "For Alice Four", "Page 1 of 3"},
                                                         {"Frame seven", "Frame eight", "For Alice Four"},
                                                         {"Frame three", "For Bob Nine", "Page 3 of 3"}};
    for (std::size_t p = 0; p < 3; ++p)
        for (const std::string& text : shown[p]) EXPECT_NE(texts[p].find(text), std::string::npos) << texts[p];
}

TEST_F(WebDocumentTest, RefusalsRaiseAndLeaveAnOlderDocumentAsItWas) {
    std::filesystem::create_directories(dir.file("Out"));
    // Plain text in place of a document: any write to the file would change it, and a comparison
    // with one word is enough to see that.
    std::ofstream(dir.file("Out/Case.pdf")) << "older";
    struct Refusal {
        const char* name;
        WebOutputOptions options;
        std::string occurrence;
        rt::Long number;
        const char* description;
    };
    WebOutputOptions html = options();
    html.p_strWebOutputType = "HTML";
    WebOutputOptions no_bridges = options();
    // With the bridge file cleared and no array of numbers set, the library has no source for a
    // page's bridge.
    no_bridges.p_strBridgeFile.clear();
    no_bridges.p_strWebOutputType = "PDF";
    WebOutputOptions pdf = options();
    pdf.p_strWebOutputType = "PDF";
    // Two of the ids hold a separator, one of each kind, and must be refused before they become
    // part of a path. The endings ":4" and ":10" are step numbers added to the description.
    const Refusal cases[] = {
        {"HTML", html, "Case", kErrWebOutput, "Output type must be PDF.:4"},
        {"no bridge file nor numbers", no_bridges, "Case", rt::err::subscript, ":10"},
        {"an id that leaves the folder", pdf, "../Case", rt::err::bad_file_name, "is not a valid file name part"},
        {"an id with a backslash", pdf, "x\\Case", rt::err::bad_file_name, "is not a valid file name part"},
    };
    for (const Refusal& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            web->CreateWebOutput(dir.path(), "C:\\Out", "", "S1", c.occurrence, dir.path(), dir.file("Kit"),
                                pages({"3"}), c.options);
            // Records the failure and goes on, where FAIL would leave the test, so the file checks
            // below and the remaining cases still run.
            ADD_FAILURE() << "no error";
        } catch (const rt::Error& e) {
            EXPECT_EQ(e.number, c.number);
            EXPECT_EQ(e.source, "KestBSKWeb.clsWebOutput.CreateWebOutput()");
            // Looks for a part of the description, as the cases give only its fixed words or its
            // ending.
            EXPECT_NE(e.description.find(c.description), std::string::npos) << e.description;
        }
        // Checked after each case, so a file that was touched is reported under the refusal that
        // did it.
        EXPECT_EQ(plat::testing::read_all(dir.file("Out/Case.pdf")), "older");
        for (const auto& f : std::filesystem::directory_iterator(dir.file("Out")))
            EXPECT_EQ(f.path().filename().string(), "Case.pdf") << "no work file left";
    }
}

// A failure after pages were drawn: the business build finishes and closes the document of
// the pages made so far, which replaces the older file; the interface build writes nothing.
TEST_F(WebDocumentTest, AFailureAfterTheFirstPageKeepsThePagesDrawnInTheBusinessBuildOnly) {
    rt::Array<double> numbers(0, 1);
    numbers(1) = 4;  // no number for the second page
    write_bridge(dir.file("Bridges/S1-bridge.4"), "Alice Four");
    WebOutputOptions o = options();
    // Cleared so that the numbers decide: page 1 finds its 4, and page 2 asks beyond the end of
    // the array.
    o.p_strBridgeFile.clear();
    o.p_aintMultipleBridgeFiles = &numbers;
    o.p_strWebOutputType = "PDF";
    struct Build {
        const char* name;
        const char* class_name;
        bool kept;
    };
    // Both names give the same C++ type; the registered name chooses which build's behaviour the
    // object shows.
    for (const Build& b : {Build{"business", "KestBSKWeb.clsWebOutput", true},
                           Build{"interface", "KestUISKWeb.clsWebOutput", false}}) {
        SCOPED_TRACE(b.name);
        std::filesystem::create_directories(dir.file("Out"));
        // Written afresh for each build, since the business build has replaced it by the time the
        // interface build runs.
        std::ofstream(dir.file("Out/Case.pdf")) << "older";
        auto output = plat::CreateObjectAs<clsWebOutput>(b.class_name);
        // Both builds raise the error; they differ in what they leave on disk.
        EXPECT_THROW(output->CreateWebOutput(dir.path(), "C:\\Out", "", "S1", "Case", "C:\\Bridges", dir.file("Kit"),
                                             pages({"3", "5"}), o),
                     rt::Error);
        const std::string out = dir.file("Out/Case.pdf");
        if (!b.kept) {
            EXPECT_EQ(plat::testing::read_all(out), "older");
            continue;
        }
        EXPECT_EQ(plat::run_tool("qpdf --check '" + out + "'").rc, 0);
        const std::vector<std::string> texts = plat::pdf_page_texts(out);
        // Two pages were asked for and one was finished before the failure.
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_NE(texts[0].find("For Alice Four"), std::string::npos) << texts[0];
        for (const auto& f : std::filesystem::directory_iterator(dir.file("Out")))
            EXPECT_EQ(f.path().filename().string(), "Case.pdf") << "no work file left";
    }
}

// CreatePDFDocument's own handler names it as the source of what fails within.
TEST_F(WebDocumentTest, AFailedDocumentIsRaisedUnderCreatePdfDocument) {
    // The same missing bridge source as among the refusals, but reached through CreatePDFDocument
    // directly.
    WebOutputOptions o = options();
    o.p_strBridgeFile.clear();
    try {
        web->CreatePDFDocument("C:\\Out\\Case.pdf", dir.path(), dir.file("Kit"), pages({"3"}), o);
        FAIL() << "no error";
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.number, rt::err::subscript);
        // Called through CreateWebOutput, the same failure carries that method's name instead.
        EXPECT_EQ(e.source, "KestBSKWeb.clsWebOutput.CreatePDFDocument()");
        EXPECT_NE(e.description.find(":10"), std::string::npos) << e.description;
    }
}

TEST_F(WebDocumentTest, TheInterfaceBuildNamesItselfAndRaisesDescriptionsAsTheyStand) {
    auto ui = plat::CreateObjectAs<clsWebOutput>("KestUISKWeb.clsWebOutput");
    WebOutputOptions html = options();
    html.p_strWebOutputType = "HTML";
    try {
        ui->CreateWebOutput(dir.path(), "C:\\Out", "", "S1", "Case", dir.path(), dir.file("Kit"), pages({"3"}), html);
        FAIL() << "no error";
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.source, "KestUISKWeb.clsWebOutput.CreateWebOutput()");
        // Compared whole, because the point is what is absent: the business build ends the same
        // text with ":4".
        EXPECT_EQ(e.description, "Output type must be PDF.");
    }
    // Uses the object that has just raised, so a failed call must leave it fit for the next one.
    ASSERT_TRUE(ui->CreatePDFDocument("C:\\Out\\Ui.pdf", dir.path(), dir.file("Kit"), pages({"3"}), options()));
    EXPECT_EQ(plat::run_tool("qpdf --check '" + dir.file("Out/Ui.pdf") + "'").rc, 0);
}

// A record the central logger cannot take: the fallback line gives the step that failed as
// each build numbers it.
TEST_F(WebDocumentTest, EachBuildNumbersTheStepOfAFailedRecordItsOwnWay) {
    // The first two rows put the same fault to both builds, giving step 13 in one and 100 in the
    // other. The third shows that the interface build numbers a failed call apart from a failed
    // creation.
    const struct {
        const char* library;
        plat::LoggerFault fault;
        const char* line;
    } cases[] = {
        {"KestBSKWeb", plat::LoggerFault::create, " Line#=13\r\n"},
        {"KestUISKWeb", plat::LoggerFault::create, " Line#=100\r\n"},
        {"KestUISKWeb", plat::LoggerFault::call, " Line#=110\r\n"},
    };
    WebOutputOptions html = options();
    html.p_strWebOutputType = "HTML";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.library);
        auto output = plat::CreateObjectAs<clsWebOutput>(std::string(c.library) + ".clsWebOutput");
        // Set just before the call and taken back right after it. EXPECT_THROW does not leave the
        // test when it fails, so the reset below is still reached and later tests log normally.
        plat::set_central_logger_fault(c.fault);
        // The refused type is merely a way to cause a record. The caller must still get an
        // rt::Error although logging it failed as well.
        EXPECT_THROW(output->CreateWebOutput(dir.path(), "C:\\Out", "", "S1", "Case", dir.path(), dir.file("Kit"),
                                             pages({"3"}), html),
                     rt::Error);
        plat::set_central_logger_fault(plat::LoggerFault::none);
        // Only the end of the log is compared, so lines from earlier cases do no harm.
        EXPECT_TRUE(plat::testing::read_all(plat::fallback_log_path()).ends_with(c.line))
            << plat::testing::read_all(plat::fallback_log_path());
    }
}

}  // namespace
}  // namespace KestBSKWeb
