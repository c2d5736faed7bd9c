/*
 * Drives the schedule grid dialog as a user would, by keys, list choices, OK and Cancel, and
 * checks the results in the global schedule arrays. A test sets the client fields and fills
 * columns of g_aryValues, then opens the grid, whose constructor loads from those globals, so the
 * setup has to come first. With a payment mode that converts, the arrays hold amounts per payment
 * while the grid is open, so yearly amounts are checked after OK or Cancel has put them back.
 * Other tests call the mode factors, the schedule setup and the row filling directly.
 */
#include "desk/mainwin/schedule_grid.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>

#include "desk/core/company_rules.h"
#include "desk/core/companion_programs.h"
#include "desk/core/field_lists.h"
#include "desk/core/startup_files.h"
#include "desk/mainwin/schedule_grid_test_keys.h"
#include "desk/mainwin/window_test_fixture.h"
#include "desk/support/product_lists.h"
#include "desk/support/utility_routines.h"

namespace desk {
namespace {

using testing::press;

// Types into a row's box as a user does: focus, the keys, then Enter.
void type_entry(QLineEdit* box, const QString& text) {
    // The events are processed before the text is selected so that whatever the grid does when a
    // box gains the focus is over; the selection then makes the first key replace the old entry
    // instead of adding to it.
    box->setFocus();
    QApplication::processEvents();
    box->selectAll();
    // The character's code stands in for the key code, which matches Qt's codes for digits and
    // capitals but not for small letters; the box takes its text from the string passed along.
    for (QChar c : text) press(box, c.unicode(), QString(c));
    // Enter ends the entry, so the callers can read the schedule arrays right after this returns.
    press(box, Qt::Key_Return);
}

// Gives each test a known client and company, and a shown grid to work on. Tests that need another
// carrier, product or age overwrite these globals before they call open().
class ScheduleGridTest : public testing::WindowTest {
protected:
    // The base fixture goes first, so these values stand over whatever it sets. Issue age 35 makes
    // year 1 age 35 and year 2 age 36, which the age labels are checked against.
    void SetUp() override {
        WindowTest::SetUp();
        g_strCompanyID = "KESTWDEV";
        g_intCompanyNumber = 1;
        g_intMaturityAge = 100;
        g_intIssueAge = 35;
        g_aryData(2) = "35";
        g_aryData(7) = "UL";
        g_aryData(8) = "FLEX UL";
        g_aryData(6) = "250000";
        g_aryData(43) = "A";
        g_aryData(10) = "Annual";
        g_blnScheduleAccepted = false;
    }
    // Kind and mode must be in the globals before the constructor runs, since it loads from them.
    // The grid is shown with show() and not run modally, so the test goes on while it is open; the
    // caller owns it.
    std::unique_ptr<Spread2> open(rt::Integer kind, const std::string& mode = "Annual") {
        g_intScheduleKind = kind;
        g_strScheduleMode = mode;
        auto grid = std::make_unique<Spread2>();
        grid->show();
        QApplication::processEvents();
        return grid;
    }
    // The picture is kept for a person to look at and is compared with nothing; the test fails
    // only if it cannot be written.
    void keep_screenshot(QWidget* w, const std::string& name) {
        const std::string file = testing::artefact_folder() + "/" + name + ".png";
        EXPECT_TRUE(w->grab().toImage().save(QString::fromStdString(file), "PNG"));
    }
};

// Premiums are kept by the year in column 3: 1200 / 12 shows as 100.00, and 150 typed for year 5
// is stored as 150 x 12 = 1800 from there to year 100, leaving year 4 at 1200. Premiums use the
// second box of a row, so the first stays hidden.
TEST_F(ScheduleGridTest, MonthlyPremiumsShownPerPaymentAndStoredAnnually) {
    for (int y = 1; y <= 100; ++y) g_aryValues(3, y) = 1200;
    auto grid = open(2, "Monthly");
    EXPECT_EQ(grid->windowTitle().toStdString(), "Specified Premiums");
    EXPECT_EQ(grid->second_heading()->text().toStdString(), "Monthly Premium");
    EXPECT_EQ(grid->amount2(0)->text().toStdString(), "100.00");
    EXPECT_FALSE(grid->amount(0)->isVisible());
    keep_screenshot(grid.get(), "schedule-grid-monthly-premiums");
    type_entry(grid->amount2(4), "150");  // year 5 on, $150 a month
    grid->Save_Click();
    EXPECT_TRUE(g_blnScheduleAccepted);
    EXPECT_FLOAT_EQ(g_aryValues(3, 4), 1200);
    EXPECT_FLOAT_EQ(g_aryValues(3, 5), 1800);
    EXPECT_FLOAT_EQ(g_aryValues(3, 100), 1800);
}

// A year left as shown keeps its yearly amount exactly; a year typed is the amount a payment
// times the payments a year. Any text can be typed: an exponent too.
TEST_F(ScheduleGridTest, UntouchedYearsKeepTheirYearlyPremiumExactly) {
    for (int y = 1; y <= 100; ++y) g_aryValues(3, y) = 1000;
    auto grid = open(2, "Monthly");
    EXPECT_EQ(grid->amount2(0)->text().toStdString(), "83.33");
    type_entry(grid->amount2(2), "1E2");  // year 3 on, $100 a month
    grid->Save_Click();
    EXPECT_FLOAT_EQ(g_aryValues(3, 1), 1000) << "not 83.33 x 12 = 999.96";
    EXPECT_FLOAT_EQ(g_aryValues(3, 2), 1000);
    EXPECT_FLOAT_EQ(g_aryValues(3, 3), 1200);
}

// TEVANSKI's long heading of variable rates is placed wide and right-aligned.
TEST_F(ScheduleGridTest, TevanskisVariableRatesHeadingIsWideAndRightAligned) {
    g_strCompanyID = "TEVANSKI";
    auto grid = open(5);
    QLabel* heading = grid->second_heading();
    EXPECT_EQ(heading->text().toStdString(), "Variable Rates (-12% to 12%)");
    EXPECT_EQ(heading->x(), 108);
    EXPECT_EQ(heading->width(), 197);
    EXPECT_TRUE(heading->alignment() & Qt::AlignRight);
}

// Row 1 of the product list pairs the plan name in field 8 with its listed name. Loading the grid
// leaves that name trimmed and in capitals in g_strCatalogProduct, and the rider names are then
// read for the same plan.
TEST_F(ScheduleGridTest, TheListedProductNameReachesTheTermRiderList) {
    g_blnPlanFile = false;
    g_aryProducts.redim(0, 1, 0, 2);
    g_aryProducts(1, 0) = "FLEX UL";
    g_aryProducts(1, 1) = "Talmor Term ";
    g_aryData(7) = "Term";
    g_aryData(54) = "20";
    g_aryData(351) = "Y";
    g_aryData(12) = "Y";
    auto grid = open(1);
    EXPECT_EQ(g_strCatalogProduct, "TALMOR TERM");
    std::string riders;
    RiderNames("T", g_aryData(8), riders);
    EXPECT_EQ(riders, "Riders DIR ");
    // The product list and catalogue name are globals, so they are emptied here to keep them from
    // the tests that follow.
    g_aryProducts.erase();
    g_strCatalogProduct.clear();
}

// The carrier rules read the product's listed name, its general text in the product list,
// not the product's own name; the grid's load sets the generic plan name.
TEST_F(ScheduleGridTest, TheRulesReadTheListedProductName) {
    // The lookup is a single step from column 0 to column 1: "Torvane Q" gives QVX and stops
    // there, although QVX has a row of its own that gives QUILL. The one-row rule therefore
    // applies to the first product and not to the second.
    g_strCompanyID = "TORVANE";
    g_blnPlanFile = false;
    g_aryProducts.redim(0, 2, 0, 2);
    g_aryProducts(1, 0) = "Torvane Q";
    g_aryProducts(1, 1) = "qvx ";
    g_aryProducts(2, 0) = "QVX";
    g_aryProducts(2, 1) = "Quill";
    g_aryData(8) = "Torvane Q";
    EXPECT_EQ(listed_product_name(), "QVX");
    EXPECT_EQ(setup_schedule(2, "Annual").open_rows, 1) << "a single entry for the listed QVX";
    g_aryData(8) = "QVX";
    EXPECT_EQ(listed_product_name(), "QUILL");
    EXPECT_NE(setup_schedule(2, "Annual").open_rows, 1) << "the product's own name is not its listed name";
    g_aryData(7) = "Flexible ul";
    auto grid = open(2);
    EXPECT_EQ(g_strGenericPlanName, "FLEXIBLE UL");
    g_aryProducts.erase();
    g_strCatalogProduct.clear();
}

// A fraction typed over a year that follows a real amount is a growth rate. Each year grows from
// the whole amount stored for the year before: 1000 gives 1050, 1050 x 1.05 = 1102.5 is kept as
// 1102, and 1102 x 1.05 = 1157.1 as 1157.
TEST_F(ScheduleGridTest, GrowthRateFillsLaterYearsFromTheYearBefore) {
    g_aryValues(4, 2) = 1000;
    auto grid = open(4);
    EXPECT_EQ(grid->windowTitle().toStdString(), "Loans and Withdrawals");
    type_entry(grid->amount(2), "0.05");
    EXPECT_FLOAT_EQ(g_aryValues(4, 2), 1000);
    EXPECT_FLOAT_EQ(g_aryValues(4, 3), 1050);
    EXPECT_FLOAT_EQ(g_aryValues(4, 4), 1102);
    EXPECT_FLOAT_EQ(g_aryValues(4, 5), 1157);
    EXPECT_EQ(grid->amount(3)->text().toStdString(), "1,102.00");
    keep_screenshot(grid.get(), "schedule-grid-growth");
}

// A fraction is a rate only when the year before holds an amount to grow. Year 1 has no year
// before, and year 3 of column 5 follows 0.045, itself a fraction, so both entries are copied
// unchanged into the later years.
TEST_F(ScheduleGridTest, GrowthEntryInYearOneOrOverAFractionIsStoredAsTyped) {
    auto grid = open(4);
    // DuplicateEntry takes the year before the column, the reverse of the index order of
    // g_aryValues.
    grid->DuplicateEntry(0.05, 1, 4);
    EXPECT_FLOAT_EQ(g_aryValues(4, 1), 0.05f);
    EXPECT_FLOAT_EQ(g_aryValues(4, 100), 0.05f);
    g_aryValues(5, 2) = 0.045f;
    grid->DuplicateEntry(0.30, 3, 5);
    EXPECT_FLOAT_EQ(g_aryValues(5, 3), 0.30f);
    EXPECT_FLOAT_EQ(g_aryValues(5, 50), 0.30f);
}

// With the "5" option an entry covers five years counting its own, so 700 in year 12 reaches year
// 16, and years 11 and 17 stay at 0.
TEST_F(ScheduleGridTest, YearOptionFillsOnlyItsRunOfYears) {
    auto grid = open(4);
    grid->year_option(1)->setChecked(true);  // "5"
    grid->DuplicateEntry(700, 12, 5);
    EXPECT_FLOAT_EQ(g_aryValues(5, 11), 0);
    EXPECT_FLOAT_EQ(g_aryValues(5, 12), 700);
    EXPECT_FLOAT_EQ(g_aryValues(5, 16), 700);
    EXPECT_FLOAT_EQ(g_aryValues(5, 17), 0);
}

// Entries reach the arrays at once and fill the later years, so leaving by Escape has to restore
// whole columns, not just the typed rows: year 50 goes from 5000 back to 0, and the 20 in year 3
// of column 5 returns.
TEST_F(ScheduleGridTest, EscapeAndCancelPutTheColumnsBack) {
    g_aryValues(4, 1) = 10;
    g_aryValues(5, 3) = 20;
    auto grid = open(4);
    type_entry(grid->amount(0), "5000");
    type_entry(grid->amount2(0), "300");
    EXPECT_FLOAT_EQ(g_aryValues(4, 50), 5000);
    press(grid.get(), Qt::Key_Escape);
    EXPECT_FALSE(grid->isVisible());
    EXPECT_FLOAT_EQ(g_aryValues(4, 1), 10);
    EXPECT_FLOAT_EQ(g_aryValues(4, 50), 0);
    EXPECT_FLOAT_EQ(g_aryValues(5, 1), 0);
    EXPECT_FLOAT_EQ(g_aryValues(5, 3), 20);
    EXPECT_FALSE(g_blnScheduleAccepted);
}

// Down on the last row keeps the focus there and scrolls by one, so row 9 shows year 11. Up from
// it moves the focus without scrolling. Page Up from row 4 would pass the start, so it stops at
// the first row with year 1 on top.
TEST_F(ScheduleGridTest, NavigationKeysScrollAtTheEdges) {
    auto grid = open(4);
    grid->amount(9)->setFocus();
    QApplication::processEvents();
    press(grid->amount(9), Qt::Key_Down);
    EXPECT_EQ(grid->scroll()->value(), 2);
    EXPECT_TRUE(grid->amount(9)->hasFocus());
    EXPECT_EQ(grid->year_label(9)->text().toStdString(), "11");
    EXPECT_EQ(grid->age_label(0)->text().toStdString(), "36");
    press(grid->amount(9), Qt::Key_Up);
    EXPECT_TRUE(grid->amount(8)->hasFocus());
    grid->amount(4)->setFocus();
    QApplication::processEvents();
    press(grid->amount(4), Qt::Key_PageUp);
    EXPECT_TRUE(grid->amount(0)->hasFocus());
    EXPECT_EQ(grid->scroll()->value(), 1);
}

// Option letters are stored as numbers counted from A, so "c" becomes 3 in either case of letter;
// Z lies outside the three listed options and falls back to 1.
TEST_F(ScheduleGridTest, FaceScheduleShowsOptionLettersAndFillsAnEmptySchedule) {
    g_aryData(43) = "B";
    g_strCompanyID = "TORVANE";
    g_intListBase = 0;
    g_intListCount = 1;
    g_aryFieldList(43) = 1;
    g_aryListFirst(1) = 1;
    g_aryListLast(1) = 3;
    g_aryListTexts(1) = "A - Level";
    g_aryListTexts(2) = "B - Increasing";
    g_aryListTexts(3) = "C - Return of premium";
    // This takes the face amount and option from the client fields, and must run before the grid
    // opens, because the load fills an empty face schedule from them.
    set_schedule_context(1);
    auto grid = open(1, g_aryData(10));
    EXPECT_EQ(grid->windowTitle().toStdString(), "Change Face Amount/Option");
    EXPECT_FLOAT_EQ(g_aryValues(1, 60), 250000);
    EXPECT_EQ(grid->amount2(0)->text().toStdString(), "B");
    type_entry(grid->amount2(2), "c");
    EXPECT_FLOAT_EQ(g_aryValues(2, 3), 3);
    type_entry(grid->amount2(3), "Z");
    EXPECT_FLOAT_EQ(g_aryValues(2, 4), 1);
    // Cancel removes even the amounts the load filled in by itself, so the columns it restores are
    // those from before the fill.
    grid->Cancel_Click();
    EXPECT_FLOAT_EQ(g_aryValues(1, 60), 0);  // the empty schedule again
}

// The refusal comes before the dialog is run; an accepted kind would open modally here and hold up
// the test.
TEST_F(ScheduleGridTest, KindsPastTheArraysAreRefused) {
    for (rt::Integer kind : {22, 23, 30, 49}) {
        g_intScheduleKind = kind;
        EXPECT_FALSE(show_schedule_grid(nullptr)) << "kind " << kind;
    }
    ASSERT_EQ(messages->shown().size(), 4u);
    EXPECT_EQ(messages->shown()[1].prompt, "Schedule 23 cannot be edited.");
    for (rt::Integer kind : {1, 2, 4, 10, 20, 21, 50, 54}) EXPECT_TRUE(schedule_kind_supported(kind == 10 ? 1 : kind == 20 ? 2 : kind)) << kind;
}

// Issue age 95 against maturity age 100 leaves fewer years than the ten rows, so the scroll
// maximum is held at 1 instead of falling below the minimum.
TEST_F(ScheduleGridTest, ShortScheduleKeepsOneRowToScroll) {
    g_intIssueAge = 95;
    auto grid = open(4);
    EXPECT_EQ(grid->scroll()->minimum(), 1);
    EXPECT_EQ(grid->scroll()->maximum(), 1);
}

// A factor of 0 means amounts stay yearly. "Monthly - 10" and "Biweekly - 24" begin with the names
// of other modes, so a match on the opening word alone would wrongly give 12 and 26.
TEST_F(ScheduleGridTest, ModeFactors) {
    struct Row { const char* mode; double factor; };
    for (const Row& r : {Row{"Annual", 0}, Row{"", 0}, Row{"Semi-Annual", 2}, Row{"Semi-Monthly", 24},
                         Row{"Quarterly", 4}, Row{"Monthly", 12}, Row{"Monthly - 10", 10}, Row{"Biweekly", 26},
                         Row{"Biweekly - 24", 24}, Row{"Weekly", 52}, Row{"Thirteenthly", 13}})
        EXPECT_EQ(schedule_mode_factor(r.mode), r.factor) << r.mode;
    // For this company a biweekly amount counts twelve times a year, so 100 shown stands for 1200
    // and not 2600.
    g_strCompanyID = "GRANTEN";
    EXPECT_EQ(schedule_mode_factor("Biweekly"), 12);
}

// On an annuity a negative withdrawal is a marker, not an amount: -500 is stored as -1 for every
// year, and OK must not multiply it by the four quarterly payments into -4.
TEST_F(ScheduleGridTest, AnnuityNegativeWithdrawalIsInterestOnlyAndNotConverted) {
    g_aryData(7) = "ANNUITY DEFERRED";
    auto grid = open(4, "Quarterly");
    EXPECT_EQ(grid->second_heading()->text().toStdString(), "Quarterly withdrawal");
    type_entry(grid->amount2(0), "-500");
    grid->Save_Click();
    EXPECT_FLOAT_EQ(g_aryValues(5, 1), -1);
    EXPECT_FLOAT_EQ(g_aryValues(5, 100), -1);
}

TEST_F(ScheduleGridTest, AModeChosenInTheLanguageTextsConvertsAsItsEnglishText) {
    g_Language = true;
    // The translated texts follow the English ones in the same order, here two places on:
    // "Mensual" at 4 answers to "Monthly" at 2, which gives 12 payments and 1200 / 12 = 100.00.
    g_intValueListCompanyTexts = 2;
    g_aryValueListTexts(1) = "Annual", g_aryValueListTexts(2) = "Monthly";
    g_aryValueListTexts(3) = "Anual", g_aryValueListTexts(4) = "Mensual";
    g_aryValueListFirst(1) = 1, g_aryValueListLast(1) = 2;
    g_aryFieldValueGroup(10) = 1;
    g_aryData(10) = "Mensual";
    for (int y = 1; y <= 100; ++y) g_aryValues(3, y) = 1200;
    auto grid = open(2, "Mensual");
    EXPECT_EQ(grid->amount2(0)->text().toStdString(), "100.00");
    grid->Save_Click();
    EXPECT_FLOAT_EQ(g_aryValues(3, 1), 1200);
    // The language flag is global and is switched off again for the tests that follow.
    g_Language = false;
}

// GALVERN's first company pays loans and withdrawals by a disbursement mode of their own.
TEST_F(ScheduleGridTest, DisbursementModeShowsLoansPerPaymentAndKeepsTheModeOnOk) {
    g_strCompanyID = "GALVERN";
    g_intCompanyNumber = 2;
    // The stored mode is in small letters but still selects "Monthly" in the list. Both columns
    // are converted by it, although the premium mode passed to open() is Annual.
    g_aryData(95) = "monthly";
    for (int y = 1; y <= 100; ++y) g_aryValues(4, y) = 1200, g_aryValues(5, y) = 2400;
    auto grid = open(4, "Annual");
    ASSERT_TRUE(grid->disbursement_mode()->isVisible());
    EXPECT_EQ(grid->disbursement_mode()->currentText(), "Monthly");
    EXPECT_EQ(grid->amount(0)->text().toStdString(), "100.00");
    EXPECT_EQ(grid->amount2(0)->text().toStdString(), "200.00");
    keep_screenshot(grid.get(), "schedule-grid-disbursement");

    grid->disbursement_mode()->setCurrentIndex(2);  // Quarterly
    // A new mode goes by way of the yearly amount: 100 x 12 = 1200, then 1200 / 4 = 300. Choosing
    // the same item again must not divide a second time.
    grid->cboDisbursementMode_Click();
    EXPECT_EQ(grid->amount(0)->text().toStdString(), "300.00");
    grid->cboDisbursementMode_Click();  // the same item again: nothing moves
    EXPECT_EQ(grid->amount(0)->text().toStdString(), "300.00");
    // OK turns the amounts back to yearly ones, 300 x 4 = 1200, and writes the chosen mode to
    // field 95, which is why the next grid opens on quarterly amounts.
    grid->Save_Click();
    EXPECT_FALSE(grid->isVisible());
    EXPECT_EQ(g_aryData(95), "Quarterly");
    EXPECT_FLOAT_EQ(g_aryValues(4, 1), 1200);
    EXPECT_FLOAT_EQ(g_aryValues(5, 100), 2400);

    // Cancel gives back the annual amounts as they were.
    auto again = open(4, "Annual");
    EXPECT_EQ(again->amount(0)->text().toStdString(), "300.00");
    again->Cancel_Click();
    EXPECT_FLOAT_EQ(g_aryValues(4, 1), 1200);

    // Other companies and single-premium plans show no list.
    g_intCompanyNumber = 3;
    auto other = open(4, "Annual");
    EXPECT_FALSE(other->disbursement_mode()->isVisible());
    EXPECT_EQ(other->amount(0)->text().toStdString(), "1,200.00");
}

TEST_F(ScheduleGridTest, WeeklyPremiumChecksKeepTheGridOpen) {
    g_strCompanyID = "GALVERN";
    g_blnPlanFile = false;
    g_aryProducts.redim(0, 1, 0, 2);
    g_aryProducts(1, 0) = "NUL";  // listed as Norda UL
    g_aryProducts(1, 1) = "Norda UL";
    g_aryData(8) = "NUL";
    // One premium check: yearly amounts are written as 52 times the weekly one. A null message
    // means that OK accepts the premiums and closes the grid.
    struct Case {
        const char* what;
        const char* age;
        float annual;
        const char* rider;  // client field 376 with the Future Needs rider, "" without it
        const char* message;
    };
    const char* const minimum = "The minimum premium allowed is $3.00/week for ages <= 18,\rand $4.00/week for ages > 18.  Please adjust the invalid premiums.";
    // Age 18 still counts as a child. The rider is compared with the weekly premium cut to whole
    // dollars: at $4.50 a rider of 5 is refused and one of 4 passes. A rider of 9 is refused even
    // at $20 a week.
    const Case cases[] = {
        {"adult below $4 a week", "30", 52 * 3.5f, "", minimum},
        {"adult at $4 a week", "30", 52 * 4, "", nullptr},
        {"child at $3 a week", "18", 52 * 3, "", nullptr},
        {"rider above the whole weekly premium", "30", 52 * 4.5f, "5",
         "The weekly premium cannot be less than 5 because it will cause the\rFuture Needs rider benefit amount to be greater than the weekly premium.\rPlease adjust the invalid premiums."},
        {"rider at the whole weekly premium", "30", 52 * 4.5f, "4", nullptr},
        {"rider above eight", "30", 52 * 20, "9", "The weekly premium cannot be less than 9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        messages->clear();
        g_aryData(2) = c.age;
        g_aryData(12) = g_aryData(375) = *c.rider ? "Yes" : "No";
        g_aryData(376) = c.rider;
        for (int y = 1; y <= 100; ++y) g_aryValues(3, y) = c.annual;
        auto grid = open(2, "Weekly");
        grid->Save_Click();
        EXPECT_EQ(grid->isVisible(), c.message != nullptr);
        if (!c.message) continue;
        ASSERT_EQ(messages->shown().size(), 1u);
        // Only the start of the message is compared, since the last case gives just its opening
        // words.
        EXPECT_EQ(messages->shown()[0].prompt.rfind(c.message, 0), 0u) << messages->shown()[0].prompt;
        EXPECT_EQ(messages->shown()[0].title, "Specified Premium Input Error");
        // Back to weekly amounts on the open grid; OK once more stores them annually.
        EXPECT_FLOAT_EQ(g_aryValues(3, 1), c.annual / 52);
        grid->Cancel_Click();
    }
    // With g_blnNoEdits set the minimum is not enforced: 52 a year is $1 a week, below the $4 for
    // age 30, and the grid still closes.
    g_blnNoEdits = true;
    g_aryData(2) = "30";
    for (int y = 1; y <= 100; ++y) g_aryValues(3, y) = 52;
    auto bypassed = open(2, "Weekly");
    bypassed->Save_Click();
    EXPECT_FALSE(bypassed->isVisible());
    g_aryProducts.erase();
    g_strCatalogProduct.clear();
}

}  // namespace
}  // namespace desk
