#include "libs/util/error/error_constants.h"

#include <gtest/gtest.h>
#include <set>

namespace {

namespace codes = KestError::modErrorConstants;

TEST(ErrorConstants, FixedNumbersCarryTheirTexts) {
    const struct {
        rt::Long number;
        const char* text;
    } fixed[] = {
        {codes::NO_CONNECTION_STRING, "No input connection string was found."},
        {codes::NO_COMPANY_ID, "No input company id was found."},
        {codes::NO_FILE_NAME, "No input file name was found."},
        {codes::FILE_NOT_FOUND, "The file name was not found."},
        {codes::NO_INI_FILE_NAME, "No input INI file name was found."},
        {codes::NO_DIRECTORY_NAME, "No input directory name was found."},
        {codes::INVALID_EXTENSION, "The extension on that file is invalid."},
        {codes::NO_INPUT_STRING, "No input string was found."},
        {codes::INVALID_OUTPUT_MODE, "The file output mode is invalid."},
        {codes::GUID_CREATE_FAILED, "CoCreateGuid API call failed."},
        {codes::NO_SECTION, "No input [SECTION] was found."},
        {codes::NO_KEY, "No input KEY was found."},
        {codes::NO_URL, "No input URL was found."},
        {codes::VARIANT_IS_ARRAY, "The input parameter should be dimensioned as a variant but is dimensioned as an array."},
    };
    for (const auto& f : fixed) {
        EXPECT_EQ(codes::message_text(f.number), f.text) << f.number;
        EXPECT_EQ(codes::message_number(f.text), f.number) << f.text;
    }
    EXPECT_EQ(codes::NO_SECTION, 50048);
    EXPECT_EQ(codes::NO_KEY, 50049);
    EXPECT_EQ(codes::GUID_CREATE_FAILED, 50044);
}

TEST(ErrorConstants, AllHundredAndOneTextsHaveOneNumberEach) {
    std::set<std::string_view> texts;
    for (rt::Long n = 50001; n <= 50101; ++n) {
        const auto text = codes::message_text(n);
        EXPECT_FALSE(text.empty()) << n;
        EXPECT_TRUE(texts.insert(text).second) << "text twice: " << text;
    }
    EXPECT_EQ(texts.size(), 101u);
    EXPECT_TRUE(codes::message_text(50000).empty());
    EXPECT_TRUE(codes::message_text(50102).empty());
    // Texts no library raises fill the free numbers in order.
    EXPECT_EQ(codes::message_text(50005), "No input ledger id was found.");
    EXPECT_EQ(codes::message_text(50101), "The Concept ID does not exist in the library.");
}

}  // namespace
