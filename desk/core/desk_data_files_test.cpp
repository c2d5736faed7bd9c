#include "desk/core/desk_data_files.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <map>

#include "desk/core/client_defaults.h"
#include "desk/core/desk_test_fixture.h"
#include "desk/core/premium_allocation_file.h"
#include "desk/core/run_driver.h"
#include "engine/framework/core/premium_allocation_writer.h"
#include "tests/support/row_name.h"

namespace desk {
namespace {

class DataFilesTest : public testing::WorkbenchTest {
protected:
    void SetUp() override {
        WorkbenchTest::SetUp();
        reset_desk_data_files();
        reset_premium_allocation_file();
        inst.use_company();
        UserDir = inst.prog;
    }
    std::string company(const std::string& name) const { return inst.company + "/" + name; }
};

TEST_F(DataFilesTest, DefaultsAreSavedWith999FieldsAndReadBack) {
    g_intFieldCount = 400;
    g_aryData(1) = "Default, Client";
    g_aryData(2) = "Say \"yes\"";
    g_aryData(999) = "beyond the old count";
    for (int y = 1; y <= 10; ++y) g_aryValues(1, y) = 1000;
    for (int y = 1; y <= 5; ++y) g_aryValues(2, y) = 7;
    for (int y = 1; y <= 120; ++y) g_aryValues(3, y) = y <= 60 ? 0.5f : -2;
    SaveFieldDefaults();
    EXPECT_EQ(g_intFieldCount, 999);

    const std::string text = rt::read_file(company("LARKSPUR.DEF"));
    EXPECT_EQ(text.rfind(" 999 ,\"Default, Client\"\r\n\"Say 'yes'\"\r\n\"\"\r\n", 0), 0u);
    const std::string columns = " 1000 , 10 , 0 , 110 , -1 , -1\r\n"
                                " 7 , 5 , 0 , 115 , -1 , -1\r\n"
                                " .5 , 60 ,-2 , 60 , -1 , -1\r\n";
    std::string rest;
    for (int c = 4; c <= 15; ++c) rest += " 0 , 120 , -1 , -1\r\n";
    EXPECT_EQ(text.substr(text.size() - columns.size() - rest.size()), columns + rest);
    // Field 999 was not among the 400 fields: its old default is what is written.
    EXPECT_NE(text.find("\"\"\r\n 1000 ,"), std::string::npos);

    reset_startup_files();
    ReadDefaultFile();
    EXPECT_EQ(g_intFieldCount, 999);
    EXPECT_EQ(g_aryDefaultData(1), "Default, Client");
    EXPECT_EQ(g_aryDefaultData(2), "Say 'yes'");
    EXPECT_EQ(g_aryDefaultValues(1, 10), 1000);
    EXPECT_EQ(g_aryDefaultValues(1, 11), 0);
    EXPECT_EQ(g_aryDefaultValues(3, 60), 0.5f);
    EXPECT_EQ(g_aryDefaultValues(3, 120), -2);
    // Every column reads back where it was saved, none shifted into the next.
    for (int c = 1; c <= 15; ++c)
        for (int y = 1; y <= 120; ++y) ASSERT_EQ(g_aryDefaultValues(c, y), g_aryValues(c, y)) << c << "/" << y;
}

std::string rate_file(int records, int extra_bytes) {
    std::string bytes;
    for (int i = 1; i <= records; ++i) {
        rt::ByteWriter w;
        w.put_fixed("Rate " + std::to_string(i), 20);
        w.put_fixed("01/01/26", 8);
        w.put(rt::Single(4 + i * 0.25f));
        w.put(rt::Single(1));
        w.put(rt::Single(9));
        bytes += w.bytes();
    }
    return bytes + std::string(extra_bytes, 'x');
}

TEST_F(DataFilesTest, RateFileRecordCountRoundsHalfToEven) {
    g_aryRateFileFile(1) = "Rovo.rat";
    struct Case {
        int records, extra;
        rt::Integer count;
    };
    for (const Case& c : {Case{2, 3, 2}, Case{2, 20, 2}, Case{1, 20, 2}, Case{3, 0, 3}, Case{3, 21, 4}}) {
        inst.write(company("Rovo.rat"), rate_file(c.records, c.extra));
        std::string mode = "read";
        rt::Integer complain = 0, failed = 5;
        ReadWriteRateFile(mode, 1, complain, failed);
        EXPECT_EQ(failed, 0);
        EXPECT_EQ(g_intRateCount, c.count) << c.records << " records and " << c.extra << " bytes";
    }
}

TEST_F(DataFilesTest, RatesAreWrittenBackOverTheirRecords) {
    g_aryRateFileFile(2) = "VLHist.rat";
    const std::string before = rate_file(3, 3);
    inst.write(company("VLHist.rat"), before);
    std::string mode = "READ";
    rt::Integer complain = 0, failed = 0;
    ReadWriteRateFile(mode, 2, complain, failed);
    EXPECT_EQ(g_aryRateRecords(2).Label, "Rate 2              ");
    EXPECT_EQ(g_aryRateValues(3), 4.75f);
    g_aryRateValues(2) = 6.5f;
    mode = "SAVE";
    ReadWriteRateFile(mode, 2, complain, failed);
    const std::string after = rt::read_file(company("VLHist.rat"));
    ASSERT_EQ(after.size(), before.size());
    rt::ByteWriter w;
    w.put(6.5f);
    EXPECT_EQ(after.substr(68, 4), w.bytes());
    EXPECT_EQ(after.substr(0, 68), before.substr(0, 68));
    EXPECT_EQ(after.substr(72), before.substr(72));
}

TEST_F(DataFilesTest, ARefusedRateWriteLeavesTheFileAndReportsNoMissingFile) {
    g_aryRateFileFile(2) = "VLHist.rat";
    const std::string before = rate_file(3, 0);
    inst.write(company("VLHist.rat"), before);
    g_aryRateValues(1) = 9.5f;
    g_strProposalShare = inst.company;  // a share whose files may not be updated
    std::string mode = "Write";
    rt::Integer complain = -1, failed = -1;
    ReadWriteRateFile(mode, 2, complain, failed);
    g_strProposalShare.clear();
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(rt::read_file(company("VLHist.rat")), before);
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_NE(messages->shown()[0].prompt.find("cannot be updated"), std::string::npos);
}

TEST_F(DataFilesTest, AMissingRateFileComplainsOnlyWhenAsked) {
    g_aryRateFileFile(0) = "Gone.rat";
    std::string mode = "READ";
    rt::Integer complain = 0, failed = 0, beeps = 0;
    g_runDriverHooks.beep = [&beeps] { ++beeps; };
    ReadWriteRateFile(mode, 0, complain, failed);
    EXPECT_EQ(failed, 0);
    EXPECT_TRUE(messages->shown().empty());
    EXPECT_EQ(beeps, 0);
    complain = -1;
    ReadWriteRateFile(mode, 0, complain, failed);
    g_runDriverHooks.beep = nullptr;
    EXPECT_EQ(failed, -1);
    EXPECT_EQ(beeps, 1) << "the complaint is heard as well as shown";
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_EQ(messages->shown()[0].style, plat::vbExclamation);
    EXPECT_EQ(messages->shown()[0].title, "Warning!");
    EXPECT_EQ(messages->shown()[0].prompt, inst.prog + "/Larkspur/Gone.rat not found!");  // as the file system spells it
}

// Reference for the carrier dates of a new client, written apart from the workbench's date
// routines: the system clock's local day, months and years added on the calendar with a day
// past the month's end taken back to its last day, printed "mm/dd/yyyy".
std::string reference_date(int months_later, int years_later) {
    namespace chr = std::chrono;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    chr::year_month_day day{chr::year{local.tm_year + 1900}, chr::month(unsigned(local.tm_mon + 1)),
                            chr::day(unsigned(local.tm_mday))};
    chr::year_month_day later = day + chr::months{months_later} + chr::years{years_later};
    if (!later.ok()) later = chr::year_month_day_last{later.year(), chr::month_day_last{later.month()}};
    char text[16];
    std::snprintf(text, sizeof text, "%02u/%02u/%04d", unsigned(later.month()), unsigned(later.day()), int(later.year()));
    return text;
}

struct CarrierDatesCase {
    std::string name;
    std::string company;
    std::map<int, std::string> expected;  // field -> date, "" for a field left at its default
};

void PrintTo(const CarrierDatesCase& row, std::ostream* os) { *os << row.name; }

class CarrierDates : public DataFilesTest, public ::testing::WithParamInterface<CarrierDatesCase> {};

TEST_P(CarrierDates, ANewClientStartsWithTheCarriersDates) {
    const CarrierDatesCase& c = GetParam();
    g_strCompanyID = c.company;
    g_intFieldCount = 999;
    for (int f : {353, 354, 364, 365, 405, 462, 463, 473}) g_aryDefaultData(f) = "default " + std::to_string(f);
    ResetClientFields();
    for (int f : {353, 354, 364, 365, 405, 462, 463, 473}) {
        const auto it = c.expected.find(f);
        EXPECT_EQ(g_aryData(f), it == c.expected.end() ? "default " + std::to_string(f) : it->second) << "field " << f;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Carriers, CarrierDates,
    ::testing::Values(
        CarrierDatesCase{"Padriko", "PADRIKO", {{353, reference_date(0, 0)}, {354, reference_date(1, 0)}}},
        CarrierDatesCase{"Qxt", "QXT", {{405, reference_date(0, 0)}}},
        CarrierDatesCase{"Brennick", "BRENNICK", {{364, reference_date(0, 0)}, {365, reference_date(0, 1)}}},
        CarrierDatesCase{"Beltrano", "BELTRANO",
                         {{462, reference_date(0, 0)}, {463, reference_date(1, 0)}, {473, reference_date(0, 0)}}},
        CarrierDatesCase{"OtherCarrierKeepsItsDefaults", "LARKSPUR", {}}),
    kest::testing::RowName());

TEST_F(DataFilesTest, ANewClientTakesTheDefaultSchedulesAndNoneOfThePreviousClients) {
    g_strCompanyID = "VELORUSA";
    g_intFieldCount = 999;
    for (rt::Long y = 1; y <= 120; ++y) {
        g_aryDefaultValues(1, y) = 250000;
        for (rt::Long c = 2; c <= 22; ++c) g_aryValues(c, y) = 77;  // the client open before
    }
    ResetClientFields();
    EXPECT_EQ(g_aryValues(1, 120), 250000);
    for (rt::Long c = 2; c <= 22; ++c) EXPECT_EQ(g_aryValues(c, 1), 0) << "column " << c;
}

TEST_F(DataFilesTest, AQuoteAndCommaInADefaultShiftNoLaterField) {
    g_intFieldCount = 999;
    g_aryData(2) = "Say \"yes, please\" now";
    g_aryData(3) = "three";
    g_aryData(4) = "four";
    SaveFieldDefaults();
    reset_startup_files();
    ReadDefaultFile();
    EXPECT_EQ(g_aryDefaultData(2), "Say 'yes, please' now");
    EXPECT_EQ(g_aryDefaultData(3), "three");
    EXPECT_EQ(g_aryDefaultData(4), "four");
}

std::string versioned(rt::Integer id, rt::Integer version, rt::Integer length, std::size_t size) {
    rt::ByteWriter w;
    w.put(id);
    w.put(version);
    w.put(length);
    std::string bytes = w.take();
    bytes.resize(size, '\0');
    return bytes;
}

TEST_F(DataFilesTest, VersionedFileHeaderChecks) {
    struct Case {
        const char* name;
        std::string bytes;
        rt::Integer id;
        rt::Integer expected;
    };
    const std::string path = inst.root + "/Bridge.dat";
    for (const Case& c : {Case{"Accepted", versioned(700, 55, 40, 40), 700, 0},
                          Case{"Missing", {}, 700, 956},
                          Case{"ShorterThanAHeader", "abc", 700, 955},
                          Case{"AnotherKind", versioned(701, 55, 40, 40), 700, 957},
                          Case{"ShorterThanItSays", versioned(700, 55, 400, 40), 700, 955},
                          Case{"VersionAtTheLimit", versioned(700, 125, 40, 40), 700, 958},
                          Case{"IdZeroOnlyNeedsAHeader", versioned(1, 999, 4000, 6), 0, 0}}) {
        std::filesystem::remove(path);
        if (std::string(c.name) != "Missing") rt::write_file(path, c.bytes);
        g_intMainError = 0;
        OpenVersionedFile(path, c.id, 125);
        EXPECT_EQ(g_intMainError, c.expected) << c.name;
        EXPECT_EQ(g_strReportText231, path);
    }
    g_intMainError = 958;
    g_strReportText231 = "kept";
    OpenVersionedFile(path, 700, 125);  // an error already set: nothing is checked
    EXPECT_EQ(g_strReportText231, "kept");

    g_intMainError = 0;
    rt::write_file(path, versioned(700, 55, 8, 8));
    std::optional<rt::RecordFile> file;
    OpenVersionedFile(path, 700, 125, &file);
    ASSERT_TRUE(file.has_value());
    EXPECT_EQ(file->loc(), 7);
}

TEST_F(DataFilesTest, LastUsedListMovesTheClientToTheFront) {
    int refreshed = 0;
    g_refreshLastUsedMenu = [&] { ++refreshed; };
    for (const char* name : {"E", "D", "C", "B", "A"}) {
        g_strClientName = name;
        UpdateLastUsedList("Update");
    }
    g_strClientName = "  c ";
    UpdateLastUsedList("Update");
    EXPECT_EQ((std::vector<std::string>{g_aryLastUsed(1), g_aryLastUsed(2), g_aryLastUsed(3), g_aryLastUsed(4),
                                        g_aryLastUsed(5)}),
              (std::vector<std::string>{"c", "A", "B", "D", "E"}));
    g_strClientName = "F";
    UpdateLastUsedList("Update");
    EXPECT_EQ(g_aryLastUsed(1), "F");
    EXPECT_EQ(g_aryLastUsed(5), "D");
    UpdateLastUsedList("Refresh");
    EXPECT_EQ(g_aryLastUsed(1), "F");
    EXPECT_EQ(refreshed, 8);
}

TEST_F(DataFilesTest, PremiumAllocationFileRoundTripsAndWeighsTheModels) {
    engine::FundFileHeader header;
    header.ModelCount = 2;
    header.ModelNames[0] = "Conservative";
    header.ModelNames[1] = "Growth";
    std::vector<engine::FundRecord> funds(3);
    funds[1].FundName = "Bond Fund";
    funds[1].Weight37 = 2;
    funds[1].ModelPercents = {70, 20};
    funds[2].FundName = "Stock Fund";
    funds[2].Weight37 = 5;
    funds[2].ModelPercents = {30, 80};
    const std::string bytes = engine::premium_allocation_file_bytes(header, funds);
    rt::write_file(premium_allocation_path(), bytes);

    ReadWritePremAlloc("read");
    ASSERT_EQ(g_aryModelRisk.size(), 2u);
    EXPECT_EQ(g_aryModelRisk[0].Name, "Conservative");
    EXPECT_DOUBLE_EQ(g_aryModelRisk[0].WeightedRisk, 2 * 70 * 0.01 + 5 * 30 * 0.01);
    EXPECT_DOUBLE_EQ(g_aryModelRisk[1].WeightedRisk, 2 * 20 * 0.01 + 5 * 80 * 0.01);
    EXPECT_EQ(FundIndexByName("STOCK fund"), 2);
    EXPECT_EQ(FundIndexByName("Money Market"), 0);

    // A damaged file is refused and the tables stay; saving writes them back as they were read.
    rt::write_file(premium_allocation_path(), "damaged");
    EXPECT_THROW(ReadWritePremAlloc("READ"), rt::Error);
    EXPECT_EQ(FundIndexByName("Bond Fund"), 1);
    ReadWritePremAlloc("SAVE");
    EXPECT_EQ(rt::read_file(premium_allocation_path()), bytes);
}

}  // namespace
}  // namespace desk
