/*
 * Checks the engine kind test and the preview's start against recording devices and a control file
 * in the session. The kind tests call CheckEngineKind directly and look at the error, the message
 * and the file read back. The window tests call InitPreview and look at which device is current
 * and whether the picture was cleared.
 */
#include "engine/framework/core/control_slots.h"
#include "engine/framework/core/report_text_slots.h"
#include "engine/framework/reports/preview_setup.h"

#include "engine/framework/core/control_file.h"
#include "engine/framework/core/engine_errors.h"
#include "engine/framework/core/engine_globals.h"
#include "engine/framework/reports/reports_test_fixture.h"

namespace engine::testing {
namespace {

class PreviewSetupTest : public ReportsTest {
protected:
    // Puts the kind in both the slot and the file, so the read inside CheckEngineKind succeeds and
    // brings the same bad kind back.
    void write_control(const std::string& kind) {
        g_intControlForm = 1;
        ControlText(ctl_text::EngineKind) = kind;
        WriteControlFile(session_file(".txt"));
    }
};

TEST_F(PreviewSetupTest, KnownEngineKindsPass) {
    for (const char* kind : {"WIN2", "WIN3", "WIN4"}) {
        ControlText(ctl_text::EngineKind) = kind;
        CheckEngineKind();
        EXPECT_EQ(g_intEngineError, 0) << kind;
    }
}

TEST_F(PreviewSetupTest, OtherKindGives1411AndTheControlFileIsCorrected) {
    // Lower case fails because the comparison is exact, and an empty kind is refused too.
    for (const char* kind : {"win3", ""}) {
        reset_engine_errors();
        write_control(kind);
        CheckEngineKind();
        EXPECT_EQ(g_intEngineError, 1411) << kind;
        EXPECT_EQ(ReportText(rpt::MessageDetail), std::string("New output should have control file parameter 'Win3' or 'Win4', not ") +
                                       kind + " **File updated");
        // Emptied so that the WIN3 expected below can only come from the file.
        ControlText(ctl_text::EngineKind) = "";
        ReadControlFile(session_file(".txt"));
        EXPECT_EQ(ControlText(ctl_text::EngineKind), "WIN3") << kind;
    }
}

// No control file is written here, so the read fails and its 956 is the error that remains.
TEST_F(PreviewSetupTest, UnreadableControlFileReplaces1411With956) {
    ControlText(ctl_text::EngineKind) = "WIN9";
    CheckEngineKind();
    EXPECT_EQ(g_intEngineError, 956);
}

TEST_F(PreviewSetupTest, PreviewTakesTheWindowsPictureAndOpensAtTheFirstReport) {
    RecordingDevice picture(700, 3500, plat::DeviceKind::picture);
    // Without a headings pane the null checks are exercised, and PageWidth stays 0, so the layout
    // takes the picture's full width of 700.
    PreviewWindowParts window{&picture, nullptr};
    CurrentReport = 4;
    InitPreview(window);
    EXPECT_EQ(OutputDevice, &picture);
    EXPECT_EQ(CurrentReport, 1);
    EXPECT_EQ(DeviceScaleWidth, 700);
    EXPECT_EQ(picture.clears, 1);
    EXPECT_EQ(picture.FontName(), "Times New Roman");
    EXPECT_EQ(picture.FontSize(), 11);
    EXPECT_EQ(g_intEngineError, 0);
}

TEST_F(PreviewSetupTest, PdfRunKeepsTheWriterAndLaysOutNothing) {
    RecordingDevice picture(700, 3500, plat::DeviceKind::picture);
    PreviewWindowParts window{&picture, nullptr};
    PdfOutput = -1;
    InitPreview(window);
    // The fixture's device stays current because InitPreview leaves OutputDevice alone when
    // PdfOutput is -1.
    EXPECT_EQ(OutputDevice, &device);
    EXPECT_EQ(picture.clears, 0);
}

}  // namespace
}  // namespace engine::testing
