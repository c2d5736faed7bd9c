// The Frames file reader on files laid out byte by byte here: the properties,
// the items by kind with their texts, layouts, page sizes and the failures.
#include "presentation/components/read/frames_file.h"

#include <gtest/gtest.h>

#include "runtime/expect_error.h"
#include "runtime/paths.h"

namespace KestBSKRead {
namespace {

// Little-endian bytes of a Frames file.
class FileBytes {
public:
    // Starts with a zeroed header, so the index begins right at the end and header words a test
    // does not set read as 0.
    FileBytes() : b_(kHeaderSize, '\0') {}
    void put16(std::size_t at, Integer v) {
        grow(at + 2);
        b_[at] = static_cast<char>(v & 0xFF);
        b_[at + 1] = static_cast<char>((v >> 8) & 0xFF);
    }
    void put32(std::size_t at, Long v) {
        put16(at, static_cast<Integer>(v & 0xFFFF));
        put16(at + 2, static_cast<Integer>((v >> 16) & 0xFFFF));
    }
    void add16(Integer v) { put16(b_.size(), v); }
    void add32(Long v) { put32(b_.size(), v); }
    void add_text(const std::string& s) {
        add16(static_cast<Integer>(s.size()));
        b_ += s;
    }
    // Fills the eleven fields with consecutive numbers, so a swapped field shows up: from 10, X1
    // is 10, CL is 15 and Fld2 is 20.
    void add_item(Integer first) {
        for (Integer i = 0; i < 11; ++i) add16(static_cast<Integer>(first + i));
    }
    // Points frame n's index entry at the end of the file, where its record starts.
    void begin_frame(int n, Integer layout, Integer kinds) {
        // Frames count from 1. The entries of further frames need their room before the first
        // record is begun, or writing them would overwrite that record.
        const std::size_t entry = kHeaderSize + 6 * (n - 1);
        grow(entry + 6);
        // Taken once the entry has its room, because the record is appended right behind; a file
        // of 1011 bytes gives position 1012.
        put32(entry, static_cast<Long>(b_.size() + 1));
        add16(layout);
        add16(kinds);
        // A ColorEffect of 2, two colours and the unused word complete the fixed part; the caller
        // goes on with one count per kind.
        add16(2);
        add32(0x00FF00);
        add32(0x0000FF);
        add16(0);
    }
    std::string write(const std::string& name) {
        rt::write_file(name, b_);
        return name;
    }

private:
    void grow(std::size_t n) {
        if (b_.size() < n) b_.resize(n, '\0');
    }
    std::string b_;
};

std::string sample_file() {
    FileBytes f;
    f.put16(kLibraryModeOffset, 0);
    f.put16(kShowPageNumberOffset, 1);
    f.put16(kShowBorderOffset, 1);
    f.put16(kPageFontStyleOffset, 257);
    // This also reserves the entry's bytes. Without them frame 1's record would start at 1005, and
    // its first two words, 3 and 9, would read as position 589827 for frame 2.
    f.put32(kHeaderSize + 6, 0);  // frame 2's entry: no such frame
    f.begin_frame(1, 3, 9);
    // One count for each of the nine kinds; the -2 for kind 4 has to read as no items, which
    // leaves four items in all.
    for (Integer count : {1, 0, 1, -2, 0, 0, 1, 1, 0}) f.add16(count);
    f.add_item(10);  // kind 1
    f.add_item(30);  // kind 3
    f.add_item(70);  // kind 7
    f.add_text("Age <b5>/n/now");
    f.add_item(80);  // kind 8
    f.add_text("one/n/two/N/three");
    return f.write("sample.pik");
}

TEST(FramesFile, PropertiesAndItemsInFileOrder) {
    FrameProperties props;
    std::vector<clsPageItem> items;
    ASSERT_TRUE(ReadFrame(sample_file(), 1, props, items));
    std::vector<std::string> keys;
    for (const auto& [key, value] : props.items()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"LibraryMode", "ShowPageNumber", "ShowBorder", "PageFontStyle",
                                              "FrameLayout", "ColorEffect", "BackColor1", "BackColor2"}));
    EXPECT_EQ(props.number("PageFontStyle"), 257);
    EXPECT_EQ(props.text("FrameLayout"), "Half");
    EXPECT_EQ(props.number("colorEffect"), 2);
    EXPECT_EQ(props.number("BackColor1"), 0x00FF00);
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[0].ObjectType, "shape");
    EXPECT_EQ(items[0].X1, 10);
    EXPECT_EQ(items[0].Y1, 11);
    EXPECT_EQ(items[0].Color, 15) << "CL";
    EXPECT_EQ(items[0].Special, 16) << "Spcl";
    EXPECT_EQ(items[0].Style, 17) << "STY";
    EXPECT_EQ(items[0].Size, 18) << "SIZ";
    EXPECT_EQ(items[0].Field2, 20);
    EXPECT_EQ(items[1].ObjectType, "unknown");
    EXPECT_EQ(items[1].ObjectTypeIndex, 3);
    EXPECT_EQ(items[2].Text, "Age <b5>/n/now") << "a variable's text as stored";
    // Only the lower-case "/n/" becomes a line break.
    EXPECT_EQ(items[3].Text, "one\r\ntwo/N/three");
    // SIZ is the ninth word, so an item filled from 80 has 80 + 8 = 88.
    EXPECT_EQ(items[3].number("SIZE"), 88);
    EXPECT_EQ(items[3].number("x1"), 80);
    EXPECT_BASIC_ERROR(438, items[3].number("Colour"));
    EXPECT_EQ(items[3].text("objecttype"), "text");
    EXPECT_EQ(items[2].text("TEXT"), "Age <b5>/n/now");
    EXPECT_BASIC_ERROR(438, items[3].text("Size"));
}

TEST(FramesFile, LayoutNames) {
    const struct {
        Integer code;
        const char* name;
    } cases[] = {{1, "Full"}, {2, "Two"}, {3, "Half"}, {4, "Full"}, {0, "Full"}, {-7, "Full"}};
    for (const auto& c : cases) EXPECT_EQ(frame_layout_name(c.code), c.name) << c.code;
}

TEST(FramesFile, PageSizes) {
    // Layout 9 is out of range and taken as 3, hence 5 inches; the last row has layout 3 in a
    // library and gets 10.
    const struct {
        Integer layout, library;
        rt::Single height;
    } cases[] = {{1, 0, 10}, {2, 0, 5}, {3, 0, 5}, {9, 0, 5}, {3, 1, 10}};
    for (const auto& c : cases) {
        FileBytes f;
        f.put16(kLibraryModeOffset, c.library);
        f.begin_frame(1, c.layout, 0);
        rt::Single w = 0, h = 0;
        GetPageSizeInches(f.write("size.pik"), 1, w, h);
        EXPECT_EQ(w, 7.5f);
        EXPECT_EQ(h, c.height) << "layout " << c.layout << " library " << c.library;
    }
}

TEST(FramesFile, Failures) {
    const std::string file = sample_file();
    // The calls below share this collection and depend on their order: the first two fail before
    // adding anything, the third leaves the four header properties, and the next read of frame 1
    // then meets a duplicate key.
    FrameProperties props;
    std::vector<clsPageItem> items;
    rt::Error e = rt::testing::error_of([&] { ReadFrame("none.pik", 1, props, items); });
    EXPECT_EQ(e.number, 50001);
    EXPECT_EQ(e.description, "The file 'none.pik' was not found.  Frame file=none.pik  Frame number=1");
    EXPECT_EQ(e.source, "KestBSKRead.clsPage.ReadFrame()");
    e = rt::testing::error_of([&] { ReadFrame(file, 0, props, items); });
    EXPECT_EQ(e.number, 50002);
    EXPECT_EQ(e.description.rfind("The frame number is invalid. p_intFrameNumber=0", 0), 0u);
    e = rt::testing::error_of([&] { ReadFrame(file, 2, props, items); });
    EXPECT_EQ(e.number, 50003);
    EXPECT_EQ(e.description.rfind("The file offset is invalid. lngFileOffset=0", 0), 0u);
    EXPECT_EQ(props.items().size(), 4u) << "the header's properties stay";
    EXPECT_BASIC_ERROR(457, ReadFrame(file, 1, props, items));
    // A new collection, since the header keys already in props would raise 457 before the index is
    // reached.
    FrameProperties fresh;
    // Past the index the entry reads as zeros.
    EXPECT_BASIC_ERROR(50003, ReadFrame(file, 300, fresh, items));
    FrameProperties other;
    // The entry would lie at 999 + 6 * 5295 = 32769, beyond 16 bits.
    EXPECT_BASIC_ERROR(6, ReadFrame(file, 5296, other, items));
}

TEST(FramesFile, SixteenKindsAreTooMany) {
    FileBytes f;
    f.begin_frame(1, 1, 16);
    // All counts are zero, so it is the number of kinds that fails, at the sixteenth.
    for (int i = 0; i < 16; ++i) f.add16(0);
    FrameProperties props;
    std::vector<clsPageItem> items;
    EXPECT_BASIC_ERROR(9, ReadFrame(f.write("kinds.pik"), 1, props, items));
}

}  // namespace
}  // namespace KestBSKRead
