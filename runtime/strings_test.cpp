#include "runtime/strings.h"

#include <gtest/gtest.h>

#include "runtime/expect_error.h"

using namespace rt;

TEST(Strings, SlicingCountsFromOne) {
    EXPECT_EQ(Left("Hello World", 5), "Hello");
    EXPECT_EQ(Left("Hi", 10), "Hi");
    EXPECT_EQ(Right("Hello World", 5), "World");
    EXPECT_EQ(Right("Hi", 10), "Hi");
    EXPECT_EQ(Mid("Mid Function Demo", 1, 3), "Mid");
    EXPECT_EQ(Mid("Mid Function Demo", 14, 4), "Demo");
    EXPECT_EQ(Mid("Mid Function Demo", 5), "Function Demo");
    EXPECT_EQ(Mid("abc", 4), "");
    EXPECT_EQ(Mid("abc", 2, 100), "bc");
    EXPECT_BASIC_ERROR(err::invalid_call, Mid("abc", 0));
    EXPECT_BASIC_ERROR(err::invalid_call, Mid("abc", 1, -1));
    EXPECT_BASIC_ERROR(err::invalid_call, Left("abc", -1));

    std::string s = "The dog jumps";
    MidAssign(s, 5, 3, "fox");
    EXPECT_EQ(s, "The fox jumps");
    MidAssign(s, 5, "cow");
    EXPECT_EQ(s, "The cow jumps");
    MidAssign(s, 5, "cow jumped over");  // never grows the target
    EXPECT_EQ(s, "The cow jumpe");
    EXPECT_BASIC_ERROR(err::invalid_call, MidAssign(s, 20, "x"));
}

TEST(Strings, Searching) {
    const char* s = "XXpXXpXXPXXP";
    EXPECT_EQ(InStr(4, s, "P", Compare::text), 6);
    EXPECT_EQ(InStr(1, s, "P", Compare::binary), 9);
    EXPECT_EQ(InStr(s, "P"), 9);
    EXPECT_EQ(InStr(1, s, "W"), 0);
    EXPECT_EQ(InStr(3, "abc", ""), 3);
    EXPECT_EQ(InStr(5, "abc", "a"), 0);
    EXPECT_BASIC_ERROR(err::invalid_call, InStr(0, "abc", "a"));
    EXPECT_EQ(InStrRev("a\\b\\c.txt", "\\"), 4);
    EXPECT_EQ(InStrRev("a\\b\\c.txt", "\\", 3), 2);
    EXPECT_EQ(InStrRev("abcABC", "a", -1, Compare::text), 4);
    EXPECT_EQ(InStrRev("abc", "x"), 0);
    EXPECT_EQ(InStrRev("abc", "a", 10), 0);
}

TEST(Strings, CaseMappingKnowsWindows1252Letters) {
    EXPECT_EQ(UCase("abc xyz \xE9\xE0\xFE\x9A\x9C\x9E\xFF"), "ABC XYZ \xC9\xC0\xDE\x8A\x8C\x8E\x9F");
    EXPECT_EQ(LCase("ABC \xC9\xD7\xDF\x8A"), "abc \xE9\xD7\xDF\x9A");  // multiplication sign and sharp s stay
    EXPECT_EQ(UCase("\xF7\xB5"), "\xF7\xB5");  // division sign and micro sign have no capital here
    EXPECT_EQ(StrComp("abc", "ABC", Compare::text), 0);
    EXPECT_EQ(StrComp("abc", "ABC"), 1);
    EXPECT_EQ(StrComp("ab", "abc"), -1);
    EXPECT_EQ(StrComp("\xE9", "z"), 1);  // bytes compare unsigned
}

TEST(Strings, TrimPadAndBuild) {
    EXPECT_EQ(Trim("  a b  "), "a b");
    EXPECT_EQ(LTrim("  a "), "a ");
    EXPECT_EQ(RTrim("  a "), "  a");
    EXPECT_EQ(Trim("\ta\t"), "\ta\t");  // spaces only
    EXPECT_EQ(Space(3), "   ");
    EXPECT_EQ(String_(3, '*'), "***");
    EXPECT_EQ(String_(2, "xyz"), "xx");
    EXPECT_BASIC_ERROR(err::invalid_call, Space(-1));
    std::string field(5, ' ');
    LSet(field, "ab");
    EXPECT_EQ(field, "ab   ");
    RSet(field, "ab");
    EXPECT_EQ(field, "   ab");
    LSet(field, "abcdefgh");
    EXPECT_EQ(field, "abcde");
    RSet(field, "abcdefgh");
    EXPECT_EQ(field, "abcde");
    EXPECT_EQ(pad_right("abc", 2), "ab");
    EXPECT_EQ(Asc("A"), 65);
    EXPECT_EQ(Asc("\xE9"), 233);
    EXPECT_EQ(Chr(233), "\xE9");
    EXPECT_BASIC_ERROR(err::invalid_call, Asc(""));
    EXPECT_BASIC_ERROR(err::invalid_call, Chr(256));
    EXPECT_EQ(StrReverse("abc"), "cba");
}

TEST(Strings, ReplaceSplitJoin) {
    EXPECT_EQ(Replace("aXbXc", "X", "--"), "a--b--c");
    EXPECT_EQ(Replace("aXbXc", "x", "-", 1, -1, Compare::text), "a-b-c");
    EXPECT_EQ(Replace("aXbXc", "X", "-", 1, 1), "a-bXc");
    EXPECT_EQ(Replace("aXbXc", "X", "-", 3), "b-c");  // the result starts at `start`, as in Basic
    EXPECT_EQ(Replace("aaa", "a", "aa"), "aaaaaa");
    EXPECT_EQ(Replace("abc", "", "x"), "abc");

    using V = std::vector<std::string>;
    EXPECT_EQ(Split("a,b,,c", ","), (V{"a", "b", "", "c"}));
    EXPECT_EQ(Split("a b c"), (V{"a", "b", "c"}));
    EXPECT_EQ(Split("a,b,c", ",", 2), (V{"a", "b,c"}));
    EXPECT_EQ(Split("", ","), V{});
    EXPECT_EQ(Split("abc", ""), V{"abc"});
    EXPECT_EQ(Split("aXbxc", "x", -1, Compare::text), (V{"a", "b", "c"}));
    EXPECT_EQ(Join({"a", "b", "c"}, ", "), "a, b, c");
    EXPECT_EQ(Join({}, ","), "");
}

TEST(Strings, LikePatterns) {
    struct Case { const char* s; const char* p; bool match; };
    // Microsoft's Like examples.
    const Case cases[] = {
        {"aBBBa", "a*a", true}, {"F", "[A-Z]", true}, {"F", "[!A-Z]", false}, {"a2a", "a#a", true},
        {"aM5b", "a[L-P]#[!c-e]", true}, {"BAT123khg", "B?T*", true}, {"CAT123khg", "B?T*", false},
        {"ab", "a*b*", true}, {"", "*", true}, {"abc", "a?", false},
    };
    for (const Case& c : cases) EXPECT_EQ(Like(c.s, c.p), c.match) << c.s << " Like " << c.p;
    EXPECT_TRUE(Like("ABC", "a*", Compare::text));
    EXPECT_FALSE(Like("ABC", "a*"));
}
