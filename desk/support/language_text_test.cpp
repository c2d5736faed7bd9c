#include "desk/support/language_text.h"

#include "desk/core/desk_test_fixture.h"

namespace desk {
namespace {

class LanguageTextTest : public testing::WorkbenchTest {
protected:
    void SetUp() override {
        WorkbenchTest::SetUp();
        inst.use();
        g_strCompanyDir = "\\Larkspur";
    }
    void write_texts(const std::string& text) { inst.write(inst.company + "/InputScr.spa", text); }
};

TEST_F(LanguageTextTest, OffMeansTheFileIsNeitherReadNorNeeded) {
    write_texts("[Main Menu]\r\nArchivo\r\n");
    EXPECT_TRUE(ReadLanguageText());
    EXPECT_EQ(g_intLanguageSectionCount, 0);
    EXPECT_FALSE(g_Language);
}

TEST_F(LanguageTextTest, MissingFileTurnsTheLanguageOff) {
    g_Language = true;
    EXPECT_TRUE(ReadLanguageText());
    EXPECT_FALSE(g_Language);
}

TEST_F(LanguageTextTest, SectionsAndPositions) {
    write_texts(
        "[client menu]\r\n"
        "&Cliente\r\n"
        "\r\n"                    // blank lines do not count
        "&Nuevo\r\n"
        "[Empty]\r\n"
        "[Messages\r\n"           // no closing bracket: the name runs to the end
        "   \r\n"                 // only blanks: a text
        "Listo\r\n"
        "[HELP MENU] trailing\r\n"
        "A&yuda\r\n");
    g_Language = true;
    ASSERT_TRUE(ReadLanguageText());
    EXPECT_EQ(g_intLanguageSectionCount, 4);

    rt::Integer start = -1;
    EXPECT_TRUE(FindTextSection("Client Menu", start));
    EXPECT_EQ(start, 1);
    EXPECT_EQ(TranslateText("CLIENT MENU", 1), "&Nuevo");
    EXPECT_TRUE(FindTextSection("empty", start));
    EXPECT_EQ(start, 3);  // where the next section's first line lies
    EXPECT_EQ(TranslateText("Messages", 0), "   ");
    EXPECT_EQ(TranslateText("Messages", 1), "Listo");
    EXPECT_EQ(TranslateText("Help Menu", 0), "A&yuda");
    // An unknown section starts at 0: positions count over the whole file, 0 always empty.
    EXPECT_TRUE(FindTextSection("Nowhere", start));
    EXPECT_EQ(start, 0);
    EXPECT_EQ(TranslateText("Nowhere", 0), "");
    EXPECT_EQ(TranslateText("Nowhere", 2), "&Nuevo");
    EXPECT_EQ(TranslateText("Nowhere", 600), "");
    EXPECT_EQ(TranslateText("Nowhere", -1), "");
}

TEST_F(LanguageTextTest, TheFiveHundredAndFirstLineFails) {
    std::string text = "[All]\r\n";
    for (int i = 1; i <= 501; ++i) text += "line " + std::to_string(i) + "\r\n";
    write_texts(text);
    g_Language = true;
    EXPECT_FALSE(ReadLanguageText());
    EXPECT_EQ(g_lngErrorNumber, rt::err::subscript);
    EXPECT_NE(g_strErrorDescription.find(':'), std::string::npos);
    EXPECT_EQ(TranslateText("All", 499), "line 500");
}

TEST_F(LanguageTextTest, TheFiftyFirstSectionFails) {
    std::string text;
    for (int i = 1; i <= 51; ++i) text += "[S" + std::to_string(i) + "]\r\nt\r\n";
    write_texts(text);
    g_Language = true;
    EXPECT_FALSE(ReadLanguageText());
    // The count has gone up before the header fails to find room.
    EXPECT_EQ(g_intLanguageSectionCount, 51);
    EXPECT_EQ(g_lngErrorNumber, rt::err::subscript);
    EXPECT_EQ(g_strErrorSource, "ReadLanguageText");
    EXPECT_EQ(g_strErrorDescription.rfind(rt::error_text(rt::err::subscript) + ":", 0), 0u);

    rt::Integer start = -1;
    EXPECT_TRUE(FindTextSection("S3", start));  // found before the missing entry
    EXPECT_EQ(start, 3);
    reset_setup_errors();
    EXPECT_FALSE(FindTextSection("Nowhere", start));
    EXPECT_EQ(start, 0);
    EXPECT_EQ(g_lngErrorNumber, rt::err::subscript);
    // The text lookup goes on from position 0.
    EXPECT_EQ(TranslateText("Nowhere", 1), "t");
}

}  // namespace
}  // namespace desk
