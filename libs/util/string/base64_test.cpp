#include "libs/util/string/base64.h"

#include <cstdio>
#include <fstream>
#include <random>

#include "libs/util/fileio/scratch_tree_test_support.h"
#include "libs/util/string/string_builder.h"
#include "runtime/paths.h"

namespace KestBMSString {
namespace {

using kest_test::raised;

class Base64Test : public kest_test::ScratchTree {
protected:
    std::string encode_bytes(const std::string& bytes) {
        write("in.bin", bytes);
        return clsString().EncodeBase64BinaryFileToString("C:\\in.bin");
    }
    std::string decode_text(const std::string& text) {
        EXPECT_TRUE(clsString().DecodeBase64StringToBinaryFile(text, "C:\\out.bin"));
        return read("out.bin");
    }
};

// RFC 4648, section 10.
TEST_F(Base64Test, RfcTestVectors) {
    const std::pair<const char*, const char*> vectors[] = {
        {"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [plain, encoded] : vectors) {
        if (!*plain) continue;  // an empty file or text is refused: see FailedDecodes
        EXPECT_EQ(encode_bytes(plain), encoded) << plain;
        EXPECT_EQ(decode_text(encoded), plain) << encoded;
    }
}

// The coreutils tool, with its lines of 76 characters joined by CR LF and no line end last.
std::string base64_tool(const std::string& path) {
    std::string out;
    FILE* pipe = ::popen(("base64 -w 76 '" + path + "'").c_str(), "r");
    for (int c; (c = std::fgetc(pipe)) != EOF;) {
        if (c == '\n') out += '\r';
        out += static_cast<char>(c);
    }
    ::pclose(pipe);
    if (out.ends_with("\r\n")) out.resize(out.size() - 2);
    return out;
}

TEST_F(Base64Test, MatchesTheBase64ToolOnRealFiles) {
    std::mt19937 random(4648);
    for (std::size_t size : {1u, 2u, 3u, 56u, 57u, 58u, 114u, 115u, 1000u, 65543u}) {
        std::string bytes(size, '\0');
        for (char& b : bytes) b = static_cast<char>(random() & 0xFF);
        const std::string ours = encode_bytes(bytes);
        EXPECT_EQ(ours, base64_tool(on_c("in.bin"))) << size;
        EXPECT_EQ(decode_text(ours), bytes) << size;
    }
}

TEST_F(Base64Test, LinesOfSeventySixCharacters) {
    const std::string line(76, 'A');
    EXPECT_EQ(encode_bytes(std::string(57, '\0')), line);
    EXPECT_EQ(encode_bytes(std::string(58, '\0')), line + "\r\nAA==");
    EXPECT_EQ(encode_bytes(std::string(114, '\0')), line + "\r\n" + line);
}

TEST_F(Base64Test, DecodingSkipsLineEndsAndPadding) {
    const std::string expected = "any carnal pleasure.";
    EXPECT_EQ(decode_text("YW55IGNhcm5hbCBwbGVhc3VyZS4="), expected);
    EXPECT_EQ(decode_text("YW55IGNh\r\ncm5hbCBw\r\nbGVhc3VyZS4="), expected);
    EXPECT_EQ(decode_text("YW55IGNh\ncm5hbCBw\nbGVhc3VyZS4=\n"), expected);
    EXPECT_EQ(decode_text("QQ"), "A");
    EXPECT_EQ(decode_text("QQ=="), "A");
    EXPECT_EQ(decode_text("QUI"), "AB");
    EXPECT_EQ(decode_text("QUJDR"), "ABC");  // a fifth value alone holds no byte
}

TEST_F(Base64Test, AFailedDecodeLeavesNoOutputFile) {
    struct Case {
        const char* name;
        const char* text;
        rt::Long number;
    };
    const Case cases[] = {
        {"space", "QU JD", 60005}, {"tab", "QUJD\t", 60005}, {"url_alphabet", "QU-_", 60005},
        {"lone_cr", "QUJD\rRA==", 60005}, {"one_value", "Q", 60004}, {"padding_only", "====", 60004},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        write("out.bin", "previous contents");
        const rt::Error e = raised([&] { clsString().DecodeBase64StringToBinaryFile(c.text, "C:\\out.bin"); });
        EXPECT_EQ(e.number, c.number);
        EXPECT_EQ(e.source, "KestBMS\\UIMSString.clsString.DecodeBase64StringToBinaryFile()");
        EXPECT_FALSE(exists("out.bin")) << "the old file went first";
    }
    // Refused before the old file is looked at.
    write("out.bin", "previous contents");
    EXPECT_EQ(raised([] { clsString().DecodeBase64StringToBinaryFile("", "C:\\out.bin"); }).number, 60001);
    EXPECT_EQ(raised([] { clsString().DecodeBase64StringToBinaryFile("QQ==", " "); }).number, 50022);
    EXPECT_EQ(read("out.bin"), "previous contents");
}

TEST_F(Base64Test, AnOutputFileThatCannotBeDeletedIsReportedByEachLayer) {
    std::filesystem::create_directories(on_c("adir"));
    write("ro.bin", "kept");
    make_read_only("ro.bin");
    for (const char* name : {"adir", "ro.bin"}) {
        SCOPED_TRACE(name);
        const std::string path = std::string("C:\\") + name;
        const int before = logged();
        const rt::Error e = raised([&] { clsString().DecodeBase64StringToBinaryFile("Zm9v", path); });
        EXPECT_EQ(e.number, 60003);
        EXPECT_EQ(e.description, "Unable to delete output file '" + path + "'.");
        // Logged by the deletion, by the decoder and by the string method.
        EXPECT_EQ(logged() - before, 3);
    }
    EXPECT_EQ(read("ro.bin"), "kept");
    std::ifstream log(plat::central_log_path());
    std::string first;
    std::getline(log, first);
    EXPECT_NE(first.find("Source=>> Error Occurred Here <<KestBMSString.clsBase64.DeleteFile()"), std::string::npos)
        << first;
}

TEST_F(Base64Test, AnEmptyFileIsRefused) {
    write("empty.bin", "");
    const rt::Error e = raised([&] { clsString().EncodeBase64BinaryFileToString("C:\\empty.bin"); });
    EXPECT_EQ(e.number, 60004);
    EXPECT_EQ(e.description, "The input file 'C:\\empty.bin' holds no data.");
    EXPECT_EQ(e.source, "KestBMS\\UIMSString.clsString.EncodeBase64BinaryFileToString()");
}

TEST_F(Base64Test, OwnMessages) {
    clsBase64 b;
    const rt::Error no_name = raised([&] { b.Base64Encode("  "); });
    EXPECT_EQ(no_name.number, 60001);
    EXPECT_EQ(no_name.description, "No input file name was found.");
    EXPECT_EQ(no_name.source, "KestBMSString.clsBase64.Base64Encode()");
    EXPECT_EQ(raised([&] { b.Base64Encode(" C:\\x.bin "); }).description, "The input file 'C:\\x.bin' was not found.");
    EXPECT_EQ(raised([&] { b.Base64DeCode("   ", ""); }).description, "No output file name was specified.");
    EXPECT_EQ(raised([&] { b.Base64DeCode("", "C:\\x"); }).description,
              "No input Base64 encoded string was found.");
}

}  // namespace
}  // namespace KestBMSString
