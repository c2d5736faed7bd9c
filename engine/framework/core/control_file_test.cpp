#include "engine/framework/core/control_file.h"

#include "engine/framework/core/control_slots.h"
#include "engine/framework/core/core_test_fixture.h"
#include "engine/framework/core/report_text_slots.h"

namespace engine::testing {
namespace {

// The lined form as the main program writes it: 25 texts, 19 numbers.
std::string lined_control_file() {
    std::string s = "1,3,\"Rovo Life, Inc.\"\r\n";
    s += "1,0,25000,1000000,600,42\r\n";
    s += "25,19\r\n";
    const char* texts[25] = {"", "Ver: 4.1", "Clients\\Ann.cli", "", "0.25", "C:\\OUT\\ann.pdf", "YES",
                             "C:\\LIFE\\Rovo\\Control.Prt", "UX Flex 2020", "0", "", "UX", "",
                             "WIN3", "1", "0", "0", "0", "0", "", "", "", "", "", "EML"};
    for (const char* t : texts) s += std::string("\"") + t + "\"\r\n";
    const char* numbers[19] = {"0", "0", "0", "0", "0", "0", "12", "0", "0", "0",
                               "0", "0", "0", "0", "0", "1.5", "0", "0", "0"};
    for (const char* n : numbers) s += std::string(n) + "\r\n";
    return s;
}

using ControlFileTest = CoreTest;

TEST_F(ControlFileTest, LinedFormRoundTripsByteForByte) {
    const std::string original = lined_control_file();
    put(user("Control.Txt"), original);
    ReadControlFile(user("Control.Txt"));
    ASSERT_EQ(g_intEngineError, 0);
    EXPECT_EQ(g_intCompanyNumber, 3);
    EXPECT_EQ(g_strCompanyLabel, "Rovo Life, Inc.");
    EXPECT_EQ(g_intRunKind, 1);
    EXPECT_EQ(g_dblMinimumFace, 25000);
    EXPECT_EQ(ControlText(ctl_text::ClientFile), "Clients\\Ann.cli");
    EXPECT_EQ(ControlText(ctl_text::EngineKind), "WIN3");
    EXPECT_EQ(ControlValues(ctl_value::ProductNumber), 12);
    EXPECT_EQ(ControlValues(16), 1.5);

    // The engine writes 0 and 0 for the main program's last two run-line items.
    WriteControlFile(user("Control.Txt"));
    std::string expected = original;
    expected.replace(expected.find("600,42"), 6, "0,0");
    EXPECT_EQ(bytes_of(user("Control.Txt")), expected);

    ControlFileData d;
    ASSERT_EQ(read_control_data(user("Control.Txt"), d), 0);
    d.client_field_count = 600;
    d.client_number = 42;
    EXPECT_EQ(control_file_bytes(d), original);
}

TEST_F(ControlFileTest, ShortListsAreExtendedAndLongOnesKept) {
    struct Case {
        int texts, numbers, read_texts, read_numbers;
    } cases[] = {{20, 10, 25, 19}, {30, 40, 30, 40}, {1, 1, 25, 19}};
    for (const Case& c : cases) {
        std::string s = "-7,1,\"\"\r\n28,0,0,0,9,9\r\n" + std::to_string(c.texts) + "," +
                        std::to_string(c.numbers) + "\r\n";
        for (int i = 1; i <= c.texts; ++i) s += "\"t" + std::to_string(i) + "\"\r\n";
        for (int i = 1; i <= c.numbers; ++i) s += std::to_string(i) + "\r\n";
        ControlFileData d;
        ASSERT_EQ(read_control_data(user("c.txt"), d), kErrFileMissing);
        put(user("c.txt"), s);
        ASSERT_EQ(read_control_data(user("c.txt"), d), 0) << c.texts;
        EXPECT_EQ(d.form, -7);
        EXPECT_EQ(d.text.ubound(), c.read_texts);
        EXPECT_EQ(d.values.ubound(), c.read_numbers);
        EXPECT_EQ(d.text(c.texts), "t" + std::to_string(c.texts));
        EXPECT_EQ(d.text(d.text.ubound()), c.texts == d.text.ubound() ? "t" + std::to_string(c.texts) : "");
        EXPECT_EQ(d.values(c.numbers), c.numbers);
        const std::string written = control_file_bytes(d);
        EXPECT_NE(written.find("\r\n" + std::to_string(c.read_texts) + "," + std::to_string(c.read_numbers) + "\r\n"),
                  std::string::npos);
        rt::kill(user("c.txt"));
    }
}

TEST_F(ControlFileTest, QuotesInValuesNeverShiftTheFields) {
    ControlFileData d;
    d.company_label = "Say \"Hi\", then go";
    d.text(2) = "\"";
    d.text(3) = "a\"\",b";
    d.values(1) = 0.1;
    d.values(2) = -1e-300;
    d.values(3) = 123456789.125;
    write_control_data(user("q.txt"), d);
    EXPECT_NE(bytes_of(user("q.txt")).find("\"Say \"\"Hi\"\", then go\""), std::string::npos);
    ControlFileData back;
    ASSERT_EQ(read_control_data(user("q.txt"), back), 0);
    EXPECT_EQ(back.company_label, d.company_label);
    EXPECT_EQ(back.text(2), "\"");
    EXPECT_EQ(back.text(3), "a\"\",b");
    EXPECT_EQ(back.text(4), "");
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(back.values(i), d.values(i));
    EXPECT_EQ(control_file_bytes(back), control_file_bytes(d));
}

TEST_F(ControlFileTest, ItemsMayBeSpreadOverLinesAndPaddedWithBlanks) {
    put(user("c.txt"), "1 , 2 , \"x\"\r\n 5 ,\r\n 3 , 1E+2 , 2.5e1 , 0, 0 , 1\r\n1\r\n\"only\", 7\r\n");
    ControlFileData d;
    ASSERT_EQ(read_control_data(user("c.txt"), d), 0);
    EXPECT_EQ(d.run_kind, 5);
    EXPECT_EQ(d.client_update_code, 3);
    EXPECT_EQ(d.minimum_face, 100);
    EXPECT_EQ(d.maximum_face, 25);
    EXPECT_EQ(d.text(1), "only");
    EXPECT_EQ(d.values(1), 7);
}

TEST_F(ControlFileTest, MalformedFilesGiveAnErrorAndLeaveTheRunAlone) {
    const std::string good = lined_control_file();
    struct Case {
        const char* what;
        std::string bytes;
        Integer error;
    } cases[] = {
        {"ends in the texts", good.substr(0, good.find("WIN3")), kErrFileShort},
        {"ends after the counts", "1,1,\"\"\r\n1,0,0,0,0,0\r\n25,19\r\n", kErrFileShort},
        {"text for a number", "1,1,\"\"\r\n1,0,abc,0,0,0\r\n1,1\r\n\"\"\r\n0\r\n", kErrFileKind},
        {"count of zero", "1,1,\"\"\r\n1,0,0,0,0,0\r\n0,1\r\n0\r\n", kErrFileKind},
        {"count too large", "1,1,\"\"\r\n1,0,0,0,0,0\r\n40000,1\r\n", kErrFileKind},
        {"one-line form", "0,1,600,42,\"\",\"a.cli\",0,0,0,0,0,0,0,0,0,\"v\",\"YES\",\"c\",\"n\",\"-1\",\"-1\",\"-1\",\"\"\r\n",
         kErrFileKind},
        {"unterminated quote", "1,1,\"abc\r\n", kErrFileShort},
    };
    for (const Case& c : cases) {
        reset_control_file();
        g_intEngineError = 0;
        g_intRunKind = 77;
        put(user("bad.txt"), c.bytes);
        ReadControlFile(user("bad.txt"));
        EXPECT_EQ(g_intEngineError, c.error) << c.what;
        EXPECT_EQ(ReportText(rpt::MessageItem), user("bad.txt")) << c.what;
        EXPECT_EQ(g_intRunKind, 77) << c.what;
    }
}

TEST_F(ControlFileTest, MissingFileGives956WithItsPathAsTheFileSystemSpellsIt) {
    ReadControlFile(UserDir + "\\Missing.Txt");
    EXPECT_EQ(g_intEngineError, kErrFileMissing);
    EXPECT_EQ(ReportText(rpt::MissingFile), UserDir + "/Missing.Txt");
    EXPECT_FALSE(ControlText.allocated());
}

TEST_F(ControlFileTest, SpellingOfTheNameDoesNotMatter) {
    put(user("control.txt"), lined_control_file());
    ReadControlFile(UserDir + "\\Control.Txt");
    EXPECT_EQ(g_intEngineError, 0);
    EXPECT_EQ(g_intTestingFlag, 0);
}

TEST_F(ControlFileTest, TestingFlagIsTheLeadingNumberOfText10) {
    // Numbers past a Double's or a Long's range do not fit either, and never stop the read.
    for (auto [text, flag] : {std::pair{"", 0}, {"1", 1}, {" 2 YES", 2}, {"-1", -1}, {"99999", 0}, {"1E999", 0},
                              {"&H1FFFFFFFF", 0}}) {
        std::string s = lined_control_file();
        s.replace(s.find("\"0\"\r\n\"\"\r\n\"UX\""), 3, std::string("\"") + text + "\"");
        put(user("c.txt"), s);
        ReadControlFile(user("c.txt"));
        EXPECT_EQ(ControlText(ctl_text::TestingFlag), text);
        EXPECT_EQ(g_intTestingFlag, flag) << text;
    }
}

TEST_F(ControlFileTest, OneLineFormRoundTripsByteForByte) {
    const std::string original =
        "0,1,600,42,\"\",\"C:\\LIFE\\Rovo\\Ann.cli\",0,0,0,1,25000,1000000,0,0,0,\"Ver: 3.6\",\"YES\","
        "\"ROVO\",\"Rovo Life, Inc.\",\"-1\",\"-1\",\"-1\",\"C:\\OUT\\disk.txt\"\r\n";
    put(user("Control.txt"), original);
    Integer form = 9;
    ASSERT_EQ(read_control_form(user("Control.txt"), form), 0);
    EXPECT_EQ(form, 0);
    OneLineControl d;
    ASSERT_EQ(read_one_line_control(user("Control.txt"), d), 0);
    EXPECT_EQ(d.client_field_count, 600);
    EXPECT_EQ(d.client_file, "C:\\LIFE\\Rovo\\Ann.cli");
    EXPECT_EQ(d.temporary_client, 1);
    EXPECT_EQ(d.maximum_face, 1000000);
    EXPECT_EQ(d.company_name, "Rovo Life, Inc.");
    EXPECT_EQ(d.disk_output, "C:\\OUT\\disk.txt");
    write_one_line_control(user("Control.txt"), d);
    EXPECT_EQ(bytes_of(user("Control.txt")), original);

    // Results come back in items 7, 8 and 13 to 15.
    d.results1[0] = 1234.5;
    d.results2[2] = 7;
    OneLineControl back;
    write_one_line_control(user("r.txt"), d);
    ASSERT_EQ(read_one_line_control(user("r.txt"), back), 0);
    EXPECT_EQ(back.results1[0], 1234.5);
    EXPECT_EQ(back.results2[2], 7);

    EXPECT_EQ(read_one_line_control(user("missing.txt"), back), kErrFileMissing);
}

}  // namespace
}  // namespace engine::testing
