/*
 * Checks that one-text names, city lines and phone numbers split into parts and join back into
 * text. Name splitting runs as a parameterized suite, each row pairing an input with its six
 * expected parts; the joins, the address and phone forms and the oversize input are plain tests
 * with literal expectations. The join test also feeds split results back through join and split,
 * so it depends on both directions agreeing.
 */
#include "libs/dataexchange/xmlmapper/name_fields.h"

#include <gtest/gtest.h>

#include "runtime/expect_error.h"
#include "tests/support/row_name.h"

namespace {

using namespace KestBMSXML;

struct NameCase {
    const char* name;
    std::string full;
    NameParts parts;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// NameCase; a failing row then shows its label.
void PrintTo(const NameCase& c, std::ostream* os) { *os << c.name; }

struct SplitNames : ::testing::TestWithParam<NameCase> {};

// EXPECT rather than ASSERT lets one run report every part that differs.
TEST_P(SplitNames, IntoSixParts) {
    const NameParts p = split_full_name(GetParam().full);
    const NameParts& e = GetParam().parts;
    EXPECT_EQ(p.prefix, e.prefix);
    EXPECT_EQ(p.first, e.first);
    EXPECT_EQ(p.middle, e.middle);
    EXPECT_EQ(p.last, e.last);
    EXPECT_EQ(p.suffix, e.suffix);
    EXPECT_EQ(p.extra, e.extra);
}

// Expected parts follow the field order of NameParts (prefix, first, middle, last, suffix, extra),
// not the order in the text: "Smith Jr, Dr John Q" is listed as Dr, John, Q, Smith, Jr.
INSTANTIATE_TEST_SUITE_P(
    Names, SplitNames,
    ::testing::Values(NameCase{"last_suffix_comma_title_first_middle", "Smith Jr, Dr John Q", {"Dr", "John", "Q", "Smith", "Jr", ""}},
                      NameCase{"comma_title_first", "Smith, Mr John", {"Mr", "John", "", "Smith", "", ""}},
                      NameCase{"comma_first_middle", "Smith, John Quincy", {"", "John", "Quincy", "Smith", "", ""}},
                      NameCase{"title_first_last", "Mr John Smith", {"Mr", "John", "", "Smith", "", ""}},
                      NameCase{"first_middle_last_suffix", "John Q Smith Jr", {"", "John", "Q", "Smith", "Jr", ""}},
                      NameCase{"title_last_suffix", "Dr Smith Jr", {"Dr", "", "", "Smith", "Jr", ""}},
                      NameCase{"before_the_comma_the_last_word_is_a_suffix", "Van Buren, Martin", {"", "Martin", "", "Van", "Buren", ""}},
                      NameCase{"one_word", "Cher", {"", "Cher", "", "", "", ""}},
                      NameCase{"extra_part", "Smith, John >>A1", {"", "John", "", "Smith", "", "A1"}},
                      NameCase{"blank", "   ", {"", "", "", "", "", ""}},
                      NameCase{"four_words_without_a_suffix", "Mr John Q Smith", {"Mr", "John", "Q", "Smith", "", ""}},
                      NameCase{"after_the_comma_three_blanks_stay_whole", "Smith, a b c d", {"", "a b c d", "", "Smith", "", ""}},
                      NameCase{"a_blank_before_the_comma", "Smith , John", {"", "John", "", "Smith", "", ""}},
                      NameCase{"two_blanks_give_an_empty_word", "John  Smith", {"", "John", "", "Smith", "", ""}},
                      NameCase{"five_words", "Mr John Q Smith Jr", {"Mr", "John", "Q", "Smith", "Jr", ""}},
                      NameCase{"six_words_two_word_last", "Dr John Q Van Buren Jr", {"Dr", "John", "Q", "Van Buren", "Jr", ""}},
                      NameCase{"seven_words_stay_whole", "a b c d e f g", {"", "a b c d e f g", "", "", "", ""}}),
    kest::testing::RowName());

TEST(JoinNames, InEachFormat) {
    const NameParts full{"Dr", "John", "Q", "Smith", "Jr", ""};
    // A one-letter middle name gains a period when joined, so Q is expected as "Q." in all three
    // formats.
    EXPECT_EQ(join_full_name(full, 1), "Smith Jr, Dr John Q.");
    EXPECT_EQ(join_full_name(full, 2), "Dr John Q. Smith Jr");
    EXPECT_EQ(join_full_name(full, 3), "Jr Smith Q. John Dr");
    // With no last name or suffix the middle name takes the place before the comma; with no middle
    // name either, the comma goes too.
    EXPECT_EQ(join_full_name({"", "John", "Quincy", "", "", ""}, 1), "Quincy, John");
    EXPECT_EQ(join_full_name({"", "John", "Q", "", "", ""}, 1), "Q., John");
    EXPECT_EQ(join_full_name({"", "John", "", "", "", ""}, 1), "John");
    EXPECT_EQ(join_full_name({"", "John", "", "Smith", "", "A1"}, 1), "Smith, John >>A1");
    EXPECT_EQ(join_full_name(full, 4), "");
    // The extra part is appended whatever the format, so an unknown format still yields " >>A1".
    EXPECT_EQ(join_full_name({"", "", "", "", "", "A1"}, 4), " >>A1");
    // Every name the splitter gives back joins to a text that splits the same way.
    for (const char* text : {"Smith Jr, Dr John Q", "Smith, John", "Smith, Mr John", "Cher"}) {
        // Only first, last and prefix are compared, because the join rewrites a middle Q as "Q.".
        const NameParts p = split_full_name(text);
        const NameParts again = split_full_name(join_full_name(p, 1));
        EXPECT_EQ(again.first, p.first) << text;
        EXPECT_EQ(again.last, p.last) << text;
        EXPECT_EQ(again.prefix, p.prefix) << text;
    }
}

TEST(AddressAndPhone, SplitAndJoin) {
    AddressParts a;
    EXPECT_TRUE(split_full_address("Springfield, IL 62701", a));
    EXPECT_EQ(a.city + "|" + a.state + "|" + a.zip, "Springfield|IL|62701");
    EXPECT_TRUE(split_full_address("Springfield IL 62701", a));
    EXPECT_EQ(a.city + "|" + a.state + "|" + a.zip, "Springfield|IL|62701");
    // The same struct is reused, so the empty zip also proves that the "62701" of the call before
    // was cleared.
    EXPECT_TRUE(split_full_address("Springfield, IL", a));
    EXPECT_EQ(a.zip, "");
    EXPECT_TRUE(split_full_address("Springfield", a));
    EXPECT_EQ(a.city + a.state + a.zip, "");
    EXPECT_FALSE(split_full_address("  ", a));
    EXPECT_EQ(join_full_address({"Springfield", "IL", "62701"}), "Springfield IL 62701");

    PhoneParts p;
    EXPECT_TRUE(split_full_phone("800-555-1212", p));
    EXPECT_EQ(p.area_code + "|" + p.number, "800|555-1212");
    EXPECT_TRUE(split_full_phone("555-1212", p));
    EXPECT_EQ(p.area_code + "|" + p.number, "|555-1212");
    // Seven digits without a dash form one group: the area code stays empty and the number keeps a
    // leading dash.
    EXPECT_TRUE(split_full_phone("5551212", p));
    EXPECT_EQ(p.area_code + "|" + p.number, "|-5551212");
    EXPECT_FALSE(split_full_phone("", p));
    EXPECT_EQ(join_full_phone({"800", "555-1212"}), "800-555-1212");
    EXPECT_EQ(join_full_phone({"", "555-1212"}), "-555-1212");
}

TEST(NameFields, TextsPastTheSixteenBitRangeOverflow) {
    // 40000 characters exceed 32767, the largest 16-bit signed integer, hence error 6, overflow.
    EXPECT_BASIC_ERROR(6, split_full_name(std::string(40000, 'a')));
}

}  // namespace
