// The testing options dialog over Testing.cfg: what it shows without a file, what Save
// stores, and the fields it enables.
#include "engine/framework/core/control_slots.h"
#include "engine/framework/output/testing_options_dialog.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <filesystem>
#include <fstream>

#include "engine/framework/core/control_file.h"
#include "engine/framework/core/engine_globals.h"
#include "engine/framework/output/report_preview_test_app.h"
#include "engine/framework/output/testing_option_fields.h"
#include "platform/output/test_scratch.h"
#include "runtime/strings.h"

namespace engine {
namespace {

namespace tf = testing_field;

class TestingOptionsDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        UserDir = scratch.path().string();
        reset_testing_options();
        ControlText.redim(1, 25);
        ControlText(ctl_text::Version) = "Ver: 5.2";
    }
    std::filesystem::path config() const { return scratch.path() / "Testing.cfg"; }

    plat::ScratchFolder scratch;
};

TEST_F(TestingOptionsDialogTest, WithoutAFileEverythingStartsAtItsFirstChoice) {
    TestOptionsForm form;
    EXPECT_TRUE(form.printer_option(0).isChecked());
    EXPECT_TRUE(form.run_option(0).isChecked());
    EXPECT_TRUE(form.print_engine_option(0).isChecked());
    EXPECT_EQ(form.destination().currentText().toStdString(), "Printer");
    EXPECT_EQ(form.field(0).text().toStdString(), "");
    EXPECT_EQ(form.field(5).text().toStdString(), "1");
    EXPECT_EQ(form.field(6).text().toStdString(), "99");
    EXPECT_FALSE(form.field(0).isEnabled()) << "printing only: no disk file";
    EXPECT_FALSE(form.field(7).isEnabled()) << "the printer needs no file name";
    EXPECT_FALSE(form.trace_section().isEnabled());
}

TEST_F(TestingOptionsDialogTest, SaveStoresTheFormCutToItsFields) {
    {
        TestOptionsForm form;
        form.printer_option(2).click();
        form.field(0).setText("a-disk-file-name-longer-than-twenty");
        form.destination().setCurrentIndex(1);
        form.field(7).setText("C:\\Out\\Case.pdf");
        form.field(6).setText("0");
        form.output_option(6).setChecked(true);
        form.trace().setChecked(true);
        form.trace_section().setText("12");
        form.Save_Click();
    }
    ASSERT_EQ(std::filesystem::file_size(config()), 1116u);
    reset_testing_options();
    TestingConfig(0);
    const TestingOptionsRecord& r = TestingOptions;
    EXPECT_EQ(testing_value(r, tf::RecordId), 850);
    EXPECT_EQ(testing_value(r, tf::RecordVersion), 11);
    EXPECT_EQ(testing_value(r, tf::RecordLength), 1116);
    EXPECT_EQ(testing_value(r, tf::PrinterOptions), 2);
    EXPECT_EQ(testing_text(r, tf::DiskFileName), "a-disk-file-name-lon");
    EXPECT_EQ(testing_value(r, tf::Destination), 1);
    EXPECT_EQ(rt::Trim(testing_text(r, tf::PdfFileName)), "C:\\Out\\Case.pdf");
    EXPECT_EQ(testing_value(r, tf::DetailStopYear), 0) << "the year is corrected only when the field loses the focus";
    EXPECT_EQ(testing_value(r, tf::XmlOutput), 1);
    EXPECT_EQ(testing_value(r, tf::TraceLookup), 1);
    EXPECT_EQ(testing_value(r, tf::TraceSection), 12);

    TestOptionsForm again;
    EXPECT_TRUE(again.printer_option(2).isChecked());
    EXPECT_TRUE(again.field(0).isEnabled());
    EXPECT_TRUE(again.field(7).isEnabled());
    EXPECT_EQ(again.field(6).text().toStdString(), "99");
    EXPECT_TRUE(again.trace_section().isEnabled());
    again.trace().setChecked(false);
    EXPECT_FALSE(again.trace_section().isEnabled());
    EXPECT_EQ(again.trace_section().text().toStdString(), "12");
}

// The years are whole numbers as an Integer takes them: halves go to the even number.
TEST_F(TestingOptionsDialogTest, YearsRoundHalvesToEven) {
    {
        TestOptionsForm form;
        form.field(5).setText("2.5");
        form.field(6).setText("3.5 years");
        form.Save_Click();
    }
    reset_testing_options();
    TestingConfig(0);
    EXPECT_EQ(testing_value(TestingOptions, tf::DetailStartYear), 2);
    EXPECT_EQ(testing_value(TestingOptions, tf::DetailStopYear), 4);
}

TEST_F(TestingOptionsDialogTest, AFileOfTheWrongSizeIsDropped) {
    std::ofstream(config()) << "short";
    TestOptionsForm form;
    EXPECT_FALSE(std::filesystem::exists(config()));
    EXPECT_TRUE(form.printer_option(0).isChecked());
}

TEST_F(TestingOptionsDialogTest, AnOldMainProgramHasNoDestinationChoice) {
    ControlText(ctl_text::Version) = "Ver: 3.5 build";
    TestOptionsForm form;
    form.printer_option(0).click();
    EXPECT_FALSE(form.destination().isEnabled());
    ControlText(ctl_text::Version) = "Ver: 4.0";
    TestOptionsForm newer;
    newer.printer_option(1).click();
    EXPECT_FALSE(newer.destination().isEnabled()) << "a disk file has no destination";
    newer.printer_option(0).click();
    EXPECT_TRUE(newer.destination().isEnabled());
}

// Each check box, found by the caption a tester reads, stores its tick in its own field.
TEST_F(TestingOptionsDialogTest, EachCheckBoxStoresItsTickInTheFieldItsCaptionNames) {
    const std::pair<const char*, TestingField> boxes[] = {
        {"Prem. Summary", tf::PremiumSummary},   {"Test Report 3", tf::TestReport3},
        {"Test Report 4", tf::TestReport4},      {"Test Report 5", tf::TestReport5},
        {"Test Report 6", tf::TestReport6},      {"Input Summary", tf::InputSummary},
        {"XML- need temp!", tf::XmlOutput},      {"Bridge Info", tf::BridgeInfo},
        {"Run Immediate?", tf::RunImmediate},    {"Guide/7Pay Detail", tf::GuidelineDetail},
        {"Bypass Guide Tests", tf::BypassGuideTests}, {"Show solve monthly detail", tf::ShowSolveDetail},
        {"Trace Lookup table", tf::TraceLookup},
    };
    for (const auto& [caption, field] : boxes) {
        reset_testing_options();
        TestOptionsForm form;
        QCheckBox* box = nullptr;
        for (QCheckBox* b : form.findChildren<QCheckBox*>())
            if (b->text() == caption) box = b;
        ASSERT_NE(box, nullptr) << caption;
        box->setChecked(true);
        form.EncodeDecodeForm(1);
        for (const TestingField& other : testing_fields()) {
            if (other.text || other.offset < 6) continue;
            const Integer expected = other.offset == field.offset ? 1 : other.offset == tf::DetailStartYear.offset ? 1
                                                                    : other.offset == tf::DetailStopYear.offset    ? 99
                                                                                                                   : 0;
            EXPECT_EQ(testing_value(TestingOptions, other), expected) << caption << " / " << other.name;
        }
    }
    TestOptionsForm form;
    std::vector<std::string> run;
    for (QRadioButton* b : form.findChildren<QRadioButton*>()) run.push_back(b->text().toStdString());
    EXPECT_NE(std::find(run.begin(), run.end(), "None for Shift-f6/Executable"), run.end());
    std::vector<std::string> labels;
    for (QLabel* l : form.findChildren<QLabel*>()) labels.push_back(l->text().toStdString());
    for (const char* caption : {"Destination", "VB CE Path", "VB CE Parameters", "QBX Path", "QBX Parameters",
                                "Shift F6 Start year", "Shift F6 Stop year", "Section # (0=all)"})
        EXPECT_EQ(std::count(labels.begin(), labels.end(), caption), 1) << caption;
    EXPECT_EQ(std::count(labels.begin(), labels.end(), "File Name"), 2) << "disk file and destination file";
}

}  // namespace
}  // namespace engine
