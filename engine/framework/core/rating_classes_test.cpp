#include "engine/framework/core/case_value_slots.h"
#include "engine/framework/core/data_file_checks.h"
#include "engine/framework/core/rating_classes.h"
#include "engine/framework/core/rate_test_fixture.h"
#include "engine/framework/core/report_text_slots.h"

namespace engine::testing {
namespace {

// Section 601 keyed on the class text: two-character class, then the rated flag.
class RatingClassTest : public RateTest {
protected:
    void SetUp() override {
        RateTest::SetUp();
        table("[#601 'Rate classes]\nkeys: 1, 1231,12,1, END\n"
              "row: PREFERRED    | 01 0\n"
              "row: STANDARD     | 02 1\n"
              "row: SMOKER       | 03 1\n"
              "[#600 'Class descriptions]\nkeys: 2, 3233,2,1, 3235,1,1, END\n"
              "row: 02 | 0 | Standard Nonsmoker\n"
              "row: 02 | 1 | Standard\n");
        ProductRecord.set_TableStep(0.25f);
        g_strCompanyID = "LARKSPUR";
    }
    const CoverageRecord& rate(const std::string& cls, const std::string& table_text,
                               const std::string& years = "", const std::string& extra = "",
                               const std::string& permanent = "") {
        SetRatingClass(cls, 0, table_text, years, extra, permanent);
        return CoverageRecords(0);
    }
};

TEST_F(RatingClassTest, TableTextsBecomeTableRatingsAndMultiples) {
    struct Case {
        const char* cls;
        const char* table;
        const char* company;
        Integer rate_class, rated, table_rating;
        Single multiple;
        const char* code;
    };
    const Case cases[] = {
        {"standard", "C", "LARKSPUR", 2, 1, 3, 1.75f, "C "},
        {"STANDARD", "4", "LARKSPUR", 2, 1, 4, 2.f, "4 "},
        {"STANDARD", "D", "LARKSPUR", 2, 1, 4, 2.f, "D "},
        {"STANDARD", "AA", "LARKSPUR", 2, 1, 1, 1.25f, "AA"},  // the first letter counts
        {"STANDARD", "BB", "AMPARON", 2, 1, 2, 2.5f, "BB"},    // the carrier's own scale
        {"STANDARD", "Q", "AMPARON", 2, 1, 17, 5.25f, "Q "},   // not on its scale
        {"STANDARD", "C", "DRAVOLE", 2, 0, 0, 1.f, "C "},      // class 2 never table-rated
        {"PREFERRED", "C", "LARKSPUR", 1, 0, 0, 1.f, "  "},    // not a rated class
        {"UNKNOWN", "C", "LARKSPUR", 0, 0, 0, 1.f, "  "},      // no row: "00 0"
        {"SMOKER", "", "LARKSPUR", 3, 0, 0, 1.f, "  "},        // rated class, nothing rated
        {"STANDARD", "*", "LARKSPUR", 2, 0, 0, 1.f, "* "},     // neither number nor letter
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.cls << " " << c.table << " " << c.company);
        g_strCompanyID = c.company;
        const CoverageRecord& r = rate(c.cls, c.table);
        EXPECT_EQ(r.RateClass, c.rate_class);
        EXPECT_EQ(r.RatedFlag, c.rated);
        EXPECT_EQ(r.TableRating, c.table_rating);
        EXPECT_EQ(r.MortalityMultiple, c.multiple);
        EXPECT_EQ(r.TableCode, c.code);
        EXPECT_EQ(g_intEngineError, 0);
    }
}

TEST_F(RatingClassTest, FlatExtrasKeepTheInsuredRated) {
    const CoverageRecord& r = rate("STANDARD", "", "5", "2.50", "1.25");
    EXPECT_EQ(r.RatedFlag, 1);
    EXPECT_EQ(r.FlatExtraYears, 5);
    EXPECT_EQ(r.TemporaryFlatExtra, rt::Currency::from_double(2.5));
    EXPECT_EQ(r.PermanentFlatExtra, rt::Currency::from_double(1.25));
    // A temporary extra without years is no extra.
    const CoverageRecord& s = rate("STANDARD", "", "0", "2.50", "");
    EXPECT_EQ(s.TemporaryFlatExtra, rt::Currency{});
    EXPECT_EQ(s.RatedFlag, 0);
}

TEST_F(RatingClassTest, EveryCallStartsFromAResetCoverage) {
    rate("STANDARD", "C", "5", "2.50", "1.25");
    const CoverageRecord& r = rate("PREFERRED", "");
    EXPECT_EQ(r.TableRating, 0);
    EXPECT_EQ(r.MortalityMultiple, 1);
    EXPECT_EQ(r.FlatExtraYears, 0);
    EXPECT_EQ(r.PermanentFlatExtra, rt::Currency{});
}

TEST_F(RatingClassTest, LookupFaultLeavesTheCoverageReset) {
    rt::kill(prog("table.itf"));
    const CoverageRecord& r = rate("STANDARD", "C");
    EXPECT_EQ(g_intEngineError, kErrFileMissing);
    EXPECT_EQ(r.RatedFlag, 0);
    EXPECT_EQ(r.MortalityMultiple, 1);
}

TEST_F(RatingClassTest, ClassTextComesFromItsSection) {
    EXPECT_EQ(LookupClassText(2, "STANDARD", 1, 0), "Standard Nonsmoker");
    EXPECT_EQ(CaseValues(cv::MessageValue3), 2);
    EXPECT_EQ(ReportText(rpt::ClassCode), "STANDARD");
    EXPECT_EQ(CaseValues(cv::MessageValue4), 1);
    EXPECT_EQ(LookupClassText(2, "STANDARD", 1, 1, 45.0), "Standard");
    EXPECT_EQ(CaseValues(cv::MessageValue1), 45);
    EXPECT_EQ(LookupClassText(7, "X", 0, 0), "Unknown");
    EXPECT_EQ(LookupClassText(7, "X", 0, 0, std::nullopt, std::nullopt, 600, std::string("None")), "None");
}

// One carrier counts a temporary flat extra in tables, by the rates of the product's rider
// slot 2: too many tables move the insured two classes down, with message 45.
TEST_F(RatingClassTest, FlatExtraCountedInTablesMayLowerTheClass) {
    table("[#601]\nkeys: 1, 1231,12,1, END\nrow: SMOKER       | 03 1\n"
          "[#600]\nkeys: 2, 3233,2,1, 3235,1,1, END\nrow: 01 | 0 | Preferred Smoker\nrow: 01 | 1 | Smoker\n"
          "[#592]\nkeys: 1, 3230,5,1, END\nrow: 00045 | 0 Flat extra rated as tables: class lowered\n");
    g_strSession = "Case7";
    g_strCompanyID = "TORVANE";
    g_intIssueAge = 45;
    RiderOrder(2) = 1;
    ProductRecord.set_RiderSlot(2, 1);
    RiderRecords.redim(0, 3);
    RiderRateMatrix.redim(0, 3, 0, 121);
    // Issue ages 40 to 49, five durations each: the flat extra that each number of tables buys.
    std::vector<Single> values;
    for (int x = 40; x <= 49; ++x)
        for (Single v : {2.f, 4.f, 6.f, 8.f, 10.f}) values.push_back(v);
    rate_file("TFE.RAT", {40, 89, 5}, values);
    RiderFileRecord rider;
    rider.ReadOption = 4;
    rider.Years = 99;
    rider.DurationKind = "A";
    rider.RateFileNames[0] = "TFE.RAT";
    rider.SegmentKinds[0] = "U";
    rider_file({rider});

    const CoverageRecord& two_tables = rate("SMOKER", "B", "10", "5", "");  // 5 buys 2 tables: 2 + 2
    EXPECT_EQ(two_tables.RateClass, 3);
    EXPECT_EQ(g_intEngineError, 0);

    const CoverageRecord& r = rate("SMOKER", "C", "10", "5", "");  // 3 + 2 tables
    EXPECT_EQ(r.RateClass, 1);
    EXPECT_EQ(r.ClassText, "Preferred Smoker");
    EXPECT_EQ(CoverageReportRecords(0).Field55, "Smoker");
    EXPECT_EQ(g_intEngineError, 0);  // the message is a warning here
    EXPECT_EQ(bytes_of(user("Case7.ERR")), "Flat extra rated as tables: class lowered\r\n");
    EXPECT_EQ(g_sngMessageValue3, 2);
}

// A rate file of those tables that cannot be read stops the rating with its own error: the
// class is not lowered by rates that were never read.
TEST_F(RatingClassTest, FlatExtraTablesThatCannotBeReadStopTheRating) {
    table("[#601]\nkeys: 1, 1231,12,1, END\nrow: SMOKER       | 03 1\n"
          "[#592]\nkeys: 1, 3230,5,1, END\nrow: 00045 | 0 Flat extra rated as tables: class lowered\n");
    g_strSession = "Case7";
    g_strCompanyID = "TORVANE";
    g_intIssueAge = 45;
    RiderOrder(2) = 1;
    ProductRecord.set_RiderSlot(2, 1);
    RiderRecords.redim(0, 3);
    RiderRateMatrix.redim(0, 3, 0, 121);
    RiderFileRecord rider;
    rider.ReadOption = 4;
    rider.Years = 99;
    rider.DurationKind = "A";
    rider.RateFileNames[0] = "GONE.RAT";
    rider.SegmentKinds[0] = "U";
    rider_file({rider});

    const CoverageRecord& r = rate("SMOKER", "B", "10", "5", "");
    EXPECT_EQ(g_intEngineError, kErrRateFileMissing);
    EXPECT_EQ(r.RateClass, 3);
    EXPECT_FALSE(FileFound(user("Case7.ERR")));
}

TEST_F(RatingClassTest, FindBandPicksTheHighestLimitReached) {
    ProductRecord.set_BandCount(3);
    ProductRecord.set_BandLimits(1, 0);
    ProductRecord.set_BandLimits(2, 100000);
    ProductRecord.set_BandLimits(3, 500000);
    const std::pair<double, Integer> cases[] = {{250000, 2}, {500000, 3}, {50000, 1}, {99999.99, 1}, {-5, 1}};
    for (const auto& [amount, expected] : cases) {
        Integer band = 0;
        FindBand(amount, band);
        EXPECT_EQ(band, expected) << amount;
    }
    ProductRecord.set_BandCount(0);
    Integer band = 0;
    FindBand(1e9, band);
    EXPECT_EQ(band, 1);

    // One carrier's open-ended top band.
    ProductRecord.set_BandCount(2);
    ProductRecord.set_BandLimits(2, -1);
    g_strCompanyID = "MARLOWEN";
    FindBand(1e9, band);
    EXPECT_EQ(band, 1);
    g_strCompanyID = "LARKSPUR";
    FindBand(1e9, band);
    EXPECT_EQ(band, 2);
}

}  // namespace
}  // namespace engine::testing
