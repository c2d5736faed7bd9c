// The small windows: Show Concept (the job's concepts, "**" entries, nothing selectable),
// Preferences, 3-D Rotate Options, the print dialog's start and the font warning.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QToolButton>
#include <filesystem>
#include <functional>
#include <memory>

#include "presentation/gallery/graph/graph_state.h"
#include "presentation/gallery/viewer/dialog_forms.h"
#include "presentation/gallery/viewer/print_forms.h"
#include "presentation/gallery/viewer/viewer_test_fixture.h"
#include "runtime/paths.h"

namespace gallery::testing {
namespace {

// Drives the small windows directly: each test sets the program's shared settings, builds a
// dialog, calls its click handlers or sends it events, then checks the settings, widgets,
// messages, files or pixels that result. Settings go in before the dialog is built, since many of
// the checks read what it shows straight after construction. This class prepares the Show Concept
// tests: a private copy of the concept kit, and hooks that record the chosen concepts where
// viewing or printing would begin. Handlers that may end the program are mostly run through
// ends_with, where the tests expect 0 for an ended program and -1 when viewing goes ahead. The
// remaining tests use the plain viewer fixture, except the last, which needs none.
class ShowConcept : public ViewerTest {
protected:
    void SetUp() override {
        ViewerTest::SetUp();
        // The kit's frames under concepts of the test's own.
        const std::string kit = ConceptDir;
        // The old folder is saved in kit first, because it is the source of the copy below. From
        // here on ConceptDir names the copy, so the concept files that the tests write do not land
        // in the original kit.
        ConceptDir = dir + "/kit";
        std::filesystem::copy(kit, ConceptDir, std::filesystem::copy_options::recursive);
        // The run that follows, viewed or printed: the concepts taken.
        Dispatch.start_viewing = Dispatch.show_print_dialog = Dispatch.begin_printing = [this] {
            for (Integer j = 1; j <= ConceptCount; ++j) viewed.push_back(JobEntries(j));
        };
        RunMode = 2;
        JobAction = -30;
        ChooseConcepts = -1;
    }
    // Writes the concept files for a list of names separated by semicolons. They must be in place
    // before a form is built, as the form lists them on construction. The names become concepts 1,
    // 2, 3 and so on, in the order given.
    void concepts(const std::string& names) {
        std::string source = "GraphFolder =\nSlots = 40\n[frame names]\n1 = Cover\n2 = Policy\n";
        std::size_t start = 0;
        // For "One;Two" the first pass takes characters 0 to 2 and moves start to 4; the second
        // finds no semicolon, takes the rest and moves start to 8, past the end. An empty string
        // gives no concept, and a semicolon at the very end adds none.
        for (int i = 1; start < names.size(); ++i) {
            std::size_t end = names.find(';', start);
            if (end == std::string::npos) end = names.size();
            // The page alternates between the two frames declared above: i = 1 gives 2, i = 2
            // gives 1, i = 3 gives 2 again.
            source += "[concept " + names.substr(start, end - start) + "]\npage = " + std::to_string(i % 2 + 1) + " 0 0\n";
            start = end + 1;
        }
        const tools::ConceptFiles f = tools::compile_concepts_source(source);
        put(ConceptDir + "/report.cnt", f.report_cnt);
        put(ConceptDir + "/SALESTRK.CNT", f.salestrk_cnt);
    }
    // Collects the entries' texts from top to bottom, so that order and wording are compared in
    // one go.
    std::vector<std::string> listed(SelectConceptForm& form) {
        std::vector<std::string> out;
        for (int i = 0; i < form.ConceptList->count(); ++i) out.push_back(from_q(form.ConceptList->item(i)->text()));
        return out;
    }
    std::vector<Integer> viewed;
};

using Names = std::vector<std::string>;

TEST_F(ShowConcept, AJobListShowsOnlyItsConceptsInItsOrder) {
    concepts("One;Two;Three>>More;Four");
    ConceptCount = 3;
    // The job names concepts 4, 1 and 3, so concept 2 must not appear and the list follows the
    // job, not the files. "Three>>More" also shows that an entry's text stops before the ">>".
    JobEntries(1) = 4, JobEntries(2) = 1, JobEntries(3) = 3;
    SelectConceptForm form;
    EXPECT_EQ(listed(form), (Names{"Four", "One", "Three"}));
    EXPECT_EQ(ends_with([&] { form.ShowCmd_Click(0); }), -1) << last_message();
    EXPECT_EQ(viewed, (std::vector<Integer>{4, 1, 3})) << "nothing chosen views them all";
    EXPECT_EQ(RunMode, 2);
    EXPECT_TRUE(form.isHidden());
}

TEST_F(ShowConcept, WithoutAJobListEveryConceptIsListedAndMarkedOnesAreNeverTaken) {
    concepts("One;Two**;Three");
    SelectConceptForm form;
    EXPECT_EQ(listed(form), (Names{"One", "Two**", "Three"}));
    // The test gives no job list, so the count of 3 comes from building the form. It includes the
    // marked concept, which is listed although it cannot be taken.
    EXPECT_EQ(ConceptCount, 3);
    // Entries count from 0 and concepts from 1: these are concepts 2 and 3. Concept 2 carries the
    // "**" mark and is dropped even though it is selected, which leaves only 3.
    form.ConceptList->item(1)->setSelected(true);
    form.ConceptList->item(2)->setSelected(true);
    form.ShowCmd_Click(1);
    EXPECT_EQ(viewed, (std::vector<Integer>{3}));
    EXPECT_EQ(RunMode, 5) << "Print";
}

TEST_F(ShowConcept, ANameThatBeginsWithTheMarkIsListedEmpty) {
    // Cutting the text at a ">>" in position 0 leaves nothing. The entry still keeps its row, so
    // the rows after it go on matching their concepts.
    concepts(">>Intro;Two");
    SelectConceptForm form;
    EXPECT_EQ(listed(form), (Names{"", "Two"}));
}

// Every concept of a list longer than the job's 500 entries is listed; of those chosen, the
// first 500 are taken.
TEST_F(ShowConcept, AllOfALongListAreListedAndFiveHundredTaken) {
    // One concept more than the 500 a job can hold, with slots to spare, so that the job's limit
    // is what gets tested and not the file's.
    std::string source = "GraphFolder =\nSlots = 600\n[frame names]\n1 = Cover\n";
    for (int i = 1; i <= 501; ++i) source += "[concept C" + std::to_string(i) + "]\npage = 1 0 0\n";
    const tools::ConceptFiles f = tools::compile_concepts_source(source);
    put(ConceptDir + "/report.cnt", f.report_cnt);
    put(ConceptDir + "/SALESTRK.CNT", f.salestrk_cnt);
    SelectConceptForm form;
    ASSERT_EQ(form.ConceptList->count(), 501);
    EXPECT_EQ(from_q(form.ConceptList->item(500)->text()), "C501");
    EXPECT_EQ(ConceptCount, 501);
    // Row 500 is concept 501. Its number lies beyond the job's limit, but it is a single choice
    // and so fills only one job entry.
    form.ConceptList->item(500)->setSelected(true);
    EXPECT_EQ(ends_with([&] { form.ShowCmd_Click(0); }), -1) << last_message();
    EXPECT_EQ(viewed, (std::vector<Integer>{501})) << "concept 501 on its own";
    viewed.clear();
    // The first go left a job list of one concept, yet all rows must still be on offer here, so
    // the form cannot depend on the job list once it is built. One row is still selected, and this
    // first press of the button selects the rest rather than clearing it.
    form.SelectCmd_Click();
    EXPECT_EQ(ends_with([&] { form.ShowCmd_Click(0); }), -1) << last_message();
    ASSERT_EQ(viewed.size(), 500u);
    EXPECT_EQ(viewed.back(), 500);
}

TEST_F(ShowConcept, AListOfWhichNothingCanBeShownSaysSoAndStays) {
    concepts("One**;Two**");
    SelectConceptForm form;
    // The form has to be shown first: a dialog that was never shown is not visible, and the last
    // check could not tell staying open from closing.
    form.show();
    // Nothing is selected, which elsewhere means all of them. Here both concepts are marked, so
    // the choice comes out empty and the form gives its message instead of going on.
    form.ShowCmd_Click(0);
    EXPECT_TRUE(viewed.empty());
    EXPECT_EQ(last_message(), "Must select at least one concept.");
    EXPECT_TRUE(form.isVisible());
}

TEST_F(ShowConcept, SelectTogglesEveryEntryAndCancelEndsTheProgram) {
    concepts("One;Two");
    SelectConceptForm form;
    form.SelectCmd_Click();
    EXPECT_EQ(form.ConceptList->selectedItems().size(), 2);
    form.SelectCmd_Click();
    EXPECT_EQ(form.ConceptList->selectedItems().size(), 0);
    // The caller file is put there first so that its presence after Cancel proves something: a
    // normal end would be expected to deal with it, while this one leaves it untouched.
    put(DataDir + "/DataWin.txt", data_win_record("AlmaDesk", "MainMenuLink", 1, {-1}));
    EXPECT_EQ(ends_with([&] { form.CancelCmd_Click(); }), 0);
    EXPECT_TRUE(CheckFileExists(DataDir + "\\DataWin.txt")) << "ended at once: the caller file stays";
    EXPECT_FALSE(CheckFileExists(DataDir + "\\PrefSk.Dat")) << "and the preferences are not written";
}

using Dialogs = ViewerTest;

TEST_F(Dialogs, PreferencesRebuildTheToolbarOnlyWhenItsStyleChanged) {
    ViewForm& v = viewer();
    pages(1, {1, 2});
    CurrentPage = 1;
    ToolbarStyle = 1;
    v.BuildToolbar(1);
    // Saved with nothing altered: the style is still 1, so the button set built above must stay in
    // place.
    PreferencesForm same;
    same.SaveCmd_Click();
    // isHidden tells whether the button itself was hidden, whereas isVisible would also be false
    // while its window is not on screen.
    EXPECT_FALSE(v.button(0)->isHidden());
    PreferencesForm prefs;
    prefs.ToolBarList->setCurrentIndex(0);
    prefs.UsePencilCmd->setChecked(false);
    // The second of the two unit buttons; saving turns its position into AgeAxis 1.
    prefs.GraphUnits[1]->setChecked(true);
    prefs.SaveCmd_Click();
    EXPECT_EQ(ToolbarStyle, 0);
    EXPECT_FALSE(v.button2(0)->isHidden()) << "large buttons at once";
    EXPECT_TRUE(v.button(0)->isHidden());
    EXPECT_EQ(UsePencil, 0);
    EXPECT_EQ(AgeAxis, 1);
    EXPECT_EQ(PencilColor, 14);
}

TEST_F(Dialogs, RotateOptionsOpenAtFiveAndNoneAndOkMakesEveryGraph3D) {
    viewer();
    pages(1, {1, 2});
    CurrentPage = 2;
    ShowCurrentPage();
    // With both overrides at 0 the form opens at rotation 5 and depth 0. OK pressed without moving
    // a bar therefore still writes an angle of 5, and sets the dimension to 3.
    GraphAngleOverride = GraphDepthOverride = 0;
    RotateForm form;
    EXPECT_EQ(form.xScroll->value(), 5);
    EXPECT_EQ(form.yScroll->value(), 0);
    form.SaveCmd_Click();
    EXPECT_EQ(GraphDimensionOverride, 3);
    EXPECT_EQ(GraphAngleOverride, 5);
    EXPECT_EQ(GraphDepthOverride, 0);
}

// The preview's front edge stands at P1 = L + a (R - L) twips, a the rotation / 100, with
// L = 200 and R = W - 200 inside the sunken border (W its inner width in twips, 15 a pixel);
// the edge runs from H - 230 down to H - 100. Worked apart from the window's code.
TEST_F(Dialogs, RotatePreviewMovesItsFrontEdgeWithTheRotation) {
    GraphAngleOverride = GraphDepthOverride = 0;
    RotateForm form;
    EXPECT_FALSE(form.windowFlags() & Qt::WindowCloseButtonHint) << "no control box";
    const QSize inner = form.PreviewArea->contentsRect().size();
    const int W = inner.width() * 15, H = inner.height() * 15;
    // The middle of the front edge, H - 165 twips, which is 11 pixels above the bottom. Sampling
    // there keeps clear of both ends of the edge.
    const int row = ((H - 230) + (H - 100)) / 2 / 15;
    // True if the edge's dark blue lies in column x or in one beside it, which allows for a pixel
    // of rounding between this sum and the drawing. The picture is fetched afresh on each call,
    // because moving the bar changes it.
    const auto dark = [&](int x) {
        const QImage picture = form.PreviewArea->pixmap().toImage();
        for (int dx = -1; dx <= 1; ++dx)
            if (QColor(picture.pixel(x + dx, row)) == QColor(0, 0, 128)) return true;
        return false;
    };
    for (const int rotation : {5, 50, 85}) {
        // Setting the bar is all the test does, so the preview has to redraw itself in answer to
        // the change of value.
        form.xScroll->setValue(rotation);
        // With W = 3000, for example, rotation 50 gives 200 + 0.5 * 2600 = 1500 twips, which is
        // pixel 100.
        const double front = 200 + rotation / 100.0 * ((W - 200) - 200);
        const int x = int(front / 15 + 0.5);
        EXPECT_TRUE(dark(x)) << "rotation " << rotation << ": the front edge near pixel " << x;
        // Ten pixels to the left there must be no blue, so a filled area or an edge left over from
        // the previous rotation at that place would fail.
        EXPECT_FALSE(dark(x - 10)) << "rotation " << rotation;
    }
}

// A form is moved to the middle of the screen and keeps the size its caller gave it; one given
// none takes its layout's.
TEST_F(Dialogs, ACentredFormKeepsItsSize) {
    auto* form = new QDialog;
    form->resize(333, 221);
    ShowFormCentered(*form, 0);
    const QSize screen = QGuiApplication::primaryScreen()->size();
    EXPECT_EQ(form->size(), QSize(333, 221));
    // The odd size makes halves on a screen of even size: at 800 wide, 400 - 166.5 = 233.5. The
    // expected place therefore goes through nearest to become a whole pixel.
    EXPECT_EQ(form->pos(), QPoint(nearest(screen.width() / 2.0 - 166.5), nearest(screen.height() / 2.0 - 110.5)));
    delete form;
    auto* laid_out = new QDialog;
    auto* layout = new QVBoxLayout(laid_out);
    layout->addWidget(new QLabel("A line of text"));
    // No size was set on this dialog, so it must come out at the size its layout asks for.
    ShowFormCentered(*laid_out, 0);
    EXPECT_EQ(laid_out->size(), laid_out->sizeHint());
    delete laid_out;
}

TEST_F(Dialogs, ASunkenFrameIsDarkAboveAndLeftAndLightBelowAndRight) {
    QWidget control;
    // The control covers columns 10 to 29 and rows 10 to 17. Ring r therefore lies on columns 10 -
    // r and 29 + r and on rows 10 - r and 17 + r; for depth 3 the outermost columns are 7 and 32.
    control.setGeometry(10, 10, 20, 8);
    QImage form(40, 30, QImage::Format_RGB32);
    const struct {
        Integer depth;
        QColor outer_dark, outer_light;  // the outermost ring's two colours
        int rings;
    } rows[] = {{0, QColor(128, 128, 128), QColor(255, 255, 255), 1},
                {1, QColor(128, 128, 128), QColor(255, 255, 255), 2},
                {3, QColor(128, 128, 128), QColor(255, 255, 255), 3}};
    for (const auto& row : rows) {
        // Green is used by none of the rings, so a pixel that is still green was not drawn on.
        // Refilling also wipes the frame of the previous row.
        form.fill(QColor(0, 128, 0));
        {
            // The inner block ends the painter before the pixels are read.
            QPainter p(&form);
            DrawSunkenFrame(p, control, row.depth);
        }
        const int r = row.rings;
        EXPECT_EQ(form.pixelColor(10 - r, 12), row.outer_dark) << "left edge, depth " << row.depth;
        EXPECT_EQ(form.pixelColor(15, 10 - r), row.outer_dark) << "top edge, depth " << row.depth;
        EXPECT_EQ(form.pixelColor(29 + r, 12), row.outer_light) << "right edge, depth " << row.depth;
        EXPECT_EQ(form.pixelColor(15, 17 + r), row.outer_light) << "bottom edge, depth " << row.depth;
        EXPECT_EQ(form.pixelColor(10 - r - 1, 12), QColor(0, 128, 0)) << "nothing outside, depth " << row.depth;
        if (row.depth == 1) {
            EXPECT_EQ(form.pixelColor(9, 12), QColor(0, 0, 0)) << "the inner ring black";
            EXPECT_EQ(form.pixelColor(30, 12), QColor(192, 192, 192)) << "and light grey";
        }
    }
}

// The print dialog, Preferences, View Options and Show Concept stop the slide show each time
// they are activated, not only when they are first shown.
TEST_F(Dialogs, EveryActivationOfADialogStopsTheSlideShow) {
    viewer();
    pages(2, {1, 2});
    const struct {
        const char* name;
        std::function<QDialog*()> make;
    } rows[] = {{"Print", [] { return new PrintOptionsForm; }},
                {"Preferences", [] { return new PreferencesForm; }},
                {"View Options", [] { return new OptionsForm; }},
                {"Show Concept", [] { return new SelectConceptForm; }}};
    for (const auto& row : rows) {
        std::unique_ptr<QDialog> dialog(row.make());
        // The unique_ptr owns the dialog, so closing must not delete it as well.
        dialog->setAttribute(Qt::WA_DeleteOnClose, false);
        // Taken after construction, so that only the two activations are counted. The dialogs are
        // never shown, which means the count cannot come from their showing.
        const int before = disarmed;
        for (int k = 0; k < 2; ++k) {
            QEvent activate(QEvent::WindowActivate);
            // sendEvent delivers at once, so the counter is up to date when the loop ends.
            QApplication::sendEvent(dialog.get(), &activate);
        }
        EXPECT_EQ(disarmed - before, 2) << row.name;
    }
}

TEST_F(Dialogs, ThePrintDialogOfASingleFrameRunOffersOnlyTheCurrentPage) {
    ShowBorder = -1;
    for (Integer mode : {1, 4, 2}) {
        RunMode = mode;
        PrintOptionsForm form;
        // Of the modes tried, 1 and 4 are single-frame runs and 2 is not. For those two the
        // current page is chosen beforehand and the other choices are switched off.
        const bool single = mode != 2;
        EXPECT_EQ(form.PrintCurrentPage->isChecked(), single) << "run mode " << mode;
        EXPECT_EQ(form.PrintAll->isEnabled(), !single) << "run mode " << mode;
        EXPECT_EQ(form.PrintRange->isEnabled(), !single) << "run mode " << mode;
        // This test never lays out a viewer, so the button is disabled in all three modes, even
        // where it is the one checked.
        EXPECT_FALSE(form.PrintCurrentPage->isEnabled()) << "not before the viewer was laid out";
        EXPECT_TRUE(form.BorderCmd->isEnabled());
    }
}

TEST_F(Dialogs, ThePrintDialogsOkTakesTheRangeAndCopiesAndPrints) {
    GalleryPrinter& printer = pdf_printer();
    PrintAsOneJob = -1;
    // Three pages, of which the range 2 to 3 takes two. With one copy the printer must count 2;
    // the whole job would have given 3.
    pages(2, {1, 2, 5});
    PrintOptionsForm form;
    form.PrintRange->setChecked(true);
    form.UserPages[0]->setText("2");
    form.UserPages[1]->setText("3");
    form.UserCopies->setText("x");
    form.BorderCmd->setCurrentIndex(2);
    // OK both prints and ends the program, hence the 0. The range and border it took are read from
    // the settings afterwards.
    EXPECT_EQ(ends_with([&] { form.PrintCmd_Click(); }), 0);
    EXPECT_EQ(PrintFromPage, 2);
    EXPECT_EQ(PrintToPage, 3);
    EXPECT_EQ(BorderStyle, 2);
    EXPECT_EQ(printer.pages(), 2) << "one copy for a Copies box that is no number";
}

// Copies past a 16-bit word ("99999") print one copy, as any count outside 1 to 100 does,
// and the run goes on to its end.
TEST_F(Dialogs, CopiesPastSixteenBitsPrintOneCopy) {
    GalleryPrinter& printer = pdf_printer();
    PrintAsOneJob = -1;
    pages(2, {1, 2});
    PrintOptionsForm form;
    form.PrintAll->setChecked(true);
    // The number is valid but too large even for an unsigned 16-bit word, whose limit is 65535.
    // Two pages in one copy make the 2 expected below.
    form.UserCopies->setText("99999");
    EXPECT_EQ(ends_with([&] { form.PrintCmd_Click(); }), 0) << last_message();
    EXPECT_EQ(printer.pages(), 2);
}

// A print job's dialog: Cancel ends the program at once, the caller file left, the caller
// not told, the preferences not written.
TEST_F(Dialogs, CancelOfAPrintJobsDialogEndsTheProgramAtOnce) {
    put(DataDir + "/DataWin.txt", data_win_record("AlmaDesk", "MainMenuLink", 1, {-1}));
    // Marks the run as a print job before the dialog is built; the ending checked here is that of
    // Cancel in such a run.
    Printing = -1;
    PrintOptionsForm form;
    EXPECT_EQ(ends_with([&] { form.CancelCmd_Click(); }), 0);
    EXPECT_TRUE(CheckFileExists(DataDir + "\\DataWin.txt"));
    EXPECT_FALSE(CheckFileExists(DataDir + "\\PrefSk.Dat"));
}

// The about box as a person sees it (kept as artefacts/gallery/about-box.png): the company,
// a rule, the program's date and folder, and the panel of fixed texts; a click on the panel
// closes it, as Esc does.
TEST_F(Dialogs, TheAboutBoxHasARuleAndALowerPanelAndClosesOnAClick) {
    CompanyName = "Larkspur Mutual Life Insurance Company";
    const std::string folder_of_program = ProgramDir;
    // The folder has capitals and a space, so the check for lower case has something to change.
    // The old value is put back once the texts have been read.
    ProgramDir = dir + "/Skyloom Tools/Gallery";
    std::filesystem::create_directories(ProgramDir);
    AboutForm about;
    about.show();
    // Lets the pending show and layout events run, since the checks below compare the widgets'
    // positions.
    QCoreApplication::processEvents();
    EXPECT_EQ(from_q(about.CompanyLine->text()), CompanyName);
    ASSERT_NE(about.Separator, nullptr);
    EXPECT_TRUE(about.Separator->isVisible());
    EXPECT_EQ(about.Separator->frameShape(), QFrame::HLine);
    EXPECT_GT(about.Separator->y(), about.CompanyLine->y());
    EXPECT_LT(about.Separator->y(), about.InfoLine1->y());
    // rfind with start 0 matches only at the very beginning, so this checks the prefix and leaves
    // the date itself open.
    EXPECT_EQ(from_q(about.InfoLine1->text()).rfind("Modified:  ", 0), 0u);
    EXPECT_EQ(from_q(about.InfoLine2->text()), rt::LCase(rt::shown_path(ProgramDir)));
    EXPECT_NE(from_q(about.InfoLine2->text()).find("/skyloom tools/gallery"), std::string::npos)
        << "the program's folder in lower case";
    ProgramDir = folder_of_program;
    ASSERT_NE(about.LowerPanel, nullptr);
    EXPECT_GT(about.LowerPanel->y(), about.InfoLine2->y());
    const QList<QLabel*> texts = about.LowerPanel->findChildren<QLabel*>();
    ASSERT_EQ(texts.size(), 2);
    EXPECT_EQ(from_q(texts[0]->text()).rfind("Warning: This computer program is protected", 0), 0u);
    const std::string folder = std::string(KEST_BUILD_DIR) + "/artefacts/gallery";
    std::filesystem::create_directories(folder);
    EXPECT_TRUE(about.grab().save(QString::fromStdString(folder + "/about-box.png")));
    QMouseEvent click(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    // The click goes to a label inside the panel, not to the dialog, so the box closes only if a
    // press on a child takes effect there too.
    QApplication::sendEvent(texts[1], &click);
    EXPECT_FALSE(about.isVisible());
}

// Every Help button (the toolbar's "?" among them) opens the help page beside the help file's
// name, the one the presentation kit installs; a page that is not there is said.
TEST_F(Dialogs, HelpOpensTheKitsHelpPage) {
    std::vector<std::string> opened;
    // Records the page instead of opening it, and reports success so that no message is due.
    OpenHelpPage = [&opened](const std::string& page) {
        opened.push_back(page);
        return true;
    };
    HelpFile = std::string(KEST_GALLERY_DIR) + "/Pennoricagt.hlp";
    pages(2, {1, 2});
    CurrentPage = 1;
    viewer().Button_Click(11);
    ASSERT_EQ(opened.size(), 1u);
    // The page is the help file's path with .hlp replaced by .html.
    EXPECT_EQ(opened[0], std::string(KEST_GALLERY_DIR) + "/Pennoricagt.html");
    EXPECT_NE(rt::read_file(opened[0]).find("<h1>Gallery Help</h1>"), std::string::npos);
    EXPECT_TRUE(messages->shown().empty());
    HelpFile = dir + "/Missing.hlp";
    ShowHelp(1);
    // The count is still 1: for a page that does not exist the opener is not called, and the
    // message names the .html path, not the .hlp one.
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_EQ(last_message(), "The help page " + dir + "/Missing.html is not installed.");
}

TEST_F(Dialogs, TheFontWarningCanBeSilenced) {
    MessageForm form;
    EXPECT_FALSE(form.windowFlags() & Qt::WindowCloseButtonHint) << "no control box: OK closes it";
    form.FontCheck->setChecked(true);
    // OK stores the ticked box as FontWarning 11.
    form.OKCmd_Click();
    EXPECT_EQ(FontWarning, 11);
}

TEST(SunkenFrame, RingsAreDarkAboveAndLeftAndLightBelowAndRight) {
    QImage image(100, 100, QImage::Format_RGB32);
    const QColor ground(0, 0, 255);
    image.fill(ground);
    QWidget control;
    // Covers columns 20 to 59 and rows 20 to 49. The inner ring is therefore on columns 19 and 60
    // and rows 19 and 50, the outer one a pixel further out, and column 17 must keep the ground
    // colour.
    control.setGeometry(20, 20, 40, 30);
    {
        QPainter p(&image);
        DrawSunkenFrame(p, control, 1);
    }
    // Depth 1: two rings, the inner one black and light grey, the outer one dark grey and white.
    EXPECT_EQ(image.pixelColor(19, 35), QColor(0, 0, 0)) << "inner left";
    EXPECT_EQ(image.pixelColor(40, 19), QColor(0, 0, 0)) << "inner top";
    EXPECT_EQ(image.pixelColor(60, 35), QColor(192, 192, 192)) << "inner right";
    EXPECT_EQ(image.pixelColor(40, 50), QColor(192, 192, 192)) << "inner bottom";
    EXPECT_EQ(image.pixelColor(18, 35), QColor(128, 128, 128)) << "outer left";
    EXPECT_EQ(image.pixelColor(61, 35), QColor(255, 255, 255)) << "outer right";
    EXPECT_EQ(image.pixelColor(40, 51), QColor(255, 255, 255)) << "outer bottom";
    EXPECT_EQ(image.pixelColor(17, 35), ground) << "no third ring";
    EXPECT_EQ(image.pixelColor(40, 35), ground) << "the control's own place is left alone";
}

}  // namespace
}  // namespace gallery::testing
