#include "engine/framework/core/report_text_slots.h"
#include "engine/framework/reports/footnote_file.h"

#include "engine/framework/reports/reports_test_fixture.h"

namespace engine::testing {
namespace {

class FootnoteFileTest : public ReportsTest {
protected:
    static FootnoteEntry entry(const std::string& name, std::vector<std::string> texts = {"line"}) {
        FootnoteEntry e;
        e.NoteName = name;
        Long y = 0;
        for (const std::string& t : texts) {
            FootnoteItem it;
            it.Kind = kTextItem;
            it.Y1 = y;
            it.Y2 = y += 150;
            it.X2 = 10000;
            it.Text = t;
            e.Items.push_back(it);
        }
        return e;
    }
    std::string write(const FootnoteFileData& data, const std::string& name = "UXFOOTW.ITF") {
        const std::string path = prog(name);
        put(path, footnote_file_bytes(data));
        return path;
    }
};

TEST_F(FootnoteFileTest, IndexMapsNumbersToEntriesAndKeepsTheFolder) {
    FootnoteFileData data;
    data.FolderText = "GRAPHS";
    data.Entries = {entry("F12", {"first"}), entry("F7"), entry("F12", {"later"}), entry("Fxy")};
    OpenFootnoteFile(write(data), kProductFootnotes);
    ASSERT_EQ(g_intEngineError, 0);
    EXPECT_EQ(GraphFolder(kProductFootnotes), "GRAPHS");
    EXPECT_EQ(FootnoteIndex(7, kProductFootnotes), 2);
    EXPECT_EQ(FootnoteIndex(12, kProductFootnotes), 3);  // the later entry of a number wins
    EXPECT_EQ(find_footnote(kProductFootnotes, 12)->Items[0].Text, "later");
    EXPECT_EQ(FootnoteIndex(0, kProductFootnotes), 4);   // a name without a number is footnote 0
    EXPECT_EQ(find_footnote(kSystemFootnotes, 7), nullptr);
    EXPECT_EQ(find_footnote(kProductFootnotes, 8), nullptr);
}

TEST_F(FootnoteFileTest, EmptyFileGivesAnEmptyIndexAndItsFolderText) {
    FootnoteFileData data;
    OpenFootnoteFile(write(data), kSystemFootnotes);
    EXPECT_EQ(g_intEngineError, 0);
    EXPECT_EQ(GraphFolder(kSystemFootnotes), "");
    EXPECT_EQ(find_footnote(kSystemFootnotes, 0), nullptr);
}

TEST_F(FootnoteFileTest, MissingOrBlankPathGives956WithThePath) {
    for (const std::string& path : {prog("NONE.ITF"), std::string("  ")}) {
        reset_engine_errors();
        OpenFootnoteFile(path, kSystemFootnotes);
        EXPECT_EQ(g_intEngineError, 956) << path;
        EXPECT_EQ(ReportText(rpt::MissingFile), path);
    }
    OpenFootnoteFile(prog("OTHER.ITF"), kSystemFootnotes);  // an error already set: nothing
    EXPECT_EQ(ReportText(rpt::MessageItem), "  ");
}

// The index reads the file's header and each entry's header: what does not fit the file
// there ends the run; the items are read when the footnote is looked up.
TEST_F(FootnoteFileTest, DamagedFilesAreCheckedAgainstTheFile) {
    FootnoteFileData data;
    data.Entries = {entry("F3")};
    const std::string good = footnote_file_bytes(data);
    std::string past_end = good;
    past_end[1002] = '\x7F';  // the position's high byte
    std::string big_number = footnote_file_bytes({"", {entry("F1001")}});
    std::string negative_folder = good;
    negative_folder[498] = '\xFF';
    const struct {
        const char* name;
        std::string bytes;
        Integer error;
    } cases[] = {
        {"cut in the header", good.substr(0, 400), 955},
        {"cut in the entry's header", good.substr(0, 1012), 955},
        {"entry past the end", past_end, 955},
        {"footnote number above 1000", big_number, 957},
        {"negative folder text length", negative_folder, 957},
    };
    for (const auto& c : cases) {
        reset_engine_errors();
        reset_footnote_files();
        const std::string path = prog("BAD.ITF");
        put(path, c.bytes);
        OpenFootnoteFile(path, kProductFootnotes);
        EXPECT_EQ(g_intEngineError, c.error) << c.name;
        EXPECT_EQ(ReportText(rpt::MissingFile), path) << c.name;
        EXPECT_EQ(FootnoteIndex(3, kProductFootnotes), 0) << c.name;
    }
}

TEST_F(FootnoteFileTest, CountsTheHeadersGiveAreTakenAsTheyStand) {
    FootnoteFileData data;
    data.FolderText = "ART";
    data.Entries = {entry("F3", {"one", "two"})};
    const std::string good = footnote_file_bytes(data);
    std::string negative_count = good;  // no entries to index
    negative_count[0] = '\xFF';
    negative_count[1] = '\xFF';
    std::string negative_items = good;  // a footnote of no items
    negative_items[1009] = '\xFF';
    negative_items[1010] = '\xFF';
    std::string long_folder = good;  // the folder text reads on into the position table
    long_folder[497] = 8;
    long_folder[498] = 2;  // 520
    const struct {
        const char* name;
        std::string bytes;
        Integer indexed;  // the entry of footnote 3
        std::size_t items;
        std::size_t folder_length;
    } cases[] = {
        {"as written", good, 1, 2, 3},
        {"negative entry count", negative_count, 0, 0, 3},
        {"negative item count", negative_items, 1, 0, 3},
        {"folder text longer than its room", long_folder, 1, 2, 520},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        reset_engine_errors();
        reset_footnote_files();
        const std::string path = prog("ODD.ITF");
        put(path, c.bytes);
        OpenFootnoteFile(path, kProductFootnotes);
        EXPECT_EQ(g_intEngineError, 0);
        EXPECT_EQ(FootnoteIndex(3, kProductFootnotes), c.indexed);
        EXPECT_EQ(GraphFolder(kProductFootnotes).size(), c.folder_length);
        EXPECT_EQ(GraphFolder(kProductFootnotes).substr(0, 3), "ART");
        if (c.indexed != 0) EXPECT_EQ(find_footnote(kProductFootnotes, 3)->Items.size(), c.items);
    }
}

TEST_F(FootnoteFileTest, ItemsCutShortRaiseWhenTheFootnoteIsRead) {
    FootnoteFileData data;
    data.Entries = {entry("F3", {"one", "two"})};
    const std::string good = footnote_file_bytes(data);
    const std::string path = prog("CUT.ITF");
    put(path, good.substr(0, good.size() - 3));
    OpenFootnoteFile(path, kProductFootnotes);
    ASSERT_EQ(g_intEngineError, 0);
    EXPECT_THROW(find_footnote(kProductFootnotes, 3), rt::Error);
}

// Entries that share their bytes are read once each, when looked up. The tools' whole-file
// read refuses them: every position of the index pointing at the last entry, of 100 items,
// gives 10000 items from a file of a few kilobytes.
TEST_F(FootnoteFileTest, EntriesThatShareTheirBytes) {
    FootnoteFileData data;
    for (int i = 1; i < 100; ++i) data.Entries.push_back(entry("F" + std::to_string(i), {}));
    data.Entries.push_back(entry("F100", std::vector<std::string>(100)));
    std::string bytes = footnote_file_bytes(data);
    const std::string last = bytes.substr(999 + 8 * 99, 4);
    for (std::size_t i = 0; i < 99; ++i) bytes.replace(999 + 8 * i, 4, last);
    const std::string path = prog("SHARED.ITF");
    put(path, bytes);
    OpenFootnoteFile(path, kProductFootnotes);
    EXPECT_EQ(g_intEngineError, 0);
    ASSERT_NE(find_footnote(kProductFootnotes, 100), nullptr);
    EXPECT_EQ(find_footnote(kProductFootnotes, 100)->Items.size(), 100u);
    try {
        read_footnote_file(bytes);
        ADD_FAILURE() << "the whole-file read took the shared entries";
    } catch (const FootnoteFileFault& f) {
        EXPECT_EQ(f.number, 957);
    }
}

TEST_F(FootnoteFileTest, BytesFollowTheLayout) {
    FootnoteFileData data;
    data.FolderText = "ART";
    data.Entries = {entry("F5", {"a"})};
    data.Entries[0].HeightPages = 2;
    const std::string bytes = footnote_file_bytes(data);
    rt::ByteReader in(bytes);
    EXPECT_EQ(in.read<Integer>(), 1);
    in.seek(497);
    EXPECT_EQ(in.read<Integer>(), 3);
    EXPECT_EQ(in.get_bytes(3), "ART");
    in.seek(999);
    const Long position = in.read<Long>();
    EXPECT_EQ(position, 1008);  // right after the position table, counted from 1
    in.seek(std::size_t(position - 1));
    EXPECT_EQ(in.read<Integer>(), 0);
    EXPECT_EQ(in.read<Integer>(), 1);  // items
    EXPECT_EQ(in.read<Integer>(), 2);  // page heights
    in.skip(6);
    EXPECT_EQ(in.get_string(), "F5");
}

// A folder text longer than its room before the position table is written cut to the room,
// with the length of what was written, so the file reads back.
TEST_F(FootnoteFileTest, ALongFolderTextIsWrittenCutToItsRoom) {
    FootnoteFileData data;
    data.FolderText = std::string(600, 'f');
    data.Entries = {entry("F5", {"a"})};
    const std::string bytes = footnote_file_bytes(data);
    rt::ByteReader in(bytes);
    in.seek(497);
    EXPECT_EQ(in.read<Integer>(), 500);
    const FootnoteFileData back = read_footnote_file(bytes);
    EXPECT_EQ(back.FolderText, std::string(500, 'f'));
    ASSERT_EQ(back.Entries.size(), 1u);
    EXPECT_EQ(back.Entries[0].Items.size(), 1u);
}

}  // namespace
}  // namespace engine::testing
