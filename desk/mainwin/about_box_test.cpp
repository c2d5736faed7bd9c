/*
 * Checks the about box at three levels: the texts worked out from the company globals, the
 * arithmetic of about_layout with fixed numbers, and a real AboutForm whose labels are found by
 * object name. Those names are therefore part of what the form must keep. Because about_texts
 * reads the globals afresh at each call, a test only sets the ones it varies and asks again.
 */
#include "desk/mainwin/about_box.h"

#include <QKeyEvent>
#include <QLabel>

#include "desk/core/company_options.h"
#include "runtime/paths.h"
#include "runtime/strings.h"
#include "desk/mainwin/window_test_fixture.h"

namespace desk {
namespace {

// Gives each test the same product, version and company name. They are set after the base set-up
// and use_company, so these values are the ones that stand. The version text matters by position,
// as its number is read from the sixth character on.
class AboutBoxTest : public testing::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        inst.use_company();
        g_strProductTitle = "Alma";
        g_strVersion = "Ver: 3.730";
        g_strCompanyName = "Larkspur Mutual Life Insurance Company";
        g_udtCompanyOptions.VersionSuffix = "101";
    }
};

// The divisor shows in the result: dividing by 1,048,576 would give 3072 instead of 3074.
TEST_F(AboutBoxTest, MemoryIsCountedInUnitsOf1048000Bytes) {
    EXPECT_EQ(memory_text(3221225472ULL), "3074MB");
    EXPECT_EQ(memory_text(0), "0MB");
}

TEST_F(AboutBoxTest, TitleAndCompanyLinesFollowTheCarrier) {
    struct Case {
        const char* company;
        int number;
        const char* title;
        const char* company_line;
    };
    // Covers both version places and the exceptions: no company line, no version at all, and
    // another product name. The two rows with the same company but numbers 7 and 1 show the
    // version moving from the title to the company line.
    const Case cases[] = {
        {"LARKSPUR", 9, "Alma 2001 / 3.730", "Larkspur Mutual Life Insurance Company"},
        {"MARLOWEN", 9, "Alma 2001 / 3.730", ""},
        {"KARVO", 9, "Alma 2001", "Larkspur Mutual Life Insurance Company"},
        {"GLENVA", 7, "Alma 2001 / 3.730", "Larkspur Mutual Life Insurance Company"},
        {"GLENVA", 1, "Alma 2001", "Larkspur Mutual Life Insurance Company 1.01"},
        {"TORVANE", 9, "VELOR VUL Illustration System / 3.730", "Larkspur Mutual Life Insurance Company"},
    };
    for (const Case& c : cases) {
        g_strCompanyID = c.company;
        g_intCompanyNumber = static_cast<rt::Integer>(c.number);
        const AboutTexts t = about_texts(0);
        EXPECT_EQ(t.title, c.title) << c.company << " " << c.number;
        EXPECT_EQ(t.company, c.company_line) << c.company << " " << c.number;
    }
}

// The doubled ampersand belongs to the text only; the label must end up with a single one.
TEST_F(AboutBoxTest, AnAmpersandInTheCompanyNameShowsAsItself) {
    g_strCompanyName = "Smith & Sons Life";
    EXPECT_EQ(about_texts(0).company, "Smith && Sons Life");
    AboutForm form;
    EXPECT_EQ(form.findChild<QLabel*>("Label(2)")->text(), "Smith & Sons Life");
    EXPECT_EQ(form.findChild<QLabel*>("Label(2)")->textFormat(), Qt::PlainText);
}

TEST_F(AboutBoxTest, WithoutALogoFileTheCompanyLineSitsAboveTheBottomPanelLeftAligned) {
    // The sizes are those of the form and its own picture, giving a form height of 240, a bottom
    // panel at 146, a company line at 120 and a logo at 164.
    const AboutLayout l = about_layout(false, 17, 77, 44, 466, 133);
    EXPECT_TRUE(l.company_left_aligned);
    EXPECT_EQ(l.form_height, 77 + 44 + 34 + 85);
    EXPECT_EQ(l.bottom_top, l.form_height - 17 - 77);
    EXPECT_EQ(l.company_top, l.bottom_top - 26);  // 1.5 lines, 25.5 to even
    EXPECT_EQ(l.logo_left, (466 - 133) / 2 - 2);
    const AboutLayout with_file = about_layout(true, 17, 77, 44, 466, 133);
    EXPECT_FALSE(with_file.company_left_aligned);
    EXPECT_LT(with_file.company_top, with_file.bottom_top);
    // Half of 17 is cut to 8, so the panel starts at 86.
    EXPECT_EQ(with_file.bottom_top, 77 + 44 + 34 + 8 - 77);
}

TEST_F(AboutBoxTest, TheFormShowsTheProgramFolderAndClosesOnEscape) {
    AboutForm form;
    // The folder as the file system spells it (the lower-cased one does not exist), its middle
    // left out when it is longer than the panel.
    const QLabel* folder = form.findChild<QLabel*>("Label(8)");
    EXPECT_EQ(folder->toolTip().toStdString(), shown_path(ProgDir));
    EXPECT_LE(folder->fontMetrics().horizontalAdvance(folder->text()), folder->width());
    // Eliding in the middle must leave the folder's last name readable at the end.
    EXPECT_TRUE(folder->text().endsWith(QString::fromStdString(rt::file_name(shown_path(ProgDir)))));
    const QLabel* caption = form.findChild<QLabel*>("Label(7)");
    const QLabel* figure = form.findChild<QLabel*>("Label(9)");
    EXPECT_EQ(caption->text(), "System memory:");
    EXPECT_TRUE(figure->text().endsWith("MB"));
    // The figure starts after the caption's text, in whatever font the desktop gives.
    EXPECT_GE(figure->x(), caption->x() + caption->fontMetrics().horizontalAdvance(caption->text()));
    // The form has to be visible first, or the final check would hold without the key doing
    // anything.
    form.show();
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // sendEvent delivers the key before it returns, so the result can be checked at once.
    QApplication::sendEvent(&form, &escape);
    EXPECT_FALSE(form.isVisible());
}

TEST_F(AboutBoxTest, ACarrierLogoBesideTheProgramIsShownWithABorder) {
    QImage logo(200, 60, QImage::Format_RGB32);
    logo.fill(Qt::darkGreen);
    std::filesystem::create_directories(inst.prog);
    // The file must be in place before the form is made, since the constructor looks for it and
    // lays the form out around it.
    ASSERT_TRUE(logo.save(QString::fromStdString(inst.prog + "/Company.bmp"), "BMP"));
    AboutForm form;
    const auto* picture = form.findChild<QLabel*>("AboutLogo");
    EXPECT_EQ(picture->pixmap().size(), QSize(200, 60));
    EXPECT_NE(picture->frameShape(), QFrame::NoFrame);
    EXPECT_EQ(picture->y(), 32);
    const auto* company = form.findChild<QLabel*>("Label(2)");
    // The company line is 17 high and starts at 12, so it ends at 29, above the logo at 32.
    EXPECT_GE(picture->y(), company->y() + 17) << "below the company line";
}

}  // namespace
}  // namespace desk
