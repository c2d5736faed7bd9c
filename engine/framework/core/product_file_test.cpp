#include "engine/framework/core/product_file.h"

#include "engine/framework/core/rate_test_fixture.h"
#include "engine/framework/core/report_text_slots.h"
#include "engine/framework/core/state_file.h"
#include "engine/framework/core/testing_options.h"

namespace engine::testing {
namespace {

ProductFileRecord product(const std::string& name, const std::string& states, Integer maturity) {
    ProductFileRecord r;
    r.set_ProductName(name);
    r.set_StateList(states);
    r.set_MaturityAge(maturity);
    return r;
}

class ProductFileTest : public RateTest {
protected:
    Integer find(const std::string& name, const std::string& state) {
        ReportText(rpt::State) = state;
        Integer record = 0;
        FindProduct("Products.dat", name, record);
        return record;
    }
};

TEST_F(ProductFileTest, StateVariantsChooseTheRecord) {
    put(RatesDir + "Products.dat",
        products_file_bytes({product("OTHER PLAN", "", 90), product("Flex UL", "CA NY", 95),
                             product("FLEX UL", "", 99), product("FLEX UL", "WA", 100)}));
    struct Case {
        const char* state;
        Integer record, maturity;
    };
    // The state's own record; else the last without a state list; else the first of the name.
    const Case cases[] = {{"NY", 2, 95}, {"TX", 3, 99}, {"WA", 4, 100}, {"ny", 3, 99}};
    for (const auto& c : cases) {
        EXPECT_EQ(find("flex ul", c.state), c.record) << c.state;
        EXPECT_EQ(ProductRecord.MaturityAge(), c.maturity) << c.state;
    }
    EXPECT_EQ(g_intEngineError, 0);

    put(RatesDir + "Products.dat", products_file_bytes({product("FLEX UL", "CA", 95), product("FLEX UL", "NY", 97)}));
    EXPECT_EQ(find("FLEX UL", "TX"), 1);
    EXPECT_EQ(ProductRecord.MaturityAge(), 95);
}

TEST_F(ProductFileTest, UnknownProductAndBadFilesAreErrors) {
    put(RatesDir + "Products.dat", products_file_bytes({product("FLEX UL", "", 99)}));
    find("TERM 10", "TX");
    EXPECT_EQ(g_intEngineError, 99);

    g_intEngineError = 0;
    put(RatesDir + "Products.dat", products_file_bytes({product("FLEX UL", "", 99)}, 50));
    find("FLEX UL", "TX");
    EXPECT_EQ(g_intEngineError, kErrFileVersion);

    g_intEngineError = 0;
    rt::kill(RatesDir + "Products.dat");
    find("FLEX UL", "TX");
    EXPECT_EQ(g_intEngineError, kErrFileMissing);
}

TEST_F(ProductFileTest, RecordFieldsSitAtTheirOffsets) {
    ProductFileRecord r;
    r.set_PlanSeries("FLX");
    r.set_ProductCode("UX");
    r.set_BandLimits(5, 1000000);
    r.set_RiderSlot(212, 7);
    r.set_PlanKind("J");
    const std::string& b = r.bytes();
    ASSERT_EQ(b.size(), 1805u);
    EXPECT_EQ(b.substr(86, 5), "FLXUX");
    EXPECT_EQ(b.substr(1130, 1), "J");
    EXPECT_EQ(static_cast<unsigned char>(b[674]) | static_cast<unsigned char>(b[675]) << 8 |
                  static_cast<unsigned char>(b[676]) << 16,
              1000000);
    EXPECT_EQ(b[1379 + 424], 7);
    EXPECT_EQ(r.RiderSlot(212), 7);
}

TEST_F(RateTest, StateCodesGiveTheirNumbers) {
    put(prog("State.Nam"), state_file_bytes({{"AL", "Alabama", 1}, {"NY", "New York", 33}, {"TX", "Texas", 44}}));
    struct Case {
        const char* code;
        Integer number, error;
    };
    const Case cases[] = {{"NY", 33, 0}, {"tx", 44, 0}, {"TX ", -1, 92}, {"ZZ", -1, 92}, {"", -1, 92}};
    for (const auto& c : cases) {
        g_intEngineError = 0;
        Integer number = -1;
        FindState(c.code, number);
        EXPECT_EQ(number, c.number) << c.code;
        EXPECT_EQ(g_intEngineError, c.error) << c.code;
        if (c.error) { EXPECT_EQ(ReportText(rpt::MessageItem), c.code); }
    }
    put(prog("State.Nam"), state_file_bytes({{"TX", "Texas", 44}}, 10));
    g_intEngineError = 0;
    Integer number = 0;
    FindState("TX", number);
    EXPECT_EQ(g_intEngineError, kErrFileVersion);
}

TEST_F(RateTest, TestingOptionsFileMustHaveItsSize) {
    TestingOptions.set_integer(420, 1);
    TestingOptions.set_integer(422, 601);
    TestingOptions.stamp_header();
    TestingConfig(1);
    ASSERT_EQ(rt::file_len(user("Testing.cfg")), 1116);
    reset_testing_options();
    TestingConfig(0);
    EXPECT_EQ(TestingOptions.TraceLookup(), 1);
    EXPECT_EQ(TestingOptions.TraceSection(), 601);
    EXPECT_EQ(TestingOptions.integer_at(0), 850);

    // A file of another size is deleted and the options read as zeros.
    put(user("Testing.cfg"), std::string(1115, '\x01'));
    TestingConfig(0);
    EXPECT_FALSE(rt::file_exists(user("Testing.cfg")));
    EXPECT_EQ(TestingOptions.TraceSection(), 0);
    TestingConfig(1);
    EXPECT_EQ(rt::file_len(user("Testing.cfg")), 1116);
}

}  // namespace
}  // namespace engine::testing
