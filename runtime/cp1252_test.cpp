#include "runtime/cp1252.h"

#include <gtest/gtest.h>

using namespace rt;

// The 0x80-0x9F block of unicode.org's CP1252.TXT
// (https://www.unicode.org/Public/MAPPINGS/VENDORS/MICSFT/WINDOWS/CP1252.TXT); the bytes it marks
// UNDEFINED (0x81, 0x8D, 0x8F, 0x90, 0x9D) pass through as the C1 control of the same value.
TEST(Cp1252, HighBlockMatchesTheUnicodeTable) {
    const char32_t table[32] = {
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 0x80
        0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 0x88
        0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 0x90
        0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 0x98
    };
    for (int b = 0; b < 256; ++b) {
        char32_t want = b >= 0x80 && b < 0xA0 ? table[b - 0x80] : static_cast<char32_t>(b);
        EXPECT_EQ(cp1252_to_unicode(static_cast<unsigned char>(b)), want) << std::hex << b;
        // Every byte survives the round trip through UTF-8.
        std::string one(1, static_cast<char>(b));
        EXPECT_EQ(utf8_to_cp1252(cp1252_to_utf8(one)), one) << std::hex << b;
    }
}

TEST(Cp1252, Utf8Bytes) {
    EXPECT_EQ(cp1252_to_utf8("\x80"), "\xE2\x82\xAC");        // euro sign
    EXPECT_EQ(cp1252_to_utf8("caf\xE9"), "caf\xC3\xA9");
    EXPECT_EQ(cp1252_to_utf8("\x93q\x94"), "\xE2\x80\x9Cq\xE2\x80\x9D");
    EXPECT_EQ(cp1252_to_utf8("\x81"), "\xC2\x81");
    EXPECT_EQ(utf8_to_cp1252("\xE2\x80\x93"), "\x96");          // en dash
    EXPECT_EQ(utf8_to_cp1252("\xC5\xB8"), "\x9F");              // Y with diaeresis
}

TEST(Cp1252, UnmappableAndMalformedUtf8BecomeQuestionMarks) {
    struct Case { const char* in; const char* out; };
    const Case cases[] = {
        {"\xE4\xB8\xAD", "?"},            // a CJK ideograph
        {"\xF0\x9F\x98\x80!", "?!"},      // an emoji
        {"\xC2\x80", "?"},                // U+0080 is not one of the five pass-through controls
        {"a\xFFz", "a?z"},                // a byte that is never UTF-8
        {"\xC3", "?"},                    // truncated sequence
        {"\xC3(", "?("},                  // bad continuation keeps the next character
        {"\xC0\xAF", "??"},               // overlong '/'
        {"\xED\xA0\x80", "?"},            // surrogate
    };
    for (const Case& c : cases) EXPECT_EQ(utf8_to_cp1252(c.in), c.out) << c.in;
}
