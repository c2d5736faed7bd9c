/*
 * Checks WriteCompanyStatusFile by putting a 200-byte file in the program folder, running the
 * function and reading the bytes back. The source values and client globals have to be set first,
 * because the function is passed only the folder. The single tests cover the derived 16-bit value
 * at offset 18, the code bytes at 146 and 147, the spelling of the folder and a folder without the
 * file. The parameterised suite then runs the company rules, one row to a case.
 */
#include "engine/allprint/status_file.h"

#include <gtest/gtest.h>

#include "engine/framework/core/control_file.h"
#include "engine/framework/core/core_test_fixture.h"
#include "tests/support/row_name.h"

namespace engine {
namespace {

class StatusFileTest : public testing::CoreTest {
protected:
    // A status file of 200 bytes, each byte its offset's low byte, with A and B set.
    std::string status_file(int a, int b) {
        std::string bytes(200, '\0');
        // A field that is left alone can be recognised by its fill: offset 18 still reads 18.
        for (int i = 0; i < 200; ++i) bytes[i] = static_cast<char>(i);
        bytes[154] = static_cast<char>(a & 0xFF), bytes[155] = static_cast<char>(a >> 8);
        // Low byte first: 771 is 0x0303, so offsets 156 and 157 both get 3.
        bytes[156] = static_cast<char>(b & 0xFF), bytes[157] = static_cast<char>(b >> 8);
        put(prog("Colstat.gra"), bytes);
        return bytes;
    }
    static int int16_at(const std::string& bytes, int at) {
        // Without the unsigned casts a byte of 0x80 or more would sign-extend over the other half
        // where char is signed.
        return static_cast<int16_t>(static_cast<unsigned char>(bytes[at]) |
                                    (static_cast<unsigned char>(bytes[at + 1]) << 8));
    }
    void client(const std::string& company, int number, const std::string& state, const std::string& type,
                const std::string& plan) {
        g_strCompanyID = company;
        g_intCompanyNumber = static_cast<Integer>(number);
        ClientData(5) = state, ClientData(7) = type, ClientData(8) = plan;
    }
};

TEST_F(StatusFileTest, PatchesTheDerivedValueAndTheStatusCodeTwiceAndNothingElse) {
    client("DEMOLIFE", 1, "OH", "UL", "FLEX");
    std::string expected = status_file(2, 771);
    WriteCompanyStatusFile(ProgDir);  // no trailing backslash
    const std::string after = bytes_of(prog("Colstat.gra"));
    ASSERT_EQ(after.size(), 200u);
    EXPECT_EQ(int16_at(after, 18), 15203);
    // The value is checked just above, so its two bytes are copied over and the comparison below
    // covers the rest of the file.
    expected[18] = after[18], expected[19] = after[19];
    expected[146] = expected[147] = 1;
    EXPECT_EQ(after, expected);
}

TEST_F(StatusFileTest, AFolderWithABackslashReachesTheSameFileAndAZeroSourceGivesZero) {
    client("DEMOLIFE", 1, "OH", "UL", "FLEX");
    status_file(0, 771);
    WriteCompanyStatusFile(ProgDir + "\\");
    EXPECT_EQ(int16_at(bytes_of(prog("Colstat.gra")), 18), 0);
}

TEST_F(StatusFileTest, AFolderWithoutTheFileIsLeftWithoutOne) {
    WriteCompanyStatusFile(ProgDir);
    EXPECT_FALSE(rt::file_exists(prog("Colstat.gra")));
}

TEST_F(StatusFileTest, ADerivedValueBeyondSixteenBitsLeavesTheFieldAsItWas) {
    client("DEMOLIFE", 1, "OH", "UL", "FLEX");
    status_file(200, 0);
    WriteCompanyStatusFile(ProgDir);
    const std::string after = bytes_of(prog("Colstat.gra"));
    // The field keeps its fill while the code at 146 is still written: overflow skips this one
    // field, not the whole update.
    EXPECT_EQ(after[18], 18);
    EXPECT_EQ(after[146], 1);
}

struct StatusCase {
    const char* name;
    const char* company;
    int number;
    const char* state;
    const char* type;
    const char* plan;
    int code;
};
// GoogleTest finds this through the argument's namespace, so it must stay beside StatusCase; a
// failure then prints the row's name.
void PrintTo(const StatusCase& row, std::ostream* os) { *os << row.name; }

class StatusCodeTest : public StatusFileTest, public ::testing::WithParamInterface<StatusCase> {};

TEST_P(StatusCodeTest, IsTheCompanysRuleForTheCase) {
    const StatusCase& c = GetParam();
    client(c.company, c.number, c.state, c.type, c.plan);
    status_file(1, 0);
    WriteCompanyStatusFile(ProgDir);
    const std::string after = bytes_of(prog("Colstat.gra"));
    EXPECT_EQ(after[146], c.code);
    EXPECT_EQ(after[147], c.code);
}

// Neighbouring rows pin the order of the rules: TORVANE's summit plan gives 3, but with state "ny"
// it gives 2, so the state wins. The state matches in lower case, while type "af" does not count
// as "AF".
INSTANTIATE_TEST_SUITE_P(
    Companies, StatusCodeTest,
    ::testing::Values(StatusCase{"BergolAnnuity", "BERGOL", 1, "OH", "AF", "X", 2},
                      StatusCase{"BergolLife", "BERGOL", 1, "OH", "UL", "X", 1},
                      StatusCase{"BergolLowerCaseTypeIsNoAnnuity", "BERGOL", 1, "OH", "af", "X", 1},
                      StatusCase{"TorvaneNyAfterSummit", "TORVANE", 1, "ny", "UL", "QUILLMARSDEN SUMMIT", 2},
                      StatusCase{"TorvaneSummit", "TORVANE", 1, "OH", "UL", "Quillmarsden Summit", 3},
                      StatusCase{"TorvaneNumberSix", "TORVANE", 6, "OH", "UL", "X", 2},
                      StatusCase{"TorvaneOther", "TORVANE", 1, "OH", "UL", "X", 1},
                      StatusCase{"VelorusaOne", "VELORUSA", 1, "OH", "UL", "X", 5},
                      StatusCase{"VelorusaFive", "VELORUSA", 5, "OH", "UL", "X", 1},
                      StatusCase{"VelorusaOther", "VELORUSA", 3, "OH", "UL", "X", 4},
                      StatusCase{"AnyOther", "DEMOLIFE", 1, "NY", "AF", "X", 1}),
    kest::testing::RowName());

}  // namespace
}  // namespace engine
