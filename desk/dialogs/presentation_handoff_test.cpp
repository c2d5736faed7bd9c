/*
 * Tests the hand-off of a page selection to the viewer window, using real Qt widgets. The fixture
 * shows a main window and resets the hand-off before each test; a request is then judged by the
 * one settings object, by the top-level window named SkyloomForm and by whether the main window is
 * visible. Because the settings and windows outlive a single call, two of the tests chain requests
 * and check what a later one keeps or replaces.
 */
#include "desk/dialogs/presentation_handoff.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMainWindow>

#include "desk/dialogs/dialog_test_fixture.h"

namespace desk {
namespace {

class PresentationHandoffTest : public testing::WorkbenchTest {
protected:
    void SetUp() override {
        WorkbenchTest::SetUp();
        testing::qt_app();
        reset_presentation_handoff();
        main_window = std::make_unique<QMainWindow>();
        main_window->setObjectName("MainMenu");
        main_window->show();
    }
    void TearDown() override {
        while (QWidget* viewer = viewer_window()) delete viewer;
        main_window.reset();
        WorkbenchTest::TearDown();
    }
    // Finds the viewer by its object name among the top-level widgets, or gives null. TearDown
    // calls it until it gives null, deleting what it finds, so no viewer outlives its test.
    static QWidget* viewer_window() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == "SkyloomForm") return w;
        return nullptr;
    }
    std::unique_ptr<QMainWindow> main_window;
};

TEST_F(PresentationHandoffTest, ThePagesBecomeTheConceptListAndTheViewerTakesTheMainWindowsPlace) {
    // Entry 0 is skipped, so a count of 3 takes 1, 5 and 12; the list ends in a comma too.
    PickPresentationPages("C:\\Base\\ALLOCATE\\OVERVIEW", {0, 1, 5, 12}, 3, "C:\\Conc", "C:\\Wef\\GRAPHS", 1);
    const clsSkyloomOCX& s = skyloom_settings();
    EXPECT_EQ(s.ConceptList, "1,5,12,");
    EXPECT_EQ(s.WindowCaption, "Overview");
    EXPECT_EQ(s.ViewType, 2);
    EXPECT_EQ(s.ArtworkDir, "C:\\Conc\\artwork");
    EXPECT_EQ(s.GraphDir, "C:\\Wef\\GRAPHS");
    EXPECT_EQ(s.LibraryDir, "C:\\Base\\ALLOCATE\\OVERVIEW");
    EXPECT_EQ(s.ProgramDir, "C:\\Conc");
    EXPECT_TRUE(IsFormLoaded("skyloomform"));
    EXPECT_FALSE(main_window->isVisible());
    QWidget* first = viewer_window();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->windowTitle(), "Overview");

    // A second request closes the open viewer before the settings change.
    PickPresentationPages("L", {0, 2}, 1, "P", "G", 6);
    EXPECT_EQ(s.ViewType, 4);
    EXPECT_EQ(s.WindowCaption, "Marketing");
    EXPECT_EQ(s.ConceptList, "2,");
    ASSERT_TRUE(viewer_window());
    viewer_window()->close();
    // Lets Qt work off the events queued by the closing before the windows are checked.
    QApplication::processEvents();
    EXPECT_TRUE(main_window->isVisible()) << "the main window comes back with the viewer's end";
    EXPECT_FALSE(IsFormLoaded("SkyloomForm"));
}

TEST_F(PresentationHandoffTest, ReportKindsKeepTheViewTypeAndResetClearsOnlyThePages) {
    clsSkyloomOCX& s = skyloom_settings();
    PickPresentationPages("L", {0, 3}, 1, "P", "G", 3);  // no view yet: no page slot to read
    EXPECT_EQ(s.ViewType, 0);
    EXPECT_EQ(s.WindowCaption, "Report");
    PickPresentationPages("L", {0, 3}, 1, "P", "G", 2);
    // ViewType is 3 after kind 2; the report request below keeps it, and the page stored for view
    // 3 is then expected in slot 1.
    s.LetLastPage(3, 7);
    PickPresentationPages("L", {0, 3}, 1, "P", "G", 4);
    EXPECT_EQ(s.ViewType, 3);
    EXPECT_EQ(s.LastPage(1), 7);
    PickPresentationPages("L", {0, 3}, 1, "P", "G", 9);
    EXPECT_EQ(s.WindowCaption, "Error: Caption not found");
    EXPECT_TRUE(s.ResetViewerStatus());
    for (rt::Integer v = 1; v <= 5; ++v) EXPECT_EQ(s.LastPage(v), 0);
    EXPECT_EQ(s.ViewType, 0);
    EXPECT_EQ(s.ConceptList, "3,");
    s.LetLastURL("http://example.invalid");
    EXPECT_EQ(s.LastURL(), "");
}

TEST_F(PresentationHandoffTest, AnEmptyPageListSaysSoAndLeavesTheMainWindow) {
    PickPresentationPages("L", {0}, 0, "P", "G", 1);
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_EQ(messages->shown()[0].prompt,
              "No selections available.\r\n\r\nDefault pages may be set to empty.\r\n"
              "Please note that presentations are not available for variable products.");
    EXPECT_TRUE(main_window->isVisible());
    EXPECT_FALSE(IsFormLoaded("SkyloomForm"));
    EXPECT_EQ(skyloom_settings().ConceptList, "");
}

}  // namespace
}  // namespace desk
