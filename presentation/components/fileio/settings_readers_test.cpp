// The settings readers for outside programs: the status file's four settings, the
// language text file's sections and texts with the abort message, Drive.gra and
// REPORT.CNT, and what a missing file gives.
#include "presentation/components/fileio/settings_readers.h"

#include <gtest/gtest.h>

#include "libs/util/fileio/fileio_classes.h"
#include "runtime/expect_error.h"
#include "runtime/paths.h"

namespace KestBSKFileIO {
namespace {

// Positions in the status file count from 1, so byte 18 is index 17. The two numbers are stored
// low byte first, at bytes 254 and 256, well within the 300 bytes.
std::string status_file(int byte18, int byte171, Integer page_number, Integer no_dialog) {
    std::string b(300, '\0');
    b[17] = static_cast<char>(byte18);
    b[170] = static_cast<char>(byte171);
    b[253] = static_cast<char>(page_number & 0xFF);
    b[254] = static_cast<char>((page_number >> 8) & 0xFF);
    b[255] = static_cast<char>(no_dialog & 0xFF);
    b[256] = static_cast<char>((no_dialog >> 8) & 0xFF);
    rt::write_file("Colstat.gra", b);
    return "Colstat.gra";
}

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The status reader creates its file finder by name and would fail without this
        // registration.
        KestBMSFileIO::RegisterClasses();
        rt::mkdir_all("prog");
        g.m_strProgDir = "prog";
        g.m_strExt = "eng";
        g.m_strNL = "\r\n";
        g.m_strNL2 = "\r\n\r\n";
        g.m_strA = "Error Msg";
        // An array never assigned raises 9 on use, so the three need their bounds before a
        // language file is read. They start at 0 because the abort message falls back on text 0.
        g.AssignProgText(rt::Array<std::string>(0, 120));
        g.AssignSectionTitle(rt::Array<std::string>(0, 20));
        g.AssignBSection(rt::Array<Integer>(0, 20));
    }
    clsGlobalVars g;
};

TEST_F(SettingsTest, StatusSettings) {
    // The fifth number, print_all, is set in the object before the read, since the file does not
    // supply it. The row of twos shows that a flag counts only when it is exactly 1.
    const struct {
        const char* name;
        int byte18, byte171;
        Integer page_number, no_dialog, print_all;
        Integer set_bk;
        bool show_variable;
        Integer use_page_num, use_print_dialog, print_all_after;
    } cases[] = {
        {"all ones", 1, 1, 1, 1, -1, 0, false, 1, 0, -1},
        {"all zeros", 0, 0, 0, 0, 1, 1, true, -1, -1, 0},
        {"twos", 2, 2, 2, 2, 5, 1, true, -1, -1, 0},
    };
    // Nothing exists at this path, so the read takes the branch without language texts.
    g.m_strProgDir = "no language file here";
    for (const auto& c : cases) {
        g.m_intUserPrintAll = c.print_all;
        EXPECT_TRUE(clsColStatGra().Read(status_file(c.byte18, c.byte171, c.page_number, c.no_dialog), &g)) << c.name;
        EXPECT_EQ(g.m_intSetBk, c.set_bk) << c.name;
        EXPECT_EQ(g.m_blnShowVariable, c.show_variable) << c.name;
        EXPECT_EQ(g.m_intUsePageNum, c.use_page_num) << c.name;
        EXPECT_EQ(g.m_intNoDialog, c.no_dialog) << c.name;
        EXPECT_EQ(g.m_intUsePrintDialog, c.use_print_dialog) << c.name;
        EXPECT_EQ(g.m_intUserPrintAll, c.print_all_after) << c.name;
    }
    EXPECT_FALSE(g.m_blnUserLang);
    EXPECT_EQ(g.m_strAbortMsg, "Program aborted.\r\n\r\nCannot locate: \r\n");
    // The section name keeps its case here; it is put in capitals only when a language file was
    // found.
    EXPECT_EQ(g.m_strA, "Error Msg");
}

TEST_F(SettingsTest, LanguageTextsAndAbortMessage) {
    // The comment, the empty line and the line of three blanks get no number, which leaves A,
    // tab-B and C as texts 1 to 3. The second heading lacks its closing bracket and must still
    // give the whole word.
    rt::write_file("prog/InputScr.eng",
                   "' comment\r\n[Error Msg]\r\nA\r\n\r\n   \r\n\tB\r\n[Other\r\nC\r\n");
    EXPECT_TRUE(clsColStatGra().Read(status_file(0, 0, 0, 0), &g));
    EXPECT_TRUE(g.m_blnUserLang);
    EXPECT_EQ(g.m_intnSections, 2);
    EXPECT_EQ(g.GetSectionTitle(1), "ERROR MSG");
    EXPECT_EQ(g.GetSectionTitle(2), "OTHER");
    EXPECT_EQ(g.GetBSection(1), 1);
    // Two texts came before the second heading, so its section starts at 3.
    EXPECT_EQ(g.GetBSection(2), 3);
    EXPECT_EQ(g.m_intZ, 3);
    EXPECT_EQ(g.GetProgText(2), "\tB");  // a line of tabs is not blank
    EXPECT_EQ(g.m_strA, "ERROR MSG");
    EXPECT_EQ(g.m_intB, 1);
    // The section starts at text 1, so the message joins texts 1 and 2 with the double line break
    // and ends with a blank and a single one.
    EXPECT_EQ(g.m_strAbortMsg, "A\r\n\r\n\tB \r\n");

    // No section has this title, so the index goes back from 1 to 0 and the message is made of
    // texts 0 and 1. Text 0 is set by hand, as the reader never fills it.
    g.m_strA = "nowhere";
    g.SetProgText(0, "zero");
    EXPECT_TRUE(clsColStatGra().Read("Colstat.gra", &g));
    EXPECT_EQ(g.m_intB, 0);
    EXPECT_EQ(g.m_strAbortMsg, "zero\r\n\r\nA \r\n");
}

TEST_F(SettingsTest, ArraysOfTheSettingsObject) {
    clsGlobalVars fresh;
    EXPECT_EQ(fresh.GetUBoundBSection(), 20);
    const rt::Error e = rt::testing::error_of([&] { fresh.GetProgText(1); });
    EXPECT_EQ(e.number, 9);
    EXPECT_EQ(e.source, "KestBSKFileIO.clsGlobalVars.GetProgText");
    rt::Array<std::string> texts(0, 5);
    texts(5) = "five";
    fresh.AssignProgText(texts);
    // Changing the caller's array after the assignment shows that the object holds its own copy.
    texts(5) = "changed";
    EXPECT_EQ(fresh.GetProgText(5), "five");
    EXPECT_EQ(fresh.GetUBoundProgText(), 5);
    fresh.AssignBSection(rt::Array<Integer>(0, 5));
    // The answer stays 20 with bounds of 0 to 5, so it says nothing about which index is valid: 6
    // already raises 9.
    EXPECT_EQ(fresh.GetUBoundBSection(), 20);
    EXPECT_BASIC_ERROR(9, fresh.SetBSection(6, 1));
}

// The status file and the report list are opened as binary and record files: a missing
// one is made empty and read as empty; only Drive.gra, read as text, must exist.
TEST_F(SettingsTest, MissingStatusAndReportFilesAreMadeEmpty) {
    // These start values differ from what an empty file gives, so each check below proves that the
    // read replaced them.
    g.m_intSetBk = 5;
    g.m_blnShowVariable = false;
    g.m_intUsePageNum = 5;
    g.m_intNoDialog = 5;
    g.m_intUsePrintDialog = 5;
    // The folder exists, so the file is made with length 0 and its bytes then read as zeros.
    EXPECT_TRUE(clsColStatGra().Read("prog\\Colstat.gra", &g));
    EXPECT_EQ(rt::file_len("prog/Colstat.gra"), 0);
    EXPECT_EQ(g.m_intSetBk, 1);
    EXPECT_TRUE(g.m_blnShowVariable);
    EXPECT_EQ(g.m_intUsePageNum, -1);
    EXPECT_EQ(g.m_intNoDialog, 0);
    EXPECT_EQ(g.m_intUsePrintDialog, -1);
    Integer count = 7;
    EXPECT_TRUE(clsReportCnt().Read("prog\\REPORT.CNT", count));
    EXPECT_EQ(count, 0);
    EXPECT_EQ(rt::file_len("prog/REPORT.CNT"), 0);
    std::string folder;
    // Drive.gra is opened as text for input, so the same situation raises 53 and creates nothing.
    EXPECT_BASIC_ERROR(53, clsDriveGra().Read("prog\\Drive.gra", folder));
    EXPECT_FALSE(rt::file_exists("prog/Drive.gra"));
}

// A missing file can be made, but not its folder, so the error is 76 rather than 53.
TEST_F(SettingsTest, AStatusFileInAMissingFolderIsNotFound) {
    const rt::Error e = rt::testing::error_of([&] { clsColStatGra().Read("nowhere\\Colstat.gra", &g); });
    EXPECT_EQ(e.number, 76);
    EXPECT_EQ(e.source, "KestBSKFileIO.clsColStatGra.Read()");
    Integer count = 7;
    EXPECT_BASIC_ERROR(76, clsReportCnt().Read("nowhere\\REPORT.CNT", count));
    // The marker 7 survives because the error comes before the count is assigned.
    EXPECT_EQ(count, 7);
}

TEST(OtherSettingsFiles, DriveAndReportCount) {
    std::string folder;
    // The bare and the quoted form must give the same folder: the line end closes the first, and
    // the quotes are dropped from the second.
    rt::write_file("Drive.gra", "C:\\Kest\\Concepts\\Library\r\n");
    EXPECT_TRUE(clsDriveGra().Read("Drive.gra", folder));
    EXPECT_EQ(folder, "C:\\Kest\\Concepts\\Library");
    rt::write_file("Drive.gra", "\"C:\\Kest\\Concepts\\Library\"");
    EXPECT_TRUE(clsDriveGra().Read("Drive.gra", folder));
    EXPECT_EQ(folder, "C:\\Kest\\Concepts\\Library");
    rt::write_file("Drive.gra", "");
    // The file exists but has no item to read, hence 62 and not 53.
    EXPECT_BASIC_ERROR(62, clsDriveGra().Read("Drive.gra", folder));

    // The count is the first two bytes, low byte first. The second must be cleared: a blank left
    // there would make it 3 + 32 * 256 = 8195.
    std::string report(80, ' ');
    report[0] = 3;
    report[1] = 0;
    rt::write_file("REPORT.CNT", report);
    Integer count = 0;
    EXPECT_TRUE(clsReportCnt().Read("REPORT.CNT", count));
    EXPECT_EQ(count, 3);
    // An existing empty file reads as 0, just as a missing one does.
    rt::write_file("REPORT.CNT", "");
    EXPECT_TRUE(clsReportCnt().Read("REPORT.CNT", count));
    EXPECT_EQ(count, 0);
}

}  // namespace
}  // namespace KestBSKFileIO
