// Fund history files as the fixtures hold them: sizes, offsets, byte-exact round trips, the
// month appended to the payout pair, and saves killed halfway. The fixtures are compiled from their readable sources by
// the compiler program and read back by the dump program.
#include "tools/fund_history_source.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <thread>

#include "desk/core/desk_globals.h"
#include "desk/core/fund_history.h"
#include "platform/output/tool_run.h"
#include "runtime/dates.h"
#include "runtime/paths.h"
#include "runtime/record_file.h"

namespace desk {
namespace {

namespace fs = std::filesystem;

const std::string kFixtures = std::string(KEST_SOURCE_DIR) + "/tests/fixtures/fund_history/";
const std::string kTools = std::string(KEST_BUILD_DIR) + "/tools/";

// Runs the compiler program on a fixture and returns the bytes. The output stays in the working
// directory as <source>.hst, where the dump test picks it up.
std::string compiled(const std::string& source) {
    const std::string out = fs::absolute(source + ".hst").string();
    const plat::ToolRun run = plat::run_tool(kTools + "fund_history_compile '" + kFixtures + source + ".txt' '" + out + "'");
    EXPECT_EQ(run.rc, 0) << run.out;
    return rt::read_file(out);
}

double date(int y, int m, int d) { return rt::DateSerial(y, m, d); }

class FundHistoryFixtures : public ::testing::TestWithParam<const char*> {};

TEST_P(FundHistoryFixtures, SizeRoundTripAndDump) {
    const std::string bytes = compiled(GetParam());
    const FundHistory h = parse_fund_history(bytes);
    EXPECT_EQ(bytes.size(), kHistoryHeaderBytes + kHistoryRecordBytes * h.Records.size());
    EXPECT_EQ(fund_history_bytes(h), bytes) << "read then written";
    // Reads the file that compiled() left behind, so that call must come first. The dump runs as a
    // program, while its text is compiled in this process, which checks both against the same
    // bytes.
    const std::string dumped = plat::tool_output(kTools + "fund_history_dump '" + fs::absolute(std::string(GetParam()) + ".hst").string() + "'");
    EXPECT_EQ(tools::compile_fund_history(dumped), bytes) << "the dump compiles to the same bytes";
}

// The fixture name becomes part of the test name, so it may hold just letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Carriers, FundHistoryFixtures,
                         ::testing::Values("FELDMOR_PremPF1", "FELDMOR_PremPF2", "TEVANSKI_SM1NAV"),
                         [](const auto& info) { return std::string(info.param); });

TEST(FundHistoryFile, FeldmorRunsFromMarch1986ToApril2001ByFundNumber) {
    const FundHistory h = parse_fund_history(compiled("FELDMOR_PremPF1"));
    // March 1986 to March 2001 is 15 * 12 = 180 months; counting both ends and adding April gives
    // 182.
    ASSERT_EQ(h.Records.size(), 182u);
    EXPECT_EQ(h.Header.RecordCount, 182);
    EXPECT_EQ(h.Records.front().Date, date(1986, 3, 31));
    EXPECT_EQ(h.Records.back().Date, date(2001, 4, 30));
    EXPECT_EQ(h.Header.FundNumbers[3], 3);
    EXPECT_EQ(h.Header.StartDates[3], date(1990, 6, 30));
    EXPECT_EQ(h.Records.front().Values[1], 6.1);
    EXPECT_EQ(h.Records.front().Values[3], 0) << "fund 3 has no value before June 1990";
    // Records count from 0 at March 1986, so March 1990 is 48 and June 1990 is 51. The lookup goes
    // by month, not day; a month past the last record gives -1.
    EXPECT_EQ(HistoryRecordOfMonth(h, date(1990, 6, 1)), 51);
    EXPECT_EQ(HistoryRecordOfMonth(h, date(2001, 5, 30)), -1);
}

// Pins the byte layout. The fund numbers start at 172, the start dates at 574 and the first record
// at 2182: 402 bytes hold 201 two-byte numbers and 1608 bytes hold 201 doubles. A record is 30
// bytes and 201 doubles, 1638 in all.
TEST(FundHistoryFile, TheFieldsStandAtTheirOffsets) {
    FundHistory h;
    // The length is given because the text contains zero bytes, at which a plain conversion would
    // stop.
    h.Header.FileHeader = std::string("\x8e\x03\x01\x00\x00\x00", 6);
    h.Header.LatestMonthEnd = date(2001, 4, 30);
    h.Header.RecordCount = 1;
    h.Header.SlotCount = 2;
    h.Header.FundNumbers[1] = 7;
    h.Header.StartDates[0] = 1.5;
    h.Records.resize(1);
    h.Records[0].Date = date(2001, 4, 30);
    h.Records[0].Values[0] = 2.25;
    // The value passed in matters just for its type, which sets how many bytes are read.
    const auto at = [](const std::string& bytes, std::size_t offset, auto value) {
        rt::ByteReader r(bytes);
        r.seek(offset);
        r.get(value);
        return value;
    };
    std::string bytes = fund_history_bytes(h);
    EXPECT_EQ(at(bytes, 14, 0.0), date(2001, 4, 30));
    EXPECT_EQ(at(bytes, 24, rt::Long(0)), 1);
    EXPECT_EQ(at(bytes, 28, rt::Integer(0)), 2);
    EXPECT_EQ(at(bytes, 172 + 2, rt::Integer(0)), 7);
    EXPECT_EQ(at(bytes, 574, 0.0), 1.5);
    EXPECT_EQ(at(bytes, 2182 + 30, 0.0), 2.25);
    // The text lies between the slot count and the fund numbers, so its three bytes move
    // everything behind it: 172 becomes 175, 574 becomes 577 and the header ends at 2185.
    h.Header.Text1 = "abc";
    bytes = fund_history_bytes(h);
    EXPECT_EQ(bytes.size(), 2185u + 1638u);
    EXPECT_EQ(at(bytes, 24, rt::Long(0)), 1) << "the count stands before the text";
    EXPECT_EQ(at(bytes, 175 + 2, rt::Integer(0)), 7);
    EXPECT_EQ(at(bytes, 577, 0.0), 1.5);
    EXPECT_EQ(fund_history_bytes(parse_fund_history(bytes)), bytes);
}

TEST(FundHistoryFile, ACountTheFileCannotHoldIsRefusedBeforeAnythingIsKept) {
    FundHistory h;
    h.Records.resize(2);
    h.Header.RecordCount = 2;
    std::string bytes = fund_history_bytes(h);
    // The file holds two records: 3 is one too many, -1 is negative, and 0x7fffffff times the
    // record size would overflow 32 bits. The count stands at offset 24.
    for (const rt::Long count : {3, -1, 0x7fffffff}) {
        std::string damaged = bytes;
        std::memcpy(damaged.data() + 24, &count, 4);
        try {
            parse_fund_history(damaged);
            // Reached when the parser returns at all, which is the failure here.
            ADD_FAILURE() << count;
        } catch (const rt::Error& e) {
            EXPECT_EQ(e.number, 62) << count;
        }
    }
    // 2000 bytes end inside the start dates, before the header is complete at 2182.
    EXPECT_THROW(parse_fund_history(bytes.substr(0, 2000)), rt::Error);
}

TEST(FundHistoryFile, AMonthAppendedToThePairAddsARecordToEachFile) {
    reset_fund_history();
    ProgDir = fs::absolute("prog").string();
    g_strCompanyDir = "\\Feldmor";
    fs::create_directories(ProgDir + "/Feldmor");
    g_History1 = parse_fund_history(compiled("FELDMOR_PremPF1"));
    g_History2 = parse_fund_history(compiled("FELDMOR_PremPF2"));
    WritePayoutHistories();
    const std::string before1 = rt::read_file(payout_history_path(1));
    EXPECT_EQ(before1, compiled("FELDMOR_PremPF1")) << "read then written: the same bytes";
    // Appending changes the histories in memory; the files grow with the write that follows. The
    // write before it gives the sizes to compare with.
    AppendHistoryMonth(date(2001, 5, 30));
    WritePayoutHistories();
    const std::string after1 = rt::read_file(payout_history_path(1)), after2 = rt::read_file(payout_history_path(2));
    EXPECT_EQ(after1.size(), before1.size() + 1638);
    // Compared with the first file's size, which works because the two fixtures are equally long.
    EXPECT_EQ(after2.size(), before1.size() + 1638);
    const FundHistory h2 = parse_fund_history(after2);
    EXPECT_EQ(h2.Header.LatestMonthEnd, date(2001, 5, 30));
    EXPECT_EQ(h2.Header.RecordCount, 183);
    // The header already carries the new month, while the record's own date stays 0 until it is
    // filled in.
    EXPECT_EQ(h2.Records.back().Date, 0) << "the form dates the new record";
    EXPECT_TRUE(fs::exists(ProgDir + "/Feldmor/PremPF1.hst"));
    // The histories and paths are globals, so they are cleared for the tests that run after this
    // one.
    reset_fund_history();
    reset_desk_globals();
}

// A save killed at any moment leaves each file as it was or as the save wrote it. A child
// process saves the old and the new content by turns until it is killed.
struct KilledSave {
    const char* name;
    std::vector<std::string> files;  // in the company folder
    // A plain function pointer, so a save takes its input from the globals and the lambdas below
    // capture nothing.
    void (*save)();
};
// Lets the test framework print the case by name instead of as raw bytes.
void PrintTo(const KilledSave& c, std::ostream* os) { *os << c.name; }

class KilledSaves : public ::testing::TestWithParam<KilledSave> {
protected:
    void SetUp() override {
        reset_fund_history();
        ProgDir = fs::absolute("prog").string();
        g_strCompanyDir = "\\Feldmor";
        fs::create_directories(ProgDir + "/Feldmor");
        g_strHistoryFile = unit_value_history_path("SM1NAV.hst");
    }
    void TearDown() override {
        reset_fund_history();
        reset_desk_globals();
    }
    // Keeps the order of the files list, so the same index means the same file in before, grown
    // and now.
    std::vector<std::string> contents() const {
        std::vector<std::string> out;
        for (const std::string& f : GetParam().files) out.push_back(rt::read_file(ProgDir + "/Feldmor/" + f));
        return out;
    }
};

TEST_P(KilledSaves, LeaveEachFileOldOrNew) {
    const FundHistory old1 = parse_fund_history(compiled("FELDMOR_PremPF1"));
    const FundHistory old2 = parse_fund_history(compiled("FELDMOR_PremPF2"));
    g_History1 = old1;
    g_History2 = old2;
    AppendHistoryMonth(date(2001, 5, 30));
    // AppendHistoryMonth leaves the new records undated, so the test dates them itself.
    g_History1.Records.back().Date = g_History2.Records.back().Date = date(2001, 5, 30);
    g_History1.Records.back().Values[1] = 12.6;
    g_History2.Records.back().Values[1] = 18.9;
    const FundHistory new1 = g_History1, new2 = g_History2;
    // The new state is saved first and the old one second, so both contents are known and the
    // files hold the old state when the rounds begin.
    GetParam().save();
    const std::vector<std::string> grown = contents();
    g_History1 = old1;
    g_History2 = old2;
    GetParam().save();
    const std::vector<std::string> before = contents();
    // If the two states were equal, the check in the rounds would prove nothing.
    for (std::size_t f = 0; f < before.size(); ++f) ASSERT_NE(before[f], grown[f]) << GetParam().files[f];
    for (int round = 0; round < 6; ++round) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            try {
                for (int i = 0;; ++i) {
                    // Starts with the new state, as the files begin with the old one, then
                    // alternates so that each save changes the content. An exception ends the
                    // child through _exit, which keeps it from running the rest of the test
                    // program.
                    g_History1 = i % 2 ? old1 : new1;
                    g_History2 = i % 2 ? old2 : new2;
                    GetParam().save();
                }
            } catch (...) {
                ::_exit(1);
            }
        }
        // The waits are 20, 33, 46, 59, 72 and 85 ms, so the kill falls at different points of a
        // save.
        std::this_thread::sleep_for(std::chrono::milliseconds(20 + 13 * round));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        // A child that left through _exit was not ended by a signal, so a failing save shows up
        // here.
        ASSERT_TRUE(WIFSIGNALED(status)) << "round " << round << ": the save stopped before it was killed";
        const std::vector<std::string> now = contents();
        // Files are judged one by one: a pair may be left with one old and one new member, but no
        // file may be a mixture. The child has been waited for, so nothing is writing any more.
        for (std::size_t f = 0; f < now.size(); ++f)
            EXPECT_TRUE(now[f] == before[f] || now[f] == grown[f])
                << "round " << round << ", " << GetParam().files[f] << ": " << now[f].size() << " bytes";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Histories, KilledSaves,
    ::testing::Values(KilledSave{"payout_pair", {"PremPF1.hst", "PremPF2.hst"}, [] { WritePayoutHistories(); }},
                      KilledSave{"unit_values_with_their_xml", {"SM1NAV.hst", "SM1NAV.xml"},
                                 [] { WriteFundHistoryXml(g_strHistoryFile); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace desk
