#include "runtime/base64.h"

#include <gtest/gtest.h>

namespace {

// RFC 4648, section 10.
TEST(Base64, TheRfcVectorsBothWays) {
    const std::pair<std::string, std::string> vectors[] = {
        {"", ""},         {"f", "Zg=="},        {"fo", "Zm8="},        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [bytes, text] : vectors) {
        EXPECT_EQ(rt::base64_encode(bytes), text) << bytes;
        EXPECT_EQ(rt::base64_decode(text), bytes) << text;
    }
    const std::string every = [] {
        std::string s;
        for (int c = 0; c < 256; ++c) s += static_cast<char>(c);
        return s;
    }();
    EXPECT_EQ(rt::base64_decode(rt::base64_encode(every)), every);
    EXPECT_EQ(rt::base64_encode(std::string("\xFB\xFF", 2)), "+/8=");
}

TEST(Base64, LinesOfTheGivenLengthWithoutAnEndAfterTheLast) {
    EXPECT_EQ(rt::base64_encode("foobar", 4), "Zm9v\r\nYmFy");
    EXPECT_EQ(rt::base64_encode("foob", 4), "Zm9v\r\nYg==");
    const std::string long_text = rt::base64_encode(std::string(57 * 2, 'x'), 76);
    ASSERT_EQ(long_text.size(), 76u * 2 + 2);
    EXPECT_EQ(long_text.substr(76, 2), "\r\n");
    EXPECT_EQ(rt::base64_decode(long_text), std::string(57 * 2, 'x')) << "line ends are skipped";
    EXPECT_EQ(rt::base64_decode(" QU\r\nJD\t"), "ABC");
}

TEST(Base64, TextsThatEncodeNoBytesAreRefused) {
    for (const char* bad : {"QQ=", "Q===", "QQ=A", "QR==", "Q$==", "QQ==QQ==", "QUJ", "=QUJ", "QUJ\x80"})
        EXPECT_EQ(rt::base64_decode(bad), std::nullopt) << bad;
    EXPECT_EQ(rt::base64_digit('A'), 0);
    EXPECT_EQ(rt::base64_digit('/'), 63);
    EXPECT_EQ(rt::base64_digit('='), -1);
}

}  // namespace
