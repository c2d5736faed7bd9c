#include "desk/core/expired_rate_products.h"

#include <filesystem>

#include "engine/framework/core/fund_rate_file_writer.h"
#include "runtime/dates.h"
#include "runtime/format.h"
#include "runtime/paths.h"
#include "runtime/test_scratch.h"

namespace desk {
namespace {

constexpr float kProduct = 0, kDateRecord = -101;

// "mm/dd/yy" of today moved by `days`.
std::string day_text(int days) { return rt::FormatDate(rt::DateAdd("d", days, rt::Today()), "mm/dd/yy"); }

engine::FundRateRecord entry(const std::string& name) { return {name, "", 4.5f, kProduct, 0}; }
engine::FundRateRecord dated(const std::string& date, float marker = kDateRecord) { return {"RATES", date, 0, marker, 0}; }

// Product records: the name at byte 196, the interest-rate entry at 263.
std::string product_file(const std::vector<std::pair<std::string, std::string>>& products) {
    std::string bytes;
    for (const auto& [name, rate_entry] : products) {
        std::string record(1805, ' ');
        record.replace(196, name.size(), name);
        record.replace(263, rate_entry.size(), rate_entry);
        bytes += record;
    }
    return bytes;
}

class ExpiredRatesTest : public ScratchFolder {
protected:
    void SetUp() override {
        ScratchFolder::SetUp();
        register_expired_rate_classes();
        rt::write_file(at("Products.dat"), product_file({{"Flex UL", "FLEX"}, {"Index UL", "INDEX UL"}}));
    }
    void TearDown() override {
        plat::UnregisterClass(kIntRatesClass);
        plat::UnregisterClass(kProductsClass);
        ScratchFolder::TearDown();
    }
    std::string rates(const std::string& name, const std::vector<engine::FundRateRecord>& records) {
        rt::write_file(at(name), engine::fund_rate_file_bytes(records));
        return at(name);
    }
    // The expired list as the outside caller sees it, through the class made by name.
    std::vector<std::string> expired(const std::string& files, std::string product_file = {}) {
        auto rates_object = plat::CreateObjectAs<clsIntRates>(kIntRatesClass);
        rt::Array<std::string> list(0, 3);
        rt::Long max = 99;
        message = "as passed";
        rates_object->GetExpiredProds(files, list, max, message, product_file.empty() ? at("Products.dat") : product_file);
        std::vector<std::string> out;
        for (rt::Long i = 0; i <= max; ++i) out.push_back(list(i));
        return out;
    }
    std::string message;
};

TEST_F(ExpiredRatesTest, EntriesBeforeAPassedDateRecordAreNamedByProduct) {
    const std::string a = rates("a.rat", {entry("INDEX UL"), entry("flex ul 1yr"), entry("OTHER"), dated(day_text(-1)),
                                          entry("AFTER THE DATE")});
    // Last first; "INDEX UL" equals an entry, "flex ul 1yr" only contains one.
    EXPECT_EQ(expired(a + ","), (std::vector<std::string>{"OTHER" + std::string(15, ' '), "Flex UL", "Index UL"}));
    EXPECT_EQ(message, "as passed");
}

TEST_F(ExpiredRatesTest, DateRecordDecidesWhetherAFileExpires) {
    struct Case {
        const char* what;
        std::string date;
        float marker;
        std::size_t listed;
    };
    const Case cases[] = {{"dated today", day_text(0), kDateRecord, 0},
                          {"dated in a year", day_text(365), -102, 0},
                          {"dated yesterday, other marker", day_text(-1), -102, 2},
                          {"blank date", "", kDateRecord, 2},
                          {"short date", "1/1/9", kDateRecord, 2},
                          {"no date record", day_text(-1), kProduct, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string f = rates("c.rat", {entry("X"), entry("Y"), dated(c.date, c.marker)});
        EXPECT_EQ(expired(f + ",").size(), c.listed);
    }
}

TEST_F(ExpiredRatesTest, OnlyPathsFollowedByACommaAreRead) {
    const std::string a = rates("a.rat", {entry("A"), dated(day_text(-3))});
    const std::string b = rates("b.rat", {entry("B"), dated(day_text(-3))});
    EXPECT_EQ(expired(a + "," + b + ",").size(), 2u);
    EXPECT_EQ(expired(a + "," + b).size(), 1u);
}

// A missing rate file is said; a missing product file leaves the names as they were, says
// nothing, and is not created.
TEST_F(ExpiredRatesTest, MissingRateFilesAreReportedAndNoProductFileIsCreated) {
    const std::string a = rates("a.rat", {entry("A"), dated(day_text(-3))});
    EXPECT_EQ(expired(a + "," + at("gone.rat") + ",").size(), 1u);
    EXPECT_EQ(message, "The interest rate file '" + at("gone.rat") + "' could not be found.");

    const std::string missing = at("NoProducts.dat");
    EXPECT_EQ(expired(a + ",", missing), (std::vector<std::string>{"A" + std::string(19, ' ')}));
    EXPECT_EQ(message, "as passed");
    EXPECT_FALSE(std::filesystem::exists(missing));

    clsProducts products;
    rt::Array<std::string> list(0, 0);
    list(0) = "KEPT";
    EXPECT_NO_THROW(products.GetProducts(missing, list, 0));
    EXPECT_EQ(list(0), "KEPT");
    EXPECT_FALSE(std::filesystem::exists(missing));
}

TEST_F(ExpiredRatesTest, UnregisteredProductClassIsReported) {
    plat::UnregisterClass(kProductsClass);
    const std::string a = rates("a.rat", {entry("FLEX"), dated(day_text(-3))});
    EXPECT_EQ(expired(a + ",").size(), 1u);
    EXPECT_EQ(message, "Unable to call Product module\rCould not create 'KestBALIntRates.clsProducts'");
}

}  // namespace
}  // namespace desk
