// The viewer control on a host's form: its three builds, the demo cover as the rendering
// library draws it into the picture box, the client's value table, the concept lists,
// the pointer and border properties, and the picture box's events passed to the host.
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <vector>

#include "platform/test_scratch.h"
#include "presentation/components/viewer/control/viewer_test_fixture.h"
#include "render/frames/generic_module.h"
#include "runtime/paths.h"

namespace skyloom::testing {
namespace {

// One viewer build with what sets it apart: the library name its class is registered under, the
// rendering class it creates, and whether it has an error object.
struct BuildRow {
    const char* library;
    const char* render_control;
    bool logs;
    // The line a record that the central logger cannot create reports.
    rt::Long failed_record_line = 0;
};

// GoogleTest finds this overload by the argument's type and prints the library name for a failing
// row instead of its raw bytes.
void PrintTo(const BuildRow& row, std::ostream* os) { *os << row.library; }

class ViewerBuilds : public ViewerTest, public ::testing::WithParamInterface<BuildRow> {};

// Each build draws with its own rendering build: without that build's control class the
// control cannot draw, and says so only where it has an error object.
TEST_P(ViewerBuilds, RegistersItsClassAndDrawsWithItsRenderingBuild) {
    const BuildRow& row = GetParam();
    auto viewer = make(row.library);
    ASSERT_TRUE(viewer->SetClientInfo(kKit + "/Bridge."));
    EXPECT_TRUE(viewer->ViewPage(1));
    keep(*viewer, std::string(row.library) + "-cover");

    // The first view succeeded, so the failure below can only come from the missing class. It also
    // shows that ViewPage creates a control on each call and does not keep the earlier one.
    plat::UnregisterClass(row.render_control);
    EXPECT_FALSE(viewer->ViewPage(1));
    // Must be an ASSERT: the checks below dereference the error object.
    ASSERT_EQ(viewer->error_object() != nullptr, row.logs);
    if (row.logs) {
        // 429 is the error for a class that cannot be created.
        EXPECT_EQ(viewer->error_object()->Number(), 429);
        EXPECT_EQ(viewer->error_object()->Source(), std::string(row.library) + ".OCX.ViewPage()");
    }
}

TEST_P(ViewerBuilds, NumbersTheStepOfAFailedRecordAsItsBuildDoes) {
    const BuildRow& row = GetParam();
    // Ends the test for the oldest build, which has no error object to look at.
    if (!row.logs) GTEST_SKIP() << "no error object";
    plat::testing::ScratchFolder dir;
    auto viewer = make(row.library);
    ASSERT_TRUE(viewer->SetClientInfo(kKit + "/Bridge."));
    plat::UnregisterClass(row.render_control);
    // Two failures are stacked: the missing rendering class makes ViewPage fail, and the logger
    // then cannot be created to record it. The fault is a global switch, so it is put back
    // straight after the call, before the checks.
    plat::set_central_logger_fault(plat::LoggerFault::create);
    EXPECT_FALSE(viewer->ViewPage(1));
    plat::set_central_logger_fault(plat::LoggerFault::none);
    EXPECT_EQ(viewer->error_object()->Number(), 429);
    // The description names the logger component, not the rendering control: the failure to record
    // has replaced the text of the first failure, though both are number 429.
    EXPECT_EQ(viewer->error_object()->Description(), "The component 'KestBMSError.clsError' is not installed.");
    EXPECT_EQ(viewer->error_object()->LineNumber(), row.failed_record_line);
}

// The oldest build's bridge reading has no handler: a failure reaches SetClientInfo,
// which empties the table; the others keep what was read before the failure.
TEST_P(ViewerBuilds, AFailedBridgeFileLeavesWhatTheBuildKeeps) {
    const BuildRow& row = GetParam();
    // The row holds the values 1 to 51, one more than the table's 50 columns, so the read fails at
    // the last value after 50 have been stored. Column 50 therefore tells a kept table from an
    // emptied one.
    std::string text = "\"Ann\",51,1\r\n";
    for (int c = 1; c <= 51; ++c) text += std::to_string(c) + ",";
    rt::write_file("Bridge.51", text + "\r\n");
    auto viewer = make(row.library);
    EXPECT_FALSE(viewer->SetClientInfo("Bridge.51"));
    // Only the oldest build lets the failure through to SetClientInfo, whose handler clears the
    // table.
    const bool kept = std::string(row.library) != "KestSKViewer";
    EXPECT_EQ(viewer->value_table().ColValue(50, 1), kept ? 50 : 0);
    EXPECT_EQ(viewer->value_table().KeyValue(1), kept ? "Ann" : "");
    if (row.logs) {
        // The source is the bridge reading routine, not SetClientInfo, because the failure was
        // handled and logged there.
        EXPECT_EQ(viewer->error_object()->Source(), std::string(row.library) + ".OCX.ReadBridgeFile()");
    }
}

// The empty first argument leaves the suite without a prefix, and the generator names each case
// after its library; the names must be unique and alphanumeric. The last row leaves
// failed_record_line at 0, which is not read because that build skips the test.
INSTANTIATE_TEST_SUITE_P(, ViewerBuilds,
                         ::testing::Values(BuildRow{"KestUISkyloom", "KestBSKObject2.clsControl", true, 13},
                                           BuildRow{"KestUISKViewer", "KestUISKObject.clsControl", true, 0},
                                           BuildRow{"KestSKViewer", "KestBSKObject.clsControl", false}),
                         [](const auto& info) { return std::string(info.param.library); });

// The builds spell the names differently, but the stored numbers must agree: 0 for years, 1 for
// ages.
TEST_F(ViewerTest, TheBuildsNameTheirGraphScalingValues) {
    EXPECT_EQ(KestUISkyloom::PolicyYear, 0);
    EXPECT_EQ(KestUISkyloom::ClientAge, 1);
    EXPECT_EQ(KestUISKViewer::Year, 0);
    EXPECT_EQ(KestUISKViewer::Age, 1);
    EXPECT_EQ(KestSKViewer::Age, 1);
}

// Colours of the fixed colour table: 15 is 00 00 A0. The frame's items sit at
// ten-thousandths of the 720 by 960 picture; its ground runs from white at the top to
// F0 FF F0 at the bottom. The rendering library draws no boxes.
TEST_F(ViewerTest, ViewPageDrawsTheDemoCover) {
    auto viewer = make();
    ASSERT_TRUE(viewer->SetClientInfo(kKit + "/Bridge."));
    // Filling the table draws nothing, so the built-in picture must still be there after
    // SetClientInfo.
    EXPECT_TRUE(viewer->show_box().HasPicture()) << "the built-in picture shows until a frame is viewed";
    ASSERT_TRUE(viewer->ViewPage(1));
    EXPECT_FALSE(viewer->show_box().HasPicture());
    const QImage page = shown(*viewer);
    keep(*viewer, "cover");
    // The mask drops the alpha byte, so a pixel compares with a plain six-digit colour.
    auto rgb = [&](int x, int y) { return page.pixel(x, y) & 0xFFFFFF; };
    // Counts exact matches in a rectangle whose right and bottom edges are left out. Blended
    // pixels at the edges of letters do not match, so the text checks ask for a minimum and not an
    // exact count.
    auto count = [&](QRgb colour, int x1, int y1, int x2, int y2) {
        int n = 0;
        for (int y = y1; y < y2; ++y)
            for (int x = x1; x < x2; ++x) n += rgb(x, y) == colour;
        return n;
    };
    // Two rows from either end of the 960 rows, where the ground is still the pure end colour.
    EXPECT_EQ(rgb(5, 2), 0xFFFFFFu);
    EXPECT_EQ(rgb(5, 957), 0xF0FFF0u);
    // The title (1000,2400)-(9000,3400) and the client's name (2200,4600)-(7800,5300) in 15.
    EXPECT_GT(count(0x0000A0, 72, 230, 648, 326), 500);
    // The box in pixels: 2200 of 10000 across 720 is 158, 7800 is 562, and 4600 and 5300 down 960
    // are 442 and 509.
    EXPECT_GT(count(0x0000A0, 158, 442, 562, 509), 100);
    // The title box ends at row 326 and the name begins at 442, so rows 330 to 439 must be free of
    // the colour across the whole width.
    EXPECT_EQ(count(0x0000A0, 0, 330, 720, 440), 0) << "nothing of either between them";
    // The rule at 6200 down, three pixels thick, from 1000 to 9000 across.
    EXPECT_EQ(rgb(360, 595), 0x0000A0u);
    // 1000 across is pixel 72, so pixel 60 lies left of the rule; the ground fifteen rows lower
    // serves as the reference.
    EXPECT_EQ(rgb(60, 595), rgb(60, 610)) << "the rule ends at 1000";
    // The logo the bridge names, in the box (700,550)-(3300,1750): its blue ground.
    EXPECT_EQ(rgb(218, 70), 0x143C82u);
}

TEST_F(ViewerTest, RefreshViewsTheCurrentFrame) {
    auto viewer = make();
    // Refresh has no handler of its own and passes frame 0 to ViewPage, so the error carries
    // ViewPage's name.
    EXPECT_FALSE(viewer->Refresh()) << "frame 0 before any ViewPage";
    EXPECT_EQ(viewer->error_object()->Source(), "KestUISkyloom.OCX.ViewPage()");
    ASSERT_TRUE(viewer->ViewPage(2));
    const QImage two = shown(*viewer);
    // Another frame is drawn in between, so the final comparison with the first picture of frame 2
    // would show anything frame 1 had left on the surface.
    ASSERT_TRUE(viewer->ViewPage(1));
    viewer->ViewPage(2);
    EXPECT_TRUE(viewer->Refresh());
    EXPECT_EQ(viewer->current_frame(), 2);
    EXPECT_EQ(shown(*viewer), two);
}

TEST_F(ViewerTest, GraphScalingIsOnlyStored) {
    auto viewer = make();
    ASSERT_TRUE(viewer->SetClientInfo(kKit + "/Bridge."));
    ASSERT_TRUE(viewer->ViewPage(2));
    const QImage before = shown(*viewer);
    viewer->SetGraphScalingDefault(KestUISkyloom::ClientAge);
    EXPECT_EQ(viewer->GraphScalingDefault(), 1);
    // The frame really is drawn again, and comes out the same because ViewPage does not pass the
    // scaling value to the rendering library.
    ASSERT_TRUE(viewer->Refresh());
    EXPECT_EQ(shown(*viewer), before);
}

// Values by (column, row) and keys with their names, as a host passes them.
struct ClientArrays {
    // Bounds are given as low and high for each dimension: columns 0 to 3, then rows 0 to 2.
    rt::Array2<rt::Double> values{0, 3, 0, 2};
    rt::Array<std::string> key_values{0, 5};
    rt::Array<std::string> key_ids{0, 5};
    ClientArrays() {
        // Out of alphabetical order on purpose, so that the sort has work to do; the first entry
        // only fills index 0, which the loop skips.
        const char* names[] = {"", "b", "a", "e", "d", "c"};
        for (int i = 1; i <= 5; ++i) {
            key_ids(i) = names[i];
            key_values(i) = std::string("value of ") + names[i];
        }
        // The value sits in the far corner, where swapped indices would ask for (2, 3), beyond the
        // last row.
        values(3, 2) = 7.25;
    }
};

TEST_F(ViewerTest, ClientArraysFillTheTableTheRenderingLibrarySearches) {
    auto viewer = make();
    ClientArrays a;
    ASSERT_TRUE(viewer->SetClientInfo({}, &a.values, &a.key_values, &a.key_ids));
    const ViewerValueTable& t = viewer->value_table();
    EXPECT_EQ(t.ColValue(3, 2), 7.25);
    // Position 1 of the order points to key 2, "a", then to key 1, "b", key 5, "c", key 4, "d",
    // and key 3, "e".
    EXPECT_EQ((std::vector<Integer>{t.KeyOrder(1), t.KeyOrder(2), t.KeyOrder(3), t.KeyOrder(4), t.KeyOrder(5)}),
              (std::vector<Integer>{2, 1, 5, 4, 3}));
    // The first, middle and last names in sorted order. The search covers only KeyOrder(0)
    // entries, so this also proves that the count was set.
    for (const char* name : {"a", "c", "e"}) {
        std::string value;
        EXPECT_TRUE(KestBSKObject2::SearchKeywords(name, value, t)) << name;
        EXPECT_EQ(value, std::string("value of ") + name);
    }
}

// A key limit as the host passes it, and how many of the five keys should arrive.
struct KeyLimitRow {
    Integer num_keys;
    Long copied;
};

void PrintTo(const KeyLimitRow& row, std::ostream* os) { *os << "num_keys " << row.num_keys; }

class KeyLimit : public ViewerTest, public ::testing::WithParamInterface<KeyLimitRow> {};

TEST_P(KeyLimit, CopiesAtMostTheKeysAskedForAboveOne) {
    auto viewer = make();
    ClientArrays a;
    ASSERT_TRUE(viewer->SetClientInfo({}, &a.values, &a.key_values, &a.key_ids, GetParam().num_keys));
    const ViewerValueTable& t = viewer->value_table();
    // Checks both sides of the limit: with three copied, keys 1 to 3 must have identifiers and
    // keys 4 and 5 must be empty.
    for (Long i = 1; i <= 5; ++i) EXPECT_EQ(t.KeyID(i).empty(), i > GetParam().copied) << "key " << i;
    EXPECT_EQ(t.KeyOrder(0), GetParam().copied);
}

// 3 is a real limit, 1 and 0 are too low to count as one, and 9 is more than the five keys there
// are.
INSTANTIATE_TEST_SUITE_P(, KeyLimit,
                         ::testing::Values(KeyLimitRow{3, 3}, KeyLimitRow{1, 5}, KeyLimitRow{0, 5}, KeyLimitRow{9, 5}),
                         [](const auto& info) { return "num_keys_" + std::to_string(info.param.num_keys); });

TEST_F(ViewerTest, ClientArraysBeyondTheTableLeaveItEmpty) {
    auto viewer = make();
    // The table is filled first, so finding it empty later proves that it was cleared and not
    // merely never filled.
    ASSERT_TRUE(viewer->SetClientInfo(kKit + "/Bridge."));
    ClientArrays a;
    // 51 columns against the table's 50. The copy goes column by column, so the 4 at (1, 1) is
    // already in the table when column 51 raises error 9.
    a.values.redim(0, 51, 0, 2);
    a.values(1, 1) = 4;
    EXPECT_FALSE(viewer->SetClientInfo({}, &a.values, &a.key_values, &a.key_ids));
    EXPECT_EQ(viewer->error_object()->Number(), 9);
    EXPECT_EQ(viewer->error_object()->Source(), "KestUISkyloom.OCX.SetClientInfo()");
    const ViewerValueTable& t = viewer->value_table();
    EXPECT_EQ(t.ColValue(1, 1), 0);
    EXPECT_EQ(t.KeyValue(1), "");
    EXPECT_EQ(t.KeyOrder(0), 0);

    // The default arguments are null pointers, which raise 13, a type mismatch, before anything is
    // copied.
    EXPECT_FALSE(viewer->SetClientInfo()) << "no bridge file and no arrays";
    EXPECT_EQ(viewer->error_object()->Number(), 13);
}

TEST_F(ViewerTest, ABridgeFileNameSetsTheArraysAside) {
    auto viewer = make();
    ClientArrays a;
    ASSERT_TRUE(viewer->SetClientInfo(kKit + "/Bridge.", &a.values, &a.key_values, &a.key_ids));
    std::string value;
    // "a" is an identifier found only in the arrays, so missing it shows that they were not read.
    EXPECT_FALSE(KestBSKObject2::SearchKeywords("a", value, viewer->value_table()));
    EXPECT_GT(viewer->value_table().KeyOrder(0), 2);
    // A file name that leads nowhere does not fall back on the arrays: the call fails and the
    // table stays cleared.
    EXPECT_FALSE(viewer->SetClientInfo("missing\\Bridge.7", &a.values, &a.key_values, &a.key_ids));
    EXPECT_EQ(viewer->value_table().KeyOrder(0), 0);
    EXPECT_EQ(viewer->error_object()->Number(), 0) << "a missing bridge file is not logged";
}

// The kit's concepts: "Cover and Policy" 1, 2; "Growth>>Accumulation" 3, 4; "Retirement"
// 5, 6; "Summary" 7, 8, 9.
TEST_F(ViewerTest, ConceptListsComeBackFromIndexOne) {
    auto viewer = make();
    rt::Array<std::string> names;
    ASSERT_TRUE(viewer->GetConceptNames(names));
    ASSERT_EQ(names.lbound(), 0);
    ASSERT_EQ(names.ubound(), 4);
    EXPECT_EQ(names(1), "Cover and Policy");
    EXPECT_EQ(names(4), "Summary");

    rt::Array<Integer> pages;
    ASSERT_TRUE(viewer->GetConceptPages("Retirement", pages));
    ASSERT_EQ(pages.ubound(), 2);
    EXPECT_EQ(pages(1), 5);
    EXPECT_EQ(pages(2), 6);
    // Concepts count from 1 in the order of the names list, so 4 is "Summary". The array that held
    // two pages is resized to hold three.
    ASSERT_TRUE(viewer->GetConceptPagesByIndexArray(4, pages));
    ASSERT_EQ(pages.ubound(), 3);
    EXPECT_EQ(pages(3), 9);
    // Starts with text in it to show that the call replaces the string and does not append to it.
    std::string list = "old";
    ASSERT_TRUE(viewer->GetConceptPagesByIndex(4, list));
    EXPECT_EQ(list, "7,8,9");

    rt::Single width = 0, height = 0;
    ASSERT_TRUE(viewer->GetPageSizeInches(width, height));
    // 7.5 by 10 inches at 96 dots to the inch is the 720 by 960 picture; both numbers are exact in
    // a Single, so plain equality holds.
    EXPECT_EQ(width, 7.5f);
    EXPECT_EQ(height, 10.0f);
}

TEST_F(ViewerTest, ListsOfAFolderWithoutALibraryFailQuietly) {
    auto viewer = make();
    viewer->SetLibraryDirectory("no library");
    rt::Array<std::string> names;
    EXPECT_FALSE(viewer->GetConceptNames(names));
    EXPECT_EQ(viewer->error_object()->Source(), "KestUISkyloom.OCX.GetConceptNames()");
    rt::Single width = 0, height = 0;
    EXPECT_FALSE(viewer->GetPageSizeInches(width, height));
    EXPECT_EQ(viewer->error_object()->Number(), 50001);
    EXPECT_FALSE(viewer->SetBackColor(255, 0, 1));
}

TEST_F(ViewerTest, MousePointerAndBorderReachThePictureBox) {
    auto viewer = make();
    ShowBox& box = viewer->show_box();
    viewer->SetMousePointer(Zoom);
    EXPECT_EQ(viewer->MousePointer(), 50);
    // The control keeps the host's 50 while the box works with 99 and the icon, which Qt reports
    // as a bitmap cursor.
    EXPECT_EQ(box.MousePointer(), 99);
    EXPECT_FALSE(box.MouseIcon().isNull());
    EXPECT_EQ(box.cursor().shape(), Qt::BitmapCursor);
    viewer->SetMousePointer(Custom);
    EXPECT_TRUE(box.MouseIcon().isNull()) << "a custom pointer without an icon";
    EXPECT_EQ(box.cursor().shape(), Qt::ArrowCursor);
    viewer->SetMousePointer(Cross);
    EXPECT_EQ(box.cursor().shape(), Qt::CrossCursor);
    // 40 is neither one of 0 to 15 nor 99. The setter has no handler, so the box's error reaches
    // the caller instead of being logged.
    EXPECT_BASIC_ERROR(380, viewer->SetMousePointer(40));

    viewer->SetBorderStyle(FixedSingle);
    EXPECT_EQ(box.frameShape(), QFrame::Box);
    EXPECT_EQ(box.geometry(), viewer->rect()) << "the picture box fills the control";
    EXPECT_BASIC_ERROR(380, viewer->SetBorderStyle(2));
    viewer->resize(300, 400);
    EXPECT_EQ(box.geometry(), QRect(0, 0, 300, 400));
}

TEST_F(ViewerTest, ThePictureBoxEventsReachTheHost) {
    auto viewer = make();
    ASSERT_TRUE(viewer->ViewPage(1));  // the picture box now counts in pixels
    std::vector<std::string> seen;
    // This is the same struct the box refers to, so handlers assigned here, after the box was
    // built, are called at once.
    ViewerEvents& e = viewer->events();
    e.MouseDown = [&](Integer& button, Integer& shift, Single& x, Single& y) {
        seen.push_back("down " + std::to_string(button) + " " + std::to_string(shift) + " " +
                       std::to_string(static_cast<int>(x)) + "," + std::to_string(static_cast<int>(y)));
    };
    e.MouseUp = [&](Integer& button, Integer&, Single&, Single&) { seen.push_back("up " + std::to_string(button)); };
    e.Click = [&] { seen.push_back("click"); };
    e.DblClick = [&] { seen.push_back("dblclick"); };
    e.KeyDown = [&](Integer& code, Integer& shift) {
        seen.push_back("keydown " + std::to_string(code) + " " + std::to_string(shift));
    };
    e.KeyPress = [&](Integer& ascii) { seen.push_back("keypress " + std::to_string(ascii)); };
    e.Resize = [&] { seen.push_back("resize"); };

    QWidget& box = viewer->show_box();
    const QPointF at(100, 50);
    // Events are sent straight to the box and handled before sendEvent returns, so no event loop
    // is needed. The Shift modifier should arrive as shift 1.
    QMouseEvent press(QEvent::MouseButtonPress, at, box.mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::ShiftModifier);
    // On a release Qt no longer lists the button among those held, so "up 1" has to come from the
    // button that changed.
    QMouseEvent release(QEvent::MouseButtonRelease, at, box.mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QMouseEvent twice(QEvent::MouseButtonDblClick, at, box.mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(&box, &press);
    QApplication::sendEvent(&box, &release);
    QApplication::sendEvent(&box, &twice);
    // The key code and the text differ on purpose: Key_A gives 65 to KeyDown, while the letter "a"
    // gives 97 to KeyPress.
    QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
    QApplication::sendEvent(&box, &key);
    viewer->resize(700, 900);
    // The order is part of the contract: Click follows MouseUp, KeyPress follows KeyDown, and the
    // double click event raises DblClick without a second MouseDown.
    EXPECT_EQ(seen, (std::vector<std::string>{"down 1 1 100,50", "up 1", "click", "dblclick", "keydown 65 0",
                                              "keypress 97", "resize"}));
}

}  // namespace
}  // namespace skyloom::testing
