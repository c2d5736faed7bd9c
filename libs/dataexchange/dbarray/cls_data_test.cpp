/*
 * Tests the data string in both directions and the dimension count, using real read-back files in
 * a temporary folder. Several tests hook the event pump, because the conversions call it once per
 * element. While a string is being read the temporary file still exists, so a hook can look at its
 * content from inside the call. The hooks capture local variables by reference and are therefore
 * taken out again before those variables go.
 */
#include "libs/dataexchange/dbarray/cls_data.h"

#include "libs/dataexchange/exchange_test_support.h"
#include "tests/support/row_name.h"
#include "platform/event_pump.h"
#include "runtime/paths.h"

namespace {

using namespace exchange_test;
using KestDBArray::clsData;

// One row serves both directions: elements are the list from index 1 on, and text is both the
// expected output and the input for reading back.
struct DataStringCase {
    const char* name;
    std::vector<std::string> elements;
    std::string text;
};

// GoogleTest finds this overload by the argument's type and prints the row's name in messages
// instead of the raw bytes of the struct.
void PrintTo(const DataStringCase& c, std::ostream* os) { *os << c.name; }

// WithParamInterface adds the parameter to the fixture that the plain TEST_F tests below also use.
struct DataStrings : ExchangeTest, ::testing::WithParamInterface<DataStringCase> {};

TEST_P(DataStrings, WriteAndReadBack) {
    const DataStringCase& c = GetParam();
    clsData data;
    EXPECT_EQ(data.ConvertArrayToString(text_list(c.elements)), c.text);
    Variant back;
    // The number of fields has to be passed in, because the reader sizes the array from it and not
    // from the text.
    ASSERT_TRUE(data.ConvertStringToArray(c.text, static_cast<rt::Integer>(c.elements.size()), back, temp, "S1"));
    EXPECT_EQ(back.array().lbound(1), 0);
    // back starts without an array, so it is made as a list of Variants, and an untouched element
    // is Empty and not an empty text.
    EXPECT_TRUE(back.array()(0).is_empty()) << "element 0 is never written nor read";
    EXPECT_EQ(texts_of(back), c.elements);
    EXPECT_TRUE(leftovers().empty());
}

// The comma and blank rows show what the quotes are for: a comma between them does not end a
// field, and blanks at either end survive.
INSTANTIATE_TEST_SUITE_P(
    Elements, DataStrings,
    ::testing::Values(DataStringCase{"three_letters", {"a", "b", "c"}, R"("a","b","c",)"},
                      DataStringCase{"empty_in_the_middle", {"x", "", "y z"}, R"("x","","y z",)"},
                      DataStringCase{"comma_inside", {"x,y", "1"}, R"("x,y","1",)"},
                      DataStringCase{"blanks_at_the_ends", {"  lead", "trail  "}, R"("  lead","trail  ",)"},
                      DataStringCase{"no_elements", {}, ""}),
    kest::testing::RowName());

// The caller's count decides the size of the result, whether the text holds fewer or more fields
// than that.
TEST_F(ExchangeTest, ReadBackTakesTheCallersFieldCount) {
    clsData data;
    const struct {
        const char* text;
        rt::Integer fields;
        std::vector<std::string> expected;
    } cases[] = {
        {R"("x","","y z",)", 5, {"x", "", "y z", "", ""}},  // the field after the last comma, then the end
        {R"("x","","y z",)", 2, {"x", ""}},                  // surplus fields are ignored
        {"", 3, {"", "", ""}},
        // Blanks before a field go; an unquoted field runs to its comma, blanks and all.
        {R"(  "q" junk,plain ,"last")", 3, {"q", "plain ", "last"}},
        {"  a b ,  \"q\" zz, c", 4, {"a b ", "q", "c", ""}},
    };
    for (const auto& c : cases) {
        // Seven old elements are more than any case asks for, so the bound check below fails if
        // the old size or old content is kept.
        Variant back = text_list({"old", "old", "old", "old", "old", "old", "old"});
        ASSERT_TRUE(data.ConvertStringToArray(c.text, c.fields, back, temp, ""));
        EXPECT_EQ(back.array().ubound(1), c.fields) << c.text;
        EXPECT_EQ(texts_of(back), c.expected) << c.text;
    }
    Variant none;
    // A count of 0 gives an array with element 0 alone, and the field "a" is not read.
    ASSERT_TRUE(data.ConvertStringToArray(R"("a",)", 0, none, temp));
    EXPECT_EQ(none.array().lbound(1), 0);
    EXPECT_EQ(none.array().ubound(1), 0);
    EXPECT_TRUE(leftovers().empty());
}

// Whatever array the caller held, the fields come back as the texts they are.
TEST_F(ExchangeTest, ReadBackGivesTextsWhateverTheCallersArrayHeld) {
    const struct {
        const char* name;
        VarType held;
        VarType made;
    } cases[] = {{"numbers", VarType::Single, VarType::Variant},
                 {"texts", VarType::String, VarType::String},
                 {"variants", VarType::Variant, VarType::Variant}};
    for (const auto& c : cases) {
        // The old array ends at 1 but two fields are asked for, so each case also needs a new
        // size. For the Single array the result is made of Variants, which is why 1.5 and abc can
        // both stay texts.
        Variant back = VarArray(c.held, {{0, 1}});
        ASSERT_TRUE(clsData().ConvertStringToArray(R"("1.5","abc",)", 2, back, temp)) << c.name;
        EXPECT_EQ(back.array().element_type(), c.made) << c.name;
        EXPECT_EQ(texts_of(back), (std::vector<std::string>{"1.5", "abc"})) << c.name;
        EXPECT_TRUE(back.array()(1).is_text()) << c.name;
    }
    Variant none;
    ASSERT_TRUE(clsData().ConvertStringToArray(R"("x",)", 1, none, temp));
    EXPECT_EQ(none.array().element_type(), VarType::Variant);
}

TEST_F(ExchangeTest, NoReadBackFileIsLeftEvenAfterAFailure) {
    clsData data;
    Variant any;
    // A count of -1 fails when the array is created, after the ReadBackFile has been constructed.
    // A file made by then can only go when the error unwinds that object, which the leftovers
    // check confirms.
    const rt::Error e = error_of([&] { data.ConvertStringToArray(R"("abc",)", -1, any, temp, "S2"); });
    EXPECT_EQ(e.number, 9) << "no array has bounds 0 to -1";
    EXPECT_EQ(e.source, "KestDBArray.clsData.ConvertStringToArray()");
    EXPECT_TRUE(leftovers().empty());
    EXPECT_NE(central_log().find(" INI=c:\\kestdev.ini"), std::string::npos);
}

TEST_F(ExchangeTest, TheReadBackFileIsNamedFromFolderAndSession) {
    // A planted file of the same name is replaced, not read, and a link is never followed.
    plat::testing::ScratchFolder outside;
    outside.write("target", "untouched");
    std::filesystem::create_symlink(outside.file("target"), temp + "S3_data.tmp");
    Variant back;
    std::string seen;
    // Runs after the first field is stored, while the file object is still alive. Only the first
    // non-empty content is kept.
    plat::set_event_pump([&] {
        if (seen.empty()) seen = plat::testing::read_all(temp + "S3_data.tmp");
    });
    // The blanks around the folder and the session id must not end up in the path, since the hook
    // looks for S3_data.tmp directly under temp.
    ASSERT_TRUE(clsData().ConvertStringToArray(R"("v",)", 1, back, "  " + dir.file("tmp") + "  ", " S3 "));
    plat::set_event_pump({});
    EXPECT_EQ(seen, "\"v\",\r\n") << "the text as one line with CR LF";
    EXPECT_EQ(texts_of(back), std::vector<std::string>{"v"});
    // Had the text been written through the planted link, the target outside the folder would now
    // hold it.
    EXPECT_EQ(plat::testing::read_all(outside.file("target")), "untouched");
    EXPECT_TRUE(leftovers().empty());
}

// A session id is part of a file name in the temporary folder: one that would lead out of
// the folder (or name another file) is refused, any other text is taken as it stands.
TEST_F(ExchangeTest, ASessionIdThatWouldLeaveTheFolderIsRefused) {
    Variant back;
    // The last id is built with an explicit length of 3, because a plain literal would end at the
    // null character and leave just "a".
    for (const std::string session : {std::string("../evil"), std::string("a/b"), std::string("a\\b"),
                                      std::string("..\\..\\x"), std::string("a\0b", 3)}) {
        const rt::Error e = error_of([&] { clsData().ConvertStringToArray("", 1, back, temp, session); });
        EXPECT_EQ(e.number, 64) << session;
    }
    EXPECT_FALSE(plat::testing::exists(dir.file("evil_data.tmp")));
    // Two dots alone are accepted because the suffix makes them part of an ordinary name,
    // .._data.tmp, with no separator in it.
    for (const char* session : {"x y", "a.b", "{3F2504E0-4F89-11D3-9A0C-0305E82C3301}", "S#1", "..", "c:d"}) {
        std::string seen;
        // seen belongs to one pass of the loop, so the hook is set for each id and removed before
        // the pass ends.
        plat::set_event_pump([&] {
            if (seen.empty()) seen = plat::testing::read_all(temp + session + "_data.tmp");
        });
        ASSERT_TRUE(clsData().ConvertStringToArray(R"("s",)", 1, back, temp, session)) << session;
        plat::set_event_pump({});
        EXPECT_EQ(seen, "\"s\",\r\n") << session << ": the file is named by the id as it stands";
        EXPECT_EQ(texts_of(back), std::vector<std::string>{"s"}) << session;
    }
    EXPECT_TRUE(leftovers().empty());
    // Without one each call takes a new GUID of its own.
    ASSERT_TRUE(clsData().ConvertStringToArray(R"("g",)", 1, back, temp, ""));
    EXPECT_EQ(texts_of(back), std::vector<std::string>{"g"});
}

TEST_F(ExchangeTest, TheDefaultFolderIsTheTempFolderOfDriveC) {
    const std::string old_root = rt::drive_root('c');
    rt::set_drive_root('c', dir.file("drive-c"));
    Variant back;
    ASSERT_TRUE(clsData().ConvertStringToArray(R"("d",)", 1, back));
    EXPECT_EQ(texts_of(back), std::vector<std::string>{"d"});
    EXPECT_TRUE(std::filesystem::is_directory(dir.file("drive-c/temp")));
    EXPECT_TRUE(std::filesystem::is_empty(dir.file("drive-c/temp")));
    rt::set_drive_root('c', old_root);
}

// A plain text raises 13 and an array without dimensions raises 9, while a list from 0 to 0 is
// valid and gives an empty string. Other element types are written as their text, so True is
// quoted like the numbers.
TEST_F(ExchangeTest, WritingNeedsAList) {
    clsData data;
    EXPECT_EQ(error_of([&] { data.ConvertArrayToString(Variant("text")); }).number, 13);
    EXPECT_EQ(error_of([&] { data.ConvertArrayToString(VarArray()); }).number, 9);
    EXPECT_EQ(data.ConvertArrayToString(VarArray(VarType::String, {{0, 0}})), "");
    Variant mixed = VarArray(VarType::Variant, {{0, 3}});
    mixed.array().set({1}, rt::Integer{7});
    mixed.array().set({2}, rt::Single{1.5f});
    mixed.array().set({3}, true);
    EXPECT_EQ(data.ConvertArrayToString(mixed), R"("7","1.5","True",)");
}

// Three elements give three turns when writing and three more when reading, so the total goes from
// 3 to 6.
TEST_F(ExchangeTest, ConversionsLetTheMessageLoopRunPerElement) {
    int turns = 0;
    plat::set_event_pump([&] { ++turns; });
    clsData data;
    const std::string text = data.ConvertArrayToString(text_list({"a", "b", "c"}));
    EXPECT_EQ(turns, 3);
    Variant back;
    data.ConvertStringToArray(text, 3, back, temp);
    EXPECT_EQ(turns, 6);
    plat::set_event_pump({});
}

// An array without dimensions counts as -1, whereas a value that is no array at all raises an
// error under the public routine name.
TEST_F(ExchangeTest, RoutinesCountDimensions) {
    KestDBArray::clsRoutines routines;
    EXPECT_EQ(routines.CountDimensions(VarArray(VarType::Variant, {{0, 5}})), 1);
    EXPECT_EQ(routines.CountDimensions(VarArray(VarType::Variant, {{0, 2}, {0, 2}})), 2);
    EXPECT_EQ(routines.CountDimensions(VarArray()), -1);
    const rt::Error e = error_of([&] { routines.CountDimensions(Variant(rt::Long{4})); });
    EXPECT_EQ(e.number, 50018);
    EXPECT_EQ(e.source, "KestDBArray.clsRoutines.CountDimensions()");
    EXPECT_EQ(e.description, "The input array is NOT defined as an array.");
}

}  // namespace
