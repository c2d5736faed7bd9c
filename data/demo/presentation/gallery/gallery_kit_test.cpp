// The presentation program's kit as the build lays it out: its sources compile to the
// installed bytes, the installed files dump to sources that compile to the same bytes,
// and the concept library holds the pages the concepts chain.
#include <gtest/gtest.h>

#include "platform/output/tool_run.h"
#include "presentation/components/read/bridge_file.h"
#include "presentation/components/read/frames_file.h"
#include "runtime/paths.h"
#include "runtime/strings.h"
#include "runtime/test_scratch.h"
#include "tools/presentation_kit.h"
#include "tools/presentation_kit_source.h"

namespace {

const std::string kGallery = KEST_GALLERY_DIR;
const std::string kSource = GALLERY_KIT_SOURCE;

class GalleryKit : public ScratchFolder {};

TEST_F(GalleryKit, SourcesCompileToTheInstalledFiles) {
    const auto compiled = tools::compile_presentation_kit(kSource);
    EXPECT_EQ(compiled.size(), 17u);
    for (const auto& [name, bytes] : compiled) EXPECT_EQ(rt::read_file(kGallery + "/" + name), bytes) << name;
}

TEST_F(GalleryKit, DumpCompilesBackToTheSameBytes) {
    const plat::ToolRun dump = plat::run_tool(std::string(KEST_BUILD_DIR) + "/tools/presentation_dump " + kGallery + " " + dir);
    ASSERT_EQ(dump.rc, 0) << dump.out;
    // Files kept in their own form (Colors.Dat, drive.gra, bridge.txt) come back as they are.
    for (const auto& [name, bytes] : tools::compile_presentation_kit(dir))
        EXPECT_EQ(rt::read_file(kGallery + "/" + name), bytes) << name;
}

TEST_F(GalleryKit, LibraryHoldsNineFramesInFourConcepts) {
    const std::string lib = kGallery + "/Library";
    const std::string concepts =
        tools::dump_concepts_files({rt::read_file(lib + "/report.cnt"), rt::read_file(lib + "/SALESTRK.CNT")});
    EXPECT_NE(concepts.find("[concept Growth>>Accumulation]\npage = 3 0 12 0\npage = 4 0 0 0\n"), std::string::npos)
        << concepts;
    int concept_count = 0;
    for (std::size_t at = concepts.find("[concept "); at != std::string::npos; at = concepts.find("[concept ", at + 1))
        ++concept_count;
    EXPECT_EQ(concept_count, 4);
    for (rt::Integer frame = 1; frame <= 9; ++frame) {
        KestBSKRead::FrameProperties props;
        std::vector<KestBSKRead::clsPageItem> items;
        ASSERT_TRUE(KestBSKRead::ReadFrame(lib + "/Frames.pik", frame, props, items)) << frame;
        EXPECT_FALSE(items.empty()) << frame;
        EXPECT_EQ(props.text("FrameLayout"), frame == 7 || frame == 8 ? "Two" : "Full") << frame;
    }
}

// The sample bridge's entries stand in the one-line form's positions for every reader: the
// web output's reader counts each line before [VALUES] as an entry, so the kit's file holds
// no comment line that would move them (1 company, 4 client, 5 age, 6 plan, 9 agent line,
// 10 face amount, 13 logo).
TEST(GalleryKitBridge, PositionalEntriesStandWhereTheFramesReadThem) {
    rt::Array2<rt::Double> values;
    rt::Array<std::string> key_value, key_id;
    rt::Array<rt::Integer> key_order;
    KestBSKRead::clsBridge bridge;
    ASSERT_TRUE(bridge.ReadBridgeFile(kGallery + "/Bridge.", values, key_value, key_id, key_order));
    const struct {
        rt::Integer position;
        const char* value;
    } entries[] = {{1, "Larkspur Mutual Life Insurance Company"}, {4, "Alice Demo"}, {5, "45"},
                   {6, "Larkspur Flex UL"}, {10, "250000"}, {13, "Qrnlogo.bmp"}};
    for (const auto& e : entries) EXPECT_EQ(key_value(e.position), e.value) << "entry " << e.position;
    EXPECT_EQ(rt::Left(key_value(9), 37), "Sample Agent(License Number LIC-0001)");
    EXPECT_EQ(values(1, 1), 3000);
}

struct ColstatCase {
    const char* source;
    std::size_t offset;
    int value;
};

TEST(ColstatSource, FieldsLandAtTheirPositionsAndNamesAreComplemented) {
    const std::string b = tools::compile_colstat_source(
        "StartPosition = 3\nAgeSetting = 1\nCompanyCode = LA\nCompanyRecord = 2\nVariablesAsWritten = 1\n"
        "PageNumbers = 1\nPrintWithoutDialog = 1\nCompany = AB\nCompany = C\nByte 155 = 7\n");
    const ColstatCase cases[] = {{"start position", 10, 3},  {"age setting", 17, 1},     {"record", 147, 2},
                                 {"variables", 170, 1},      {"page numbers", 253, 1},   {"print dialog", 255, 1},
                                 {"raw byte", 154, 7},       {"first name length", 401, 2},
                                 {"'A' complemented", 403, 255 - 'A'}, {"second name length", 401 + 2 + 4 + 10, 1}};
    for (const ColstatCase& c : cases) EXPECT_EQ(static_cast<unsigned char>(b[c.offset]), c.value) << c.source;
    EXPECT_EQ(b.substr(22, 3), "LA ");
    EXPECT_EQ(b.size(), 401u + 16 + 14);
    EXPECT_EQ(tools::compile_colstat_source(tools::dump_colstat_file(b)), b);
}

TEST(ConceptSource, LinksFollowTheSlotsAndChainInOrder) {
    const tools::ConceptFiles f = tools::compile_concepts_source(
        "Slots = 150\n[frame names]\n1 = One\n2 = Two\n[concept First>>x]\npage = 2 5 12 1\npage = 1 0 0\n");
    const auto word = [&](std::size_t at) {
        return static_cast<int>(static_cast<unsigned char>(f.salestrk_cnt[at]) |
                                (static_cast<unsigned char>(f.salestrk_cnt[at + 1]) << 8));
    };
    // Link l of a list with S slots is at 40 max(S, 100) + 241 + 20 (l - 1), counted from 1.
    EXPECT_EQ(word(40 * 150 + 240 + 2), 2) << "the first link's next link";
    EXPECT_EQ(word(40 * 150 + 240 + 4), 2) << "its frame";
    EXPECT_EQ(word(40 * 150 + 240 + 10), 1) << "its page kind";
    EXPECT_EQ(word(40 * 150 + 260 + 2), 0) << "the chain ends at the second link";
    EXPECT_EQ(word(40 + 34), 1) << "the track's first link";
    EXPECT_EQ(f.report_cnt.size(), 120u);
    EXPECT_EQ(f.report_cnt.substr(85, 3), "Two");
}

}  // namespace
