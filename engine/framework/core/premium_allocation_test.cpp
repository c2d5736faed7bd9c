#include "engine/framework/core/premium_allocation.h"

#include <filesystem>

#include "engine/framework/core/core_test_fixture.h"
#include "engine/framework/core/field_codes.h"
#include "engine/framework/core/fund_rate_file_writer.h"
#include "engine/framework/core/fund_rates.h"
#include "engine/framework/core/premium_allocation_writer.h"
#include "engine/framework/core/product_file.h"
#include "engine/framework/core/rate_files.h"
#include "engine/framework/core/report_text_slots.h"
#include "runtime/strings.h"
#include "runtime/paths.h"
#include "tools/table_text.h"

namespace engine::testing {
namespace {

FundRecord fund(Long number, const std::string& name, Single value6 = 4.5f) {
    FundRecord f;
    f.FundNumber = number;
    f.Code = "A";
    f.FundName = name;
    f.Value6 = value6;
    f.AllocationPercent = 100;
    return f;
}

class PremiumAllocationTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        reset_premium_allocation();
        reset_product_file();
        reset_rate_files();
        reset_field_codes();
        CompanyOptions.CompanyFolder = "Larkspur\\";
        std::filesystem::create_directories(root_ / "prog" / "Larkspur");
        funds = {FundRecord{}, fund(11, "Fixed Account"), fund(22, "Index Account", 6), fund(33, "Bond Fund", 3.25f)};
        funds[3].DisplayName = "Larkspur Bonds";
        // The engines run in their program folder.
        kept_folder_ = std::filesystem::current_path();
        std::filesystem::current_path(ProgDir);
    }
    void TearDown() override { std::filesystem::current_path(kept_folder_); }

    std::string company(const std::string& name) const { return ProgDir + "\\Larkspur\\" + name; }
    void write_premal(const std::string& bytes) { put(company("PremAl.Ali"), bytes); }
    void write_premal() {
        FundFileHeader h;
        h.ModelCount = 1;
        h.ModelNames[0] = "Balanced  ";
        h.Number13 = 13;
        write_premal(premium_allocation_file_bytes(h, funds));
    }
    void choose(Long position, const std::string& number, const std::string& percent) {
        const Long field = position <= 20 ? 419 + 2 * position : 559 + 2 * position;
        ClientData(field) = number;
        ClientData(field + 1) = percent;
    }
    // Premal.rat is read from the company folder once it is found in the current folder.
    void rates(const std::string& name, const std::vector<FundRateRecord>& records) {
        put(company(name), fund_rate_file_bytes(records));
        if (name == "Premal.rat") put(name, fund_rate_file_bytes(records));
    }
    FieldValue field(Integer fund_number, Integer k) {
        FieldValue v;
        EXPECT_TRUE(fund_field_service && fund_field_service(fund_number, k, v)) << fund_number << " " << k;
        return v;
    }

    std::vector<FundRecord> funds;
    std::filesystem::path kept_folder_;
};

TEST_F(PremiumAllocationTest, ClientChoosingTwoOfThreeFundsGetsThem) {
    funds[2].Value6 = 3001;  // the first rate of Premal.rat
    rates("Premal.rat", {{"LARKSPUR INDEX", "", 5.5f}});
    write_premal();
    choose(1, "22", "60");
    choose(2, "33.0", "40");
    ReadPremAlloc(company("PremAl.Ali"));
    ASSERT_EQ(g_intEngineError, 0);
    EXPECT_EQ(FundTable.lbound(), 0);
    EXPECT_EQ(FundTable.ubound(), 100);
    EXPECT_EQ(FundTable(1).FundNumber, 22);
    EXPECT_EQ(FundTable(1).FundName, "Index Account");
    EXPECT_EQ(FundTable(1).AllocationPercent, 60);
    EXPECT_EQ(FundTable(2).FundNumber, 33);
    EXPECT_EQ(FundTable(2).AllocationPercent, 40);
    EXPECT_EQ(FundTable(3).FundNumber, 0);
    EXPECT_EQ(g_intLastFundPosition, 2);
    // An empty display name takes the fund name; a given one stays.
    EXPECT_EQ(FundTable(1).DisplayName, "Index Account");
    EXPECT_EQ(FundTable(2).DisplayName, "Larkspur Bonds");
    // The fund field codes read the table by fund number and the header.
    EXPECT_EQ(field(22, 123).text, "Index Account");
    EXPECT_EQ(FundTable(1).Value6, 5.5f);
    EXPECT_EQ(field(22, 125).number, 5.5f);
    EXPECT_EQ(field(33, 400).number, 40);
    EXPECT_EQ(field(33, 121).text, "A");
    EXPECT_EQ(field(22, 4).text, "Balanced");
    EXPECT_EQ(field(22, 1).number, 3);
    EXPECT_EQ(field(22, 105).number, 2);
    EXPECT_EQ(field(22, 106).number, 13);
    FieldValue v;
    EXPECT_FALSE(fund_field_service(11, 120, v));  // in the file, but not chosen
    EXPECT_FALSE(fund_field_service(0, 120, v));
}

TEST_F(PremiumAllocationTest, ChosenFundMissingFromTheFileIs901) {
    write_premal();
    struct Case {
        const char* number;
        Integer error;
    } cases[] = {{"44", 901}, {"-22", 901}, {"1e30", 901}, {"0", 0}, {"", 0}, {"21.5", 0}, {"22.5", 0}};
    for (const Case& c : cases) {
        g_intEngineError = 0;
        choose(1, "11", "50");
        choose(2, c.number, "50");
        ReadPremAlloc(company("PremAl.Ali"));
        EXPECT_EQ(g_intEngineError, c.error) << c.number;
    }
    // 21.5 and 22.5 both round to 22 (halves to even).
    EXPECT_EQ(FundTable(2).FundNumber, 22);
}

TEST_F(PremiumAllocationTest, SameFundAtTwoPositionsKeepsEachPercentage) {
    write_premal();
    choose(3, "11", "30");
    choose(7, "11", "70");
    ReadPremAlloc(company("PremAl.Ali"));
    ASSERT_EQ(g_intEngineError, 0);
    EXPECT_EQ(FundTable(3).AllocationPercent, 30);
    EXPECT_EQ(FundTable(7).AllocationPercent, 70);
    EXPECT_EQ(FundTable(7).FundName, "Fixed Account");
    EXPECT_EQ(g_intLastFundPosition, 7);
}

TEST_F(PremiumAllocationTest, NoFundChosenLeavesEmptyPositions) {
    write_premal();
    ReadPremAlloc(company("PremAl.Ali"));
    EXPECT_EQ(g_intEngineError, 0);
    EXPECT_EQ(g_intLastFundPosition, 0);
    for (Long i = 1; i <= 100; ++i) EXPECT_EQ(FundTable(i).FundNumber, 0);
}

TEST_F(PremiumAllocationTest, PositionsPast20NeedAClientArrayReaching800) {
    write_premal();
    ClientData.redim_preserve(0, 799);
    choose(21, "33", "100");
    ReadPremAlloc(company("PremAl.Ali"));
    EXPECT_EQ(g_intEngineError, 0);
    EXPECT_EQ(FundTable(21).FundNumber, 0);
    ClientData.redim_preserve(0, 800);
    choose(100, "11", "5");
    ReadPremAlloc(company("PremAl.Ali"));
    EXPECT_EQ(g_intEngineError, 0);
    EXPECT_EQ(FundTable(21).FundNumber, 33);
    EXPECT_EQ(FundTable(100).AllocationPercent, 5);
    EXPECT_EQ(g_intLastFundPosition, 100);
}

TEST_F(PremiumAllocationTest, DamagedFilesGiveTheirNumbersAndKeepTheTable) {
    write_premal();
    choose(1, "11", "100");
    ReadPremAlloc(company("PremAl.Ali"));
    ASSERT_EQ(g_intEngineError, 0);
    const std::string good = bytes_of(company("PremAl.Ali"));
    auto patched = [&](std::initializer_list<std::pair<std::size_t, int>> changes, std::size_t size = std::string::npos) {
        std::string b = good;
        for (auto [at, v] : changes) {
            b[at] = static_cast<char>(v & 0xFF);
            b[at + 1] = static_cast<char>((v >> 8) & 0xFF);
        }
        return b.substr(0, size);
    };
    const std::size_t fund1_text3 = 642 + 884 + 4 + 1;
    struct Case {
        const char* what;
        std::string bytes;
        Integer error;
    } cases[] = {
        {"empty", "", 956},
        {"five bytes", good.substr(0, 5), 955},
        {"another id", patched({{0, 700}}), 957},
        {"version 10", patched({{2, 10}}), 958},
        {"shorter than its length field", good.substr(0, good.size() - 10), 955},
        {"fund count past the file", patched({{4, 2}}, 1000), 955},
        {"huge fund count", patched({{4, 0}, {6, 30000}}), 955},
        {"a text running past the end", patched({{fund1_text3, 60000}}), 955},
    };
    for (const Case& c : cases) {
        g_intEngineError = 0;
        write_premal(c.bytes);
        ReadPremAlloc(company("PremAl.Ali"));
        EXPECT_EQ(g_intEngineError, c.error) << c.what;
        EXPECT_EQ(FundTable(1).FundNumber, 11) << c.what;
        g_intEngineError = 0;
        LoadFundAllocations(company("PremAl.Ali"));
        EXPECT_EQ(g_intEngineError, c.error) << c.what;
    }
    // A fund count below -1 reads no fund: the client's fund is then not offered.
    g_intEngineError = 0;
    write_premal(patched({{6, -5}}));
    ReadPremAlloc(company("PremAl.Ali"));
    EXPECT_EQ(g_intEngineError, kErrFundNotOffered);
    g_intEngineError = 0;
    LoadFundAllocations(company("PremAl.Ali"));
    EXPECT_EQ(g_intEngineError, 0);
    EXPECT_FALSE(FundTable.allocated());  // no fund at all

    // With its length field cleared, a file cut anywhere is refused by the reader itself.
    const std::string unchecked = patched({{4, 0}});
    for (std::size_t cut = 1; cut < unchecked.size(); cut += 53) {
        g_intEngineError = 0;
        write_premal(unchecked.substr(0, cut));
        LoadFundAllocations(company("PremAl.Ali"));
        EXPECT_EQ(g_intEngineError, 955) << cut;
    }
}

TEST_F(PremiumAllocationTest, FindFundRateReadsNamedRates) {
    rates("Premal.rat", {{"ALDER", "01/01/25", 4.5f}, {"Alder II", "", 3.0f}, {"BIRCH", "", 2.0f}, {"alder", "", 4.75f}});
    RateValues(5) = 99;
    EXPECT_EQ(FindFundRate("Premal.rat", "alder  "), 4.75f);  // the last exact name stands
    EXPECT_EQ(RateValues(0), 3);
    EXPECT_EQ(RateValues(1), 4.5f);
    EXPECT_EQ(RateValues(2), 3.0f);
    EXPECT_EQ(RateValues(3), 4.75f);
    rates("Premal.rat", {{"ALDER", "", 4.5f}, {"ALDER II", "", 3.0f, kFundRateUnlisted}, {"BIRCH", "", 2.0f}});
    EXPECT_EQ(FindFundRate("Premal.rat", "Alder"), 4.5f);
    EXPECT_EQ(RateValues(0), 1);
    EXPECT_EQ(FindFundRate("Premal.rat", ""), 0);  // every name contains the empty name
    EXPECT_EQ(RateValues(0), 2);
    // 85 bytes: two whole records, the tail ignored.
    put(company("Premal.rat"), fund_rate_file_bytes({{"ALDER", "", 1}, {"BIRCH", "", 2}, {"CEDAR", "", 3}}).substr(0, 85));
    EXPECT_EQ(FindFundRate("Premal.rat", "CEDAR"), 0);
    EXPECT_EQ(FindFundRate("Premal.rat", "BIRCH"), 2);
    EXPECT_EQ(RateValues(0), 1);
    EXPECT_EQ(g_intEngineError, 0);
    RateValues(0) = 77;
    EXPECT_EQ(FindFundRate("Missing.rat", "ALDER"), 0);
    EXPECT_EQ(g_intEngineError, 956);
    EXPECT_EQ(ReportText(rpt::MissingFile), rt::resolve_path(company("Missing.rat")));
    EXPECT_EQ(RateValues(0), 77);
}

TEST_F(PremiumAllocationTest, CodedValuesResolveFromTheRateFilesAndSection605) {
    ProductRecord.set_text(251, 12, "Rovo.rat");
    ProductRecord.set_text(263, 30, "LARKSPUR");
    ProductRecord.set_text(293, 12, "Second.rat");
    ProductRecord.set_text(305, 30, "S");
    rates("Rovo.rat", {{"LARKSPUR FLEX UL", "", 4.5f}, {"LARKSPUR FLEX MIN", "", 3.0f}});
    rates("Second.rat", {{"S1", "", 7.0f}});
    rates("Premal.rat", {{"LARKSPUR A", "", 1.25f}, {"OTHER", "", 9.0f}, {"LARKSPUR B", "", 1.5f}});
    put(prog("table.itf"), tools::compile_table_text(
                               "[#605 'fund values]\nkeys: 2, 3231,4,1, 3232,3,1, END\n"
                               "row: 4001 | 011 | 6.75 per cent\nrow: 4001 | 022 | 1.1\n"));
    struct Case {
        Single code;
        Single expected;
    } cases[] = {{1000, 2},   {1001, 4.5f}, {1002, 3},    {1003, 0}, {2001, 7},    {2000, 1},
                 {3002, 1.5f}, {3000, 2},   {4001, 6.75f}, {4002, 0}, {5000, 5000}, {999.5f, 999.5f},
                 {1999, 0},   {-1000, -1000}};
    FundRateTable table;
    BuildFundRateTable(table);
    EXPECT_EQ(g_intEngineError, 0);
    const FundRecord f = fund(11, "Fixed");
    for (const Case& c : cases) EXPECT_EQ(ResolveFundValue(c.code, table, f), c.expected) << c.code;

    FundRecord coded = fund(11, "Fixed", 1001);
    coded.Values26 = {1002, 2001, 4001, 0, 17};
    coded.Value33 = 3000;
    coded.Values14 = {1001, 1002, 0.25f};
    ResolveFundValues(coded, table);
    EXPECT_EQ(coded.Value6, 4.5f);
    EXPECT_EQ(coded.Values26[2], 6.75f);
    EXPECT_EQ(coded.Values26[4], 17);
    EXPECT_EQ(coded.Value33, 2);
    EXPECT_EQ(coded.Total15, 7.75f);
    EXPECT_EQ(coded.DisplayName, "Fixed");
}

TEST_F(PremiumAllocationTest, MissingRateFileStopsTheTableButFundsStillResolve) {
    ProductRecord.set_text(251, 12, "Rovo.rat");
    ProductRecord.set_text(293, 12, "Gone.rat");
    rates("Rovo.rat", {{"X", "", 4.5f}});
    rates("Premal.rat", {{"P", "", 1.5f}});
    funds[1].Value6 = 3001;
    funds[2].Value6 = 1001;
    write_premal();
    choose(1, "11", "50");
    choose(2, "22", "50");
    ReadPremAlloc(company("PremAl.Ali"));
    EXPECT_EQ(g_intEngineError, 956);
    EXPECT_EQ(ReportText(rpt::MissingFile), rt::resolve_path(company("Gone.rat")));
    EXPECT_EQ(FundTable(1).Value6, 1.5f);  // column 3 was filled before the missing file
    EXPECT_EQ(FundTable(2).Value6, 0);     // column 1 never was
}

// Premal.rat fills column 3 only when the current folder has a file of that name; it is
// read from the company folder.
TEST_F(PremiumAllocationTest, PremalRatIsLookedForInTheCurrentFolder) {
    const std::string both = "both folders", company_only = "company folder only", current_only = "current folder only";
    for (const std::string& where : {both, company_only, current_only}) {
        SCOPED_TRACE(where);
        g_intEngineError = 0;
        std::filesystem::remove(rt::resolve_path(company("Premal.rat")));
        std::filesystem::remove("Premal.rat");
        const std::string bytes = fund_rate_file_bytes({{"P", "", 1.5f}});
        if (where != current_only) put(company("Premal.rat"), bytes);
        if (where != company_only) put("Premal.rat", bytes);
        FundRateTable table;
        BuildFundRateTable(table);
        EXPECT_EQ(table(3, 0), where == both ? 1 : 0);
        EXPECT_EQ(g_intEngineError, where == current_only ? kErrFileMissing : 0);
        if (where == current_only) { EXPECT_EQ(ReportText(rpt::MissingFile), rt::resolve_path(company("Premal.rat"))); }
    }
}

TEST_F(PremiumAllocationTest, LoadFundAllocationsKeepsEveryFundInFileOrderAndOnlyTheClientsShares) {
    FundIndexRecord x;
    x.Field1 = std::string("\x02\0" "01", 4);
    x.Positions[0] = 1;
    x.Label = "first";
    FundFileHeader h;
    write_premal(premium_allocation_file_bytes(h, funds, {FundIndexRecord{}, x}));
    choose(1, "22", "35");
    LoadFundAllocations(company("PremAl.Ali"));
    ASSERT_EQ(g_intEngineError, 0);
    ASSERT_EQ(FundTable.ubound(), 3);
    EXPECT_EQ(g_intLastFundPosition, 3);
    EXPECT_EQ(FundTable(1).FundNumber, 11);
    EXPECT_EQ(FundTable(1).AllocationPercent, funds[1].AllocationPercent) << "a fund the pairs leave out keeps the file's percentage";
    EXPECT_EQ(FundTable(2).AllocationPercent, 35);
    EXPECT_EQ(FundTable(0).DisplayName, "");
    EXPECT_EQ(FundIndexRecords(1).Field1, x.Field1);
    EXPECT_EQ(FundIndexRecords(1).Label, rt::pad_right("first", 50));
    EXPECT_EQ(FundIndexRecords(1).Positions[0], 1);
    EXPECT_EQ(field(11, 120).number, 11);
    // Without a choice there is no 901 here.
    choose(2, "99", "10");
    LoadFundAllocations(company("PremAl.Ali"));
    EXPECT_EQ(g_intEngineError, 0);
}

TEST_F(PremiumAllocationTest, WrittenFileHasTheLengthAndCounts) {
    write_premal();
    const std::string bytes = bytes_of(company("PremAl.Ali"));
    auto int16_at = [&](std::size_t at) {
        return static_cast<Integer>(static_cast<unsigned char>(bytes[at]) | (static_cast<unsigned char>(bytes[at + 1]) << 8));
    };
    EXPECT_EQ(int16_at(0), 900);
    EXPECT_EQ(int16_at(2), 1);
    EXPECT_EQ(int16_at(4), static_cast<Integer>(bytes.size()));
    EXPECT_EQ(int16_at(6), 3);
    // Header 632 bytes plus "Balanced  "; four funds of 884 bytes plus their names; four
    // index records of 94 bytes.
    const std::size_t names = 0 + 13 + 13 + 9 + 14;
    EXPECT_EQ(bytes.size(), 632 + 10 + 4 * 884 + names + 4 * 94);
}

}  // namespace
}  // namespace engine::testing
