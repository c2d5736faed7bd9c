// The compiled demo carrier loads through the engines' readers without an error, and the
// readers find in it what the products are built on.
#include <cmath>

#include "data/demo/carrier/carrier_test_fixture.h"
#include "engine/framework/core/client_file.h"
#include "engine/framework/core/engine_errors.h"
#include "engine/framework/core/rider_order.h"
#include "engine/framework/core/rider_pass.h"
#include "engine/framework/core/table_lookup.h"
#include "runtime/strings.h"
#include "engine/framework/core/fund_rates.h"
#include "engine/framework/core/premium_allocation.h"

namespace demo::testing {
namespace {

using namespace engine;

TEST_F(CarrierTest, BothProductsAreFoundByTheirSearchNames) {
    struct Case {
        const char* search;
        Integer record;
        const char* code;
        const char* kind;
        Integer slot6, slot8;
    };
    for (const Case& c : {Case{"VESTARO SERIES I", 1, "UX", " ", 2, 4}, Case{"castell equity index ul", 2, "UL", "S", 22, 23}}) {
        SCOPED_TRACE(c.search);
        Integer record = 0;
        FindProduct("Products.dat", c.search, record);
        ASSERT_EQ(g_intEngineError, 0);
        EXPECT_EQ(rt::Trim(ProductRecord.ProductName()), rt::UCase(c.search));
        EXPECT_EQ(ProductRecord.ProductCode(), c.code);
        EXPECT_EQ(ProductRecord.PlanKind(), c.kind);
        EXPECT_EQ(ProductRecord.MaturityAge(), 99);
        EXPECT_EQ(ProductRecord.BandCount(), 3);
        EXPECT_EQ(ProductRecord.BandLimits(2), 100000);
        EXPECT_EQ(ProductRecord.RiderSlot(6), c.slot6);
        EXPECT_EQ(ProductRecord.RiderSlot(8), c.slot8);
        EXPECT_FLOAT_EQ(ProductRecord.ModalFactors(4), 0.0833333f);
    }
    Integer record = 0;
    FindProduct("Products.dat", "Larkspur Flex UL", record);  // the plan's product name is not the key
    EXPECT_EQ(g_intEngineError, 99);
}

// Every Rider.dat record reads its rates for a Non-Tobacco woman of 45 without an error. The
// COI values at 45 were worked out by hand from the 2001 CSO table (q = 0.00179): current
// 75% of it, guaranteed 100%, Index UL select 70% x 70%, each 1000 (1 - (1 - q)^(1/12)).
TEST_F(CarrierTest, EveryRiderRecordReadsItsRates) {
    g_intMaturityAge = 99;
    g_intSexCode = 1;
    g_intRateClass = 2;
    RiderRecords.redim(0, 30);
    RiderRateMatrix.redim(0, 30, 0, 121);
    OpenRiderFile();
    ASSERT_EQ(g_intEngineError, 0);
    struct Case {
        Integer record;
        double at45;
        Integer to_age;
    };
    const Case cases[] = {
        {1, 10.29, 99}, {2, 0.11194, 99}, {3, 5.15, 99}, {4, 0.14929, 99}, {5, 0.11, 99}, {6, 10, 99},
        {7, 12, 99}, {8, 0.08, 99}, {9, 0.1, 99}, {10, 2.15, 99}, {11, 14.52, 54}, {12, 1, 54},
        {13, 120, 99}, {14, 5, 99}, {15, 0.04, 99}, {16, 0.96, 69}, {17, 0.96, 69}, {18, 0, 64},
        {19, 0.7, 64}, {20, 6, 99}, {21, 6, 99}, {22, 0.07312, 99}, {23, 0.14929, 99},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record);
        Single rate = -1;
        GetRiderRates(c.record, c.record, 45, rate, 1, 0, 1);
        ASSERT_EQ(g_intEngineError, 0) << ReportText(232);
        EXPECT_NEAR(RiderRateMatrix(c.record, 45), c.at45, 5e-6);
        EXPECT_EQ(RiderRecords(c.record).ToAge, c.to_age);
    }
    // The surrender charge grades down over its ten years and stops.
    EXPECT_NEAR(RiderRateMatrix(12, 54), 0.1, 1e-7);
    EXPECT_EQ(RiderRateMatrix(12, 55), 0);
    // The select COI of the Index UL turns into the ultimate table after 15 years.
    EXPECT_NEAR(RiderRateMatrix(22, 60), RiderRateMatrix(22, 59) * 1.1, 0.01);
}

// The core's rider pass over the Flex UL rider block for a Non-Tobacco woman of 45 in band 1
// with the accidental death benefit sold: each charge lands in its rider's row.
TEST_F(CarrierTest, RiderPassReadsTheFlexUlChargesAndRiders) {
    g_strProductCode = "UX";
    g_strCompanyID = "LARKSPUR";
    g_intIssueAge = 45;
    g_intMaturityAge = 99;
    g_intSexCode = 1;
    g_intRateClass = 2;
    g_intBand = 1;
    Integer record = 0;
    FindProduct("Products.dat", "VESTARO SERIES I", record);
    OpenRiderFile();
    SetRiderOrder(121);
    for (Integer slot : {rider::BasePol, rider::ADB}) RiderRecords(RiderOrder(slot)).Active = 1;
    CalcRiderPass();
    ASSERT_EQ(g_intEngineError, 0) << ReportText(232);
    struct Case {
        Integer slot;
        double at45;
    };
    for (const Case& c : {Case{5, 10.29}, Case{6, 0.11194}, Case{7, 5.15}, Case{8, 0.14929}, Case{35, 0.96}, Case{36, 0.96},
                          Case{139, 0.11}, Case{141, 10}, Case{142, 12}, Case{145, 120}, Case{147, 0.08}, Case{148, 0.1},
                          Case{150, 2.15}, Case{159, 5}})
        EXPECT_NEAR(RiderRateMatrix(RiderOrder(c.slot), 45), c.at45, 5e-6) << "slot " << c.slot;
    EXPECT_EQ(rt::Trim(RiderRecords(RiderOrder(rider::ADB)).RiderCode), "ADB");
    EXPECT_EQ(RiderRecords(RiderOrder(rider::ADB)).ToAge, 69);
    EXPECT_EQ(RiderRateMatrix(RiderOrder(rider::Wp), 45), 0);  // not sold: not read
}

TEST_F(CarrierTest, UnitChargesAndLoadsFollowTheFaceBand) {
    g_intMaturityAge = 99;
    RiderRecords.redim(0, 10);
    RiderRateMatrix.redim(0, 10, 0, 121);
    OpenRiderFile();
    const double unit[] = {0.11, 0.088, 0.066}, load[] = {0.08, 0.07, 0.06};
    for (Integer band = 1; band <= 3; ++band) {
        SCOPED_TRACE(band);
        Single rate = 0;
        GetRiderRates(1, 5, 45, rate, 1, 0, band);
        GetRiderRates(2, 8, 45, rate, 1, 0, band);
        ASSERT_EQ(g_intEngineError, 0);
        EXPECT_NEAR(RiderRateMatrix(1, 45), unit[band - 1], 1e-6);
        EXPECT_NEAR(RiderRateMatrix(2, 80), load[band - 1], 1e-6);
    }
}

class CarrierTableTest : public CarrierTest {
protected:
    std::string lookup(Integer section, Integer product) {
        ControlValues.redim(1, kMinControlValues);
        ControlValues(7) = product;
        return TableLookup(section, "fallback");
    }
};

TEST_F(CarrierTableTest, MessagesExistForTheErrorsTheEnginesRaise) {
    struct Case {
        Integer error, product;
        const char* text;
    };
    for (const Case& c : {Case{956, 2, "1 File not found: <231]"}, Case{99, 2, "1 The product is not available for this state: choose another state on the Client tab or another product on the Plan tab."},
                          Case{19, 48, "0 A loan or withdrawal of {232} at age {231} is below the minimum of {233} and was set to 0."},
                          Case{33, 2, "1 The death benefit option cannot change in the first three policy years: change Face and option by year on the Plan tab."},
                          Case{33, 48, "0 <231] was dropped; its minimum is {231}."},
                          Case{69, 48, "1 No face amount could be found for this premium."},
                          Case{1503, 48, "1 The bridge file could not be loaded: <232]"}}) {
        SCOPED_TRACE(c.error);
        CaseValues(230) = c.error;
        EXPECT_EQ(lookup(592, c.product), c.text);
        EXPECT_EQ(g_intEngineError, 0);
    }
    CaseValues(230) = 4242;
    EXPECT_EQ(lookup(592, 2), "fallback");
}

TEST_F(CarrierTableTest, SolveCodesClassesAndStatesAreLookedUpByTheCase) {
    ClientData.redim(0, 600);
    struct Case {
        Integer section;
        const char* field14;
        const char* field183;
        const char* result;
    };
    // The UL table gives, with field 183 FACE, the premium solve that the engine raises by 10
    // to the face solve the entry names.
    for (const Case& c : {Case{581, "Premium", "Premium", "0008 0000"}, Case{581, "Min Face/Max Income", "Face", "0043 0009"},
                          Case{581, "None", "Premium", "0000 0000"}, Case{580, "Max Face", "Premium", "0056 0000"},
                          Case{580, "Max Face", "FACE", "0046 0000"}, Case{580, "Min Face/Max Income", "Premium", "0053 0000"},
                          Case{580, "Min Face/Max Income", "Face", "0043 0000"}, Case{580, "GSP", "Face", "0041 0000"},
                          Case{580, "Face", "Premium", "0006 0000"}, Case{580, "Target & Excess", "Face", "0036 0000"},
                          Case{580, "None", "", "0000 0000"}, Case{580, "Something else", "Face", "0000 0000"}}) {
        ClientData(14) = c.field14;
        ClientData(183) = c.field183;
        EXPECT_EQ(lookup(c.section, 2), c.result) << c.section << " " << c.field14 << " / " << c.field183;
    }
    ReportText(231) = "Non-Tobacco";
    EXPECT_EQ(lookup(601, 2), "02 1");
    ReportText(231) = "Smoker";
    EXPECT_EQ(lookup(601, 2), "fallback");
    g_strStateCode = "OH";
    EXPECT_EQ(lookup(401, 2), "38");
    EXPECT_EQ(lookup(598, 48), "Larkspur Index UL");
    EXPECT_EQ(g_intEngineError, 0);
}

TEST_F(CarrierTest, SampleClientsAndTheAgentReadAsTheMainProgramWroteThem) {
    struct Case {
        std::string path;
        Integer count, rows;
        const char* name;
        float year6_face;
    };
    for (const Case& c : {Case{company("Prop1.ACD"), 999, 22, "Demo, Alice", 250000}, Case{company("Prop2.ACD"), 999, 22, "Demo, Brian", 500000},
                          Case{company("Prop3.ACD"), 999, 22, "Demo, Carla", 500000}, Case{base("Agent/Agent1.Acd"), 35, 0, "Sample Agent", 0}}) {
        SCOPED_TRACE(c.path);
        rt::Array<std::string> fields(0, 10);
        rt::Array2<Single> rows(0, 8, 0, 120);
        Integer row_count = 0, count = 0;
        ASSERT_EQ(read_client_data(c.path, row_count, count, fields, rows), 0);
        EXPECT_EQ(count, c.count);
        EXPECT_EQ(row_count, c.rows);
        EXPECT_EQ(fields(1), c.name);
        if (c.rows) { EXPECT_EQ(rows(1, 6), c.year6_face); }
    }
}

// The UX set-up loads every fund with the client's percentages; the credited rates and the
// product's rate list come from the fund rate files of the company folder.
TEST_F(CarrierTest, FundFilesHoldTheTwoCreditedAccounts) {
    CompanyOptions.CompanyFolder = "Larkspur\\";
    struct Case {
        const char* client;
        Single fixed, index;
    };
    for (const Case& c : {Case{"Prop1.ACD", 100, 0}, Case{"Prop2.ACD", 50, 50}, Case{"Prop3.ACD", 0, 100}}) {
        SCOPED_TRACE(c.client);
        Integer rows = 0, count = 0;
        ReadClientFile(rows, company(c.client), count, ClientData);
        Integer record = 0;
        FindProduct("Products.dat", "VESTARO SERIES I", record);
        LoadFundAllocations(company("PremAl.Ali"));
        ASSERT_EQ(g_intEngineError, 0) << ReportText(231);
        ASSERT_EQ(FundTable.ubound(), 2);
        EXPECT_EQ(FundTable(1).FundNumber, 1);
        EXPECT_EQ(FundTable(1).Value6, 4.5f);
        EXPECT_EQ(FundTable(2).Value6, 6.0f);
        EXPECT_EQ(FundTable(1).AllocationPercent, c.fixed);
        EXPECT_EQ(FundTable(2).AllocationPercent, c.index);
        EXPECT_EQ(FundTable(2).DisplayName, "Larkspur Index-Linked Account");
    }
    // Alice saved at 0/100 in the premium allocation form: one pair, the index fund at 100.
    // The fixed account, which the pairs leave out, gets nothing.
    Integer rows = 0, count = 0;
    ReadClientFile(rows, company("Prop1.ACD"), count, ClientData);
    for (const auto& [field, text] : {std::pair{421, "2"}, {422, "100"}, {423, ""}, {424, ""}}) ClientData(field) = text;
    LoadFundAllocations(company("PremAl.Ali"));
    EXPECT_EQ(FundTable(1).AllocationPercent, 0);
    EXPECT_EQ(FundTable(2).AllocationPercent, 100);
    EXPECT_EQ(FindFundRate("Rovo.rat", "Larkspur Flex UL"), 4.5f);
    EXPECT_EQ(RateValues(0), 4);  // current, first-year, minimum and guaranteed
    EXPECT_EQ(RateValues(3), 3.0f);
    EXPECT_EQ(RateValues(4), 2.0f);
    EXPECT_EQ(FindFundRate("VLHist.rat", "HIST 2008"), -8.0f);
    EXPECT_EQ(g_intEngineError, 0);
}

}  // namespace
}  // namespace demo::testing
