// Composing a report and the reports that continue it: together when printing, the first
// alone in the preview; and the report field list the builders fill.
#include "engine/allprint/allprint_test_fixture.h"
#include "engine/framework/core/report_text_slots.h"
#include "engine/framework/reports/field_lists.h"

namespace engine::testing {
namespace {

class ReportRangeTest : public AllPrintTest {
protected:
    void SetUp() override {
        AllPrintTest::SetUp();
        write_reports({definition(2, {{"0P"}}), definition(3, {{"1C"}})});
        set_values("0P", {111, 111, 111, 111, 111});
        set_values("1C", {2222, 2222, 2222, 2222, 2222});
        print_years(1, 5);
        add_ledger(2, "First");
        add_ledger(3, "Second", 1);
        ASSERT_EQ(g_intEngineError, 0) << ReportText(rpt::MessageDetail);
        CurrentReport = 1;
    }
};

TEST_F(ReportRangeTest, PrintingComposesTheContinuationUnderTheFirstReport) {
    g_intRunKind = 2;
    PaginateReports();
    LayoutPreview();
    PrintReportRange();
    ASSERT_EQ(g_intEngineError, 0) << ReportText(rpt::MessageDetail);
    EXPECT_NE(device.find("111"), nullptr);
    EXPECT_NE(device.find("2,222"), nullptr);
    EXPECT_EQ(CurrentReport, 1);
    EXPECT_EQ(ComposeMode, kComposeOutput);
}

TEST_F(ReportRangeTest, ThePreviewComposesOnlyTheFirst) {
    RecordingDevice picture(700, 3500, plat::DeviceKind::picture);
    OutputDevice = &picture;
    g_intRunKind = 1;
    PrintReportRange();
    ASSERT_EQ(g_intEngineError, 0) << ReportText(rpt::MessageDetail);
    EXPECT_NE(picture.find("111"), nullptr);
    EXPECT_EQ(picture.find("2,222"), nullptr);
    EXPECT_EQ(picture.page, 1);  // no page end in the preview
    EXPECT_EQ(ComposeMode, kComposePreview);
    OutputDevice = &device;
}

TEST_F(ReportRangeTest, FieldsGoToTheLastReportWithTheirArguments) {
    AddReportField(27);
    AddReportField(306, 314);
    const ReportEntry& e = ReportTable(ReportCount);
    EXPECT_EQ(e.FieldCount, 2);
    EXPECT_EQ(e.FirstField, 1);
    EXPECT_EQ(e.LastField, 2);
    EXPECT_EQ(ReportFieldValue(1), 27);
    EXPECT_EQ(ReportFieldCode(2), 306);
    EXPECT_EQ(ReportFieldValue(2), 314);
    EXPECT_EQ(ReportTable(1).FieldCount, 0);
    // The lists hold 200 fields; more are not taken.
    for (int k = 0; k < 250; ++k) AddReportField(30);
    EXPECT_EQ(ReportFieldCount, kMaxReportFields);
}

}  // namespace
}  // namespace engine::testing
