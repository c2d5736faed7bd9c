#include "runtime/seq_file.h"

#include "runtime/dates.h"
#include "runtime/expect_error.h"
#include "runtime/paths.h"
#include "runtime/test_scratch.h"

using namespace rt;

// Microsoft's Write # example: Write #1, "Hello World", 234 gives "Hello World",234.
TEST(SeqItems, WriteLines) {
    EXPECT_EQ(write_line("Hello World", 234), "\"Hello World\",234\r\n");
    EXPECT_EQ(write_line(true, false), "#TRUE#,#FALSE#\r\n");
    EXPECT_EQ(write_line(DateItem{DateSerial(1993, 1, 27)}), "#1993-01-27#\r\n");
    EXPECT_EQ(write_line(DateItem{DateTimeSerial(1993, 1, 27, 17, 4, 23)}), "#1993-01-27 17:04:23#\r\n");
    EXPECT_EQ(write_line(DateItem{TimeSerial(17, 4, 23)}), "#17:04:23#\r\n");
    EXPECT_EQ(write_line(0.5, -2.25, 1e20, 0.1f, Integer{-3}, Long{7}), ".5,-2.25,1E+20,.1,-3,7\r\n");
    EXPECT_EQ(write_line(std::string("caf\xE9")), "\"caf\xE9\"\r\n");  // bytes pass unchanged
    EXPECT_EQ(write_line(), "\r\n");
}

TEST(SeqItems, PrintItems) {
    EXPECT_EQ(print_item(5.0), " 5 ");
    EXPECT_EQ(print_item(-2.5), "-2.5 ");
    EXPECT_EQ(print_item(0.1f), " .1 ");
    EXPECT_EQ(print_item(Long{12}), " 12 ");
    EXPECT_EQ(print_item("text"), "text");
}

TEST(SeqInputTest, ItemsAcrossLines) {
    SeqInput in = SeqInput::from_text(
        "\"Hello, World\",234,  -1.5E2 ,#TRUE#\r\n"
        "  bare text  ,\"\",x\r\n"
        "1 2,\r\n"
        "#2024-03-05#,last");
    EXPECT_EQ(in.input_string(), "Hello, World");
    EXPECT_EQ(in.input_number(), 234);
    EXPECT_EQ(in.input_number(), -150);
    EXPECT_TRUE(in.input_bool());
    EXPECT_EQ(in.input_string(), "bare text");
    EXPECT_EQ(in.input_string(), "");
    EXPECT_EQ(in.input_string(), "x");
    Long a;
    Integer b;
    in.input_items(a, b);  // a blank ends a number
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
    EXPECT_EQ(in.input_string(), "");  // the empty item after a trailing comma
    EXPECT_EQ(in.input_date(), DateSerial(2024, 3, 5));
    EXPECT_FALSE(in.eof());
    EXPECT_EQ(in.input_string(), "last");
    EXPECT_TRUE(in.eof());
    EXPECT_BASIC_ERROR(err::input_past_end, in.input_string());
}

TEST(SeqInputTest, LineInputAndOverflow) {
    SeqInput in = SeqInput::from_text("one\r\ntwo, \"x\"\nthree\r\n\r\n");
    EXPECT_EQ(in.line_input(), "one");
    EXPECT_EQ(in.line_input(), "two, \"x\"");
    EXPECT_EQ(in.line_input(), "three");
    EXPECT_EQ(in.line_input(), "");
    EXPECT_TRUE(in.eof());
    EXPECT_BASIC_ERROR(err::input_past_end, in.line_input());
    SeqInput cr = SeqInput::from_text("ab\ncd\r\nef\rgh\r");
    for (const char* want : {"ab\ncd", "ef", "gh"}) EXPECT_EQ(cr.line_input_to_cr(), want);
    EXPECT_TRUE(cr.eof());
    EXPECT_BASIC_ERROR(err::input_past_end, cr.line_input_to_cr());
    SeqInput big = SeqInput::from_text("40000");
    Integer i = 0;
    EXPECT_BASIC_ERROR(err::overflow, big.input(i));
}

using SeqFileTest = ScratchFolder;

TEST_F(SeqFileTest, WriteThenReadBack) {
    {
        SeqOutput out(at("Clients.TXT"));
        out.write("Smith, John", 45, 100000.5, true);
        out.print("Total", 12.5);
    }
    {
        SeqOutput out(at("clients.txt"), SeqMode::append);
        out.write("second");
    }
    EXPECT_EQ(read_file(at("Clients.TXT")),
              "\"Smith, John\",45,100000.5,#TRUE#\r\nTotal 12.5 \r\n\"second\"\r\n");
    SeqInput in(at("CLIENTS.txt"));
    std::string name;
    double age, amount;
    bool flag;
    in.input_items(name, age, amount, flag);
    EXPECT_EQ(name, "Smith, John");
    EXPECT_EQ(age, 45);
    EXPECT_EQ(amount, 100000.5);
    EXPECT_TRUE(flag);
    EXPECT_EQ(in.line_input(), "Total 12.5 ");
    EXPECT_EQ(in.input_string(), "second");
    EXPECT_TRUE(in.eof());
}

TEST_F(SeqFileTest, CtrlZEndsTheFileAndMissingFilesRaise) {
    write_file(at("old.txt"), "a,b\r\n\x1A" "garbage");
    SeqInput in(at("old.txt"));
    EXPECT_EQ(in.input_string(), "a");
    EXPECT_EQ(in.input_string(), "b");
    EXPECT_TRUE(in.eof());
    EXPECT_BASIC_ERROR(err::file_not_found, SeqInput(at("none.txt")));
    EXPECT_BASIC_ERROR(err::path_not_found, SeqOutput(at("nodir/out.txt")));
}
