// The reader classes that keep one file open between calls: positions and records, typed
// items, end tests, closed objects, and what a missing file gives.
#include "presentation/components/fileio/file_readers.h"

#include <cstring>

#include <gtest/gtest.h>

#include "runtime/expect_error.h"
#include "runtime/paths.h"

namespace KestBSKFileIO {
namespace {

// Follows one open file through reads at given offsets and reads that continue from the last one,
// then checks the errors for offset 0 and for a closed file.
TEST(BinaryFile, PositionsAndCurrentPosition) {
    // The length is given because the literal holds a zero byte, at which a plain conversion would
    // stop: 4 number bytes and 10 letters make 14.
    rt::write_file("data.bin", std::string("\x34\x12\x01\x00xyzABCDEFG", 14));
    clsBinaryFile f;
    ASSERT_TRUE(f.OpenFile("data.bin"));
    Long first = 0;
    EXPECT_TRUE(f.ReadLong(-1, first));  // right after opening: bytes 1 to 4
    // The low byte comes first: 34 12 01 00 reads as 0x00011234.
    EXPECT_EQ(first, 0x00011234);
    Integer v = 0;
    EXPECT_TRUE(f.ReadInteger(1, v));
    // Bytes 1 and 2 are 34 12, which is 0x1234 or 4660. The position is then 3, so the next read
    // takes 01 00 and gives 1.
    EXPECT_EQ(v, 4660);
    EXPECT_TRUE(f.ReadInteger(-1, v));
    EXPECT_EQ(v, 1);
    // The three blanks ask for three bytes; bytes 5 to 7 are xyz.
    std::string text = "   ";
    EXPECT_TRUE(f.ReadString(5, text));
    EXPECT_EQ(text, "xyz");
    // An empty string asks for no bytes, so the read succeeds and returns nothing.
    std::string none;
    EXPECT_TRUE(f.ReadString(-1, none));
    EXPECT_EQ(none, "");
    // Zero is not negative, so it does not mean the current position; it reaches seek and is
    // refused.
    const rt::Error e = rt::testing::error_of([&] { f.ReadInteger(0, v); });
    EXPECT_EQ(e.number, 63);
    EXPECT_EQ(e.source, "KestBSKFileIO.clsBinaryFile.ReadInteger()");
    EXPECT_TRUE(f.CloseFile());
    EXPECT_BASIC_ERROR(52, f.ReadInteger(1, v));
}

TEST(RecordReaders, TermsDescriptionsAndReports) {
    std::string singles;
    for (float x : {1.5f, -2.25f, 100.0f}) {
        char b[4];
        std::memcpy(b, &x, 4);
        singles.append(b, 4);
    }
    rt::write_file("term.dat", singles);
    clsTermFile term;
    ASSERT_TRUE(term.OpenFile("term.dat"));
    rt::Single s = 0;
    // The caller works out the byte position: the third single starts at 4 * 2 + 1 = 9.
    EXPECT_TRUE(term.Read(4 * (3 - 1) + 1, s));
    EXPECT_EQ(s, 100.0f);

    // Four fields padded to 11 characters make 44 bytes, that is two records; the trailing blanks
    // are part of the data and come back untrimmed.
    rt::write_file("DESCRIBE.TXT", "Face amt   Premium    Cash value Death ben  ");
    clsDescribeTxt describe;
    ASSERT_TRUE(describe.OpenFile("DESCRIBE.TXT"));
    std::string a, b;
    EXPECT_TRUE(describe.Read(2, a, b));
    EXPECT_EQ(a, "Cash value ");
    EXPECT_EQ(b, "Death ben  ");
    EXPECT_BASIC_ERROR(63, describe.Read(0, a, b));

    // Two records of 40 bytes. The second starts at index 40 with its number 7 and code GRF, and
    // its name starts at index 45; the 9 letters written there leave 26 of the 35 characters
    // blank.
    std::string report(80, ' ');
    report[0] = 1;
    report[1] = 0;
    report.replace(40, 5, std::string("\x07\x00GRF", 5));
    report.replace(45, 9, "Cash flow");
    rt::write_file("REPORT.CNT", report);
    clsReportRec rec;
    ASSERT_TRUE(rec.OpenFile("REPORT.CNT"));
    Integer number = 0;
    std::string code, name;
    EXPECT_TRUE(rec.Read(1, number, code, name));
    EXPECT_EQ(number, 1);
    EXPECT_TRUE(rec.Read(2, number, code, name));
    EXPECT_EQ(number, 7);
    EXPECT_EQ(code, "GRF");
    EXPECT_EQ(name, "Cash flow" + std::string(26, ' '));
}

// Runs the text readers over typed items, whole lines and pairs of numbers, with the errors for
// reading past the end and for a number too large.
TEST(SequentialReaders, ItemsLinesAndTypes) {
    // One item for each written form except a date and a quoted number. The last, plain, ends at
    // the line break, so the ReadLine after it starts on the second line.
    rt::write_file("items.txt", "\"abc\",12,,#TRUE#,#NULL#,#ERROR 5#,plain\r\nsecond line\r\n");
    clsTextFile text;
    ASSERT_TRUE(text.OpenFile("items.txt"));
    rt::Variant v;
    EXPECT_TRUE(text.Read(v));
    EXPECT_EQ(v.type(), rt::VarType::String);
    EXPECT_EQ(v.text(), "abc");
    EXPECT_TRUE(text.Read(v));
    EXPECT_EQ(v.type(), rt::VarType::Double);
    EXPECT_EQ(v.number(), 12);
    EXPECT_TRUE(text.Read(v));
    // Nothing between two commas gives Empty, which is distinct from the Null of the #NULL# item
    // below.
    EXPECT_TRUE(v.is_empty());
    EXPECT_TRUE(text.Read(v));
    EXPECT_EQ(v.type(), rt::VarType::Boolean);
    EXPECT_TRUE(text.Read(v));
    EXPECT_TRUE(v.is_null());
    EXPECT_TRUE(text.Read(v));
    EXPECT_EQ(v.type(), rt::VarType::Error) << "an error value, not the number 5";
    EXPECT_EQ(v.error_number(), 5);
    EXPECT_TRUE(text.Read(v));
    EXPECT_EQ(v.text(), "plain");
    std::string line;
    EXPECT_TRUE(text.ReadLine(line));
    EXPECT_EQ(line, "second line");
    EXPECT_TRUE(text.ISEOF());

    rt::write_file("pair.gra", "3,7\r\n3");
    clsGraphLibGra gra;
    ASSERT_TRUE(gra.OpenFile("pair.gra"));
    Integer a = 0, b = 0;
    EXPECT_TRUE(gra.Read2Integers(a, b));
    EXPECT_EQ(a, 3);
    EXPECT_EQ(b, 7);
    // The second call finds the 3 but no partner for it, and reading past the end raises 62.
    EXPECT_BASIC_ERROR(62, gra.Read2Integers(a, b));

    // Only a carriage return ends a line; a line feed ends one only right after it.
    rt::write_file("ends.txt", "ab\ncd\r\nef\rgh");
    // Opened again without a CloseFile: the open itself drops items.txt.
    ASSERT_TRUE(text.OpenFile("ends.txt"));
    // The lone line feed stays inside the first line, and gh is returned although the file ends
    // without a carriage return.
    for (const char* want : {"ab\ncd", "ef", "gh"}) {
        EXPECT_TRUE(text.ReadLine(line));
        EXPECT_EQ(line, want);
    }
    EXPECT_TRUE(text.ISEOF());

    rt::write_file("empty.txt", "");
    ASSERT_TRUE(text.OpenFile("empty.txt"));
    EXPECT_TRUE(text.ISEOF());
    const rt::Error e = rt::testing::error_of([&] { text.ReadLine(line); });
    EXPECT_EQ(e.number, 62);
    EXPECT_EQ(e.source, "KestBSKFileIO.clsTextFile.ReadLine()");

    // 40000 is above 32767, the largest Integer, so ReadInteger raises overflow (6) below.
    rt::write_file("graphs.lib", "\"Cash flow\", 40000\r\n");
    clsGraphLib lib;
    ASSERT_TRUE(lib.OpenFile("graphs.lib"));
    EXPECT_TRUE(lib.Read(line));
    EXPECT_EQ(line, "Cash flow");
    // Read took one item, not the line, so 40000 is still waiting.
    EXPECT_FALSE(lib.ISEOF());
    clsGraphLibGra big;
    ASSERT_TRUE(big.OpenFile("graphs.lib"));
    EXPECT_TRUE(big.ReadString(line));
    EXPECT_BASIC_ERROR(6, big.ReadInteger(a));
}

// A binary or record open makes a missing file empty and reads it as empty; a text
// file must exist; a missing folder is reported either way.
TEST(FileReaders, MissingBinaryAndRecordFilesAreMadeEmpty) {
    rt::mkdir_all("folder");
    clsBinaryFile bin;
    ASSERT_TRUE(bin.OpenFile("folder\\none.bin"));
    Integer i = 5;
    EXPECT_BASIC_ERROR(62, bin.ReadInteger(1, i));  // read as the empty file it now is
    EXPECT_TRUE(bin.CloseFile());
    // The temporaries are gone after each statement; the empty files they made are what the
    // lengths below check.
    EXPECT_TRUE(clsReportRec().OpenFile("folder\\REPORT.CNT"));
    EXPECT_TRUE(clsTermFile().OpenFile("folder\\term.dat"));
    EXPECT_TRUE(clsDescribeTxt().OpenFile("folder\\DESCRIBE.TXT"));
    for (const char* made : {"folder/none.bin", "folder/REPORT.CNT", "folder/term.dat", "folder/DESCRIBE.TXT"})
        EXPECT_EQ(rt::file_len(made), 0) << made;
    rt::write_file("folder/kept.bin", "AB");
    ASSERT_TRUE(bin.OpenFile("folder\\kept.bin"));
    EXPECT_TRUE(bin.ReadInteger(1, i));
    // A is 0x41 and B is 0x42; with the low byte first they give 0x4241.
    EXPECT_EQ(i, 0x4241) << "an existing file is read as it is";
    EXPECT_BASIC_ERROR(53, clsTextFile().OpenFile("folder\\none.txt"));
    // A failed text open must not leave a file behind, unlike the binary opens above.
    EXPECT_FALSE(rt::file_exists("folder/none.txt"));
    EXPECT_BASIC_ERROR(76, clsTermFile().OpenFile("nowhere\\term.dat"));
    EXPECT_BASIC_ERROR(76, clsBinaryFile().OpenFile("nowhere\\none.bin"));
}

TEST(Directory, FirstMatchingFile) {
    rt::mkdir_all("dir/sub");
    rt::write_file("dir/b.txt", "");
    rt::write_file("dir/a.txt", "");
    rt::write_file("dir/.hidden", "");
    // Starts non-empty and is shared by the cases, so a lookup without a match must clear the
    // previous name to pass.
    std::string name = "old";
    // Without a trailing separator, dir names the folder itself and gives no file; with one, it
    // stands for the files inside. b.txt is written before a.txt, so the expected name does not
    // follow the order of creation.
    const struct {
        const char* path;
        const char* name;
    } cases[] = {{"dir\\*.txt", "a.txt"}, {"dir\\*.doc", ""}, {"dir", ""}, {"dir\\", "a.txt"}, {"dir\\?.txt", "a.txt"}};
    for (const auto& c : cases) {
        EXPECT_TRUE(clsDirectory().GetDirectory(c.path, name)) << c.path;
        EXPECT_EQ(name, c.name) << c.path;
    }
}

}  // namespace
}  // namespace KestBSKFileIO
