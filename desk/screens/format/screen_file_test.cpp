/*
 * Checks the source text, the object form and the file bytes of screen definitions against one
 * another, then the errors for bad input and the messages of check_screens. Most cases use short
 * inline sources or sets. The others read the demo carrier's source and the compiled file in the
 * built tree, so KEST_SOURCE_DIR and KEST_PROG_DIR must be defined by the build and the start-up
 * data must have been compiled before the tests run.
 */
#include "desk/screens/format/screen_file.h"

#include <gtest/gtest.h>

#include "runtime/paths.h"

namespace desk {
namespace {

const std::string kDemoSource = std::string(KEST_SOURCE_DIR) + "/data/demo/startup/larkspur/screens.txt";

// The source file cannot be compared with its listing directly, since comments and spacing are
// lost. Equal bytes show that no content was lost, and the last check shows that listing a listing
// changes nothing.
TEST(ScreenFileTest, CompileDumpCompileGivesTheSameBytes) {
    const std::string bytes = encode_screens(parse_screen_source(rt::read_file(kDemoSource)));
    const std::string listing = screen_source_text(decode_screens(bytes));
    EXPECT_EQ(encode_screens(parse_screen_source(listing)), bytes);
    EXPECT_EQ(screen_source_text(parse_screen_source(listing)), listing);
}

TEST(ScreenFileTest, TheBuiltTreeHoldsTheCompiledDemoScreens) {
    const std::string built = rt::read_file(std::string(KEST_PROG_DIR) + "/Larkspur/" + kScreenFileName);
    // Fails when the demo source was edited but the built tree was not compiled again, as well as
    // when the encoder changes.
    EXPECT_EQ(built, encode_screens(parse_screen_source(rt::read_file(kDemoSource))));
    const ScreenSet screens = decode_screens(built);
    std::vector<std::string> names;
    for (const ScreenDefinition& s : screens) names.push_back(s.name);
    // The order counts as well as the names: the set keeps the screens as the source lists them.
    EXPECT_EQ(names, (std::vector<std::string>{"Client", "Plan", "Riders", "Assumptions", "Deferred Compensation",
                                               "Split Dollar", "Occupation and Industry", "Loan Collateral"}));
}

TEST(ScreenFileTest, SourceItemsReadAsWritten) {
    const ScreenSet s = parse_screen_source(
        "# comment\n"
        "screen 7 \"Extra\" help 12\n"
        "  amount field 6 at 10 20 size 120 22 format 2\n"
        "  check field 18 at 5 6 size 200 22 \"Accidental death\"\n"
        "  label at 1 2 size 3 4 \"Say \"\n");
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(s[0].number, 7);
    EXPECT_EQ(s[0].name, "Extra");
    EXPECT_EQ(s[0].help, 12);
    ASSERT_EQ(s[0].items.size(), 3u);
    // The values stand in the struct's order: kind, field, left, top, width, height, format,
    // caption, then flags, which are 0 when left out.
    EXPECT_EQ(s[0].items[0], (ScreenItem{kItemAmount, 6, 10, 20, 120, 22, 2, ""}));
    EXPECT_EQ(s[0].items[1], (ScreenItem{kItemCheck, 18, 5, 6, 200, 22, 0, "Accidental death"}));
    // The blank before the closing quote belongs to the caption and must survive. The label names
    // no field, so its field stays 0.
    EXPECT_EQ(s[0].items[2], (ScreenItem{kItemLabel, 0, 1, 2, 3, 4, 0, "Say "}));
}

TEST(ScreenFileTest, ListKindsDynamicLabelsAndFlagsReadAsWritten) {
    const ScreenSet s = parse_screen_source(
        "screen 2 \"Client\" help 8\n"
        "  combo field 5 at 1 2 size 3 4\n"
        "  listbox field 7 at 1 2 size 3 4\n"
        "  option field 3 at 1 2 size 3 4\n"
        "  text field 119 at 1 2 size 3 4 birthdate\n"
        "  dynamic at 1 2 size 3 4 slot 8 plain\n"
        "  check field 18 at 1 2 size 3 4 \"plain\"\n"
        "  button at 5 6 size 7 8 code 2003 \"Premiums by year\"\n");
    ASSERT_EQ(s[0].items.size(), 7u);
    EXPECT_EQ(s[0].items[0].kind, kItemCombo);
    EXPECT_EQ(s[0].items[1].kind, kItemListBox);
    EXPECT_EQ(s[0].items[2].kind, kItemOption);
    EXPECT_EQ(s[0].items[3], (ScreenItem{kItemText, 119, 1, 2, 3, 4, 0, "", kFlagBirthDate}));
    // "slot 8" lands in the format member, the 8 before the empty caption; "code 2003" of the
    // button below does the same.
    EXPECT_EQ(s[0].items[4], (ScreenItem{kItemDynamic, 0, 1, 2, 3, 4, 8, "", kFlagPlain}));
    EXPECT_EQ(s[0].items[5], (ScreenItem{kItemCheck, 18, 1, 2, 3, 4, 0, "plain", 0}));  // a caption, quoted
    EXPECT_EQ(s[0].items[6], (ScreenItem{kItemButton, 0, 5, 6, 7, 8, 2003, "Premiums by year", 0}));
    // Equality compares every member, so a value that the encoder or the decoder skipped would
    // show here for these kinds and flags.
    EXPECT_EQ(decode_screens(encode_screens(s)), s);
    EXPECT_EQ(parse_screen_source(screen_source_text(s)), s);
}

TEST(ScreenFileTest, LinesOfTabsAndTabbedCommentsAreBlank) {
    // The comment holds an opening quote without its partner. It passes only because comments are
    // skipped before the line is split into words. The item after it is indented with a tab, which
    // must count as a blank.
    const ScreenSet s = parse_screen_source("screen 2 \"A\" help 1\n\t\n \t \n\t# a \"comment\n\ttext field 1 at 1 2 size 3 4\n");
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(s[0].items, (std::vector<ScreenItem>{{kItemText, 1, 1, 2, 3, 4, 0, ""}}));
}

TEST(ScreenFileTest, RulesReadAsWritten) {
    const ScreenSet s = parse_screen_source(
        "screen 3 \"Plan\" help 9\n"
        "  amount field 37 at 0 0 size 1 1 format 2\n"
        "  label field 37 at 0 0 size 1 1 \"Premium\"\n"
        "  rule hide field 37 when field 14 is \"Premium\"\n"
        "  rule show field 37 when field 9 isnot \"7-Pay\"\n");
    ASSERT_EQ(s[0].rules.size(), 2u);
    EXPECT_EQ(s[0].rules[0], (ScreenRule{kRuleHide, 37, 14, true, "Premium"}));
    // "isnot" is stored as equal being false, with the value kept without its quotes.
    EXPECT_EQ(s[0].rules[1], (ScreenRule{kRuleShow, 37, 9, false, "7-Pay"}));
    // The label carries the field of the amount beside it, so a rule on field 37 reaches the
    // caption too.
    EXPECT_EQ(s[0].items[1].field, 37);
    EXPECT_EQ(decode_screens(encode_screens(s)), s);
    EXPECT_EQ(parse_screen_source(screen_source_text(s)), s);
}

TEST(ScreenFileTest, BadSourceLinesNameTheirLine) {
    struct Case {
        const char* source;
        const char* says;
    };
    // Lines count from 1, and a fault on the second line must say so. In the third case the word
    // after "field" is present but not numeric, which gives the same message as a missing one. The
    // last has the right number of words but "if" in place of "when".
    for (const Case& c : {Case{"  text field 1 at 1 1 size 1 1\n", "line 1: an item before the first screen"},
                          Case{"screen 2 \"A\" help 1\n  slider field 1\n", "line 2: unknown item kind 'slider'"},
                          Case{"screen 2 \"A\" help 1\n  text field x\n", "line 2: a number is missing"},
                          Case{"screen 2 \"A\n", "line 1: a caption without its closing quote"},
                          Case{"screen 2 A\n", "line 1: expected: screen <number> \"<name>\" help <topic>"},
                          Case{"screen 2 \"A\" help 1\n  rule hide field 3 if field 4 is \"x\"\n",
                               "line 2: expected: rule <show|hide> field <f> when field <g> <is|isnot> \"<value>\""}}) {
        try {
            parse_screen_source(c.source);
            // Reached only when the source was accepted, which would otherwise let the case pass
            // unnoticed.
            ADD_FAILURE() << c.source;
        } catch (const rt::Error& e) {
            EXPECT_EQ(e.description, c.says);
        }
    }
    // The opening letters, read as a number, do not give the file id, so the header test refuses
    // the text.
    EXPECT_THROW(decode_screens("not a screen file"), rt::Error);
}

TEST(ScreenFileTest, AVersionThreeFileStillReadsAndALaterOneIsRefused) {
    // The set holds no detail button, so its bytes are also valid as version 3 and only the
    // version number has to be changed.
    const ScreenSet screens{{2, "Client", 8, {{kItemText, 1, 0, 0, 1, 1, 0, ""}}, {}}};
    std::string bytes = encode_screens(screens);
    const auto with_version = [&bytes](char version) {
        // The lambda changes the shared bytes and returns a copy, so each call replaces the
        // version set by the one before. Writing a single byte is enough because the numbers are
        // small and the low byte comes first.
        bytes[sizeof(rt::Integer)] = version;  // the version follows the file id
        return bytes;
    };
    EXPECT_EQ(decode_screens(with_version(3)), screens);
    // One below the oldest version that can be read and one above the current one.
    for (char version : {2, 5}) EXPECT_THROW(decode_screens(with_version(version)), rt::Error) << int(version);
}

TEST(ScreenFileTest, AFileWithAnItemOfUnknownKindIsRefused) {
    // The encoder does not look at kinds, which is what allows a file with kind 99 to be made
    // here. The decoder must refuse it, since the listing has no word for it.
    const ScreenSet screens{{2, "Client", 8, {{99, 1, 0, 0, 1, 1, 0, ""}}, {}}};
    try {
        decode_screens(encode_screens(screens));
        ADD_FAILURE() << "read";
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.number, 13);
        EXPECT_EQ(e.description, "an item of unknown kind 99");
    }
}

TEST(ScreenFileTest, ChecksNameEveryFault) {
    // Sound items stand among the faulty ones: the list of field 3 is passed in below, and field 7
    // is one the workbench fills itself, so neither may be reported. Code 3201 fails in both
    // screen ranges, as 701 and as 201. Code 5 is valid, so that button is reported for its
    // missing caption alone.
    ScreenSet screens = parse_screen_source(
        "screen 0 \"Zero\" help 0\n"
        "screen 201 \"High\" help 0\n"
        "screen 3 \"Plan\" help 0\n"
        "  text field 1000 at 0 0 size 1 1\n"
        "  list field 2 at 0 0 size 1 1\n"
        "  list field 3 at 0 0 size 1 1\n"
        "  list field 7 at 0 0 size 1 1\n"
        "  combo field 11 at 0 0 size 1 1\n"
        "  dynamic at 0 0 size 1 1 slot 21\n"
        "  button at 0 0 size 1 1 code 2050 \"Nothing\"\n"
        "  button at 0 0 size 1 1 code 3201 \"Too far\"\n"
        "  button at 0 0 size 1 1 code 5\n"
        "  rule hide field 8 when field 1000 is \"x\"\n"
        "screen 3 \"Again\" help 0\n");
    // One more notes item than the 26 allowed, added to the first of the two screens numbered 3.
    // Their field 66 is valid, so the limit is the only fault they cause.
    for (int i = 0; i < 27; ++i) screens[2].items.push_back({kItemNotes, 66, 0, 0, 1, 1, 0, ""});
    // The messages follow the order of the checks, so the whole vector is compared. The repeated
    // number comes last because it is noticed on reaching the second screen 3, after the first has
    // been checked in full.
    EXPECT_EQ(check_screens(screens, {3}),
              (std::vector<std::string>{"screen 0 is not numbered 1 to 200", "screen 201 is not numbered 1 to 200",
                                        "screen 3: field 1000 is not a client field (1 to 999)",
                                        "screen 3: the list of field 2 has no entries",
                                        "screen 3: the list of field 11 has no entries",
                                        "screen 3: a dynamic label's slot 21 is not 1 to 20",
                                        "screen 3: a button's detail code 2050 opens nothing",
                                        "screen 3: a button's detail code 3201 opens nothing",
                                        "screen 3: a button without a caption",
                                        "screen 3: a rule names field 8, which it does not show",
                                        "screen 3: a rule tests field 1000, not a client field (1 to 999)",
                                        "screen 3: 27 notes items, at most 26", "screen 3 is defined twice"}));
    // The numbers are the fields taken to have a choice list. A list added to the demo source for
    // another field must be entered here too, unless the workbench supplies its entries.
    EXPECT_TRUE(check_screens(parse_screen_source(rt::read_file(kDemoSource)),
                              {3, 4, 9, 10, 11, 13, 14, 17, 18, 20, 26, 32, 43, 44, 61, 183, 185, 816, 923})
                    .empty());
}

}  // namespace
}  // namespace desk
