// The comparison window on its own: what it proposes for each carrier, and the carriers'
// refusals, which end a command before anything runs or changes.
#include "desk/reports/product_comparison.h"

#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>

#include "desk/core/comparison_values.h"
#include "desk/reports/report_test_fixture.h"
#include "tests/support/row_name.h"

namespace desk::testing {
namespace {

// Builds the Compare window in code and checks it without opening it through
// ShowProductComparison. One test reads the year or age choice and the target proposed for a
// company; the other presses View for a table of clients and looks at what the command left
// behind. The window shares its inputs with the rest of the desk through globals, so each test
// writes them before the step that reads them, and the comparison is reset on both sides of a
// test.
class ComparisonWindowAlone : public ReportTest {
protected:
    void SetUp() override {
        ReportTest::SetUp();
        reset_product_comparison();
    }
    void TearDown() override {
        reset_product_comparison();
        ReportTest::TearDown();
    }
};

TEST_F(ComparisonWindowAlone, ProposesTheCarriersWayOfSayingUntilWhen) {
    struct Row {
        const char* company;
        bool by_year;
        const char* target;
    };
    // The company is set before the window is built because the proposals are already in place
    // once the constructor returns; hence a new window for each row.
    for (const Row& r : {Row{"LARKSPUR", false, "65"}, Row{"ORBANTE", true, "1"}, Row{"VONTRA2", false, "99"}}) {
        g_strCompanyID = r.company;
        Compare w;
        EXPECT_EQ(w.year_option().isChecked(), r.by_year) << r.company;
        EXPECT_EQ(w.age_option().isChecked(), !r.by_year) << r.company;
        EXPECT_EQ(w.target().text().toStdString(), r.target) << r.company;
        ASSERT_EQ(w.objectives().count(), 6);
        EXPECT_EQ(w.objectives().item(4)->text().toStdString(), "Highest rate of return");
        EXPECT_EQ(w.objectives().currentRow(), 0);
    }
}

struct RefusalCase {
    std::string name;
    std::string company, plan, state;
    bool by_year;
    std::string target;
    std::string message;  // empty: the comparison runs
};
void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

// The limit is tried on both sides. With the age 45 set by the test, target age 56 is 56 - 45 = 11
// years and is refused just as year 11 is, while year 10 passes. The plan is written in two
// letterings to show that case does not matter.
const RefusalCase kRefusals[] = {
    {"TermSeriesYearElevenRefused", "GALVERN", "Full Guarantee Term", "OH", true, "11",
     "Analysis period cannot be greater than 10 years for 'Term Series' plans."},
    {"TermSeriesYearTenAccepted", "GALVERN", "Full Guarantee Term", "OH", true, "10", ""},
    {"TermSeriesAgeElevenYearsOnRefused", "GALVERN", "FULL GUARANTEE TERM", "OH", false, "56",
     "Analysis period cannot be greater than 10 years for 'Term Series' plans."},
    {"StateNewYorkRefused", "VQ", "Term 20", "NY", false, "65", "Compare products currently not available with this product."},
    {"StateFloridaAccepted", "VQ", "Term 20", "FL", false, "65", ""},
    {"OtherPlanAnyState", "VQ", "UL", "NY", false, "65", ""},
};

class ComparisonRefusal : public ComparisonWindowAlone, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(ComparisonRefusal, EndsTheCommandBeforeAnythingRuns) {
    const RefusalCase& c = GetParam();
    g_strCompanyID = c.company;
    g_aryData(2) = "45";
    g_aryData(5) = c.state;
    g_aryData(7) = c.plan;
    g_blnPlanFile = true;
    g_aryPlans.clear();  // no products: an accepted comparison runs nothing
    g_intPlanCount = 0;
    // A marker value: an accepted command sets the count back to 0, a refused one must leave the
    // 7.
    g_intRunCount = 7;
    Compare w;
    (c.by_year ? w.year_option() : w.age_option()).setChecked(true);
    w.target().setText(QString::fromStdString(c.target));
    w.ViewCmd_Click();
    if (c.message.empty()) {
        // The prompt is evaluated when the check fails, so front() is not called on an empty list.
        EXPECT_TRUE(messages->shown().empty()) << messages->shown().front().prompt;
        EXPECT_EQ(g_intRunCount, 0);
        EXPECT_EQ(g_intReportKind, kReportComparison);
        return;
    }
    // Stops the test here if no message was shown, as the next lines index the first one.
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_EQ(messages->shown()[0].prompt, c.message);
    EXPECT_EQ(messages->shown()[0].title, "Compare");
    EXPECT_EQ(messages->shown()[0].style, plat::vbCritical);
    EXPECT_EQ(g_intRunCount, 7) << "nothing changed";
    EXPECT_EQ(fixed_report_window(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Carriers, ComparisonRefusal, ::testing::ValuesIn(kRefusals), kest::testing::RowName());

}  // namespace
}  // namespace desk::testing
