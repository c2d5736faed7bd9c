#include "libs/util/encode/url_form_encode.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace KestBMSEncode {
namespace {

// The form encoder's own table: these 31 characters and the space, nothing else.
const std::map<char, std::string> kCodes = {
    {'%', "%25"}, {'"', "%22"}, {'\'', "%27"}, {'*', "%2A"}, {'+', "%2B"}, {',', "%2C"},
    {'.', "%2E"}, {'/', "%2F"}, {':', "%3A"},  {';', "%3B"}, {'<', "%3C"}, {'=', "%3D"},
    {'>', "%3E"}, {'?', "%3F"}, {'[', "%5B"},  {'\\', "%5C"}, {']', "%5D"}, {'^', "%5E"},
    {'_', "%5F"}, {'`', "%60"}, {'{', "%7B"},  {'|', "%7C"}, {'}', "%7D"}, {'~', "%7E"},
    {'!', "%21"}, {'#', "%23"}, {'$', "%24"},  {'&', "%26"}, {'(', "%28"}, {')', "%29"},
    {'@', "%40"}, {' ', "+"},
};

TEST(FormEncode, EveryByteAgainstTheTable) {
    clsEncode encoder;
    for (int code = 0; code < 256; ++code) {
        const char c = static_cast<char>(code);
        const auto it = kCodes.find(c);
        const std::string expected = it == kCodes.end() ? std::string(1, c) : it->second;
        EXPECT_EQ(encoder.URLEncode(std::string(1, c)), expected) << "code " << code;
    }
}

TEST(FormEncode, InsertedPercentSignsAreNotEncodedAgain) {
    const std::pair<const char*, const char*> cases[] = {
        {"a+b c%", "a%2Bb+c%25"},
        {"x-y", "x-y"},
        {"%25", "%2525"},
        {"&data1=a b&c", "%26data1%3Da+b%26c"},
        {"", ""},
        {"caf\xE9\t1", "caf\xE9\t1"},
    };
    clsEncode encoder;
    for (const auto& [in, out] : cases) EXPECT_EQ(encoder.URLEncode(in), out) << in;
}

TEST(FormEncode, PostSeparatorsNeverSurvive) {
    const std::string encoded = clsEncode().URLEncode("name=O'Neil & Sons + 50% off");
    EXPECT_EQ(encoded.find_first_of("&= "), std::string::npos);
    EXPECT_EQ(encoded, "name%3DO%27Neil+%26+Sons+%2B+50%25+off");
}

TEST(FormEncode, CreatedByName) {
    RegisterClasses();
    EXPECT_EQ(plat::CreateObjectAs<clsEncode>("KestBMSEncode.clsEncode")->URLEncode("a b"), "a+b");
}

}  // namespace
}  // namespace KestBMSEncode
