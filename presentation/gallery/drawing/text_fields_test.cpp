// Fields in texts filled from the client's values, and old fields rewritten.
#include "presentation/gallery/drawing/text_fields.h"

#include "presentation/gallery/shell/bridge_values.h"
#include "presentation/gallery/shell/gallery_test_fixture.h"
#include "presentation/gallery/shell/navigation.h"
#include "presentation/gallery/shell/settings.h"

namespace gallery::testing {
namespace {

// The name becomes part of the generated test's name, so it must be unique and hold just letters,
// digits and underscores.
struct FieldCase {
    const char* name;
    const char* text;
    const char* filled;
};
// GoogleTest finds this overload by argument type and prints the case's name in place of its raw
// bytes.
void PrintTo(const FieldCase& c, std::ostream* os) { *os << c.name; }

class FilledFields : public GalleryTest, public ::testing::WithParamInterface<FieldCase> {
protected:
    void SetUp() override {
        GalleryTest::SetUp();
        BridgeFile = prog + "/Bridge.";
        // Items are numbered in file order after the heading line, so the six x lines make "seven"
        // item 7, the one "<B7>" asks for. The empty "date" forces the fall back to DateText, and
        // "row" serves as an argument in "<V3,row,2>".
        put(BridgeFile, "keyword\r\nx=1\r\nx=2\r\nx=3\r\nx=4\r\nx=5\r\nx=6\r\nseven=1234.56\r\nbeneficiary=Bob\r\n"
                        "date=\r\nrow=5\r\n[VALUES]\r\n0 0\r\n");
        ReadBridgeData();
        // These ages turn "A65" into row 21, where 5000 is stored below.
        InsuredAge = 45;
        AgeSetBack = 1;
        // Five columns put "<V9,5,2>" outside the table.
        BridgeColumnCount = 5;
        BridgeRowCount = 60;
        ValueTable(3, 5) = 1234.5f;
        // Row 0 is what "<V3>" reads, since its missing row argument is 0.
        ValueTable(3, 0) = 77;
        // The rows hold 100.25, 200.5 and 300.75, all exact in single precision, so the total is
        // exactly 601.5 and shows how a half is rounded.
        for (Integer r = 1; r <= 3; ++r) ValueTable(2, r) = 100.25f * r;
        ValueTable(4, 21) = 5000;
        ValueTable(4, 12) = 12;
        DateText = "12-18-2026";
        PageStamp = "Page 3 of 10";
    }
};

TEST_P(FilledFields, AsTheyRead) {
    std::string text = GetParam().text;
    FillTextVariables(text);
    EXPECT_EQ(text, GetParam().filled);
}

// Cell 3,6 is not set in SetUp and stands for a zero: code 6 is style 1 with two decimals and
// gives an empty text, code 9 is style 2 with one decimal and gives "0*", and plain 2 gives
// "0.00". In "<v x>" a blank follows the letter, so the whole content is looked up as a keyword
// and found nowhere.
INSTANTIATE_TEST_SUITE_P(
    Fields, FilledFields,
    ::testing::Values(FieldCase{"two_decimals", "<V3,5,2>", "1,234.50"}, FieldCase{"no_decimals_rounded", "<V3,5>", "1,235"},
                      FieldCase{"zero_as_empty_text", "[<V3,6,6>]", "[]"}, FieldCase{"zero_with_a_star", "<V3,6,9>", "0*"},
                      FieldCase{"zero_as_written", "<V3,6,2>", "0.00"},
                      FieldCase{"one_argument_unformatted", "<V3>", "77"},
                      FieldCase{"running_total_rounded_half_away", "<C2,3>", "602"},
                      FieldCase{"bridge_item_as_written", "<B7>", "1234.56"},
                      FieldCase{"bridge_item_one_decimal", "<b7,1>", "1,234.6"},
                      FieldCase{"keyword_beginning_with_b", "to <beneficiary>", "to Bob"},
                      FieldCase{"empty_keyword_gives_the_runs_date", "<date>", "12-18-2026"},
                      FieldCase{"page_text", "<page>", "Page 3 of 10"},
                      FieldCase{"unknown_keyword_is_empty", "a<nothing>b", "ab"},
                      FieldCase{"v_and_a_blank_is_a_keyword", "<v x>", ""},
                      FieldCase{"age_row", "<V4,A65>", "5,000"}, FieldCase{"year_row", "<V4,Y12>", "12"},
                      FieldCase{"keyword_argument", "<V3,row,2>", "1,234.50"},
                      FieldCase{"beyond_the_columns_is_zero", "<V9,5,2>", "0.00"},
                      FieldCase{"unclosed_field_stays", "a <V3,5", "a <V3,5"},
                      FieldCase{"value_holding_a_field_is_not_filled_again", "<B1><V3,5>", "1" "1,235"}),
    [](const auto& info) { return std::string(info.param.name); });

// Runs on the parameterised fixture without calling GetParam, which has no value in a TEST_F. The
// first argument is not capped at 120, so 2000 and 3000 arrive whole; both fields vanish and just
// the first is reported, in lower case.
TEST_F(FilledFields, AnItemPastTheBridgesThousandIsEmptyAndReportedOnce) {
    std::string text = "<B2000>|<B3000>";
    FillTextVariables(text);
    EXPECT_EQ(text, "|");
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_NE(last_message().find("<b2000>"), std::string::npos) << last_message();
}

TEST(FormatGraphNumber, ZeroStylesAndDecimals) {
    std::string text;
    FormatGraphNumber(0, text, 0, 1);
    EXPECT_EQ(text, "");
    FormatGraphNumber(0, text, 0, 2);
    EXPECT_EQ(text, "0*");
    // The fraction .125 is exact in binary, so this is a true half and not a rounding accident.
    FormatGraphNumber(-1234567.125, text, 2, 0);
    EXPECT_EQ(text, "-1,234,567.13");
    // nearest would round 2.5 to 2, so formatted numbers and pixel measures treat halves
    // differently.
    FormatGraphNumber(2.5, text, 0, 0);
    EXPECT_EQ(text, "3") << "halves away from zero";
}

TEST(ParseVariableArgument, CapsAndLetters) {
    InsuredAge = 45;
    AgeSetBack = 1;
    // "500" appears twice because the cap of 120 holds for later arguments but not for the first.
    struct {
        const char* piece;
        bool not_first;
        Integer value;
    } cases[] = {{"5", false, 5}, {"-3", false, 1}, {"500", true, 120}, {"500", false, 500}, {"40000", false, 0},
                 {"A65", true, 21}, {"Y12", true, 12}, {"", true, 0}};
    for (const auto& c : cases) {
        std::string piece = c.piece;
        Integer v = 0;
        // v is zeroed for each case, since an empty piece leaves it as it was.
        ParseVariableArgument(piece, v, c.not_first, c.not_first ? 2 : 1);
        EXPECT_EQ(v, c.value) << c.piece;
    }
    // A plain TEST has no fixture to undo the two ages set above.
    reset_gallery_state();
}

struct AtCase {
    const char* name;
    const char* text;
    const char* converted;
};
void PrintTo(const AtCase& c, std::ostream* os) { *os << c.name; }
// No client values are prepared, because the conversion works on the text alone.
class AtFields : public ::testing::TestWithParam<AtCase> {};

TEST_P(AtFields, BecomeAngleFields) {
    std::string text = GetParam().text;
    ConvertAtFields(text);
    EXPECT_EQ(text, GetParam().converted);
}

// In "mail@@Input" the second "@" is taken as the letter of the first and skipped with it, so the
// "@I" behind it is not converted. "@C{2, 3, 2, 0}" shows that blanks around pieces are dropped.
INSTANTIATE_TEST_SUITE_P(
    Old, AtFields,
    ::testing::Values(AtCase{"value_with_decimals_and_zero_style", "@V{3,5,1,1}", "<V3,5,5>"},
                      AtCase{"input", "x @I y", "x <Input> y"}, AtCase{"date", "@d", "<Date>"},
                      AtCase{"bridge_without_format", "@B{7}", "<B7>"},
                      AtCase{"running_total_two_decimals", "@C{2, 3, 2, 0}", "<C2,3,2>"},
                      AtCase{"other_letter_stays", "@X and @V{1,2}", "@X and <V1,2>"},
                      AtCase{"unclosed_brace_runs_to_the_end", "@V{1,2", "<V1,2>"},
                      AtCase{"an_at_sign_as_the_letter_is_passed_with_it", "mail@@Input", "mail@@Input"},
                      AtCase{"at_sign_at_the_end_stays", "total @", "total @"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace gallery::testing
