// Clicks on the column headings of a linked report in the maker's test company: the
// column's command reaches a stand-in workbench on the user's socket, and a bridge file the
// workbench changed has the reports generated again.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QMouseEvent>
#include <atomic>
#include <filesystem>
#include <fstream>

#include "engine/framework/core/control_file.h"
#include "engine/framework/core/control_slots.h"
#include "engine/framework/core/engine_globals.h"
#include "platform/qt/link_test_folder.h"
#include "engine/framework/output/preview_fake_engine.h"
#include "engine/framework/output/report_preview_dde.h"
#include "engine/framework/output/report_preview_test_app.h"
#include "platform/local_link.h"
#include "platform/message_box.h"
#include "runtime/paths.h"
#include "tests/support/row_name.h"

namespace engine {
namespace {

using StandInWorkbench = plat::qt::StandInPeer;

class ColumnClickTest : public ::testing::Test {
protected:
    void SetUp() override {
        workbench = std::make_unique<StandInWorkbench>(plat::revise_link_path(rt::app_path()));
        // These settings are globals that some cases overwrite, such as KeysShown or the company,
        // so each test sets them again.
        reset_testing_keys();
        ControlText.redim(1, 25);
        ControlText(ctl_text::BridgeFile) = run.path() + "/Case.brg";
        // The temporary stream closes at the end of this statement, so the file and its time exist
        // before the click compares them.
        std::ofstream(ControlText(ctl_text::BridgeFile)) << "bridge";
        g_intRunKind = 1;
        g_intTestingFlag = 0;
        g_strCompanyID = "KESTWDEV";
        g_strProductCode = "UX";
        messages = plat::use_scripted_messages();
        // Columns 10 to 50 (command 1203), 50 to 90 (none) and 90 to 130 (1310); headings to y 40.
        engine.list = {{"Cover Page", 0, 0, 0}, {"Tabular Detail", 0, 0, -1}};
        // Column n lies between Edge[n-1] and Edge[n], which is why Command starts with an unused
        // 0.
        engine.headings = {{10, 50, 90, 130}, {0, 1203, 0, 1310}, 0, 40};
    }
    void TearDown() override {
        // The workbench goes before the scratch folder, which is only removed with the fixture's
        // members.
        workbench.reset();
        plat::set_message_handler(nullptr);
    }

    // What reaches the workbench when the page is clicked at (x, y) on the linked report.
    std::vector<std::string> click(int x, int y) {
        WinReport w(engine);
        w.set_zoom(100);  // the headings' pixels as given
        w.show();
        // Entry 1 is the report whose LinkFlag is -1; the cover page at 0 has no link.
        w.report_list().setCurrentIndex(1);
        QWidget* page = w.picture_widget();
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(x, y), page->mapToGlobal(QPointF(x, y)), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        // sendEvent returns only after the window has handled the press, including its wait for
        // the workbench's answer, so the list read next is complete.
        QApplication::sendEvent(page, &press);
        return workbench->received();
    }

    plat::qt::ScratchRuntimeFolder run;
    std::unique_ptr<StandInWorkbench> workbench;
    testing::FakeEngine engine;
    std::shared_ptr<plat::ScriptedMessageHandler> messages;
};

using Sent = std::vector<std::string>;

TEST_F(ColumnClickTest, AClickInsideAColumnHeadingSendsItsCommand) {
    EXPECT_EQ(click(30, 20), Sent{"1203"});
    EXPECT_EQ(engine.regenerated, 0) << "the bridge file did not change";
}

// x 129 is the last pixel before the edge at 130, and y 40 equals HeadingLimit, which still
// counts; y 41 is among the cases that send nothing.
TEST_F(ColumnClickTest, TheLastColumnAndTheHeadingLimitItselfCount) { EXPECT_EQ(click(129, 40), Sent{"1310"}); }

struct NoSend {
    const char* name;
    int x, y;
    // May be null; otherwise it runs before the window is built.
    std::function<void(testing::FakeEngine&)> arrange;
};
void PrintTo(const NoSend& row, std::ostream* os) { *os << row.name; }

class ColumnClickSendsNothing : public ColumnClickTest, public ::testing::WithParamInterface<NoSend> {};

TEST_P(ColumnClickSendsNothing, When) {
    if (GetParam().arrange) GetParam().arrange(engine);
    EXPECT_EQ(click(GetParam().x, GetParam().y), Sent{});
    EXPECT_TRUE(messages->shown().empty());
}

// Each row differs in one respect from the click at (30, 20) that sends 1203. x 50 is the edge
// shared by columns 1 and 2 and must not count as column 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, ColumnClickSendsNothing,
    ::testing::Values(NoSend{"OnAColumnBoundary", 50, 20, nullptr}, NoSend{"OnAColumnWithoutCommand", 70, 20, nullptr},
                      NoSend{"BelowTheHeadings", 30, 41, nullptr}, NoSend{"LeftOfTheTable", 5, 20, nullptr},
                      NoSend{"OnAReportWithoutLink", 30, 20, [](auto& e) { e.list[1].LinkFlag = 0; }},
                      NoSend{"ForAnotherCompany", 30, 20, [](auto&) { g_strCompanyID = "DEMO"; }},
                      NoSend{"ForProductGP", 30, 20, [](auto&) { g_strProductCode = "GP"; }},
                      NoSend{"InTheTestingDisplay", 30, 20, [](auto&) { TestingKeys.KeysShown = true; }},
                      NoSend{"WithoutColumns", 30, 20, [](auto& e) { e.headings = {}; }}),
    kest::testing::RowName());

TEST_F(ColumnClickTest, ABridgeFileTheWorkbenchChangedGeneratesTheReportsAgain) {
    const std::string bridge = ControlText(ctl_text::BridgeFile);
    workbench->on_command = [bridge] {
        // Runs before the workbench answers, so the check after the command finds another time;
        // five seconds show even where file times are coarse.
        std::filesystem::last_write_time(bridge, std::filesystem::last_write_time(bridge) + std::chrono::seconds(5));
    };
    EXPECT_EQ(click(30, 20), Sent{"1203"});
    EXPECT_EQ(engine.regenerated, 1);
}

}  // namespace
}  // namespace engine
