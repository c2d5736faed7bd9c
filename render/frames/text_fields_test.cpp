// Text fields filled from a value table: the field kinds, year and column
// arguments, format codes, limits and missing keys. The client is 45 and the age
// offset 1 throughout.
#include "render/frames/text_fields.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <vector>

#include "platform/central_error_logger.h"
#include "render/frames/cls_control.h"
#include "runtime/convert.h"
#include "runtime/dates.h"
#include "runtime/expect_error.h"
#include "runtime/format.h"

namespace KestBSKObject2 {
namespace {

// Key positions matter here as much as names: <b1> reads the first pair, 5, and <b7> the seventh,
// 1234.5. The cells set below are the ones the cases aim at, so adding a key in the middle or
// moving a cell changes several expected texts at once.
BridgeValueTable case_values() {
    BridgeValueTable t = keyed_value_table({{"alpha", "5"},
                                            {"clientage", "45"},
                                            {"clientname", "Demo, Alice"},
                                            {"nested", "<b2>"},
                                            {"ten", "10"},
                                            {"blank", ""},
                                            {"premium", "1234.5"}},
                                           100, 50);
    // Year 21 is where age 65 lands: 65 - 45 + 1.
    t.ColValue(12, 21) = 1234567.891;
    t.ColValue(12, 10) = 2500.456;
    for (int k = 1; k <= 5; ++k) t.ColValue(3, k) = 10 * k;
    t.ColValue(3, 10) = 99;
    // Column 100 is the last one, and <v150,10> is expected to read it: a column above the range
    // falls back to the last.
    t.ColValue(100, 10) = 7;
    // Age 40 gives 40 - 45 + 1 = -4, and the case expects the value of year 1 instead.
    t.ColValue(1, 1) = 4;
    // Year 40000 is expected to be read as year 0, hence a value in a year that the other cases
    // leave empty.
    t.ColValue(5, 0) = 33;
    return t;
}

// Takes the text by value because the fill works in place; each call also gets a newly built
// table, so no case can affect the next.
std::string filled(std::string text) {
    fill_text_fields(text, case_values(), 1, 45);
    return text;
}

TEST(TextFields, FieldTable) {
    // Cases worth tracing: <c3,5> adds years 1 to 5 of column 3, 10 + 20 + 30 + 40 + 50 = 150.
    // <v3,ten> takes its year from the key ten, so it reads year 10, 99. The cell (12, 11) is left
    // at 0 to show how the format codes differ on zero: nothing, 0* or 0.
    const struct {
        const char* name;
        const char* text;
        const char* result;
    } cases[] = {
        {"value at an age", "<v12,A65>", "1,234,568"},
        {"value, 2 decimals", "<v12,10,2>", "2,500.46"},
        {"value, 1 decimal", "<v12,10,5>", "2,500.5"},
        {"zero cell, code 5", "<v12,11,5>", ""},
        {"zero cell, code 9", "<v12,11,9>", "0*"},
        {"zero cell, code 0", "<v12,11,0>", "0"},
        {"cumulative", "<c3,5>", "150"},
        {"cumulative of year 0", "<c3,0>", "0"},
        {"column above 100", "<v150,10>", "7"},
        {"negative year (an age before the client's)", "<v1,A40>", "4"},
        {"a minus after the letter makes a keyword", "<v-3,10>", "0*"},
        {"year above 32000", "<v5,40000>", "33"},
        {"year past the table", "<v2,99>", "0"},
        {"key alone", "<b7>", "1234.5"},
        {"key with code 2", "<b7,2>", "1,234.50"},
        {"year from key 1", "<v3,B400>", "50"},
        {"year from a keyword", "<v3,ten>", "99"},
        {"calculation", "<calc1,2,1>", "0.0"},
        {"calculation, one argument", "<calc1>", "0"},
        {"keyword", "<ClientName>", "Demo, Alice"},
        {"absent keyword", "<nothere>", ""},
        {"empty key value", "<blank>", ""},
        {"letter v alone is a keyword", "<v>", ""},
        {"letter v and a blank is a keyword", "<v 3>", ""},
        {"no closing bracket", "a <v12,10 and more", "a <v12,10 and more"},
        {"no field", "Plain text.", "Plain text."},
        {"a value holding a field is not filled again", "<nested>", "<b2>"},
        {"fields among words", "Age <clientage> in <b1> years", "Age 45 in 5 years"},
    };
    for (const auto& c : cases) EXPECT_EQ(filled(c.text), c.result) << c.name;
}

TEST(TextFields, DateKeywordsAnswerToday) {
    // Int drops the time of day. The table has no key named date or datelong, so the expected text
    // has to come from the clock.
    const std::string today = rt::FormatDate(rt::Int(rt::Now()), "mmm d, yyyy");
    EXPECT_EQ(filled("<date>"), today);
    EXPECT_EQ(filled("<DateLong>"), today);
}

TEST(TextFields, AgeOffsetMovesAgeYears) {
    std::string text = "<v12,A66>";
    // With offset 0 age 66 gives 66 - 45 = 21, the same cell that age 65 reaches with offset 1.
    fill_text_fields(text, case_values(), 0, 45);
    EXPECT_EQ(text, "1,234,568");
}

TEST(TextFields, VariableArtworkNameComesFromTheKeyPosition) {
    // Position 1 shows that outer blanks and the extension are dropped; 0 and 9 lie outside the
    // three keys and give an empty name rather than an error.
    BridgeValueTable t = keyed_value_table({{"a", " Logo.img "}, {"bridgepos(2)", "Chart.art"}, {"c", ".hidden"}});
    EXPECT_EQ(variable_artwork_name(0, t), "");
    EXPECT_EQ(variable_artwork_name(1, t), "Logo");
    EXPECT_EQ(variable_artwork_name(2, t), "Chart") << "the keyword wins over the position";
    EXPECT_EQ(variable_artwork_name(3, t), ".hidden") << "a dot at the start is kept";
    EXPECT_EQ(variable_artwork_name(9, t), "");
}

TEST(TextFields, ControllerRaisesAYearThatDoesNotFitWithTheArgument) {
    clsControl control;
    EXPECT_EQ(control.client_age(), 0);
    std::string text = "<v1,99999999999>";
    // The year is too large for the integer conversion, which raises 6, overflow. The source must
    // name the outermost member, InsertVariables, although the conversion fails further in.
    const rt::Error e = rt::testing::error_of([&] { control.InsertVariables(text, case_values()); });
    EXPECT_EQ(e.number, 6);
    EXPECT_EQ(e.source, "KestBSKObject2.clsControl.InsertVariables()");
    EXPECT_NE(e.description.find(" Value = 99999999999"), std::string::npos) << e.description;
}

// Each member on the way logs the failure under its own name: GetYear without the argument,
// the members that called it with it.
TEST(TextFields, EachMemberOnTheWayLogsTheFailure) {
    plat::RegisterCentralErrorLogger();
    const auto log = [] {
        std::ifstream in(plat::central_log_path());
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    };
    // The log may already hold entries from earlier tests, so its length is noted and just the
    // text added after it is examined. This relies on the log being appended to, since substr
    // throws if the file has become shorter.
    const std::size_t before = log().size();
    clsControl control;
    std::string text = "<v1,99999999999>";
    EXPECT_BASIC_ERROR(6, control.InsertVariables(text, case_values()));
    std::stringstream added(log().substr(before));
    std::vector<std::string> lines;
    for (std::string line; std::getline(added, line);)
        if (line.find("KestBSKObject2.clsControl.") != std::string::npos) lines.push_back(line);
    // Innermost member first, the order in which the error passes through them on its way out.
    const struct {
        const char* member;
        bool with_argument;
    } members[] = {{"GetYear()", false}, {"CheckYear()", true}, {"InsertVariables()", true}};
    // Must stop the test on a mismatch, because the loop below indexes members by the number of
    // lines found.
    ASSERT_EQ(lines.size(), std::size(members)) << log().substr(before);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_NE(lines[i].find(std::string("KestBSKObject2.clsControl.") + members[i].member), std::string::npos)
            << lines[i];
        // Comparing two truth values checks both directions: the argument has to appear for the
        // two callers and has to be absent for GetYear.
        EXPECT_EQ(lines[i].find("Value = 99999999999") != std::string::npos, members[i].with_argument) << lines[i];
    }
}

// The table has seven keys. A key number past them is an error, unlike a year past the table,
// which reads as 0.
TEST(TextFields, KeyBeyondTheTableRaisesASubscriptError) {
    clsControl control;
    std::string text = "<b9>";
    EXPECT_BASIC_ERROR(9, control.InsertVariables(text, case_values()));
}

}  // namespace
}  // namespace KestBSKObject2
