// The data-file library's track file records and job classes, as outside programs use
// them: records read at the caller's positions, fixed-width names, and missing files
// reported rather than made.
#include <gtest/gtest.h>

#include "presentation/components/fileio/job_classes.h"
#include "presentation/components/fileio/track_records.h"
#include "presentation/components/read/concept_test_kit.h"
#include "runtime/expect_error.h"
#include "runtime/paths.h"

namespace KestBSKFileIO {
namespace {

using KestBSKRead::testing::ConceptFolder;

// RegisterClasses has to run first, because CreateObject finds a class by the name registered for
// it. The list is kept by hand, so a class added there needs its name here too. EXPECT rather than
// ASSERT lets the loop go on, and the streamed name tells which class failed.
TEST(FileIoClasses, CreatedByName) {
    RegisterClasses();
    for (const char* name : {"KestBSKFileIO.clsSaleCnt", "KestBSKFileIO.clsSaleInfo", "KestBSKFileIO.clsSaleData",
                             "KestBSKFileIO.clsConcept", "KestBSKFileIO.clsChprint", "KestBSKFileIO.clsChprintTxt",
                             "KestBSKFileIO.clsGlobalVars", "KestBSKFileIO.clsColStatGra", "KestBSKFileIO.clsDriveGra",
                             "KestBSKFileIO.clsReportCnt", "KestBSKFileIO.clsGraphLib", "KestBSKFileIO.clsDescribeTxt",
                             "KestBSKFileIO.clsGraphLibGra", "KestBSKFileIO.clsTermFile", "KestBSKFileIO.clsBinaryFile",
                             "KestBSKFileIO.clsReportRec", "KestBSKFileIO.clsTextFile", "KestBSKFileIO.clsDirectory"})
        EXPECT_NE(plat::CreateObject(name), nullptr) << name;
}

TEST(TrackRecords, HeaderTrackAndLinkAtTheirPositions) {
    // Pictures are linked in the order the tracks are added: link 1 holds 4, links 2 and 3 hold 7
    // and 8. Track 2 therefore starts at link 2.
    const std::string dir = ConceptFolder("kit").max_concepts(150).add("First", {4}).add("Second>>x", {7, 8}).write();
    const std::string file = dir + "\\SALESTRK.CNT";
    clsSaleCnt header;
    EXPECT_TRUE(header.Read(file));
    EXPECT_EQ(header.nTrack, 2);
    EXPECT_EQ(header.MaxConcepts, 150);
    EXPECT_EQ(header.LLpath(), std::string(32, ' '));
    clsSaleInfo track;
    // Track n lies at byte 40n + 1, so track 2 is at 40 * 2 + 1 = 81. The name has 9 characters
    // and 25 blanks fill it to 34.
    EXPECT_TRUE(track.Read(file, 81));  // track 2
    EXPECT_EQ(track.TrackName(), "Second>>x" + std::string(25, ' '));
    EXPECT_EQ(track.PicStart, 2);
    clsSaleData link;
    // Adding 20 steps over link 1, since a link is ten Integers of two bytes.
    EXPECT_TRUE(link.Read(file, 6241 + 20));  // link 2, past 100 concepts' room
    EXPECT_EQ(link.Picture, 7);
    // Link 2 leads on to link 3, which holds picture 8. PRIOR is 0 although link 1 comes before it
    // in the file, because the chain starts anew with each track.
    EXPECT_EQ(link.NextPtr, 3);
    EXPECT_EQ(link.PRIOR, 0);
    // Position 1 reads the header's first 34 bytes as a name: nothing prevents it.
    EXPECT_TRUE(track.Read(file, 1));
    // The 34 bytes are the header's 32 blank characters of LLpath and then nTrack = 2, low byte
    // first. The explicit length of 2 keeps the zero byte in the expected text.
    EXPECT_EQ(track.TrackName(), std::string(32, ' ') + std::string("\x02\x00", 2));
}

TEST(TrackRecords, FixedWidthTexts) {
    clsSaleCnt header;
    // The setter cuts 40 characters to 32 and fills 2 characters up to 32, so the width holds
    // whatever is assigned.
    header.LLpath(std::string(40, 'x'));
    EXPECT_EQ(header.LLpath(), std::string(32, 'x'));
    header.LLpath("ab");
    EXPECT_EQ(header.LLpath(), "ab" + std::string(30, ' '));
    clsSaleInfo track;
    track.TrackName("n");
    EXPECT_EQ(track.TrackName().size(), 34u);
}

TEST(TrackRecords, ConceptNamesAndFailures) {
    // The leading blank of the first name must survive, as the list loses trailing blanks only.
    // The second track has no pictures and still counts.
    const std::string dir = ConceptFolder("names").add(" Lead>>x", {1}).add("Two", {}).write();
    rt::Array<std::string> list;
    Integer count = 0;
    EXPECT_TRUE(clsConcept().ReadConcepts(dir, list, count));
    EXPECT_EQ(count, 2);
    EXPECT_EQ(list(1), " Lead>>x");
    EXPECT_EQ(list(2), "Two");

    const std::string none = ConceptFolder("none").track_count(0).write();
    // The array and the count start with marker values. With no tracks the count is still
    // overwritten, 5 becoming 0, while the array keeps both its bounds and its text.
    rt::Array<std::string> untouched(0, 1);
    untouched(1) = "kept";
    count = 5;
    EXPECT_FALSE(clsConcept().ReadConcepts(none, untouched, count));
    EXPECT_EQ(count, 0);
    EXPECT_EQ(untouched(1), "kept");

    rt::mkdir_all("bare");
    // The folder exists but holds no track file. The call must raise 53 and must not leave an
    // empty file behind, which the next line checks.
    EXPECT_BASIC_ERROR(53, clsConcept().ReadConcepts("bare", list, count));
    EXPECT_FALSE(rt::file_exists("bare/SALESTRK.CNT"));
    // The source is compared to the letter: it reads clsSalesCnt, while the class is registered as
    // clsSaleCnt.
    const rt::Error e = rt::testing::error_of([] { clsSaleCnt().Read("nowhere.cnt"); });
    EXPECT_EQ(e.number, 53);
    EXPECT_EQ(e.source, "KestBSKFileIO.clsSalesCnt.Read()");
    EXPECT_FALSE(rt::file_exists("nowhere.cnt"));
    // Positions count from 1, so 0 and negative ones raise 63. The file exists here, which rules
    // out 53 as the cause.
    EXPECT_BASIC_ERROR(63, clsSaleInfo().Read(dir + "\\SALESTRK.CNT", 0));
    EXPECT_BASIC_ERROR(63, clsSaleData().Read(dir + "\\SALESTRK.CNT", -20));
}

TEST(JobClasses, CreateAndReadTheJobLine) {
    // The bounds start at 0, but the items of the job are 1 and 2. Element 0 is never written to
    // the line.
    rt::Array<rt::Double> list(0, 2);
    list(1) = 4;
    list(2) = 7;
    rt::Double frame = 3;
    EXPECT_TRUE(clsChprint().CreateChprint("job.txt", 1, -5, "Kit", "Bridge.1", &frame, 2, &list));
    std::string line;
    EXPECT_TRUE(clsChprintTxt().Read("job.txt", line));
    // The bridge file comes before the concept folder in the line, the reverse of the argument
    // order. Numbers carry a blank or a minus sign in front and a blank behind, texts are quoted,
    // and the count and items follow bare.
    EXPECT_EQ(line, " 1 , 3 ,\"\",-5 ,\"Bridge.1\",\"Kit\",2,4,7");

    // Without a frame pointer the frame is written as 0, and without a count the line ends after
    // the folder.
    EXPECT_TRUE(clsChprint().CreateChprint("bare.txt", 2, -30, "Kit"));
    EXPECT_EQ(rt::read_file("bare.txt"), " 2 , 0 ,\"\",-30 ,\"\",\"Kit\"\r\n");
    EXPECT_BASIC_ERROR(13, clsChprint().CreateChprint("list.txt", 2, -30, "Kit", "", nullptr, std::nullopt, &list));
    // The older job of the name does not outlive the failed call, and view 2's frame is 0.
    rt::write_file("old.txt", "OLD JOB\r\n");
    // The 9 is a marker. The job writer stores through the pointer, so the caller's own variable
    // is 0 afterwards even though the call raises.
    frame = 9;
    EXPECT_BASIC_ERROR(13, clsChprint().CreateChprint("old.txt", 2, -30, "Kit", "", &frame, std::nullopt, &list));
    EXPECT_EQ(rt::read_file("old.txt"), "");
    EXPECT_EQ(frame, 0);

    // The line stops at the first CR, so the text after it must not appear in the result.
    rt::write_file("lf.txt", "1,0\n,\"\"\r\nsecond");
    EXPECT_TRUE(clsChprintTxt().Read("lf.txt", line));
    EXPECT_EQ(line, "1,0\n,\"\"") << "a lone line feed ends no line";

    const rt::Error e = rt::testing::error_of([&] { clsChprintTxt().Read("none.txt", line); });
    EXPECT_EQ(e.number, 53);
    EXPECT_EQ(e.source, "KestBSKFileIO.clsChprintTxt.Read()");
}

}  // namespace
}  // namespace KestBSKFileIO
