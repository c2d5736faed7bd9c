// Files carried in the Paperlyn XML: rebuilt beside the output, the illustration stamped
// with its signatures and dates; and the header line laid over a file's pages.
#include <gtest/gtest.h>

#include "libs/pdf/merge/cls_merge.h"
#include "libs/pdf/merge/merge_test_fixture.h"
#include "runtime/expect_error.h"
#include "runtime/paths.h"
#include "runtime/strings.h"

namespace KestBMSMergePDF {
namespace {

using namespace KestBMSMergePDF::testing;
using plat::testing::exists;

// Key of the stamp list: groups of four, page, item, left, bottom, in points from the page's lower
// left corner. In "1,SIG1,100,700" the item SIG1 takes its content from SIGNATURE_DATA_SIG1, and
// SIG1_DATE takes it from SIGNATURE_DATE_SIG1.
constexpr const char* kPositions = "ALMA_ILLUSTRATION_SIGNATURE_POSITIONS";

// gtest builds a new object for each test, so every test starts with its own folder, merge object
// and list. The list is a member because Merge rewrites its entries in place, and the tests read
// the rebuilt names from it afterwards.
class PaperlynMergeTest : public ::testing::Test {
protected:
    // Merge and AddHeader create helper objects by class name, so the names have to be registered
    // before a test calls them.
    PaperlynMergeTest() { RegisterClasses(); }

    // The Paperlyn XML carrying an illustration of `pages` pages as the data element `name`.
    std::string paperlyn_xml(const std::string& name, int pages) {
        // The PDF exists on disk only long enough to be read and encoded; it is removed again so
        // that expect_only_files does not find it among what a merge left.
        const std::string pdf = write_plain_pdf(dir.file("carried.pdf"), "Illustration", pages);
        const std::string base64 =
            QByteArray::fromStdString(plat::testing::read_all(pdf)).toBase64().toStdString();
        std::filesystem::remove(pdf);
        // Base64 text has no character that XML would need escaped. The name goes in raw between
        // double quotes, which is why a name with an apostrophe can be used but one with a double
        // quote could not.
        return "<Paperlyn><data name=\"" + name + "\">" + base64 + "</data></Paperlyn>";
    }

    // Merges the illustration entry alone; the rebuilt file's name comes back.
    std::string merge_illustration(const NameValues& values, int pages = 1) {
        // The entry's mixed case differs on purpose from the upper-case element name: the two have
        // to be matched without regard to case. The path itself names no existing file.
        files = {"C:\\forms\\PDF_BINARY_Alma_Illustration.PDF"};
        merge.Merge(files, dir.file("out.pdf"), &values, false, {}, dir.path(),
                    paperlyn_xml("PDF_BINARY_ALMA_ILLUSTRATION", pages), "S1");
        // Merge has replaced the entry with the path of the file it rebuilt; resolve_path turns
        // that into a name the test can open.
        return rt::resolve_path(files[0]);
    }

    // SIG1 carries a picture as Base64 and SIG2 carries plain text, so both kinds of signature
    // data go through the stamping. The dates are text for both.
    static NameValueCollection signed_values(const std::string& positions) {
        NameValueCollection values;
        values.Add(kPositions, positions);
        values.Add("SIGNATURE_DATA_SIG1", base64_png(40, 10));
        values.Add("SIGNATURE_DATE_SIG1", "12/18/2026");
        values.Add("SIGNATURE_DATA_SIG2", "A. Client");
        values.Add("SIGNATURE_DATE_SIG2", "12/19/2026");
        return values;
    }

    // The picture placements "w 0 0 h x y cm" drawn on the pages.
    static std::vector<std::string> placements(const std::string& pdf) {
        std::vector<std::string> found;
        // Content streams are compressed in the PDF itself; the drawing operators can be searched
        // as text only in the uncompressed form.
        const std::string qdf = qdf_of(pdf);
        // Only boxes of 150 by 20 are found, the size of a signature or date stamp. The leading "q
        // " is skipped and the text ends before " cm": "q 150 0 0 20 100 700 cm" gives "150 0 0 20
        // 100 700".
        for (std::size_t at = qdf.find("q 150 0 0 20 "); at != std::string::npos; at = qdf.find("q 150 0 0 20 ", at + 1))
            found.push_back(qdf.substr(at + 2, qdf.find(" cm", at) - at - 2));
        return found;
    }

    // Declared first, so it is destroyed last and the folder object outlives the merge object that
    // works in it.
    plat::testing::ScratchFolder dir;
    clsMerge merge;
    std::vector<std::string> files;
};

TEST_F(PaperlynMergeTest, TheIllustrationGetsItsSignatureAndDateAndIsKeptRebuilt) {
    // A signature's left edge is used as given, but a date is centred on its position: 300 less
    // half of the 150 width puts its left edge at 225.
    const std::string rebuilt = merge_illustration(signed_values("1,SIG1,100,700,1,SIG1_DATE,300,700"));
    ASSERT_TRUE(rt::file_name(rebuilt).rfind("S1", 0) == 0) << rebuilt;
    ASSERT_NE(rebuilt.find("_PDF_BINARY_ALMA_ILLUSTRATION.pdf"), std::string::npos) << rebuilt;
    EXPECT_TRUE(check_passes(rebuilt));
    EXPECT_EQ(placements(rebuilt), (std::vector<std::string>{"150 0 0 20 100 700", "150 0 0 20 225 700"}));
    EXPECT_TRUE(check_passes(dir.file("out.pdf")));
    // The output holds the stamps too, which shows that stamping comes before the pages are
    // joined.
    EXPECT_EQ(placements(dir.file("out.pdf")).size(), 2u);
    expect_only_files(dir.path(), {"out.pdf", rt::file_name(rebuilt)});
}

TEST_F(PaperlynMergeTest, SignaturesOnPagesTwoAndFiveOfSevenLeaveTheOtherPagesAlone) {
    // Four stamps on two pages. The dates at 300 and 280 land at 225 and 205, by the same
    // half-width shift.
    const std::string rebuilt = merge_illustration(
        signed_values("2,SIG1,100,700,2,SIG1_DATE,300,700,5,SIG2,80,90,5,SIG2_DATE,280,90"), 7);
    EXPECT_EQ(page_count(dir.file("out.pdf")), 7);
    const std::vector<std::string> pages = plat::pdf_page_texts(dir.file("out.pdf"));
    ASSERT_EQ(pages.size(), 7u);
    // Each page's own text has to be in its place still, so a stamp neither replaces a page's
    // content nor changes the page order.
    for (int k = 1; k <= 7; ++k)
        EXPECT_NE(pages[k - 1].find("Illustration page " + std::to_string(k)), std::string::npos) << k;
    EXPECT_EQ(placements(rebuilt), (std::vector<std::string>{"150 0 0 20 100 700", "150 0 0 20 225 700",
                                                             "150 0 0 20 80 90", "150 0 0 20 205 90"}));
    // Stamp names restart on each page: pages 2 and 5 each have a /Kst0 and a /Kst1. Split gives
    // one piece more than there are separators, hence the minus one.
    const std::string qdf = qdf_of(rebuilt);
    // Pages 2 and 5 carry the pictures: each stamped page names its own.
    EXPECT_EQ(rt::Split(qdf, "/Kst0 Do").size() - 1, 2u);
}

// An illustration longer than 999 pages keeps every page, and a page past the 999th takes
// its signature.
TEST_F(PaperlynMergeTest, AnIllustrationOfMoreThan999PagesKeepsEveryPage) {
    const std::string rebuilt = merge_illustration(signed_values("1000,SIG1,100,700,1000,SIG1_DATE,300,700"), 1001);
    EXPECT_EQ(page_count(dir.file("out.pdf")), 1001);
    EXPECT_EQ(placements(rebuilt), (std::vector<std::string>{"150 0 0 20 100 700", "150 0 0 20 225 700"}));
    const std::vector<std::string> pages = plat::pdf_page_texts(dir.file("out.pdf"));
    ASSERT_EQ(pages.size(), 1001u);
    // The vector counts from 0, so index 1000 is page 1001, the last one.
    EXPECT_NE(pages[1000].find("Illustration page 1001"), std::string::npos);
}

// One row of the table below: no value in `positions` means the key is absent altogether, which
// differs from an empty string, and `placed` is how many pictures must be found in the rebuilt
// file.
struct PositionCase {
    const char* name;
    std::optional<std::string> positions;
    std::size_t placed;
};

TEST_F(PaperlynMergeTest, PositionsThatMakeNoStampLeaveTheIllustrationUnstamped) {
    // SIG9 has no data in the collection. A date follows its signature, so a valid SIG1_DATE
    // behind a missing SIG9 places nothing. The last row shows that blanks are ignored even inside
    // a number, as in "1 00".
    const PositionCase cases[] = {
        {"no position key", std::nullopt, 0},
        {"page 0", "0,SIG1,100,700,0,SIG1_DATE,300,700", 0},
        {"empty page", ",SIG1,100,700,,SIG1_DATE,300,700", 0},
        {"missing data item", "1,SIG9,100,700,1,SIG9_DATE,300,700", 0},
        {"a date alone is not stamped", "1,SIG9,100,700,1,SIG1_DATE,300,700", 0},
        {"blanks anywhere", " 1 , SIG1,1 00,700 , 1,SIG1_DATE ,300,700", 2},
    };
    for (const PositionCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The row without a key swaps in an empty collection, so the signature data is gone along
        // with the positions.
        NameValueCollection values = signed_values("");
        if (c.positions)
            values.Add(kPositions, *c.positions);
        else
            values = NameValueCollection();
        const std::string rebuilt = merge_illustration(values);
        EXPECT_EQ(placements(rebuilt).size(), c.placed);
        EXPECT_TRUE(check_passes(dir.file("out.pdf")));
        // Each row rebuilds the illustration in the same folder; removing it keeps the rows
        // independent of each other.
        std::filesystem::remove(rebuilt);
    }
}

TEST_F(PaperlynMergeTest, RefusedInputsRaiseTheirErrorsAndLeaveNoWorkFile) {
    // `number` must match exactly, while `description` needs to be only a part of the error's
    // text.
    struct Refusal {
        const char* name;
        std::string entry, xml, directory, positions;
        rt::Long number;
        const char* description;
    };
    const std::string good = paperlyn_xml("PDF_BINARY_ALMA_ILLUSTRATION", 1);
    const std::string ill = "C:\\x\\PDF_BINARY_ALMA_ILLUSTRATION.pdf";
    // The last three rows have empty positions too, yet report the XML or the directory: those
    // checks come before the positions are read. In the messages a comma follows the positions
    // text, so "" shows as "," and "1,SIG1,100" as "1,SIG1,100,".
    const Refusal cases[] = {
        {"empty positions", ill, good, dir.path(), "", kErrPositions,
         "The signature position string is not formatted properly. - ,"},
        {"positions not in fours", ill, good, dir.path(), "1,SIG1,100", kErrPositions, "properly. - 1,SIG1,100,"},
        {"no XML", ill, "", dir.path(), "", kErrNoFiles,
         "No Paperlyn XML data was passed in to reconstruct the binary node 'PDF_BINARY_ALMA_ILLUSTRATION'."},
        {"broken XML", ill, "<Paperlyn><data>", dir.path(), "", kErrXml, "Error parsing Paperlyn XML data...("},
        {"no output directory", ill, good, " ", "", kErrNoDirectory,
         "No output file directory was passed in to write to binary files to."},
    };
    for (const Refusal& c : cases) {
        SCOPED_TRACE(c.name);
        NameValueCollection values;
        values.Add(kPositions, c.positions);
        // Set anew for each row, since an earlier row may have had its entry replaced by a rebuilt
        // name.
        files = {c.entry};
        try {
            merge.Merge(files, dir.file("out.pdf"), &values, false, {}, c.directory, c.xml);
            // Reached only when Merge returned; it records the failure without throwing, so the
            // handler below is not entered.
            ADD_FAILURE() << "no error";
        } catch (const rt::Error& e) {
            EXPECT_EQ(e.number, c.number);
            EXPECT_EQ(e.source, "KestBMSMergePDF.clsMerge.Merge()");
            EXPECT_NE(e.description.find(c.description), std::string::npos) << e.description;
        }
        EXPECT_FALSE(exists(dir.file("out.pdf")));
        // The rebuilt illustration is the caller's to keep; nothing else stays.
        for (const auto& f : std::filesystem::directory_iterator(dir.path())) {
            const std::string name = f.path().filename().string();
            // The rows with bad positions fail after the rebuild and so leave this file; the
            // others fail before it exists.
            if (name.find("_PDF_BINARY_ALMA_ILLUSTRATION.pdf") != std::string::npos) std::filesystem::remove(f);
        }
        expect_only_files(dir.path(), {});
    }
}

// The session id begins the rebuilt file's name: one that would put the file into another
// folder is refused, only when a file is to be named with it; other ids are used as given.
TEST_F(PaperlynMergeTest, ASessionIdThatLeavesTheFolderIsRefusedWhenAFileIsNamedWithIt) {
    NameValueCollection values;
    const std::string plain = write_plain_pdf(dir.file("a.pdf"), "Cover", 1);
    files = {plain};
    // The same bad id passes here because the list has only a plain file and nothing is named with
    // it.
    ASSERT_TRUE(merge.Merge(files, dir.file("out.pdf"), &values, true, {}, dir.path(), "", "..\\up"))
        << "no file is named with the id";
    files = {plain, "C:\\x\\PDF_BINARY_APPLICATION.pdf"};
    try {
        merge.Merge(files, dir.file("out2.pdf"), &values, true, {}, dir.path(), paperlyn_xml("PDF_BINARY_APPLICATION", 1),
                    "..\\up");
        ADD_FAILURE() << "no error";
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.number, rt::err::bad_file_name);
        EXPECT_NE(e.description.find("The session id '..\\up' is not a valid file name part."), std::string::npos)
            << e.description;
    }
    EXPECT_FALSE(exists(dir.file("out2.pdf")));
    files = {plain, "C:\\x\\PDF_BINARY_O'NEIL.pdf"};
    // The apostrophe tests the element lookup, and the id's dot and blank test the file name; both
    // have to come through unchanged.
    ASSERT_TRUE(merge.Merge(files, dir.file("out3.pdf"), &values, true, {}, dir.path(),
                            paperlyn_xml("PDF_BINARY_O'NEIL", 1), "web.1 a"))
        << "a name with an apostrophe finds its element; an id with a dot or blank names the file";
    EXPECT_NE(files[1].find("web.1 a"), std::string::npos) << files[1];
    EXPECT_NE(text_of(dir.file("out3.pdf")).find("Illustration page 1"), std::string::npos);
}

// An entry is opened as it stands: blanks around a name are the name's.
TEST_F(PaperlynMergeTest, AnEntryIsOpenedAsItStandsInTheList) {
    NameValueCollection values;
    const std::string plain = write_plain_pdf(dir.file("a.pdf"), "Cover", 1);
    // The one leading blank is all that separates this entry from the name of an existing file.
    files = {" " + plain};
    EXPECT_THROW(merge.Merge(files, dir.file("out.pdf"), &values, true, {}, dir.path()), rt::Error)
        << "the existence check takes the trimmed name; the input is opened with its blank";
    EXPECT_FALSE(exists(dir.file("out.pdf")));
}

TEST_F(PaperlynMergeTest, AnEntryWithoutItsElementStaysAsItIs) {
    NameValueCollection values;
    files = {write_plain_pdf(dir.file("a.pdf"), "A", 1), "C:\\x\\PDF_BINARY_OTHER.pdf"};
    EXPECT_THROW(merge.Merge(files, dir.file("out.pdf"), &values, false, {}, dir.path(),
                             paperlyn_xml("PDF_BINARY_APPLICATION", 1)),
                 rt::Error);
    // When no element matches, the entry is not replaced, even though the merge as a whole fails.
    EXPECT_EQ(files[1], "C:\\x\\PDF_BINARY_OTHER.pdf");
    EXPECT_FALSE(exists(dir.file("out.pdf")));
}

TEST_F(PaperlynMergeTest, CarriedFilesAreRebuiltInListOrderAndPlainEntriesKeepTheirNames) {
    NameValueCollection values;
    const std::string plain = write_plain_pdf(dir.file("a.pdf"), "Cover", 1);
    files = {plain, "C:\\x\\PDF_BINARY_APPLICATION.pdf"};
    // The directory ends in a slash here and in none of the other tests; both forms must give a
    // path that can be opened.
    ASSERT_TRUE(merge.Merge(files, dir.file("out.pdf"), &values, true, {}, dir.path() + "/",
                            paperlyn_xml("PDF_BINARY_APPLICATION", 2)));
    EXPECT_EQ(files[0], plain);
    EXPECT_NE(files[1].find("_PDF_BINARY_APPLICATION.pdf"), std::string::npos);
    EXPECT_TRUE(exists(rt::resolve_path(files[1])));
    const std::string text = text_of(dir.file("out.pdf"));
    // Text comes out in page order, so comparing offsets compares the order of the pages.
    EXPECT_LT(text.find("Cover page 1"), text.find("Illustration page 2"));
}

TEST_F(PaperlynMergeTest, AddHeaderLaysTheLineOverEveryPageAndKeepsTheLogo) {
    const std::string in = write_plain_pdf(dir.file("in.pdf"), "Body", 3);
    const std::string out = dir.file("out.pdf");
    // A font name that matches no font does not stop the header from being made.
    ASSERT_TRUE(merge.AddHeader(in, out, "CONFIDENTIAL", 72, 740, "NoSuchFont", 99, dir.file("h.log")));
    EXPECT_TRUE(check_passes(out));
    EXPECT_EQ(page_count(out), 3);
    EXPECT_TRUE(check_passes(out + ".logo.pdf"));
    // Only the overlay draws with "q /Kst0 Do Q". Inside the logo the picture is drawn with a
    // matrix before the name, so it is not counted: three pages give three matches.
    EXPECT_EQ(rt::Split(qdf_of(out), "q /Kst0 Do Q").size() - 1, 3u) << "the logo on each page";
    // The header picture's box is 250 by 20, with its lower left corner at the given 72, 740.
    EXPECT_NE(qdf_of(out + ".logo.pdf").find("250 0 0 20 72 740 cm"), std::string::npos);
    EXPECT_NE(text_of(out).find("Body page 3"), std::string::npos);
    expect_only_files(dir.path(), {"in.pdf", "out.pdf", "out.pdf.logo.pdf", "h.log"});
}

// The font files are looked for through the library's own existence routine, which asks the
// file library created by name: without it the header cannot be made.
TEST_F(PaperlynMergeTest, AddHeaderLooksForItsFontThroughTheFileLibrary) {
    const std::string in = write_plain_pdf(dir.file("in.pdf"), "Body", 1);
    // The class registry is shared by the whole process, so the name must be registered again
    // before any other test relies on it.
    plat::UnregisterClass("KestBMSFileIO.clsFind");
    const rt::Error e = rt::testing::error_of([&] { merge.AddHeader(in, dir.file("out.pdf"), "X", 72, 740, "Arial", 9); });
    RegisterClasses();
    EXPECT_EQ(e.number, 429);
    EXPECT_EQ(e.source, "KestBMSMergePDF.clsMerge.AddHeader()");
    // The error's source names the public method, while the central log also records the inner
    // routine where the creation failed.
    EXPECT_NE(plat::testing::read_all(plat::central_log_path()).find(" Method=MiscRoutines.modFileExists.miscFileExists()"),
              std::string::npos);
}

}  // namespace
}  // namespace KestBMSMergePDF
