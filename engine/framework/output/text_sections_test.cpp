#include "engine/framework/output/text_sections.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(ReplaceEvery, Cases) {
    struct Case {
        const char *search, *replacement, *text, *expected;
    } cases[] = {
        {"pg", "12", "Page PG of 3", "Page 12 of 3"},
        {"pg", "5", "xPGy", "x5y"},
        {"a", "aa", "banana", "baanaanaa"},
        {"@P", "7", "@p/@P", "7/7"},
        {"x", "", "xaxbx", "ab"},
        {"abc", "Z", "ab", "ab"},
        {"", "Z", "text", "text"},
        {"\xE9t\xE9", "ETE", "\xC9T\xC9 \xE9t\xE9", "ETE ETE"},  // accented letters fold too
    };
    for (const Case& c : cases) {
        std::string text = c.text;
        ReplaceEvery(c.search, c.replacement, text);
        EXPECT_EQ(text, c.expected) << c.search << " in " << c.text;
    }
}

TEST(TextSections, LookUpBySectionNameInAnyCase) {
    TextSections s;
    s.names = {"PRINTING", "TESTING"};
    s.starts = {10, 20};
    s.texts.assign(501, "");
    s.texts[0] = "first";
    s.texts[13] = "Print";
    s.texts[21] = "Testing Options";
    Integer start = -1;
    FindTextSection(s, "testing", start);
    EXPECT_EQ(start, 20);
    EXPECT_EQ(GetSectionText(s, "Printing", 3), "Print");
    FindTextSection(s, "MISSING", start);
    EXPECT_EQ(start, 0);
    EXPECT_EQ(GetSectionText(s, "MISSING", 0), "first");
    EXPECT_EQ(GetSectionText(s, "TESTING", 600), "");
}

}  // namespace
}  // namespace engine
