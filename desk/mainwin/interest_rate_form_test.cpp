/*
 * Drives the rate form against rate files written for each test, and against the demo carrier's
 * own file. The tests type into the slots, press keys or call Save_Click, then look at the global
 * rate arrays, the recorded messages and the bytes on disk. Since the form works through globals,
 * a test can also plant a value in g_aryRateValues without typing it. A file has to be in place
 * before the form is made, because the constructor reads it.
 */
#include "desk/mainwin/interest_rate_form.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <filesystem>

#include "desk/core/company_rules.h"
#include "desk/core/desk_data_files.h"
#include "desk/support/utility_routines.h"
#include "desk/mainwin/schedule_grid_test_keys.h"
#include "desk/mainwin/window_test_fixture.h"
#include "engine/framework/core/fund_rate_file_writer.h"

namespace desk {
namespace {

using testing::press;

// The focus comes first, and the events are run, so that the box left behind stores its text and
// the queued select-all is over before the new text goes in. setText alone stores nothing: a move
// key, a loss of focus or Save must follow.
void type_rate(QLineEdit* box, const QString& text) {
    box->setFocus();
    QApplication::processEvents();
    box->setText(text);
}

// A rate record: blank rate text, current, minimum and maximum rate.
engine::FundRateRecord rate(const std::string& name, float current, float minimum, float maximum) {
    // The eight blanks make the form list this record; a date in their place would hide it.
    return {name, "        ", current, minimum, maximum};
}

// Sets up a one-table company whose ID matches none of the form's special cases, so descriptions
// stay in one column and the heading reads "Current rate (%)".
class RateFormTest : public testing::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        ProgDir = inst.prog;
        g_strCompanyDir = "\\Larkspur";
        g_strCompanyID = "KESTWDEV";
        g_aryRateFileName(0) = "Rovo";
        g_aryRateFileFile(0) = "Rovo.rat";
        path = inst.company + "/Rovo.rat";
    }
    // The other records go in front, so they push the record numbers of the products up; without
    // them row and record number are the same. Each product starts at 4.5 with bounds 4.3 and 5.1.
    void write_rates(int count, const std::vector<engine::FundRateRecord>& others = {}) {
        std::vector<engine::FundRateRecord> records = others;
        for (int i = 1; i <= count; ++i) records.push_back(rate("PRODUCT " + std::to_string(i), 4.5f, 4.3f, 5.1f));
        inst.write(path, engine::fund_rate_file_bytes(records));
    }
    // The form is shown and its events run before it is handed over, as the focus checks need a
    // visible window. The caller owns it.
    std::unique_ptr<RateChange> open() {
        auto form = std::make_unique<RateChange>(0);
        form->show();
        QApplication::processEvents();
        return form;
    }
    std::string path;
};

TEST_F(RateFormTest, ShowsRateRecordsOnlyAndAcceptsBoundsButNotBeyond) {
    // The dated record is first in the file, so the three products are records 2 to 4 but rows 1
    // to 3.
    write_rates(3, {{"LARKSPUR FLEX UL", "01/01/25", 4.5f, 0, 0}});
    auto form = open();
    EXPECT_EQ(form->windowTitle().toStdString(), "Rovo Interest Rate Update");
    ASSERT_EQ(form->row_count(), 3);
    EXPECT_EQ(form->description(0)->text().toStdString(), "PRODUCT 1");
    EXPECT_EQ(form->current_rate(0)->text().toStdString(), "4.5");
    EXPECT_TRUE(form->description(3)->text().isEmpty());
    form->grab().save(QString::fromStdString(testing::artefact_folder() + "/rate-form.png"), "PNG");

    // Just above the maximum of 5.1: the form must stay open, with one message that names the
    // bounds and the product.
    type_rate(form->new_rate(0), "5.11");
    form->Save_Click();
    EXPECT_TRUE(form->isVisible());
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_EQ(messages->shown()[0].prompt, "Valid rates are 4.3% - 5.1% for PRODUCT 1.");
    EXPECT_EQ(messages->shown()[0].title, "Rate error!");

    const std::string before = rt::read_file(path);
    // One rate at its maximum and one at its minimum, to show that both bounds are accepted.
    type_rate(form->new_rate(0), "5.1");
    type_rate(form->new_rate(1), "4.3");
    form->Save_Click();
    EXPECT_FALSE(form->isVisible());
    const std::string after = rt::read_file(path);
    ASSERT_EQ(after.size(), before.size());
    // Only the current-rate bytes of the two changed records differ.
    for (std::size_t i = 0; i < after.size(); ++i) {
        // Records are 40 bytes long, with the current rate in bytes 28 to 31. Counted from 0, the
        // dated record is 0, so the two edited products are records 1 and 2.
        const std::size_t record = i / 40, offset = i % 40;
        if (after[i] != before[i]) {
            EXPECT_TRUE((record == 1 || record == 2) && offset >= 28 && offset < 32) << i;
        }
    }
    auto again = open();
    EXPECT_EQ(again->current_rate(0)->text().toStdString(), "5.1");
    EXPECT_EQ(again->current_rate(1)->text().toStdString(), "4.3");
    EXPECT_EQ(again->current_rate(2)->text().toStdString(), "4.5");
}

TEST_F(RateFormTest, FirstBadRateIsBroughtIntoViewAndFocused) {
    struct Row { int bad_row, top, slot; };
    // Row 4 is on the first page, so the form stays at 1 and uses slot 3. Row 25 goes to the last
    // slot: 25 - 9 = 16 on top, and 25 - 16 = 9.
    for (const Row& c : {Row{4, 1, 3}, Row{25, 16, 9}}) {
        write_rates(30);
        auto form = open();
        // Planted in the array, as the bad row may be out of view. Save checks the array, so 9 is
        // found above the maximum of 5.1 without being typed.
        g_aryRateValues(c.bad_row) = 9;
        messages->clear();
        form->Save_Click();
        EXPECT_TRUE(form->isVisible()) << c.bad_row;
        EXPECT_EQ(form->scroll()->value(), c.top) << c.bad_row;
        EXPECT_TRUE(form->new_rate(c.slot)->hasFocus()) << c.bad_row;
        EXPECT_EQ(messages->shown().size(), 1u) << c.bad_row;
    }
}

TEST_F(RateFormTest, KeysMoveAndScrollKeepingTheTypedValue) {
    write_rates(30);
    auto form = open();
    type_rate(form->new_rate(3), "4.9");
    // The page step takes slot 3 past the last slot, so the focus stops at slot 9 and the top row
    // goes from 1 to 11. The typed 4.9 must be in record 4 before the boxes are refilled.
    press(form->new_rate(3), Qt::Key_PageDown);
    EXPECT_EQ(form->scroll()->value(), 11);
    EXPECT_TRUE(form->new_rate(9)->hasFocus());
    EXPECT_FLOAT_EQ(g_aryRateValues(4), 4.9f);
    // The top row goes from 11 to 21, then to 30 rather than 31, because the scroll is held at the
    // last row.
    press(form->new_rate(9), Qt::Key_PageDown);
    press(form->new_rate(9), Qt::Key_PageDown);
    EXPECT_EQ(form->scroll()->value(), 30);  // the last row alone in slot 0
    EXPECT_EQ(form->description(0)->text().toStdString(), "PRODUCT 30");
    // With row 30 on top, slot 5 would be row 35, which does not exist.
    type_rate(form->new_rate(5), "4.4");  // an empty slot: ignored
    press(form->new_rate(5), Qt::Key_Up);
    EXPECT_FLOAT_EQ(g_aryRateValues(30), 4.5f);
    // The comma ends the number, leaving 6. That is above the maximum, but it is stored all the
    // same, because the range is checked at Save and not while moving.
    type_rate(form->new_rate(0), "6,5");
    press(form->new_rate(0), Qt::Key_Return);
    EXPECT_FLOAT_EQ(g_aryRateValues(30), 6);
}

// A typed rate is its leading decimal number: no hexadecimal, no infinity, blanks skipped.
TEST_F(RateFormTest, ATypedRateIsItsLeadingDecimalNumber) {
    write_rates(2);
    auto form = open();
    // Reading stops at the first character that cannot belong to the number: "0x1A" ends after its
    // 0, "4.5.6" at the second point, and "1e1" is 1 times 10.
    const struct {
        const char* typed;
        float rate;
    } cases[] = {{"0x1A", 0}, {"inf", 0}, {"nan", 0}, {"  5.25abc", 5.25f}, {"abc", 0}, {"-1.5", -1.5f},
                 {"1e1", 10}, {"4.5.6", 4.5f}};
    for (const auto& c : cases) {
        type_rate(form->new_rate(0), c.typed);
        // Down stores slot 0 before it moves on; the range check plays no part, so even -1.5 can
        // be read back.
        press(form->new_rate(0), Qt::Key_Down);
        EXPECT_FLOAT_EQ(g_aryRateValues(1), c.rate) << c.typed;
        form->new_rate(0)->setFocus();
    }
}

// The refusal is said by the writability check; the form then closes as after any save.
TEST_F(RateFormTest, RefusedWriteSaysSoAndClosesTheForm) {
    write_rates(2);
    const std::string before = rt::read_file(path);
    auto form = open();
    // Pointing the proposal share at the folder that holds the rate file is what gets the write
    // refused.
    g_strProposalShare = inst.company;
    type_rate(form->new_rate(0), "5");
    form->Save_Click();
    EXPECT_FALSE(form->isVisible());
    // Fatal, because back() on an empty list is undefined.
    ASSERT_FALSE(messages->shown().empty());
    EXPECT_NE(messages->shown().back().prompt.find("cannot be updated"), std::string::npos);
    EXPECT_EQ(rt::read_file(path), before);
    // The share is a global, so it is emptied again for the tests that follow.
    g_strProposalShare.clear();
}

TEST_F(RateFormTest, MissingFileIsReportedAndNeverCreated) {
    // No file was written, so the read itself reports the problem and the form opens without rows.
    // Save then returns before the write, which might otherwise create the file.
    auto form = open();
    EXPECT_EQ(form->row_count(), 0);
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_NE(messages->shown()[0].prompt.find("not found!"), std::string::npos);
    form->Save_Click();
    EXPECT_FALSE(std::filesystem::exists(path));
}

// The demo carrier's own rate file, opened from the Options menu's first interest-rate item.
class DemoRateForm : public testing::DemoWindow {};

TEST_F(DemoRateForm, ListsTheCarriersRatesAndTakesOneAtItsMaximumButNotAbove) {
    const std::string path = prog + "/Larkspur/Rovo.rat";
    const std::string before = rt::read_file(path);
    RateChange form(0);
    form.show();
    QApplication::processEvents();
    ASSERT_EQ(form.row_count(), 5);
    EXPECT_EQ(form.description(0)->text().toStdString(), "LARKSPUR FLEX UL");
    EXPECT_EQ(form.current_rate(0)->text().toStdString(), "4.5");

    type_rate(form.new_rate(0), "6.51");
    form.Save_Click();
    EXPECT_TRUE(form.isVisible());
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_EQ(messages->shown()[0].prompt, "Valid rates are 2% - 6.5% for LARKSPUR FLEX UL.");
    EXPECT_EQ(rt::read_file(path), before);

    type_rate(form.new_rate(0), "6.5");
    form.Save_Click();
    EXPECT_FALSE(form.isVisible());
    // Reads the table afresh from disk, so the checks see what was saved and not what the form
    // left in the arrays; the second record shows that its neighbour kept its rate.
    rt::Integer complain = -1, failed = 0;
    std::string mode = "Read";
    ReadWriteRateFile(mode, 0, complain, failed);
    EXPECT_FLOAT_EQ(g_aryRateRecords(1).Rate, 6.5f);
    EXPECT_FLOAT_EQ(g_aryRateRecords(2).Rate, 4.5f);
}

}  // namespace
}  // namespace desk
