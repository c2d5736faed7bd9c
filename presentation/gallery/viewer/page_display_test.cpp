// The page display of the viewer: slide times, paging at the ends of the list and over
// pages drawn over others, the caption, the layout of the page picture for each zoom, the
// toolbar styles and the page change effects.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>

#include "presentation/gallery/drawing/border_stamps.h"
#include "presentation/gallery/drawing/page_effects.h"
#include "presentation/gallery/graph/graph_state.h"
#include "presentation/gallery/viewer/dialog_forms.h"
#include "presentation/gallery/viewer/viewer_test_fixture.h"
#include "runtime/paths.h"

namespace gallery::testing {
namespace {

using PageDisplay = ViewerTest;

// Both 0 and -1 give no wait, so the interval alone cannot tell a page that stays from one that
// goes on at once; ShowCurrentPage looks at the slide time itself for that.
TEST_F(PageDisplay, SlideTimesWaitSecondsOrTenthsAfterTheFirst) {
    const struct {
        Integer t;
        // A negative time is counted from -1: -3 gives (-1 + 3) * 100 = 200 ms and -11 gives 10 *
        // 100 = 1000 ms, the same wait as slide time 1.
        int ms;
    } rows[] = {{0, 0}, {-1, 0}, {1, 1000}, {5, 5000}, {-2, 100}, {-3, 200}, {-11, 1000}};
    for (const auto& row : rows) EXPECT_EQ(slide_interval(row.t), row.ms) << "slide time " << row.t;
}

TEST_F(PageDisplay, APageWithASlideTimeArmsTheTimerAndEveryDisplayDisarmsItFirst) {
    viewer();
    // The third argument holds the slide times by position: 5 arms 5000 ms, -3 arms 200 ms and 0
    // arms nothing.
    pages(1, {1, 2, 3}, {5, -3, 0});
    CurrentPage = 1;
    ShowCurrentPage();
    EXPECT_EQ(armed, (std::vector<int>{5000}));
    CurrentPage = 2;
    ShowCurrentPage();
    EXPECT_EQ(armed, (std::vector<int>{5000, 200}));
    CurrentPage = 3;
    ShowCurrentPage();
    EXPECT_EQ(armed.size(), 2u) << "slide time 0 stays";
    // One disarm per call: StopSlideTimer runs at the head of the display loop, and no slide time
    // here is -1, which would send the loop round again.
    EXPECT_EQ(disarmed, 3);
}

TEST_F(PageDisplay, ARunOfGoOnAtOncePositionsEndsOnTheFirstOtherValue) {
    viewer();
    // Positions 1 and 2 are drawn and left within the same ShowCurrentPage call. Their -1 moves
    // CurrentPage on and skips the arming, so the single entry in armed is position 3's 7 * 1000.
    pages(1, {1, 2, 3, 4}, {-1, -1, 7, 0});
    CurrentPage = 1;
    ShowCurrentPage();
    EXPECT_EQ(CurrentPage, 3);
    EXPECT_EQ(armed, (std::vector<int>{7000}));
    // The caption is rewritten on each turn of the display loop, so the one left standing belongs
    // to the position where the run stopped.
    EXPECT_EQ(from_window_title(), "Skyloom Tools - Page  3 of 4");
}

TEST_F(PageDisplay, TheTimerTurnsToTheNextPage) {
    ViewWindow();
    pages(1, {1, 2}, {-2, 0});
    CurrentPage = 1;
    ShowCurrentPage();
    // ShowCurrentPage arms the timer and returns with position 1 still current, so the turn to
    // position 2 has to be waited for. Slide time -2 is (-1 + 2) * 100 = 100 ms.
    EXPECT_TRUE(wait_for([] { return CurrentPage == 2; })) << "a 100 ms slide time shows the next page";
}

struct EdgeCase {
    const char* name;
    Integer from;
    Integer key;
    // A flag in the program's manner: -1 is on, 0 is off.
    Integer tradeshow;
    Integer shown;  // the position shown after the key, -1 the run ended
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in EdgeCase's namespace.
// Without it a failing case would be printed as the raw bytes of the struct.
void PrintTo(const EdgeCase& c, std::ostream* os) { *os << c.name; }

// WithParamInterface adds just the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the one the fixture already has.
class PagingPastAnEnd : public PageDisplay, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(PagingPastAnEnd, EndsTheViewerOrWrapsInATradeShow) {
    const EdgeCase& c = GetParam();
    viewer();
    pages(1, {1, 2, 3, 4});
    TradeshowMode = c.tradeshow;
    CurrentPage = c.from;
    // ends_with gives the exit code, or -1 when the program goes on, as the two branches below
    // tell them apart.
    const int code = ends_with([&] { HandleViewerKey(c.key); });
    if (c.shown < 0) {
        // Code 0 is what ExitViewer hands to EndProgram, on the branch taken when neither
        // ChooseConcepts nor LinkedByCaller is set. UnloadAllForms comes before it, hence no
        // loaded viewer.
        EXPECT_EQ(code, 0) << "the viewer ends the program";
        EXPECT_EQ(loaded_viewer(), nullptr);
    } else {
        EXPECT_EQ(code, -1);
        EXPECT_EQ(CurrentPage, c.shown);
    }
}

// With four positions, paging down from 4 gives 5 and paging up from 1 gives 0, both off the list.
// In a trade show 5 wraps to 1 and 0 wraps to PageCount, 4; otherwise the viewer ends. The last
// case stays on the list and must do neither.
INSTANTIATE_TEST_SUITE_P(Keys, PagingPastAnEnd,
                         ::testing::Values(EdgeCase{"PageDownOnTheLast", 4, 34, 0, -1},
                                           EdgeCase{"PageDownOnTheLastInATradeShow", 4, 34, -1, 1},
                                           EdgeCase{"EnterOnTheLastInATradeShow", 4, 13, -1, 1},
                                           EdgeCase{"PageUpOnTheFirst", 1, 33, 0, -1},
                                           EdgeCase{"PageUpOnTheFirstInATradeShow", 1, 33, -1, 4},
                                           EdgeCase{"SpaceInTheMiddle", 2, 32, 0, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

// Past the end of a run that goes back to Show Concept, or of a viewer the caller took over,
// the display stops there: nothing wraps round, nothing is drawn, no slide timer pages on.
TEST_F(PageDisplay, PagingPastTheEndOfARunThatGoesOnDrawsNoMore) {
    install_viewer();
    for (const char* road : {"back to Show Concept", "the caller's viewer hidden"}) {
        SCOPED_TRACE(road);
        // The first letter of the trace text picks the road, so rewording either text must keep
        // exactly one of them starting with b.
        const bool choose = road[0] == 'b';
        // ExitViewer asks for ChooseConcepts before LinkedByCaller. One is set and the other
        // cleared in each pass, so that each pass takes its own branch and neither gets to
        // EndProgram.
        ChooseConcepts = choose ? -1 : 0;
        LinkedByCaller = choose ? 0 : -1;
        viewer().show();
        // Both positions have a slide time, so a page drawn after the end would arm the timer and
        // leave a trace in armed.
        pages(1, {1, 2}, {5, 5});
        CurrentPage = 2;
        // Forgets whatever was armed before the key, in the earlier pass or while the viewer was
        // shown, so that the check below speaks of the key alone.
        armed.clear();
        EXPECT_EQ(ends_with([] { HandleViewerKey(34); }), -1);
        // resolve_position_off_the_list returns false before it changes CurrentPage, so the
        // position one past the end, 2 + 1, is left standing.
        EXPECT_EQ(CurrentPage, 3) << "not wrapped round to the first";
        EXPECT_TRUE(armed.empty()) << "no slide timer armed";
        if (choose) {
            EXPECT_EQ(loaded_viewer(), nullptr) << "the viewer is not loaded again";
            ASSERT_NE(concept_choice(), nullptr);
            EXPECT_TRUE(concept_choice()->isVisible());
            concept_choice()->hide();
            // Qt holds back deletions asked for with deleteLater until control returns to the
            // event loop. They are delivered here by hand so that the next pass does not start
            // with the old windows still waiting.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        } else {
            EXPECT_FALSE(viewer_visible());
        }
    }
}

// Every key the viewer has reaches it first, also on a toolbar button that has the focus:
// Space there pages down and does not press the button.
TEST_F(PageDisplay, SpaceOnAFocusedToolbarButtonPagesDown) {
    ViewForm& v = viewer();
    ToolbarStyle = 0;
    v.BuildToolbar(0);
    v.show();
    pages(1, {1, 2, 3});
    CurrentPage = 1;
    ShowCurrentPage();
    QPushButton* prior = v.button2(2);
    prior->setFocus();
    // A Qt push button goes down on the press of Space and clicks on its release, so both events
    // are needed to show that the button gets neither.
    for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent space(type, Qt::Key_Space, Qt::NoModifier, " ");
        QApplication::sendEvent(prior, &space);
    }
    // Going back from position 1 would give position 0, which is off the list and ends the run, so
    // the program must also be seen to go on.
    EXPECT_EQ(ProgramExitCode, -1);
    EXPECT_EQ(CurrentPage, 2) << "paged down, Prior not pressed";
}

TEST_F(PageDisplay, PagingBackFromAPageDrawnOverAnotherLandsOnTheFirstPositionOfTheDisplayPageBefore) {
    viewer();
    // Position 3 is drawn over position 2 (effect 12 stored with 2): display pages 1, 2-3, 4.
    pages(2, {1, 2, 3, 4}, {}, {0, 12, 0, 0});
    // Positions 2 and 3 share page number 2, so four positions make three numbered pages and the
    // last number is 3.
    PageNumber(3) = 2;
    PageNumber(4) = 3;
    LastPageNumber = 3;
    CurrentPage = 4;
    // From 4: position 4 is a base (count 1), position 3 is not because the effect stored with 2
    // is 12, and position 2 is a base (count 2). The loop has by then stepped to 1, so one is
    // added back and the result is 2.
    GoToPreviousPage();
    EXPECT_EQ(CurrentPage, 2);
    CurrentPage = 3;
    // From 3: position 3 is no base, position 2 is the first one counted, and the loop stops at 1
    // with count 1, which gives position 1.
    GoToPreviousPage();
    EXPECT_EQ(CurrentPage, 1);
    CurrentPage = 3;
    // A negative argument means the current page again: position 3 has page number 2, and
    // position_of_page finds that number first at position 2, so the page underneath is drawn
    // again as well.
    GoToPage(-1);
    EXPECT_EQ(CurrentPage, 2) << "the current page again from the first position of its display page";
}

TEST_F(PageDisplay, TheCaptionNamesTheCompanyAndThePage) {
    viewer();
    pages(1, {1, 2, 3, 4});
    CurrentPage = 1;
    ShowPageStatus();
    // One space follows the word and the other is the blank Str puts before a number that is not
    // negative. The stamp takes its number from Format, which adds none.
    EXPECT_EQ(from_window_title(), "Skyloom Tools - Page  1 of 4") << "two spaces before the number";
    EXPECT_EQ(PageStamp, "Page 1 of 4");
    // The leading blanks are trimmed for the caption; a name left empty after that falls back to
    // the built-in one.
    CompanyName = "  Larkspur Mutual Life";
    CurrentPage = 3;
    ShowPageStatus();
    EXPECT_EQ(from_window_title(), "Larkspur Mutual Life - Page  3 of 4");
    CompanyName.clear();
    // Position -1 is the frame being edited. It has no number in the list, so the caption uses
    // fixed words instead.
    CurrentPage = -1;
    ShowPageStatus();
    EXPECT_EQ(from_window_title(), "Skyloom Tools - Current Page");
}

TEST_F(PageDisplay, LanguageTextsNameThePageAndTheStatusWindowDropsTheWordPrinting) {
    viewer();
    pages(1, {1, 2, 3, 4});
    LanguageTextsOn = -1;
    LanguageBlockCount = 1;
    LanguageBlockNames(1) = "PRINT STATUS WINDOW";
    // The texts are read relative to the block's start: start 10 puts the word for the page at 11
    // and the word for "of" at 12.
    LanguageBlockStart(1) = 10;
    LanguageTexts(11) = "Seite";
    LanguageTexts(12) = "VON";
    CurrentPage = 2;
    ShowPageStatus();
    // The word between the numbers is put in lower case, so VON shows as von, while the page word
    // keeps its capital in both the stamp and the caption.
    EXPECT_EQ(PageStamp, "Seite 2 von 4");
    EXPECT_EQ(from_window_title(), "Skyloom Tools - Seite  2 von 4") << "two spaces: the word's and the number's";
}

ViewerMetrics window(int width, int height, int toolbar) {
    // The scroll bar sizes stay 0 and the twips stay at the default 15, which makes 1440 / 15 = 96
    // pixels to the inch in the layout tests.
    ViewerMetrics m;
    m.form_width = width;
    m.form_height = height;
    m.toolbar_height = toolbar;
    return m;
}

TEST_F(PageDisplay, TheWholePageZoomFitsThePageHeightBelowTheToolbar) {
    FrameLayout = LibraryMode = 1;
    ZoomMode = 1;
    // Height: (600 - 43) * 15 = 8355 twips, 557 pixels. Width: 0.75 * 8355 rounds to 6266 twips,
    // and 6266 / 15 = 417.7 rounds to 418. A page exactly as high as the room left gets no scroll
    // bar, because the comparison is a strict one.
    const ViewerLayout L = viewer_layout(window(800, 600, 43));
    EXPECT_EQ(L.picture_height, 557);
    EXPECT_EQ(L.picture_width, 418) << "three quarters as wide, in twips";
    EXPECT_FALSE(L.hscroll.visible);
    EXPECT_FALSE(L.vscroll.visible);
    EXPECT_EQ(L.box_top, 43);
    EXPECT_EQ(L.box_left, (800 - 418) / 2);
}

TEST_F(PageDisplay, AFullSizePageLargerThanTheWindowScrolls) {
    FrameLayout = LibraryMode = 1;
    ZoomMode = 0;
    const ViewerLayout L = viewer_layout(window(800, 600, 43));
    // (7.5 * 1440 + 2 * 15) / 15 = 722 and (10 * 1440 + 2 * 15) / 15 = 962. The width fits into
    // 800 pixels, the height does not fit into 557.
    EXPECT_EQ(L.picture_width, 722) << "7.5 inches and a pixel each side";
    EXPECT_EQ(L.picture_height, 962);
    EXPECT_FALSE(L.hscroll.visible);
    ASSERT_TRUE(L.vscroll.visible);
    EXPECT_EQ(L.vscroll.top, 43);
    EXPECT_EQ(L.box_height, 557);
    EXPECT_EQ(L.vscroll.max, 962 - 557 + 1);
    // The steps follow the window's height, not the page's: 600 * 0.1 + 1 = 61 and 600 * 0.5 + 1 =
    // 301.
    EXPECT_EQ(L.vscroll.small_change, 61);
    EXPECT_EQ(L.vscroll.large_change, 301);
}

TEST_F(PageDisplay, AScreenPresentationFillsTheWindowWhateverTheZoom) {
    // Both values have to differ from 1 for the page to fill the window. Otherwise zoom 2 would
    // make it 800 / 7.5 * 10, about 1067 pixels high, instead of 557.
    FrameLayout = 2;
    LibraryMode = 0;
    for (Integer zoom : {0, 1, 2}) {
        ZoomMode = zoom;
        const ViewerLayout L = viewer_layout(window(800, 600, 43));
        EXPECT_EQ(L.picture_width, 800) << "zoom " << zoom;
        EXPECT_EQ(L.picture_height, 557) << "zoom " << zoom;
        EXPECT_FALSE(L.hscroll.visible || L.vscroll.visible) << "zoom " << zoom;
    }
}

TEST_F(PageDisplay, F12ThreeTimesReturnsToTheFirstToolbarStyle) {
    ViewForm& v = viewer();
    v.resize(900, 700);
    pages(1, {1, 2, 3, 4});
    CurrentPage = 2;
    ToolbarStyle = 1;
    const struct {
        Integer style;
        bool large, small;
    } after[] = {{2, false, false}, {0, true, false}, {1, false, true}};
    for (const auto& a : after) {
        HandleViewerKey(123);
        EXPECT_EQ(ToolbarStyle, a.style);
        EXPECT_EQ(v.toolbar()->isHidden(), a.style == 2) << "style " << a.style;
        EXPECT_EQ(!v.button2(0)->isHidden(), a.large) << "style " << a.style;
        EXPECT_EQ(!v.button(0)->isHidden(), a.small) << "style " << a.style;
        EXPECT_EQ(v.bounding_box()->y(), a.style == 2 ? 0 : 43) << "the page sits below the toolbar";
    }
    EXPECT_EQ(CurrentPage, 2);
    ASSERT_NE(v.picture(), nullptr);
    // The two pictures are saved for looking at; nothing is compared with them.
    v.picture()->save_png(std::string(KEST_BUILD_DIR) + "/artefacts/gallery/viewer-page-2.png");
    // Named by the windowing system it ran on (offscreen, or xcb under Xvfb).
    v.grab().save(QString::fromStdString(std::string(KEST_BUILD_DIR) + "/artefacts/gallery/viewer-window-") +
                  QGuiApplication::platformName() + ".png");
}

// The preferences written at the end hold the window's state and where it stands now, in
// whatever state and also when it was only moved or is hidden. A place beyond a 16-bit word
// of twips (a second screen far to the right) ends their write, the earlier file kept, while
// a resize there takes the largest place a word holds and the program goes on.
TEST_F(PageDisplay, ThePreferencesTakeTheViewersStateAndPlaceWhenTheyAreWritten) {
    ViewWindowState = 0;
    ViewLeft = ViewTop = 150;
    ViewWidth = 9000;
    ViewHeight = 6000;
    pages(1, {1, 2});
    CurrentPage = 1;
    ViewForm& v = viewer();
    v.show();
    QCoreApplication::processEvents();
    // Reads a 16-bit word, low byte first, at a position counted from 1. The casts to unsigned
    // char keep a byte above 127 from being sign-extended into the high half. The file must reach
    // at least one byte beyond the position.
    const auto word = [&](std::size_t position) {
        const std::string b = rt::read_file(rt::resolve_path(DataDir + "\\PrefSk.Dat"));
        return static_cast<Integer>(static_cast<unsigned char>(b[position - 1]) |
                                    static_cast<unsigned char>(b[position]) << 8);
    };
    const double tx = screen_twips_per_pixel_x(), ty = screen_twips_per_pixel_y();
    v.move(40, 30);
    QCoreApplication::processEvents();
    ReadWritePreferences(1);
    EXPECT_EQ(word(803), 0) << "normal state";
    EXPECT_EQ(word(805), rt::to_integer(40 * tx));
    EXPECT_EQ(word(807), rt::to_integer(30 * ty));
    EXPECT_EQ(word(809), rt::to_integer(v.width() * tx));

    v.hide();
    v.move(60, 30);
    ReadWritePreferences(1);
    EXPECT_EQ(word(805), rt::to_integer(60 * tx)) << "a hidden viewer's place";
    v.show();
    QCoreApplication::processEvents();

    // At 15 twips to the pixel, 4000 pixels are 60000 twips, beyond the 32767 a signed 16-bit word
    // holds.
    v.move(4000, 30);
    QCoreApplication::processEvents();
    v.resize(v.width() + 10, v.height());
    QCoreApplication::processEvents();
    EXPECT_EQ(ProgramExitCode, -1) << "a resize there goes on";
    EXPECT_EQ(ViewLeft, 32767) << "taken as far as a word goes";
    ReadWritePreferences(1);
    // Still the place saved while the viewer was hidden, which shows that the failed write
    // replaced nothing.
    EXPECT_EQ(word(805), rt::to_integer(60 * tx)) << "the write ended: the earlier file stays";
    EXPECT_TRUE(messages->shown().empty());

    v.move(40, 30);
    v.showMaximized();
    QCoreApplication::processEvents();
    ReadWritePreferences(1);
    EXPECT_EQ(word(803), 2) << "maximised";
    EXPECT_EQ(word(805), rt::to_integer(v.x() * tx)) << "and the maximised window's place";
    EXPECT_EQ(word(809), rt::to_integer(v.width() * tx));

    // A viewer unloaded (a choose-concepts job goes back to its list) leaves the place as it was.
    const Integer left = word(805);
    unload_viewer();
    // Delivers the postponed deletion, so that the write below does not run with the old window
    // still waiting to be deleted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ReadWritePreferences(1);
    EXPECT_EQ(word(805), left);
}

// While a print runs, a resize of the viewer still takes its place and describes the device
// (the printer's), but shows no page on it.
TEST_F(PageDisplay, AResizeWhilePrintingTakesThePlaceAndShowsNoPage) {
    pdf_printer();
    pages(2, {1, 2});
    CurrentPage = 2;
    ViewForm& v = viewer();
    v.show();
    QCoreApplication::processEvents();
    // Set directly instead of through BeginPrinting, which would also start the print run.
    Printing = -1;
    ViewerShown = 0;
    v.move(70, 30);
    v.resize(v.width() + 20, v.height());
    QCoreApplication::processEvents();
    EXPECT_EQ(ViewLeft, rt::to_integer(70 * screen_twips_per_pixel_x()));
    EXPECT_EQ(ViewerShown, -1);
    EXPECT_EQ(TwipsPerPixelX, Printer.twips_per_pixel_x) << "the printer described";
    // Makes sure the printer's resolution differs from the screen's; if they were equal, the check
    // above would hold whichever device had been described.
    EXPECT_NE(TwipsPerPixelX, rt::Single(screen_twips_per_pixel_x()));
    EXPECT_EQ(CurrentPage, 2);
    Printing = 0;
}

// Each position shown puts the viewer's scroll bars home, a printed one too (a print started
// from a viewer scrolled down).
TEST_F(PageDisplay, EachPositionShownPutsTheScrollBarsHomeAlsoWhilePrinting) {
    ViewForm& v = viewer();
    v.show();
    pages(1, {1, 2});
    for (const Integer printing : {0, -1}) {
        SCOPED_TRACE(printing ? "printing" : "viewing");
        if (printing) pdf_printer();
        for (QScrollBar* bar : {v.hscroll(), v.vscroll()}) {
            // The range starts at 5, so home has to mean the bar's minimum; a bar simply set to 0
            // could not be told apart if the range began there.
            bar->setRange(5, 400);
            bar->setValue(200);
        }
        Printing = printing;
        CurrentPage = 1;
        ShowCurrentPage();
        EXPECT_EQ(v.hscroll()->value(), v.hscroll()->minimum());
        EXPECT_EQ(v.vscroll()->value(), v.vscroll()->minimum());
        EXPECT_EQ(ProgramExitCode, -1) << last_message();
    }
    ThePrinter().AbortDoc();
    Printing = 0;
}

// The window opens where the preferences put it, as saved, also past this screen's edge.
TEST_F(PageDisplay, TheViewerOpensAtTheSavedPlace) {
    ViewWindowState = 0;
    const double tx = screen_twips_per_pixel_x(), ty = screen_twips_per_pixel_y();
    // The place is given in twips and has to be set before viewer() is asked for the window. At 15
    // twips to the pixel 2000 pixels are 30000, which still fits a 16-bit word.
    ViewLeft = rt::to_integer(2000 * tx);
    ViewTop = rt::to_integer(20 * ty);
    ViewWidth = rt::to_integer(400 * tx);
    ViewHeight = rt::to_integer(300 * ty);
    ViewForm& v = viewer();
    EXPECT_EQ(v.pos(), QPoint(2000, 20));
    EXPECT_EQ(v.size(), QSize(400, 300));
}

TEST_F(PageDisplay, TheSmallToolbarListsItsButtonsInOrder) {
    ViewForm& v = viewer();
    DataWindowPresent = -1;
    ShowPrintDialog = -1;
    LibraryMode = 1;
    v.BuildToolbar(1);
    // Button 12 stands before button 11, so a button's number is not its place in the row. The
    // places are 38 pixels apart, from 8 to 8 + 38 * 12 = 464.
    const int order[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 11};
    for (int k = 0; k < 13; ++k) {
        EXPECT_FALSE(v.button(order[k])->isHidden()) << "button " << order[k];
        EXPECT_EQ(v.button(order[k])->x(), 8 + 38 * k) << "button " << order[k];
    }
    EXPECT_EQ(from_q(v.button(12)->toolTip()), "Revise");
    ShowPrintDialog = 0;
    DataWindowPresent = 0;
    v.BuildToolbar(0);
    EXPECT_TRUE(v.button2(1)->isHidden()) << "no Print without the print dialog";
    EXPECT_TRUE(v.button2(5)->isHidden()) << "no Revise without a caller";
    // Button 2 moves up to the second place: the hidden Print button before it leaves no gap.
    EXPECT_EQ(v.button2(2)->x(), 20 + 94);
}

TEST_F(PageDisplay, ButtonsOtherThanExitPrefsAndHelpAreUnavailableOnTheFrameBeingEdited) {
    ViewForm& v = viewer();
    CurrentPage = -1;
    v.Button_Click(5);
    EXPECT_EQ(last_message(), "This feature is unavailable when viewing the current frame.");
    // This alone would not prove the refusal, since GoToPage leaves -1 untouched too; the message
    // does.
    EXPECT_EQ(CurrentPage, -1);
}

TEST_F(PageDisplay, GraphKeysOverrideEveryGraphUntilTheProgramEnds) {
    viewer();
    pages(1, {1, 2});
    CurrentPage = 2;
    ShowCurrentPage();
    HandleViewerKey('T');
    EXPECT_EQ(GraphTypeOverride, "T");
    HandleViewerKey('Q');
    EXPECT_EQ(GraphTypeOverride, "T") << "Q is no graph type";
    HandleViewerKey(114);
    EXPECT_EQ(GraphDimensionOverride, 3);
    HandleViewerKey(113);
    EXPECT_EQ(GraphDimensionOverride, 2);
}

// The page effects on a white picture whose page background is green.
class PageEffects : public DrawingTest {
protected:
    void SetUp() override {
        DrawingTest::SetUp();
        picture(300, 190);
        BackColor1 = 0x00FF00;
        page->Cls();
    }
    void play(Integer effect, Integer x1, Integer y1, Integer x2, Integer y2) {
        // DrawPageEffect has no parameter for the effect and takes its number from the global
        // ItemSize, where ShowPageEffect puts it as well.
        ItemSize = effect;
        DrawPageEffect(x1, y1, x2, y2);
    }
    int green() { return count(QColor(0, 255, 0), 0, 0, 300, 190); }
};

TEST_F(PageEffects, TheBoxFromTheCentreEndsFilledWithAnOutlineRoundIt) {
    play(1, 100, 50, 200, 150);
    EXPECT_EQ(at(150, 100), QColor(0, 255, 0));
    EXPECT_EQ(at(101, 51), QColor(0, 255, 0));
    // The outline lies just outside the given rectangle: 99 and 201 are black for sides at 100 and
    // 200, while 101 is already filled.
    EXPECT_EQ(at(99, 100), QColor(0, 0, 0));
    EXPECT_EQ(at(201, 100), QColor(0, 0, 0));
    EXPECT_EQ(at(150, 49), QColor(0, 0, 0));
    EXPECT_EQ(at(97, 100), QColor(255, 255, 255)) << "nothing outside the outline";
}

TEST_F(PageEffects, WipesAndDissolvesTurnTheWholePageIntoItsBackground) {
    for (Integer effect : {2, 3, 4, 5, 10, 16, 17}) {
        // Cleared before each effect, so that none can pass on the green the one before it left.
        page->Cls();
        play(effect, 0, 0, 300, 190);
        EXPECT_EQ(green(), 300 * 190) << "effect " << effect;
    }
}

TEST_F(PageEffects, WipesFromTheEdgesMeetInTheMiddle) {
    for (Integer effect : {6, 7, 8, 9}) {
        page->Cls();
        play(effect, 0, 0, 300, 190);
        // Asks that no white is left, not that the page is all green as in the test above.
        EXPECT_EQ(count(QColor(255, 255, 255), 0, 0, 300, 190), 0) << "effect " << effect;
    }
}

TEST_F(PageEffects, OtherNumbersLeaveThePictureAlone) {
    for (Integer effect : {0, 11, 12, 13, 14, 15, 18}) {
        // The picture is not cleared between the numbers, so a mark left by one of them would fail
        // the later ones too.
        play(effect, 0, 0, 300, 190);
        EXPECT_EQ(count(QColor(255, 255, 255), 0, 0, 300, 190), 300 * 190) << "effect " << effect;
    }
}

TEST_F(PageDisplay, APageDrawnOverThePreviousOneRunsNoEffect) {
    // An effect is stored with the position before the one it brings in: the 12 of position 1
    // governs position 2, and the 2 of position 2 governs position 3.
    pages(2, {1, 2, 3}, {}, {12, 2, 0});
    BackColor1 = 0x00FF00;
    page->Cls();
    CurrentPage = 2;
    ShowPageEffect();
    // ItemSize takes the number before the early return, even though no effect is run.
    EXPECT_EQ(ItemSize, 12);
    EXPECT_EQ(count(QColor(255, 255, 255), 0, 0, 600, 800), 600 * 800);
    CurrentPage = 3;
    ShowPageEffect();
    EXPECT_EQ(count(QColor(0, 255, 0), 0, 0, 600, 800), 600 * 800) << "effect 2 stored with position 2";
}

TEST_F(PageDisplay, ThePencilDrawsOnThePagePictureWithTheLeftButtonAlone) {
    viewer();
    pages(1, {1});
    CurrentPage = 1;
    ShowCurrentPage();
    UsePencil = -1;
    PencilColor = 12;
    QWidget* area = viewer().findChild<QWidget*>("ShowBox");
    ASSERT_NE(area, nullptr);
    // The helper at() reads the test's picture, so the pixel counts below mean something only if
    // the viewer draws on that same object.
    ASSERT_EQ(ShowBox, page.get()) << "the page is drawn on the test's picture";
    auto move = [&](int x, int y, Qt::MouseButtons held) {
        QMouseEvent e(QEvent::MouseMove, QPointF(x, y), area->mapToGlobal(QPointF(x, y)), Qt::NoButton, held,
                      Qt::NoModifier);
        QApplication::sendEvent(area, &e);
    };
    const QColor pencil(255, 0, 0);
    auto drawn = [&](int x1, int x2, int y) {
        int n = 0;
        for (int x = x1; x <= x2; ++x) n += at(x, y) == pencil;
        return n;
    };
    move(50, 60, Qt::NoButton);
    move(150, 60, Qt::LeftButton);
    // The span from 60 to 140 has 81 pixels, set well inside the ends of the stroke; more than 70
    // leaves room for a few that are not pure pencil colour.
    EXPECT_GT(drawn(60, 140, 60), 70) << "the left button draws from the last point seen";
    move(50, 90, Qt::NoButton);
    move(150, 90, Qt::LeftButton | Qt::RightButton);
    EXPECT_EQ(drawn(60, 140, 90), 0) << "with the right button held as well nothing is drawn";
    // Because the point moves even when nothing is drawn, the next stroke starts where the mouse
    // last was and not at an older place.
    EXPECT_EQ(PencilX, 150);
    EXPECT_EQ(PencilY, 90) << "but the last point moves";
}

}  // namespace
}  // namespace gallery::testing
