#include "libs/util/string/string_builder.h"

#include "libs/util/fileio/scratch_tree_test_support.h"
#include "libs/util/string/string_classes.h"
#include "runtime/paths.h"

namespace KestBMSString {
namespace {

using kest_test::raised;

TEST(StringBuilder, AppendsAndHandsOutTheText) {
    clsString s;
    EXPECT_EQ(s.BuildString("abc"), 3);
    EXPECT_EQ(s.Output(), "abc");
    EXPECT_EQ(s.TotalBytes(), 3);
    EXPECT_EQ(s.BuildString("de"), 5);  // the buffer had no room left after Output
    EXPECT_EQ(s.Output(), "abcde");
}

TEST(StringBuilder, GrowsByWholeBlocks) {
    clsString s;
    EXPECT_EQ(s.BuildString("ab", 4, 3), 2);
    EXPECT_EQ(s.BuildString("cdefgh", 4, 3), 8);
    EXPECT_EQ(s.Output(), "abcdefgh");
    clsString zero_block;
    EXPECT_EQ(zero_block.BuildString("abc", 1, 0), 3);  // grows to the length needed
    EXPECT_EQ(zero_block.BuildString("de", 1, -5), 5);
    EXPECT_EQ(zero_block.Output(), "abcde");
}

TEST(StringBuilder, ANegativeInitialSizeIsRefused) {
    clsString s;
    EXPECT_EQ(kest_test::raised([&] { s.BuildString("a", -1); }).number, 5);
}

TEST(StringBuilder, OutputDropsNulsAndOuterSpaces) {
    clsString s;
    s.BuildString("  x");
    s.BuildString(std::string("\0", 1));
    s.BuildString(" ");
    EXPECT_EQ(s.Output(), "x");
    EXPECT_EQ(s.TotalBytes(), 1);
}

TEST(StringBuilder, ReinitialisingKeepsTheTotal) {
    clsString s;
    s.BuildString("abc");
    EXPECT_EQ(s.BuildString("y", 4096, 1024, true), 4);
    EXPECT_EQ(s.Output(), "y");
}

class StringFilesTest : public kest_test::ScratchTree {};

TEST_F(StringFilesTest, WriteFileToStringReadsLines) {
    write("ab.txt", "AB\r\nCD\r\n");
    write("lf.txt", "A\nB\rC");
    write("one.txt", "X");
    write("empty.txt", "");
    EXPECT_EQ(clsString().WriteFileToString("C:\\ab.txt"), "ABCD");
    EXPECT_EQ(clsString().WriteFileToString("C:\\ab.txt", false, true), "AB\r\nCD\r\n");
    EXPECT_EQ(clsString().WriteFileToString("C:\\lf.txt"), "A\nBC");
    EXPECT_EQ(clsString().WriteFileToString("C:\\one.txt", false, true), "X\r\n");

    clsString used;
    used.BuildString("pre:");
    EXPECT_EQ(used.WriteFileToString("C:\\ab.txt"), "pre:ABCD");

    EXPECT_EQ(clsString().WriteFileToString("C:\\empty.txt", true), "");
    EXPECT_FALSE(exists("empty.txt"));
    EXPECT_EQ(clsString().WriteFileToString("C:\\ab.txt", true), "ABCD");
    EXPECT_FALSE(exists("ab.txt"));
}

TEST_F(StringFilesTest, MissingAndBlankFileNames) {
    struct Call {
        const char* member;
        std::function<void(clsString&, const std::string&)> run;
    };
    std::vector<rt::Byte> bytes;
    const Call calls[] = {
        {"WriteFileToString", [](clsString& s, const std::string& f) { s.WriteFileToString(f); }},
        {"WriteBinaryFileToString", [](clsString& s, const std::string& f) { s.WriteBinaryFileToString(f); }},
        {"EncodeBase64BinaryFileToString",
         [](clsString& s, const std::string& f) { s.EncodeBase64BinaryFileToString(f); }},
        {"WriteFileToByteArray", [&](clsString& s, const std::string& f) { s.WriteFileToByteArray(f, bytes); }},
    };
    for (const Call& call : calls) {
        clsString s;
        const rt::Error missing = raised([&] { call.run(s, "C:\\none.txt"); });
        EXPECT_EQ(missing.number, 50023) << call.member;
        EXPECT_EQ(missing.description, "The file name was not found. File=C:\\none.txt");
        EXPECT_EQ(missing.source, std::string("KestBMS\\UIMSString.clsString.") + call.member + "()");
        EXPECT_EQ(raised([&] { call.run(s, "  "); }).number, 50022) << call.member;
    }
    EXPECT_EQ(logged(), 8);
}

TEST_F(StringFilesTest, BinaryStringsAndFiles) {
    const std::string bytes("A\0\xFF\r\n\x80", 6);
    clsString s;
    EXPECT_TRUE(s.WriteStringToBinaryFile(bytes, "C:\\bin.dat"));
    EXPECT_EQ(read("bin.dat"), bytes);
    EXPECT_EQ(s.WriteBinaryFileToString("C:\\bin.dat", true), bytes);
    EXPECT_FALSE(exists("bin.dat"));

    write("long.dat", "0123456789");
    EXPECT_TRUE(s.WriteStringToBinaryFile("AB", "C:\\long.dat"));
    EXPECT_EQ(read("long.dat"), "AB");  // no tail of the longer file
    EXPECT_TRUE(s.WriteStringToFile("text", "C:\\long.dat"));
    EXPECT_EQ(read("long.dat"), "text\r\n");
}

TEST_F(StringFilesTest, ByteArraysAndTheirLog) {
    write("abc.bin", "AB\xE9");
    clsString s;
    std::vector<rt::Byte> bytes{9, 9, 9, 9, 9};
    EXPECT_TRUE(s.WriteFileToByteArray("C:\\abc.bin", bytes, false, " C:\\log.txt "));
    EXPECT_EQ(bytes, (std::vector<rt::Byte>{65, 66, 0xE9}));
    EXPECT_EQ(read("log.txt"),
              "FileLength=3\r\nLBound=0\r\nUBound=2\r\nByte 0='A' Asc='65'\r\n"
              "Byte 1='B' Asc='66'\r\nByte 2='\xE9' Asc='233'\r\n");

    write("out.bin", "longer old content");
    EXPECT_TRUE(s.WriteByteArrayToFile({1, 2}, "C:\\out.bin", "C:\\log.txt"));
    EXPECT_EQ(read("out.bin"), std::string("\x01\x02", 2));
    EXPECT_TRUE(read("log.txt").ends_with(
        "ArraySize=2\r\nLBound=0\r\nUBound=1\r\nByte 0='\x01' Asc='1'\r\nByte 1='\x02' Asc='2'\r\n"));

    // An empty file makes no array: the call fails and leaves the array and the file.
    write("empty.bin", "");
    const rt::Error empty = raised([&] { s.WriteFileToByteArray("C:\\empty.bin", bytes, true); });
    EXPECT_EQ(empty.number, 9);
    EXPECT_EQ(empty.source, "KestBMS\\UIMSString.clsString.WriteFileToByteArray()");
    EXPECT_EQ(bytes, (std::vector<rt::Byte>{65, 66, 0xE9}));
    EXPECT_TRUE(exists("empty.bin"));
}

TEST_F(StringFilesTest, WritersCannotReplaceAReadOnlyFile) {
    struct Write {
        const char* member;
        std::function<void(clsString&)> run;
    };
    const Write writes[] = {
        {"WriteStringToFile", [](clsString& s) { s.WriteStringToFile("new", "C:\\ro.txt"); }},
        {"WriteStringToBinaryFile", [](clsString& s) { s.WriteStringToBinaryFile("new", "C:\\ro.txt"); }},
        {"WriteByteArrayToFile", [](clsString& s) { s.WriteByteArrayToFile({1, 2}, "C:\\ro.txt"); }},
    };
    write("ro.txt", "kept");
    make_read_only("ro.txt");
    for (const Write& w : writes) {
        SCOPED_TRACE(w.member);
        clsString s;
        const rt::Error e = raised([&] { w.run(s); });
        EXPECT_EQ(e.number, 75);
        EXPECT_EQ(e.source, std::string("KestBMS\\UIMSString.clsString.") + w.member + "()");
        EXPECT_EQ(read("ro.txt"), "kept");
    }
}

TEST_F(StringFilesTest, CreatedByNameAndAskingTheFileLibrary) {
    RegisterClasses();
    write("f.txt", "x");
    auto s = plat::CreateObjectAs<clsString>("KestBMSString.clsString");
    EXPECT_EQ(s->WriteFileToString("C:\\F.TXT"), "x");
    EXPECT_EQ(s->URLEncodeString("a b"), "a%20b");
    EXPECT_EQ(s->URLDecodeString("a%20b"), "a b");

    // Without the file library the existence test, and the call, fail.
    plat::UnregisterClass("KestBMSFileIO.clsFind");
    EXPECT_EQ(raised([&] { s->WriteFileToString("C:\\f.txt"); }).number, 429);
}

}  // namespace
}  // namespace KestBMSString
