/*
 * Pins down colour_value from both sides: a table of expressions with the exact number each must
 * give, and a set of texts that must raise an error or give no colour. The table runs as one
 * parameterised test, so a new accepted form needs only a new row.
 */
#include "desk/funds/colour_expression.h"

#include <gtest/gtest.h>

#include "runtime/expect_error.h"

namespace desk {
namespace {

// The name becomes part of the test's name, so it must be unique in the table and hold only
// letters, digits and underscores.
struct ColourCase {
    const char* name;
    const char* expression;
    rt::Long value;
};

// Found by GoogleTest through the argument's namespace; failures then show the row's name instead
// of its raw bytes.
void PrintTo(const ColourCase& c, std::ostream* os) { *os << c.name; }

class Colour : public ::testing::TestWithParam<ColourCase> {};

TEST_P(Colour, ReadsAsTheLanguageReadsIt) {
    const std::optional<rt::Long> value = colour_value(GetParam().expression);
    // ASSERT stops the test here, so the next line never dereferences an empty optional.
    ASSERT_TRUE(value.has_value());
    EXPECT_EQ(*value, GetParam().value);
}

// Reference values: &H literals of four digits or fewer are 16-bit (&HFFFF is -1), longer
// ones or those closed by "&" 32-bit; RGB(r, g, b) = r + 256 g + 65536 b.
INSTANTIATE_TEST_SUITE_P(
    Table, Colour,
    ::testing::Values(ColourCase{"white_hex", "&HFFFFFF", 16777215}, ColourCase{"black_hex", "&H0", 0},
                      ColourCase{"light_yellow_of_the_demo", "&HC0FFFF", 12648447},
                      ColourCase{"four_digits_are_16_bit", "&HFFFF", -1}, ColourCase{"closing_ampersand_is_32_bit", "&HFFFF&", 65535},
                      ColourCase{"lower_case_hex", "&hc0c0c0", 12632256},
                      ColourCase{"eight_digits", "&H80000005", -2147483643},
                      ColourCase{"decimal", " 12632256 ", 12632256}, ColourCase{"rgb", "RGB(255, 0, 0)", 255},
                      ColourCase{"rgb_any_case_hex_parts", "rgb(&H1, 2,3)", 197121},
                      ColourCase{"rgb_part_above_255", "RGB(300, 0, 0)", 255}, ColourCase{"named", "vbWhite", 16777215},
                      ColourCase{"named_upper_case", "VBRED", 255}, ColourCase{"named_blue", "vbBlue", 16711680}),
    [](const ::testing::TestParamInfo<ColourCase>& info) { return std::string(info.param.name); });

// A layout file is outside text: calls, operators and unknown names are never evaluated.
TEST(ColourRefusal, AnythingButAColourIsAnError) {
    for (const char* bad : {"CreateObject(\"WScript.Shell\").Run(\"calc\")", "vbWhite + 1", "&HG", "&H", "Shell",
                            "1.2.3", "RGB(1, 2)", "RGB(1, 2, 3", "vbWhite vbRed", "&H123456789", "Eval(\"1\")"})
        EXPECT_BASIC_ERROR(rt::err::type_mismatch, colour_value(bad));
    // The minus sign starts no term, so this fails as unreadable text before any range check.
    EXPECT_BASIC_ERROR(rt::err::type_mismatch, colour_value("RGB(-1, 0, 0)"));
    EXPECT_BASIC_ERROR(rt::err::invalid_call, colour_value("RGB(&HFFFF, 0, 0)"));  // -1
}

// Blank text means no colour rather than an error or black, which would be 0.
TEST(ColourRefusal, AnEmptyColourLeavesTheCellAlone) {
    EXPECT_FALSE(colour_value("").has_value());
    EXPECT_FALSE(colour_value("   ").has_value());
}

}  // namespace
}  // namespace desk
