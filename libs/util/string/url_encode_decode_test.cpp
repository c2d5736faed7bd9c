#include "libs/util/string/url_encode_decode.h"

#include <gtest/gtest.h>

namespace KestBMSString {
namespace {

using Case = std::pair<std::string, std::string>;

TEST(UrlEncodeDecode, EncodeKeepsLettersAndDigitsOnly) {
    const Case cases[] = {
        {"a b-c", "a%20b%2Dc"},
        {"50%", "50%25"},
        {"AZaz09", "AZaz09"},
        {"-._~", "%2D%2E%5F%7E"},  // unreserved in RFC 3986, encoded here
        {"\t\r\n", "%09%0D%0A"},
        {"caf\xE9", "caf%E9"},
        {"\xFF\x80", "%FF%80"},
        {std::string("A\0B", 3), "AB"},
        {" x ", "%20x%20"},
        {"", ""},
    };
    clsURLEncodeDecode url;
    for (const auto& [in, out] : cases) EXPECT_EQ(url.URLEncode(in), out) << in;
}

TEST(UrlEncodeDecode, DecodeReadsUpToTwoHexDigits) {
    const Case cases[] = {
        {"a+b%41", "a+bA"},
        {"%4", "\x04"},
        {"%zz1", "1"},
        {"%20x%20", "x"},
        {"caf%e9", "caf\xE9"},
        {"%4 1", "\x04" "1"},
        {"%%41", "1"},
        {"100%", "100"},
        {"%2", "\x02"},
        {"%2D%2e", "-."},
        {"plain", "plain"},
    };
    clsURLEncodeDecode url;
    for (const auto& [in, out] : cases) EXPECT_EQ(url.URLDecode(in), out) << in;
}

TEST(UrlEncodeDecode, EveryByteRoundTrips) {
    std::string all;
    for (int c = 1; c < 256; ++c) all += static_cast<char>(c);
    all = "<" + all + ">";  // outer spaces would be trimmed
    clsURLEncodeDecode url;
    const std::string encoded = url.URLEncode(all);
    EXPECT_EQ(encoded.find_first_not_of("%0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"),
              std::string::npos);
    EXPECT_EQ(url.URLDecode(encoded), all);
}

TEST(UrlEncodeDecode, LongTextsGrowTheBuffer) {
    const std::string text(10000, '/');
    clsURLEncodeDecode url;
    const std::string encoded = url.URLEncode(text);
    EXPECT_EQ(encoded.size(), 30000u);
    EXPECT_EQ(url.URLDecode(encoded), text);
}

}  // namespace
}  // namespace KestBMSString
