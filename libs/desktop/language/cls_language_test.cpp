/*
 * Checks the language reader and its lookup against small files written to a scratch folder. The
 * fixture's read fills the arrays and the total, and its line looks texts up in them, so a test
 * calls read before line. The cases cover item numbering, escaping, refused input, the class
 * behind the existence check and the 16-bit limit.
 */
#include "libs/desktop/language/cls_language.h"

#include <gtest/gtest.h>

#include "libs/util/fileio/fileio_classes.h"
#include "libs/util/registry/registry_classes.h"
#include "platform/test_scratch.h"
#include "runtime/expect_error.h"
#include "runtime/paths.h"

namespace KestUIMSLanguage {
namespace {

using rt::VarArray;
using rt::Variant;
using rt::VarType;

// GoogleTest builds a new fixture for each test, so the folder, the language object and the arrays
// are not carried over from one test to the next.
class LanguageFile : public ::testing::Test {
protected:
    LanguageFile() {
        plat::RegisterClasses();
        KestBMSRegistry::RegisterClasses();
        KestBMSFileIO::RegisterClasses();
        KestUIMSLanguage::RegisterClasses();
    }
    bool read(const std::string& text, bool remove_ampersands = false) {
        rt::write_file(dir.file("lang.txt"), text);
        // The reader refuses arrays that already have a size, so new unsized ones are needed for a
        // second read in the same test.
        sections = VarArray(VarType::Variant);
        texts = VarArray(VarType::Variant);
        // The blanks around the path check that the file name is trimmed.
        return language.ReadLanguageFile(" " + dir.file("lang.txt") + " ", sections, texts, total, remove_ampersands);
    }
    std::string line(const char* section, rt::Long n, bool escape = false) {
        return language.TranslateText(section, sections, texts, static_cast<rt::Long>(total.number()), n, escape);
    }

    plat::testing::ScratchFolder dir;
    clsLanguage language;
    Variant sections, texts, total;
};

TEST_F(LanguageFile, SectionsAndLinesAreNumberedTogether) {
    // The comment and the blank line take no number: BUTTON_CAPTIONS is item 0, "&OK" 1, "  Cancel
    // " 2, Other 3, "first" 4, " spaced" 5 and "last" 6.
    ASSERT_TRUE(read("-- button captions\r\n\r\n[BUTTON_CAPTIONS]\r\n&OK\r\n  Cancel  \r\n"
                     "[Other] ignored after the bracket\r\nfirst\r\n[ spaced]\r\nlast\r\n"));
    EXPECT_EQ(total.number(), 3);
    EXPECT_EQ(sections.array()(1).array()(0).number(), 0);
    EXPECT_EQ(sections.array()(1).array()(1).text(), "BUTTON_CAPTIONS");
    EXPECT_EQ(sections.array()(2).array()(1).text(), "OTHER");
    EXPECT_EQ(line(" button_captions ", 2), "  Cancel  ") << "blanks of a text line stay";
    EXPECT_EQ(line("BUTTON_CAPTIONS", 1), "&OK");
    EXPECT_EQ(line("BUTTON_CAPTIONS", 0), "") << "the header's own item";
    EXPECT_EQ(line("BUTTON_CAPTIONS", 3), "") << "reads on into the next section's header";
    EXPECT_EQ(line("OTHER", 1), "first");
    EXPECT_EQ(line("NOWHERE", 4), "first") << "an unknown title counts from the top of the file";
    EXPECT_EQ(line("SPACED", 1), "&OK") << "a blank inside the brackets is part of the title";
    // Item 3 + 9 = 12 lies past the last element, 6.
    EXPECT_BASIC_ERROR(9, line("OTHER", 9));
}

TEST_F(LanguageFile, AmpersandsAndScriptEscaping) {
    read("[B]\r\n&Yes\r\nIt's\t(a) \"test\"\r\n", true);
    EXPECT_EQ(line("B", 1), "Yes");
    // The double quotes arrive as escaped apostrophes because they are converted first.
    EXPECT_EQ(line("B", 2, true), "It\\'s\\t\\(a\\) \\'test\\'");
    EXPECT_EQ(escape_for_script("tab\there\r\nline\nend\r"), "tab\\there\\nline\\nend\\n");
}

TEST_F(LanguageFile, Refusals) {
    sections = VarArray(VarType::Variant);
    texts = VarArray(VarType::Variant);
    EXPECT_BASIC_ERROR(50022, language.ReadLanguageFile("  ", sections, texts, total));
    const rt::Error missing = rt::testing::error_of([&] { language.ReadLanguageFile(dir.file("gone.txt"), sections, texts, total); });
    EXPECT_EQ(missing.number, 50023);
    EXPECT_EQ(missing.description, "The file name was not found. - " + dir.file("gone.txt"));
    EXPECT_EQ(missing.source, "KestUIMSLanguage.clsLanguage.ReadLanguageFile()");

    const std::string file = dir.file("lang.txt");
    // The file has to exist, or the existence check would refuse the call before the arrays are
    // looked at.
    rt::write_file(file, "[B]\r\nx\r\n");
    sections = VarArray(VarType::Variant, {{0, 2}});
    const rt::Error sized = rt::testing::error_of([&] { language.ReadLanguageFile(file, sections, texts, total); });
    EXPECT_EQ(sized.number, 50097);
    EXPECT_EQ(sized.description, "The input array has incorrect dimensions. The input array (p_astrSectionTitles) "
                                 "has 1 dimensions and should have -1.");
    // A value that is no array fails with a number of its own, not with the dimension error.
    sections = Variant("not an array");
    EXPECT_BASIC_ERROR(50018, language.ReadLanguageFile(file, sections, texts, total));
}

TEST_F(LanguageFile, TheExistenceCheckAsksTheInterfaceFileLibrary) {
    // Removing this class changes nothing for the reader; removing the KestUIMSFileIO one below
    // makes the check fail with 429.
    plat::UnregisterClass("KestBMSFileIO.clsFind");
    EXPECT_TRUE(read("[B]\r\nx\r\n"));
    plat::UnregisterClass("KestUIMSFileIO.clsFind");
    const rt::Error e = rt::testing::error_of([&] { read("[B]\r\nx\r\n"); });
    EXPECT_EQ(e.number, 429);
    // The error reaches the caller under the reader's name, while the central log also names the
    // deeper routine that failed.
    EXPECT_EQ(e.source, "KestUIMSLanguage.clsLanguage.ReadLanguageFile()");
    EXPECT_NE(plat::testing::read_all(plat::central_log_path())
                  .find(" Method=MiscRoutines.modUIFileExists.miscFileExists()"),
              std::string::npos);
    // Class registrations are shared by the process, so the removed ones are put back for whatever
    // runs next.
    KestBMSFileIO::RegisterClasses();
    KestUIMSLanguage::RegisterClasses();
}

// Item numbers are 16-bit: 32,767 headers and text lines in all are read, one more overflows.
TEST_F(LanguageFile, ItemsPastTheLargestIntegerOverflow) {
    std::string text = "[B]\r\n";
    // The header and 32,766 lines make 32,767 items, numbered 0 to 32766, the most that can be
    // read.
    for (int k = 1; k < 32767; ++k) text += "t\r\n";
    ASSERT_TRUE(read(text));
    EXPECT_EQ(line("B", 32766), "t");
    EXPECT_BASIC_ERROR(6, read(text + "one too many\r\n"));
    EXPECT_EQ(texts.array()(32767).text(), "one too many") << "the arrays hold what was read";
}

}  // namespace
}  // namespace KestUIMSLanguage
