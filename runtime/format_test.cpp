#include "runtime/format.h"

#include <cmath>
#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "runtime/dates.h"
#include "runtime/expect_error.h"

using namespace rt;

namespace {
struct Row {
    const char* mask;
    const char* positive5;
    const char* negative5;
    const char* half;
};
}  // namespace

// Microsoft's table of user-defined numeric formats: the values 5, -5 and 0.5.
TEST(Format, MicrosoftUserDefinedNumericTable) {
    const Row rows[] = {
        {"", "5", "-5", "0.5"},
        {"0", "5", "-5", "1"},
        {"0.00", "5.00", "-5.00", "0.50"},
        {"#,##0", "5", "-5", "1"},
        {"$#,##0;($#,##0)", "$5", "($5)", "$1"},
        {"$#,##0.00;($#,##0.00)", "$5.00", "($5.00)", "$0.50"},
        {"0%", "500%", "-500%", "50%"},
        {"0.00%", "500.00%", "-500.00%", "50.00%"},
        {"0.00E+00", "5.00E+00", "-5.00E+00", "5.00E-01"},
        {"0.00E-00", "5.00E00", "-5.00E00", "5.00E-01"},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(Format(5.0, r.mask), r.positive5) << r.mask;
        EXPECT_EQ(Format(-5.0, r.mask), r.negative5) << r.mask;
        EXPECT_EQ(Format(0.5, r.mask), r.half) << r.mask;
    }
}

// Microsoft's Format and FormatNumber examples, the masks this system prints with, and the
// placeholder rules (# drops leading and trailing zeros, 0 keeps them, literals stay in place).
TEST(Format, NumberMasks) {
    struct Case { double v; const char* mask; const char* out; };
    const Case cases[] = {
        {5459.4, "##,##0.00", "5,459.40"},
        {334.9, "###0.00", "334.90"},
        {5, "0.00%", "500.00%"},
        {1234567890, "(###) ### - ####", "(123) 456 - 7890"},
        {123456, "[##-##-##]", "[12-34-56]"},
        {1234567890, "#,,", "1235"},
        {1234567890, "#,##0,,", "1,235"},
        {0.086, "#0.##%", "8.6%"},
        {86000, "0.###E+0", "8.6E+4"},
        {86000, "0.###E+000", "8.6E+004"},
        {1234567.891, "###,###,###,##0", "1,234,568"},
        {0, "###,###,###,##0", "0"},
        {-1234.5, "###,###,###,##0", "-1,235"},
        {12.345, "$##.##", "$12.35"},
        {0.5, "$##.##", "$.5"},
        {0.875, "#0.00%", "87.50%"},
        {1234, "#,##0", "1,234"},
        {999.995, "#,##0.00", "1,000.00"},
        {-1234.567, "#,##0.00;(#,##0.00)", "(1,234.57)"},
        {0, "$#,##0;;\\Z\\e\\r\\o", "Zero"},
        {-5, "$#,##0;;\\Z\\e\\r\\o", "-$5"},
        {12, "##0\\%", "12%"},
        {12345678, "0000 0000", "1234 5678"},
        {42, "0000 0000", "0000 0042"},
        {1234.5, "###,###,###,##0.", "1,235."},
        {1.5, "###0.0000#####", "1.5000"},
        {1.123456789, "###0.0000#####", "1.123456789"},
        {2.5, "#0.0#", "2.5"},
        {2.345, "#0.0#", "2.35"},
        {0.45, ".00", ".45"},
        {7, "\"Age \"0", "Age 7"},
        {3, "00", "03"},
        {12.5, " $#0.00", " $12.50"},
        {0, "#", ""},
        {1.005, "0.00", "1.01"},  // decimal digits, half away from zero
        {2.5, "0", "3"},
        {-0.001, "0.00", "0.00"},  // no "-0.00"
        {-0.001, "#,##0.00;(#,##0.00)", "0.00"},
        {1e20, "#,##0", "100,000,000,000,000,000,000"},
    };
    for (const Case& c : cases) EXPECT_EQ(Format(c.v, c.mask), c.out) << c.v << " " << c.mask;
}

// The ends of the double range: the smallest doubles in scientific form, the largest under
// a percent, and infinity or NaN, which Basic never holds in a Double.
TEST(Format, EdgesOfTheDoubleRange) {
    struct Case { double v; const char* mask; const char* out; };
    const Case cases[] = {
        {4.9406564584124654e-324, "0.00E+00", "4.94E-324"},
        {2.2250738585072014e-308, "0.000E+00", "2.225E-308"},
        {1.7976931348623157e308, "0.00E+00", "1.80E+308"},
        {9.9999, "0.00E+00", "1.00E+01"},
        {99999, "0.0E+0", "1.0E+5"},
        {0.00099999, "0.00E-00", "1.00E-03"},
        {123456, "##0.0E+0", "123.5E+3"},
        {1.15e-5, "0.00E+00", "1.15E-05"},
    };
    for (const Case& c : cases) EXPECT_EQ(Format(c.v, c.mask), c.out) << c.v << " " << c.mask;
    EXPECT_EQ(Format(1e300, "0"), "1" + std::string(300, '0'));
    const double inf = HUGE_VAL, nan = std::nan("");
    for (const char* mask : {"0.00", "#,##0;(#,##0)", "0.00E+00", "0%", "Currency", "mm/dd/yyyy"}) {
        SCOPED_TRACE(mask);
        EXPECT_BASIC_ERROR(err::overflow, Format(inf, mask));
        EXPECT_BASIC_ERROR(err::overflow, Format(-inf, mask));
        EXPECT_BASIC_ERROR(err::overflow, Format(nan, mask));
    }
    EXPECT_BASIC_ERROR(err::overflow, Format(1e307, "0%"));
    EXPECT_BASIC_ERROR(err::overflow, Format(1e300, "mm/dd/yyyy"));
    EXPECT_BASIC_ERROR(err::overflow, FormatDate(-1e300));
}

TEST(Format, NamedNumberFormatsAndHelpers) {
    EXPECT_EQ(Format(1234567.0, "Currency"), "$1,234,567.00");
    EXPECT_EQ(Format(-3.5, "Currency"), "($3.50)");
    EXPECT_EQ(Format(123456.0, "Fixed"), "123456.00");
    EXPECT_EQ(Format(123456.0, "Standard"), "123,456.00");
    EXPECT_EQ(Format(1.23, "Percent"), "123.00%");
    EXPECT_EQ(Format(1234567.0, "Scientific"), "1.23E+06");
    EXPECT_EQ(Format(-3.14, "Yes/No"), "Yes");
    EXPECT_EQ(Format(0.0, "On/Off"), "Off");
    EXPECT_EQ(Format(2.0, "True/False"), "True");
    EXPECT_EQ(Format(1234567.8, "General Number"), "1234567.8");
    EXPECT_EQ(Format(Long{23}), "23");
    EXPECT_EQ(Format(true), "True");
    EXPECT_EQ(Format(true, "0"), "-1");
    EXPECT_EQ(Format(false, "Yes/No"), "No");
    EXPECT_EQ(Format("1,234,567.80", "General Number"), "1234567.8");
    EXPECT_EQ(Format("123", "0.00"), "123.00");
    EXPECT_EQ(FormatNumber(8012.36), "8,012.36");
    EXPECT_EQ(FormatCurrency(10456.45), "$10,456.45");
    EXPECT_EQ(FormatPercent(4.0 / 5), "80.00%");
}

// A Currency keeps all its digits (up to 19), where a Double would round at 15.
TEST(Format, CurrencyUsesAllItsDigits) {
    struct Case { std::int64_t scaled; const char* mask; const char* out; };
    const Case cases[] = {
        {INT64_MAX, "#,##0.0000", "922,337,203,685,477.5807"},
        {INT64_MIN, "#,##0.0000;(#,##0.0000)", "(922,337,203,685,477.5808)"},
        {1234567890123456, "0.00", "123456789012.35"},
        {1234567890123456, "0.0000", "123456789012.3456"},
        {1234567890123456, "0.00%", "12345678901234.56%"},
        {1234567890123456, "#,##0,.00", "123,456,789.01"},
        {1234567890123456, "0.000000E+00", "1.234568E+11"},
        {-1234567890123455, "0.000", "-123456789012.346"},
        {5, "0.0000", "0.0005"},
        {5, "0.000", "0.001"},
        {-4, "0.000;(0.000);\"nil\"", "nil"},  // rounds to nothing: the zero section
        {0, "0.00;(0.00);\"nil\"", "nil"},
        {123450000, "General Number", "12345"},
        {123450000, "Currency", "$12,345.00"},
        {123456789012345678, "@", "12345678901234.5678"},
        {-5000, "@@@@@", " -0.5"},
    };
    for (const Case& c : cases) EXPECT_EQ(Format(Currency::from_scaled(c.scaled), c.mask), c.out) << c.scaled << " " << c.mask;
}

TEST(Format, SingleUsesSevenDigits) {
    // 0.1f is 0.100000001490116...; as a Single it has 7 significant digits.
    EXPECT_EQ(Format(0.1f, "0.000000000"), "0.100000000");
    EXPECT_EQ(Format(0.1, "0.000000000000000000"), "0.100000000000000000");
    EXPECT_EQ(Format(1234.5f, "#,##0.00"), "1,234.50");
}

// Microsoft's date examples (17:04:23 and January 27, 1993) and the date masks in use.
TEST(Format, DateMasks) {
    Date t = TimeSerial(17, 4, 23);
    Date d = DateSerial(1993, 1, 27);
    EXPECT_EQ(Format(t, "h:m:s"), "17:4:23");
    EXPECT_EQ(Format(t, "hh:mm:ss AMPM"), "05:04:23 PM");
    EXPECT_EQ(Format(d, "dddd, mmm d yyyy"), "Wednesday, Jan 27 1993");

    Date x = DateTimeSerial(2024, 3, 5, 15, 7, 9);
    struct Case { const char* mask; const char* out; };
    const Case cases[] = {
        {"mm/dd/yyyy", "03/05/2024"},
        {"m/d/yy", "3/5/24"},
        {"hh:mm:ss", "15:07:09"},
        {"mmmm d, yyyy", "March 5, 2024"},
        {"mmm d, yyyy", "Mar 5, 2024"},
        {"General Date", "3/5/2024 3:07:09 PM"},
        {"Short Date", "3/5/2024"},
        {"Long Date", "Tuesday, March 5, 2024"},
        {"Long Time", "3:07:09 PM"},
        {"Short Time", "15:07"},
        {"h:mm AM/PM", "3:07 PM"},
        {"h:mm am/pm", "3:07 pm"},
        {"mmmm d, yyyy, h:mma/p", "March 5, 2024, 3:07p"},
        {"yyyy-mm-dd", "2024-03-05"},
        {"mm/dd/19yy", "03/05/1924"},
        {"mmmm", "March"},
        {"yyyy", "2024"},
        {"dddd", "Tuesday"},
        {"q", "1"},
        {"y", "65"},
        {"\\d\\a\\y d", "day 5"},
    };
    for (const Case& c : cases) EXPECT_EQ(Format(x, c.mask), c.out) << c.mask;
    EXPECT_EQ(Format(DateSerial(2024, 3, 5), "General Date"), "3/5/2024");
    EXPECT_EQ(Format(TimeSerial(0, 5, 0), "General Date"), "12:05:00 AM");
    EXPECT_EQ(FormatDate(DateSerial(1899, 12, 30)), "12:00:00 AM");
    EXPECT_EQ(Format("12/31/1999", "yyyy-mm-dd"), "1999-12-31");
}

TEST(Format, TextMasks) {
    EXPECT_EQ(Format("HELLO", "<"), "hello");
    EXPECT_EQ(Format("This is it", ">"), "THIS IS IT");
    EXPECT_EQ(Format("8888888", "(@@@)&&&-&&&&"), "(   )888-8888");
    EXPECT_EQ(Format("8888888", "(&&&)&&&-&&&&"), "()888-8888");
    EXPECT_EQ(Format("abc", ""), "abc");
    // Text that is no number or date comes back unchanged under a number mask.
    for (const char* mask : {"0.00", "#,##0;(#,##0)", "\"N/A\"", "Currency", "00"}) {
        EXPECT_EQ(Format("7B", mask), "7B") << mask;
        EXPECT_EQ(Format("pending", mask), "pending") << mask;
    }
    EXPECT_EQ(Format(5.0, "@@@"), "  5");
    // Quoted text and escaped characters are literals, never placeholders or case marks.
    EXPECT_EQ(Format("abc", "\"[\"@@@\"]\""), "[abc]");
    EXPECT_EQ(Format("ab", "\\@@@"), "@ab");
    EXPECT_EQ(Format("ab", "@@\\!\\>"), "ab!>");
    EXPECT_EQ(Format("8888888", "\"Tel: \"&&&-&&&&"), "Tel: 888-8888");
    EXPECT_EQ(Format(7.0, "\"No. \"@@"), "No.  7");
}

TEST(Format, ExclamationFillsTextPlaceholdersFromTheLeft) {
    EXPECT_EQ(Format("ab", "!@@@"), "ab ");
    EXPECT_EQ(Format("ab", "@@@!"), "ab ");
    EXPECT_EQ(Format("ab", "!&&&"), "ab");
    EXPECT_EQ(Format("8888", "!(@@@)-@@"), "(888)-8 ");
    EXPECT_EQ(Format("abcde", "!@@-@"), "ab-cde");  // extra characters follow the last placeholder
}
