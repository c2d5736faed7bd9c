#include "runtime/convert.h"

#include <cmath>
#include <cstring>
#include <gtest/gtest.h>

#include "runtime/expect_error.h"

using namespace rt;

// Examples from Microsoft's Val reference plus the edges of the leading-number rule.
TEST(Convert, ValReadsTheLeadingNumber) {
    struct Case { const char* in; double out; };
    const Case cases[] = {
        {"2457", 2457}, {" 2 45 7", 2457}, {"24 and 57", 24}, {"    1615 198th Street N.E.", 1615198},
        {"&HFFFF", -1}, {"&HFF", 255}, {"&H80F0", -32528}, {"&H80F0&", 33008}, {"&H10000", 65536}, {"&O17", 15}, {"&H7FFFFFFF", 2147483647},
        {"  1 2 3", 123}, {"-123.4e-2", -1.234}, {"1.2.3", 1.2}, {"1D2", 100}, {"1e", 1},
        {".5", 0.5}, {"-.5x", -0.5}, {"+7", 7}, {"", 0}, {"abc", 0}, {"$12", 0}, {"1,234", 1},
        {"\t3\n4", 34}, {"12%", 12},
    };
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(Val(c.in), c.out) << '"' << c.in << '"';
    EXPECT_BASIC_ERROR(err::overflow, Val("1e999"));
}

// Str: leading blank for non-negatives, no leading zero, Single 7 and Double 15 significant digits.
// Microsoft's Str examples: Str(459) " 459", Str(-459.65) "-459.65", Str(459.001) " 459.001".
TEST(Convert, StrOfDoubleAndSingle) {
    struct D { double in; const char* out; };
    const D doubles[] = {
        {459, " 459"}, {-459.65, "-459.65"}, {459.001, " 459.001"}, {0, " 0"}, {-0.0, " 0"},
        {0.1, " .1"}, {-0.5, "-.5"}, {1e20, " 1E+20"}, {-1.5e-7, "-1.5E-07"}, {1e-5, " 1E-05"},
        {1e-4, " .0001"}, {1.0 / 3, " .333333333333333"}, {2.0 / 3, " .666666666666667"},
        {123456789012345.0, " 123456789012345"}, {1e15, " 1E+15"}, {0.1 + 0.2, " .3"},
        {1234567.891, " 1234567.891"},
    };
    for (const D& c : doubles) EXPECT_EQ(Str(c.in), c.out) << c.in;
    struct S { float in; const char* out; };
    const S singles[] = {
        {0.1f, " .1"}, {0.500001f, " .500001"}, {1.0f / 3, " .3333333"}, {-2.5f, "-2.5"},
        {16777217.0f, " 1.677722E+07"}, {1e7f, " 1E+07"}, {9999999.0f, " 9999999"},
        {123.456f, " 123.456"}, {3.4028235e38f, " 3.402823E+38"},
    };
    for (const S& c : singles) EXPECT_EQ(Str(c.in), c.out) << c.in;
    EXPECT_EQ(Str(Long{42}), " 42");
    EXPECT_EQ(Str(Integer{-7}), "-7");
    EXPECT_EQ(Str(Currency::from_double(0.25)), " .25");
    EXPECT_EQ(Str(true), "True");
}

TEST(Convert, CStrKeepsTheLeadingZeroAndNoBlank) {
    EXPECT_EQ(CStr(0.1), "0.1");
    EXPECT_EQ(CStr(-0.5), "-0.5");
    EXPECT_EQ(CStr(0.1f), "0.1");
    EXPECT_EQ(CStr(1e20), "1E+20");
    EXPECT_EQ(CStr(Long{5}), "5");
    EXPECT_EQ(CStr(true), "True");
    EXPECT_EQ(CStr(false), "False");
    EXPECT_EQ(CStr(Currency::from_double(-12.5)), "-12.5");
    EXPECT_EQ(CStr("text"), "text");
}

// The IEEE-754 bits of Single values (reference: Python struct.pack('<f', x)).
TEST(Convert, SingleValuesAreIeeeSingles) {
    struct Case { const char* text; std::uint32_t bits; };
    const Case cases[] = {
        {"0.500001", 0x3F000011}, {"0.1", 0x3DCCCCCD}, {"-2.5", 0xC0200000},
        {"16777217", 0x4B800000}, {"3.4028234663852886e38", 0x7F7FFFFF},
    };
    for (const Case& c : cases) {
        float f = CSng(c.text);
        std::uint32_t bits;
        std::memcpy(&bits, &f, 4);
        EXPECT_EQ(bits, c.bits) << c.text;
    }
    EXPECT_BASIC_ERROR(err::overflow, CSng(1e39));
}

// Banker's rounding: Microsoft's CInt/CLng examples (CInt(2345.5678) = 2346, CLng(25427.45) = 25427,
// CLng(25427.55) = 25428) and the half cases.
TEST(Convert, CIntAndCLngRoundHalfToEven) {
    struct Case { double in; long out; };
    const Case cases[] = {
        {2345.5678, 2346}, {25427.45, 25427}, {25427.55, 25428}, {44.5, 44}, {45.5, 46},
        {0.5, 0}, {1.5, 2}, {-0.5, 0}, {-1.5, -2}, {-2.5, -2}, {2.4999, 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CLng(c.in), c.out) << c.in;
        EXPECT_EQ(CInt(c.in), c.out) << c.in;
    }
    EXPECT_EQ(CInt("  12.5 "), 12);
    EXPECT_EQ(CLng("1,234,567"), 1234567);
    EXPECT_EQ(CLng("$1,000"), 1000);
    EXPECT_EQ(CLng("(25)"), -25);
    EXPECT_EQ(CInt("&HFF"), 255);
    EXPECT_BASIC_ERROR(err::overflow, CInt(32767.5));
    EXPECT_BASIC_ERROR(err::overflow, CInt("40000"));
    EXPECT_BASIC_ERROR(err::overflow, CLng(3e9));
    for (const char* bad : {"", "abc", "12abc", "1.2.3", "--1", "(-1)", "&H"})
        EXPECT_BASIC_ERROR(err::type_mismatch, CDbl(bad));
}

TEST(Convert, IsNumericMatchesWhatCDblAccepts) {
    for (const char* yes : {"12", " -3.5 ", "1E5", "$12.50", "1,000", "&H1F", ".5"}) EXPECT_TRUE(IsNumeric(yes)) << yes;
    for (const char* no : {"", " ", "abc", "12a", "1e999", "1.2.3"}) EXPECT_FALSE(IsNumeric(no)) << no;
}

TEST(Convert, IntFixAndRound) {
    EXPECT_EQ(Int(-8.4), -9);
    EXPECT_EQ(Fix(-8.4), -8);
    EXPECT_EQ(Int(8.7), 8);
    EXPECT_EQ(Fix(8.7), 8);
    EXPECT_EQ(Int(-8.4f), -9.0f);
    struct Case { double in; int digits; double out; };
    // Round scales the binary value: 1.005 is 1.00499999..., so it gives 1.
    const Case cases[] = {
        {2.5, 0, 2}, {3.5, 0, 4}, {-2.5, 0, -2}, {0.125, 2, 0.12}, {0.375, 2, 0.38},
        {12.3456, 2, 12.35}, {-1.005, 2, -1}, {1234.5, 0, 1234},
    };
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(Round(c.in, c.digits), c.out) << c.in << " " << c.digits;
    EXPECT_BASIC_ERROR(err::invalid_call, Round(1.0, -1));
    EXPECT_EQ(Hex(Long{-1}), "FFFFFFFF");
    EXPECT_EQ(Hex(Integer{-1}), "FFFF");
    EXPECT_EQ(Hex(Long{255}), "FF");
    EXPECT_EQ(Oct(Long{8}), "10");
}
