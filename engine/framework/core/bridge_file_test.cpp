#include "engine/framework/core/bridge_file.h"

#include <cstring>
#include <filesystem>
#include <functional>
#include <random>

#include "engine/framework/core/bridge_file_listing.h"
#include "engine/framework/core/control_slots.h"
#include "engine/framework/core/core_test_fixture.h"
#include "engine/framework/core/ledger_columns.h"
#include "engine/framework/core/product_file.h"
#include "engine/framework/core/report_text_slots.h"
#include "engine/framework/core/rider_order.h"
#include "runtime/dates.h"
#include "runtime/strings.h"

namespace engine::testing {
namespace {

template <class T>
T at(const std::string& bytes, std::size_t offset) {
    T v;
    std::memcpy(&v, bytes.data() + offset, sizeof v);
    return v;
}

template <class T>
void set_at(std::string& bytes, std::size_t offset, T v) {
    bytes.replace(offset, sizeof v, reinterpret_cast<const char*>(&v), sizeof v);
}

std::string le32(rt::Long v) {
    std::string s(4, '\0');
    std::memcpy(s.data(), &v, 4);
    return s;
}

constexpr std::size_t kBoundsAt = 81;

class BridgeFileTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        reset_rider_order();
        reset_ledger_columns();
        reset_product_file();
        ControlText.redim(1, 25);
        g_strCompanyID = "LARKSPUR";
        fill_case();
    }

    // A case with a value in every array, at the lowest and highest elements included.
    void fill_case() {
        rt::Array<Integer> slots(0, 212);
        slots(1) = 4;
        slots(140) = 9;
        g_strProductCode = "UX";
        SetRiderOrder(121, slots);
        ProductRecord.set_ProductCode("UX");
        ProductRecord.set_PlanSeries("A10");
        ProductRecord.set_ProductName("LARKSPUR FLEX UL");
        for (int k = 0; k <= 212; ++k) ProductRecord.set_RiderSlot(k, slots(k));
        ReportText(0) = "";
        ReportText(rpt::ClientFile) = "Larkspur Life";
        ReportText(600) = std::string(300, 'x');
        ReportText(rpt::MessageItem) = "caf\xE9";
        LedgerMatrix(-2, -1) = 1.5f;
        LedgerMatrix(-1, 0) = 2;
        LedgerMatrix(110, 121) = -7.25f;
        LedgerMatrix(3, 45) = 1234.56f;
        CaseValues(0) = 0.1;
        CaseValues(550) = 1e12;
        CoverageRecords(-1).IssueAge = 44;
        CoverageRecords(-1).SexText = "Female   ";
        CoverageRecords(-1).Field3 = "P";
        CoverageRecords(-1).Amount = rt::Currency::from_double(250.1234);
        CoverageRecords(-1).TableCode = "B ";
        CoverageRecords(-1).ClassText = "Preferred NS";
        CoverageRecords(-1).Field21 = "abcdef";
        CoverageRecords(5).Field18 = 3.5f;
        BenefitRecords(1).Field0 = "SURVIVOR ";
        BenefitRecords(6).Amount = 12.5f;
        RiderRecords(2).RiderCode = "WP   ";
        RiderRecords(2).Amount = 100;
        RiderRecords(2).Field14 = 0.125;
        RiderRecords(g_intRiderRecordBound).Field17 = -3;
        RiderRateMatrix(g_intRiderRateRows, 121) = 0.75f;
        RiderRateMatrix(0, 0) = 0.5f;
        *column_variable("5P") = 7;
        CoverageReportRecords(-1).Field52 = "Jane Doe";
        CoverageReportRecords(-1).Field56 = " Table B";
        CoverageReportRecords(5).Field60 = 9.75;
        ClientData(0) = "first";
        ClientData(600) = "last";
        AgentData(60) = "agent";
        ClientSchedules(8, 120) = 42;
        ClientSchedules(0, 0) = -1;
    }

    std::string written() {
        WriteBridgeFile(user("Control.Prt"));
        EXPECT_EQ(g_intEngineError, 0);
        return bytes_of(user("Control.Prt"));
    }

    // Loads `bytes` into fresh, differently sized arrays.
    void load(const std::string& bytes) {
        put(user("Bridge.bin"), bytes);
        reset_case_arrays();
        reset_rider_order();
        reset_ledger_columns();
        reset_product_file();
        g_intEngineError = 0;
        LoadBridgeFile(user("Bridge.bin"));
    }

    std::size_t find_mark(const std::string& bytes, rt::Long mark) {
        const std::size_t p = bytes.find(le32(mark), 105);
        EXPECT_NE(p, std::string::npos);
        return p;
    }
};

TEST_F(BridgeFileTest, WrittenFileLoadsBackToTheSameArrays) {
    const std::string first = written();
    const Integer record_bound = g_intRiderRecordBound, rate_rows = g_intRiderRateRows;
    load(first);
    ASSERT_EQ(g_intEngineError, 0);
    EXPECT_EQ(LedgerMatrix.lbound(1), -2);
    EXPECT_EQ(LedgerMatrix.lbound(2), -1);
    EXPECT_EQ(LedgerMatrix.ubound(1), 110);
    EXPECT_EQ(LedgerMatrix(-2, -1), 1.5f);
    EXPECT_EQ(LedgerMatrix(110, 121), -7.25f);
    EXPECT_EQ(CoverageRecords.lbound(), -1);
    EXPECT_EQ(CoverageRecords(-1).Amount.scaled, 2501234);
    EXPECT_EQ(CoverageRecords(-1).ClassText, "Preferred NS");
    EXPECT_EQ(CoverageReportRecords.lbound(), -1);
    EXPECT_EQ(CoverageReportRecords(-1).Field56, " Table B");
    EXPECT_EQ(ReportText(rpt::MessageItem), "caf\xE9");
    EXPECT_EQ(ReportText(600).size(), 300u);
    EXPECT_EQ(CaseValues(550), 1e12);
    EXPECT_EQ(RiderRecords(2).RiderCode, "WP   ");
    EXPECT_EQ(RiderRecords(record_bound).Field17, -3);
    EXPECT_EQ(RiderRateMatrix(rate_rows, 121), 0.75f);
    EXPECT_EQ(g_intRiderRecordBound, record_bound);
    EXPECT_EQ(g_intRiderRateRows, rate_rows);
    EXPECT_EQ(*column_variable("5P"), 7);
    EXPECT_EQ(rt::RTrim(ProductRecord.ProductName()), "LARKSPUR FLEX UL");
    EXPECT_EQ(ClientData(600), "last");
    EXPECT_EQ(AgentData(60), "agent");
    EXPECT_EQ(ClientSchedules(8, 120), 42);
    for (int k = 0; k <= 212; ++k) {
        EXPECT_EQ(RiderOrder(k), RiderType(k)) << k;
        EXPECT_EQ(RiderSlotTable(k), ProductRecord.RiderSlot(k)) << k;
    }
    // Writing the loaded case again gives the same bytes after the title's time stamp.
    const std::string second = written();
    ASSERT_EQ(second.size(), first.size());
    EXPECT_EQ(second.substr(kBoundsAt), first.substr(kBoundsAt));
}

TEST_F(BridgeFileTest, CaseWithoutBenefitRecordsLoadsBackAndWritesTheSameBytes) {
    // The records count from 1: an empty list has the upper bound 0, never -1.
    BenefitRecords.erase();
    const std::string first = written();
    EXPECT_EQ(at<Integer>(first, kBoundsAt + 2 * 5), 0);
    load(first);
    ASSERT_EQ(g_intEngineError, 0);
    EXPECT_FALSE(BenefitRecords.allocated());
    const std::string second = written();
    load(second);
    ASSERT_EQ(g_intEngineError, 0);
    EXPECT_EQ(second.substr(kBoundsAt), first.substr(kBoundsAt));
}

TEST_F(BridgeFileTest, LayoutOfTheHeadAndTheFirstSections) {
    const std::string bytes = written();
    EXPECT_EQ(at<Integer>(bytes, 0), 700);
    EXPECT_EQ(at<Integer>(bytes, 2), 55);
    EXPECT_EQ(at<Integer>(bytes, 4), -1);
    const std::string title = bytes.substr(6, 75);
    EXPECT_TRUE(title.starts_with("Print report ")) << title;
    EXPECT_EQ(title.substr(31, 10), " LARKSPUR ");
    EXPECT_EQ(rt::RTrim(title).size(), 40u);
    const Integer expected[12] = {600, 110, 121, 550, 5, 6, g_intRiderRecordBound, g_intRiderRateRows, -1, -1, 8196, 0};
    for (int k = 0; k < 12; ++k) EXPECT_EQ(at<Integer>(bytes, kBoundsAt + 2 * k), expected[k]) << k;
    // ReportText(0) is empty: a zero count and nothing else; then "Larkspur Life".
    EXPECT_EQ(at<Integer>(bytes, 105), 0);
    EXPECT_EQ(at<Integer>(bytes, 107), 13);
    EXPECT_EQ(bytes.substr(109, 13), "Larkspur Life");
    // The ledger follows the texts, column varying fastest from -2 at age -1.
    std::size_t texts = 0;
    for (int i = 0; i <= 600; ++i) texts += 2 + ReportText(i).size();
    const std::size_t ledger = 105 + texts;
    EXPECT_EQ(at<float>(bytes, ledger), 1.5f);
    EXPECT_EQ(at<float>(bytes, ledger + 4 * (1 + 113 * 1)), 2.0f);
    const std::size_t coverage = ledger + 4 * 113 * 123 + 8 * 551;
    EXPECT_EQ(at<Integer>(bytes, coverage), 44);
    EXPECT_EQ(bytes.substr(coverage + 4, 9), "Female   ");
    EXPECT_EQ(at<std::int64_t>(bytes, coverage + 14), 2501234);
    EXPECT_EQ(bytes.substr(coverage + 52, 12), "Preferred NS");
    const std::size_t riders = coverage + 92 * 7 + 249 * 6;
    EXPECT_EQ(bytes.substr(riders + 256 * 2, 5), "WP   ");
    EXPECT_EQ(at<float>(bytes, riders + 256 * 2 + 153), 100.0f);
    EXPECT_EQ(at<double>(bytes, riders + 256 * 2 + 189), 0.125);
    EXPECT_EQ(at<rt::Long>(bytes, bytes.size() - 4), 99111699);
}

// The title: the date and the time with no blank between them, the company code and a blank,
// blank-padded or cut to 75 characters.
TEST(BridgeTitle, DateTimeAndCompanyInSeventyFiveCharacters) {
    const double when = rt::DateTimeSerial(2025, 1, 5, 9, 7, 3);
    const std::string title = bridge_title(when, "GALVERN");
    EXPECT_EQ(title, "Print report 01-05-202509:07:03 GALVERN " + std::string(35, ' '));
    const std::string long_code(80, 'X');
    EXPECT_EQ(bridge_title(when, long_code), "Print report 01-05-202509:07:03 " + long_code.substr(0, 43));
}

TEST_F(BridgeFileTest, DamagedFilesGiveTheirErrorNumbers) {
    const std::string good = written();
    const std::size_t first_mark = find_mark(good, 32924);
    const std::size_t second_mark = find_mark(good, 111699);
    struct Case {
        const char* what;
        std::function<std::string(std::string)> damage;
        Integer error;
        const char* detail;
        float value3;
    } cases[] = {
        {"version 124 is read", [](std::string b) { set_at<Integer>(b, 2, 124); return b; }, 0, "", 0},
        {"older writer's tag 0", [](std::string b) { set_at<Integer>(b, kBoundsAt + 20, 0); return b; }, 0, "", 0},
        {"header only", [](std::string b) { return b.substr(0, 4); }, 955, "", 0},
        {"another file's id", [](std::string b) { set_at<Integer>(b, 0, 900); return b; }, 957, "", 0},
        {"version 125", [](std::string b) { set_at<Integer>(b, 2, 125); return b; }, 958, "", 0},
        {"cut in the title", [](std::string b) { return b.substr(0, 40); }, 955, "", 0},
        {"cut in the ledger", [](std::string b) { return b.substr(0, 20000); }, 955, "", 0},
        {"bounds past the file", [](std::string b) { set_at<Integer>(b, kBoundsAt + 14, 32767); set_at<Integer>(b, kBoundsAt + 4, 32767); return b; }, 955, "", 0},
        {"impossible bound", [](std::string b) { set_at<Integer>(b, kBoundsAt, -5); return b; }, 957, "", 0},
        {"text longer than the file", [](std::string b) { set_at<std::uint16_t>(b, 105, 65000); return b; }, 955, "", 0},
        {"doubles matrix", [](std::string b) { set_at<Integer>(b, kBoundsAt + 20, 8197); return b; }, 958, " Bridge file VV type", 8197},
        {"first mark wrong", [&](std::string b) { set_at<rt::Long>(b, first_mark, 12345); return b; }, 958, " Bridge file ver #", 12345},
        {"cut after the first mark", [&](std::string b) { return b.substr(0, first_mark + 4); }, 958, " Bridge file new info start not found, ver #", 0},
        {"second mark wrong", [&](std::string b) { set_at<rt::Long>(b, second_mark, 7); return b; }, 958, " Bridge file new info start not found, ver #", 7},
        {"no end mark", [](std::string b) { return b.substr(0, b.size() - 4); }, 958, " Bridge file New info not complete ver #", 0},
        {"client bounds past the file", [&](std::string b) { set_at<Integer>(b, second_mark + 4, 30000); return b; }, 955, "", 0},
    };
    // A refusal names the run's own bridge file, whichever file was read.
    ControlText(ctl_text::BridgeFile) = "C:\\KEST\\Control.Prt";
    for (const Case& c : cases) {
        load(c.damage(good));
        EXPECT_EQ(g_intEngineError, c.error) << c.what;
        if (*c.detail) {
            EXPECT_EQ(ReportText(rpt::MessageItem), "C:\\KEST\\Control.Prt" + std::string(c.detail)) << c.what;
            EXPECT_EQ(g_sngMessageValue3, c.value3) << c.what;
        }
    }
}

TEST_F(BridgeFileTest, NoCutOrFlippedByteCrashesTheReader) {
    const std::string good = written();
    for (std::size_t cut = 1; cut < good.size(); cut += 331) {
        load(good.substr(0, cut));
        EXPECT_TRUE(g_intEngineError == 955 || g_intEngineError == 958) << cut << " " << g_intEngineError;
    }
    auto flipped = [&](std::size_t at_byte, unsigned char v) {
        std::string bytes = good;
        bytes[at_byte] = static_cast<char>(v);
        load(bytes);
        EXPECT_TRUE(g_intEngineError == 0 || (g_intEngineError >= 955 && g_intEngineError <= 958)) << at_byte;
    };
    for (std::size_t at_byte = 0; at_byte < 105; ++at_byte)
        for (unsigned char v : {0x00, 0x7F, 0x80, 0xFF}) flipped(at_byte, v);
    std::mt19937 random(17);
    for (int k = 0; k < 300; ++k) flipped(random() % good.size(), static_cast<unsigned char>(random()));
}

// The missing file's message names it.
TEST_F(BridgeFileTest, MissingFileIs956) {
    ReportText(rpt::MessageItem) = "before";
    LoadBridgeFile(user("nothing.prt"));
    EXPECT_EQ(g_intEngineError, 956);
    EXPECT_EQ(ReportText(rpt::MessageItem), user("nothing.prt"));
}

TEST_F(BridgeFileTest, PrintRunStopsAfterTheFirstMark) {
    const std::string bytes = written();
    put(user("Bridge.bin"), bytes);
    ClientData(7) = "kept";
    ClientData(600) = "not from the file";
    CoverageReportRecords(-1).Field52 = "kept too";
    ControlText(ctl_text::PlanText) = "Vestaro print";
    LoadBridgeFile(user("Bridge.bin"));
    EXPECT_EQ(g_intEngineError, 0);
    EXPECT_EQ(ClientData(7), "kept");
    EXPECT_EQ(ClientData(600), "not from the file");
    EXPECT_EQ(CoverageReportRecords(-1).Field52, "");  // re-created with the case arrays
    EXPECT_EQ(LedgerMatrix(110, 121), -7.25f);
}

TEST_F(BridgeFileTest, SchedulesNeverShrinkWhenLoaded) {
    const std::string bytes = written();
    put(user("Bridge.bin"), bytes);
    ClientSchedules.redim(0, 8, 0, 130);
    ClientSchedules(8, 130) = 5;
    LoadBridgeFile(user("Bridge.bin"));
    ASSERT_EQ(g_intEngineError, 0);
    EXPECT_EQ(ClientSchedules.ubound(2), 130);
    EXPECT_EQ(ClientSchedules(8, 120), 42);
    EXPECT_EQ(ClientSchedules(0, 0), -1);
    EXPECT_EQ(ClientSchedules(8, 130), 0);
}

TEST_F(BridgeFileTest, FailedWriteIsAnEngineErrorAndLeavesNoFile) {
    const std::string path = user("missing folder/Control.Prt");
    WriteBridgeFile(path);
    // The engine's own number for a file it could not write, not the system error's 76, which
    // the message table holds for another message; the message is the system's.
    EXPECT_EQ(g_intEngineError, kErrFileWrite);
    EXPECT_EQ(ReportText(rpt::MissingFile), path);
    EXPECT_EQ(ReportText(rpt::MessageDetail), "Path not found: " + path + " (No such file or directory)");
    EXPECT_FALSE(std::filesystem::exists(path));
    g_intEngineError = 0;
    // An existing file is replaced whole.
    put(user("Control.Prt"), std::string(500000, 'z'));
    const std::string bytes = written();
    EXPECT_LT(bytes.size(), 500000u);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(UserDir), std::filesystem::directory_iterator()), 1);
}

TEST_F(BridgeFileTest, ListingShowsTheHeadAndTheValues) {
    written();
    const std::string text = bridge_file_listing(user("Control.Prt"));
    for (const char* part : {"file id 700, version 55, least length -1", "title \"Print report ",
                             "bounds 1: 600 110 121 550 5 6", "ReportText(1) = \"Larkspur Life\"", "ReportText(231) = \"caf\xC3\xA9\"",
                             "LedgerMatrix(-2): -1=1.5", "CoverageRecords(-1): age 44",
                             "RiderRecords(2): \"WP   \"", "ClientData(600) = \"last\"", "ClientSchedules(8): 120=42"})
        EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text.substr(0, 2000);
    put(user("short.prt"), written().substr(0, 300));
    const std::string refused = bridge_file_listing(user("short.prt"));
    EXPECT_NE(refused.find("refused: error 955"), std::string::npos) << refused;
}

}  // namespace
}  // namespace engine::testing
