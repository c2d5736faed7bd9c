#include "engine/framework/core/client_file.h"

#include "engine/framework/core/core_test_fixture.h"
#include "engine/framework/core/report_text_slots.h"

namespace engine::testing {
namespace {

using ClientFileTest = CoreTest;

// As the writer lays it out: the count line, the fields, then each row's runs and -99,-99.
const std::string kClientFile =
    "4,2\r\n\"Doe, Ann\",\"45\",\"\",\"Say \"\"when\"\"\","
    " 100 , 3 , 200 , 2 , 0 , 115 ,-99 ,-99 ,"
    " .05 , 120 ,-99 ,-99 ,";

TEST_F(ClientFileTest, ClientFileRoundTripsByteForByte) {
    put(user("Ann.cli"), kClientFile);
    Integer rows = 0, count = 0;
    ReadClientFile(rows, user("Ann.cli"), count, ClientData);
    ASSERT_EQ(g_intEngineError, 0);
    EXPECT_EQ(count, 4);
    EXPECT_EQ(rows, 2);
    EXPECT_EQ(ClientData(1), "Doe, Ann");
    EXPECT_EQ(ClientData(4), "Say \"when\"");
    EXPECT_EQ(ClientData.ubound(), kClientDataLast);
    EXPECT_EQ(ClientSchedules(1, 3), 100);
    EXPECT_EQ(ClientSchedules(1, 4), 200);
    EXPECT_EQ(ClientSchedules(1, 6), 0);
    EXPECT_EQ(ClientSchedules(2, 120), 0.05f);
    WriteClientFile(user("Ann.cli"));
    EXPECT_EQ(bytes_of(user("Ann.cli")), kClientFile);
}

TEST_F(ClientFileTest, RunsFillTheYearsAndTheRestBecomesZero) {
    struct Case {
        const char* pairs;
        std::vector<float> first_years;  // years 1 upward
        float year_120;
    } cases[] = {
        {"100,3,200,2,-99,-99", {100, 100, 100, 200, 200, 0}, 0},
        {"7,0,8,1,-99,-99", {8, 0}, 0},
        {"-1.5,120,-99,-99", {-1.5f, -1.5f}, -1.5f},
        {"5,2,0,-1", {5, 5, 0}, 0},
        {"-99,-99", {0}, 0},
    };
    for (const Case& c : cases) {
        ClientSchedules.fill(9);
        put(user("c.cli"), std::string("1,1\r\n\"x\",") + c.pairs);
        Integer rows = 0, count = 0;
        ASSERT_EQ(read_client_data(user("c.cli"), rows, count, ClientData, ClientSchedules), 0) << c.pairs;
        for (std::size_t y = 0; y < c.first_years.size(); ++y)
            EXPECT_EQ(ClientSchedules(1, rt::Long(y + 1)), c.first_years[y]) << c.pairs << " year " << y + 1;
        EXPECT_EQ(ClientSchedules(1, 120), c.year_120) << c.pairs;
        EXPECT_EQ(ClientSchedules(1, 0), 9) << "year 0 is not touched";
        EXPECT_EQ(ClientSchedules(2, 1), 9) << "rows beyond the file are not touched";
    }
}

TEST_F(ClientFileTest, UnderscoreStandsForAnEmptyField) {
    put(user("c.cli"), "4,0\r\n\"_\",\"\",\" _\",\"__\",");
    Integer rows = 0, count = 0;
    ReadClientFile(rows, user("c.cli"), count, ClientData);
    EXPECT_EQ(ClientData(1), "");
    EXPECT_EQ(ClientData(2), "");
    EXPECT_EQ(ClientData(3), " _");
    EXPECT_EQ(ClientData(4), "__");
    WriteClientFile(user("c.cli"));
    EXPECT_EQ(bytes_of(user("c.cli")), "4,0\r\n\"\",\"\",\" _\",\"__\",");
}

TEST_F(ClientFileTest, WriterKeepsTheCountsOfTheFileItReplaces) {
    ClientSchedules.redim(0, 8, 0, 6);
    for (rt::Long y = 1; y <= 6; ++y) ClientSchedules(1, y) = 5;
    ClientSchedules(2, 6) = 1234.5f;
    ClientData(1) = "A";
    ClientData(12) = "L";
    put(user("c.cli"), "12,3\r\n");
    WriteClientFile(user("c.cli"));
    std::string expected = "12,3\r\n\"A\",";
    for (int i = 2; i <= 11; ++i) expected += "\"\",";
    expected += "\"L\", 5 , 6 ,-99 ,-99 , 0 , 5 , 1234.5 , 1 ,-99 ,-99 , 0 , 6 ,-99 ,-99 ,";
    EXPECT_EQ(bytes_of(user("c.cli")), expected);

    // Without a file the arrays' own bounds give the counts.
    write_client_data(user("new.cli"), AgentData, ClientSchedules);
    EXPECT_EQ(bytes_of(user("new.cli")).substr(0, 6), "60,8\r\n");
}

// The count line of the file replaced is written back as it stands, negative counts too; one
// that does not hold two numbers gives way to the arrays' own bounds, and the write goes on.
TEST_F(ClientFileTest, WriterTakesTheReplacedFilesCountLine) {
    ClientData.redim(0, 2);
    ClientData(1) = "a";
    ClientData(2) = "b";
    ClientSchedules.redim(0, 1, 0, 3);
    for (rt::Long y = 1; y <= 3; ++y) ClientSchedules(1, y) = 7;
    const std::string all = "2,1\r\n\"a\",\"b\", 7 , 3 ,-99 ,-99 ,";
    struct Case {
        const char* what;
        std::string count_line;
        std::string written;
    } cases[] = {
        {"no field, no row", "-1,0\r\n\"x\",", "-1,0\r\n"},
        {"negative rows", "1,-2\r\n", "1,-2\r\n\"a\","},
        {"both negative", "-1,-99\r\n", "-1,-99\r\n"},
        {"counts as the arrays", "2,1\r\n", all},
        {"no number", "abc,def\r\n", all},
        {"one number only", "2", all},
    };
    for (const Case& c : cases) {
        put(user("c.cli"), c.count_line);
        WriteClientFile(user("c.cli"));
        EXPECT_EQ(bytes_of(user("c.cli")), c.written) << c.what;
        EXPECT_EQ(g_intEngineError, 0) << c.what;
    }
}

TEST_F(ClientFileTest, SmallerArraysGrowToTheFile) {
    rt::Array<std::string> fields(0, 2);
    rt::Array2<rt::Single> schedules(0, 1, 0, 10);
    put(user("c.cli"), "3,2\r\n\"a\",\"b\",\"c\", 1 , 10 ,-99 ,-99 , 2 , 4 ,-99 ,-99 ,");
    Integer rows = 0, count = 0;
    ASSERT_EQ(read_client_data(user("c.cli"), rows, count, fields, schedules), 0);
    EXPECT_EQ(fields.ubound(), 3);
    EXPECT_EQ(fields(3), "c");
    EXPECT_EQ(schedules.ubound(1), 2);
    EXPECT_EQ(schedules.ubound(2), 10);
    EXPECT_EQ(schedules(2, 4), 2);

    // A larger array keeps what it held above the file's count.
    AgentData(50) = "kept";
    put(user("agent.cli"), "2,0\r\n\"Smith\",\"007\",");
    ReadClientFile(rows, user("agent.cli"), count, AgentData);
    EXPECT_EQ(AgentData(2), "007");
    EXPECT_EQ(AgentData(50), "kept");
    EXPECT_EQ(rows, 0);
}

TEST_F(ClientFileTest, AgentFileWithoutRowsLeavesTheSchedulesAlone) {
    ClientSchedules(3, 7) = 42;
    put(user("agent.cli"), "1,0\r\n\"Smith\",");
    Integer rows = 5, count = 0;
    ReadClientFile(rows, user("agent.cli"), count, AgentData);
    EXPECT_EQ(rows, 0);
    EXPECT_EQ(ClientSchedules(3, 7), 42);
}

TEST_F(ClientFileTest, MissingOrEmptyFileChangesNothing) {
    ClientData(1) = "before";
    put(user("empty.cli"), "");
    for (const std::string& path : {user("none.cli"), user("empty.cli")}) {
        Integer rows = -1, count = -1;
        ReadClientFile(rows, path, count, ClientData);
        EXPECT_EQ(g_intEngineError, 0);
        EXPECT_EQ(rows, -1);
        EXPECT_EQ(count, -1);
        EXPECT_EQ(ClientData(1), "before");
    }
}

TEST_F(ClientFileTest, MalformedFilesStopWithAnErrorInsideTheArrays) {
    struct Case {
        const char* what;
        const char* bytes;
        Integer error;
    } cases[] = {
        {"ends in the fields", "3,0\r\n\"a\",\"b\",", kErrFileShort},
        {"ends in a row", "1,1\r\n\"a\", 5 , 3 ,", kErrFileShort},
        {"run past the last year", "1,1\r\n\"a\", 5 , 100 , 6 , 21 ,-99 ,-99 ,", kErrFileKind},
        {"text for a number", "1,1\r\n\"a\", x , 3 ,-99 ,-99 ,", kErrFileKind},
        {"value beyond a single", "1,1\r\n\"a\", 1E+300 , 3 ,-99 ,-99 ,", kErrFileKind},
    };
    for (const Case& c : cases) {
        g_intEngineError = 0;
        put(user("bad.cli"), c.bytes);
        Integer rows = 0, count = 0;
        ReadClientFile(rows, user("bad.cli"), count, ClientData);
        EXPECT_EQ(g_intEngineError, c.error) << c.what;
        EXPECT_EQ(ReportText(rpt::MessageItem), user("bad.cli")) << c.what;
    }
    EXPECT_EQ(ClientSchedules(1, 100), 5) << "the run stops at the last year";
    EXPECT_EQ(ClientSchedules.ubound(2), kScheduleYearLast);
}

// A count below 0 reads no field and no row, and is no error.
TEST_F(ClientFileTest, NegativeCountsReadNothing) {
    ClientData(1) = "before";
    put(user("none.cli"), "-1,-2\r\n\"a\",");
    Integer rows = 0, count = 0;
    ReadClientFile(rows, user("none.cli"), count, ClientData);
    EXPECT_EQ(g_intEngineError, 0);
    EXPECT_EQ(count, -1);
    EXPECT_EQ(rows, -2);
    EXPECT_EQ(ClientData(1), "before");
}

TEST_F(ClientFileTest, ValuesAreKeptAsSingles) {
    put(user("c.cli"), "0,1\r\n 0.1 , 1 , 16777217 , 1 , 1e3, 1 ,-99 ,-99 ,");
    Integer rows = 0, count = 0;
    ASSERT_EQ(read_client_data(user("c.cli"), rows, count, ClientData, ClientSchedules), 0);
    EXPECT_EQ(ClientSchedules(1, 1), 0.1f);
    EXPECT_EQ(ClientSchedules(1, 2), 16777216.0f);
    EXPECT_EQ(ClientSchedules(1, 3), 1000.0f);
}

}  // namespace
}  // namespace engine::testing
