// The reader classes created by name, artwork images and symbol entries as the drawing
// code receives them, the artwork file a page item means, and the status file's offset
// through its class.
#include "presentation/components/read/reader_classes.h"

#include <gtest/gtest.h>

#include "runtime/expect_error.h"
#include "runtime/paths.h"

namespace KestBSKRead {
namespace {

// Stores v low byte first at a 1-based position, growing the string with zeros as needed. Position
// 5 fills b[4] and b[5], so the string must hold 6 bytes. The position must be at least 1.
void put16(std::string& b, std::size_t position, Integer v) {
    if (b.size() < position + 1) b.resize(position + 1, '\0');
    b[position - 1] = static_cast<char>(v & 0xFF);
    b[position] = static_cast<char>((v >> 8) & 0xFF);
}

// The array's own bounds drive the loop, so the element 0 that comes before the data appears in
// the expected lists too.
std::vector<Integer> elements(const rt::Array<Integer>& a) {
    std::vector<Integer> v;
    for (Long i = a.lbound(); i <= a.ubound(); ++i) v.push_back(a(i));
    return v;
}

TEST(ReaderClasses, CreatedByName) {
    // Creation by name depends on this registration, so it comes first.
    RegisterClasses();
    for (const char* name : {"KestBSKRead.clsPage", "KestBSKRead.clsArtwork", "KestBSKRead.clsColstat",
                             "KestBSKRead.clsGraph", "KestBSKRead.clsBridge", "KestBSKRead.clsConcept",
                             "KestBSKRead.clsConceptNew"})
        EXPECT_NE(plat::CreateObject(name), nullptr) << name;
    // The lookup ignores case, and the typed form gives the class itself.
    EXPECT_NE(plat::CreateObjectAs<clsPage>("kestbskread.clspage"), nullptr);
}

// Each page reader keeps the failures of its own calls: another reader's stay apart.
TEST(ReaderClasses, APageReaderLogsFramesFailuresInItsOwnErrorObject) {
    clsPage failing, other;
    FrameProperties props;
    std::vector<clsPageItem> items;
    EXPECT_BASIC_ERROR(50001, failing.ReadFrame("nothere.pik", 1, props, items));
    EXPECT_EQ(failing.error_object().Number(), 50001);
    EXPECT_EQ(failing.error_object().Source(), "KestBSKRead.clsPage.ReadFrame()");
    EXPECT_EQ(other.error_object().Number(), 0);
    // The file exists this time, so the error is 50002 and not the missing file's 50001.
    rt::write_file("frames0.pik", std::string(1200, '\0'));
    rt::Single width = -1, height = -1;
    EXPECT_BASIC_ERROR(50002, other.GetPageSizeInches("frames0.pik", 0, width, height));
    EXPECT_EQ(other.error_object().Number(), 50002);
    EXPECT_EQ(other.error_object().Source(), "KestBSKRead.clsPage.GetPageSizeInches()");
    // The width still holds the -1 it was given, so the failed call has not written it.
    EXPECT_EQ(width, -1);
}

// The file starts with two words, the data's 1-based position and its length in bytes. The words
// read go to elements 1 and up, and element 0 stays 0.
TEST(ArtworkImages, ImageFileWords) {
    std::string b;
    put16(b, 1, 5);   // data at position 5
    put16(b, 3, 7);   // seven bytes: three words, the seventh byte unread
    put16(b, 5, 300);
    put16(b, 7, -2);
    put16(b, 9, 17);
    // The words above end at position 10, so this is position 11, the seventh data byte. It cannot
    // make a whole word and is dropped.
    b += '\x7F';
    rt::write_file("logo.img", b);
    rt::Array<Integer> image;
    EXPECT_TRUE(clsPage().LoadSkyloomImage("logo.img", image));
    EXPECT_EQ(elements(image), (std::vector<Integer>{0, 300, -2, 17}));

    std::string empty;
    put16(empty, 1, 5);
    put16(empty, 3, 0);
    rt::write_file("empty.img", empty);
    // The array still holds four elements from the call before, so this also shows that an empty
    // image cuts it back to element 0.
    EXPECT_TRUE(clsPage().LoadSkyloomImage("empty.img", image));
    EXPECT_EQ(elements(image), (std::vector<Integer>{0}));
}

// Entry n has its data position at byte 5n + 1 and its length at 5n + 3, so entry 1 uses 6 and 8,
// entry 2 uses 11 and 13. Data positions count from byte 1200, and each data byte becomes one
// element instead of half a word.
TEST(ArtworkImages, SymbolEntries) {
    std::string b(1210, '\0');
    put16(b, 6, 1);   // entry 1: data at 1 + 1200
    put16(b, 8, 3);
    put16(b, 11, 4);  // entry 2: data at 4 + 1200, two bytes
    put16(b, 13, 2);
    b[1200] = 10;
    // The byte must come back as 200, not as the -56 a signed char would give.
    b[1201] = static_cast<char>(200);
    b[1202] = 30;
    b[1203] = 40;
    b[1204] = 50;
    rt::write_file("symbol1.int", b);
    rt::Array<Integer> image;
    EXPECT_TRUE(clsPage().LoadSkyloomImage("symbol1.int", image, 1));
    EXPECT_EQ(elements(image), (std::vector<Integer>{0, 10, 200, 30}));
    EXPECT_TRUE(clsPage().LoadSkyloomImage("symbol1.int", image, 2));
    EXPECT_EQ(elements(image), (std::vector<Integer>{0, 40, 50}));
    // The fuzzer's finding: the longest entry a length can give, whose counter wrapped and read
    // before the data. Bytes past the file's end read as zero.
    put16(b, 13, 32767);
    rt::write_file("symbol1.int", b);
    EXPECT_TRUE(clsPage().LoadSkyloomImage("symbol1.int", image, 2));
    ASSERT_EQ(image.ubound(), 32767);
    EXPECT_EQ(image(1), 40);
    // Element 1 is position 1204, so element 7 is position 1210, the file's last byte and a stored
    // zero. The zeros from element 8 on come from past the end.
    EXPECT_EQ(image(7), 0);
    EXPECT_EQ(image(32767), 0);
}

TEST(ArtworkImages, MissingAndDamagedFiles) {
    // Starts with six elements to show that a missing file replaces the array and does not just
    // clear it.
    rt::Array<Integer> image(0, 5);
    EXPECT_FALSE(clsPage().LoadSkyloomImage("none.img", image));
    EXPECT_EQ(elements(image), (std::vector<Integer>{0}));

    std::string negative;
    put16(negative, 1, 5);
    // A negative length raises error 5, unlike a length of 0, which is a valid empty image.
    put16(negative, 3, -4);
    rt::write_file("negative.img", negative);
    const rt::Error e = rt::testing::error_of([&] { clsPage().LoadSkyloomImage("negative.img", image); });
    EXPECT_EQ(e.number, 5);
    EXPECT_EQ(e.source, "KestBSKRead.clsPage.LoadSkyloomImage()");

    std::string far;
    // 32760 plus 20 goes past 32767, the largest Integer, hence the overflow error 6.
    put16(far, 1, 32760);
    put16(far, 3, 20);
    rt::write_file("far.img", far);
    EXPECT_BASIC_ERROR(6, clsPage().LoadSkyloomImage("far.img", image));
    std::string before;
    // Position 0 lies before the first byte, which gives error 63 and not a read of zeros.
    put16(before, 1, 0);
    put16(before, 3, 2);
    rt::write_file("before.img", before);
    EXPECT_BASIC_ERROR(63, clsPage().LoadSkyloomImage("before.img", image));
    // Entry -1 would have its position word at 5 * -1 + 1 = -4, again below byte 1.
    EXPECT_BASIC_ERROR(63, clsPage().LoadSkyloomImage("before.img", image, -1));
    // The length word of entry 6553 would lie at 5 * 6553 + 3 = 32768, one more than an Integer
    // holds.
    EXPECT_BASIC_ERROR(6, clsPage().LoadSkyloomImage("before.img", image, 6553));
}

TEST(ArtworkNames, VariableNameBaseNameAndSimpleArt) {
    rt::mkdir_all("art");
    rt::write_file("art/logo.wmf", "");
    rt::write_file("art/client1.bmp", "");
    // A folder whose name fits the base name "folder" plus an extension, so that the search has
    // something to reject.
    rt::mkdir_all("art/folder.d");
    const struct {
        const char* name;
        const char* base;
        const char* variable;
        Integer index;
        std::string result;
    } cases[] = {
        {"base name", "logo", "", 0, "art\\logo.wmf"},
        {"variable name found", "logo", "client1", 0, "art\\client1.bmp"},
        {"variable name absent", "logo", "client2", 0, "art\\logo.wmf"},
        {"no such file", "nothing", "", 0, "art\\"},
        {"folders are not files", "folder", "", 0, "art\\"},
        {"simple art", "logo", "client1", 3, "symbol1.int"},
    };
    // A variable name with a file wins over the base name, and one without falls back to it. When
    // neither is found the call still returns True, with only the folder and its backslash. A
    // simple art index other than 0 returns the symbol file as given, whatever the names are.
    for (const auto& c : cases) {
        std::string result = "old";
        EXPECT_TRUE(clsArtwork().SetArtworkName(result, "art", c.base, c.variable, c.index, "symbol1.int")) << c.name;
        EXPECT_EQ(result, c.result) << c.name;
    }
}

TEST(ReaderClasses, StatusFileThroughItsClass) {
    std::string bytes(40, '\0');
    // Index 17 is byte 18. The same file gives 1 for "tx" and 0 without a state, so the state
    // alone makes the difference.
    bytes[17] = 1;
    rt::write_file("colstat.gra", bytes);
    Integer offset = 9;
    EXPECT_TRUE(clsColstat().SetShowAge(offset, "colstat.gra", "tx"));
    EXPECT_EQ(offset, 1);
    EXPECT_TRUE(clsColstat().SetShowAge(offset, "colstat.gra"));
    EXPECT_EQ(offset, 0);
}

}  // namespace
}  // namespace KestBSKRead
