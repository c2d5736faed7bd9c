// The merge as the print engines' appended output uses it: pages of the first file, then
// the second's, checked with qpdf and pdftotext.
#include "libs/pdf/merge/cls_merge.h"

#include <gtest/gtest.h>

#include "libs/pdf/merge/merge_test_fixture.h"
#include "libs/util/guid/cls_guid.h"
#include "platform/output/tool_run.h"
#include "platform/test_scratch.h"
#include "runtime/full_disk.h"
#include "runtime/paths.h"

#include <algorithm>
#include <filesystem>

namespace KestBMSMergePDF {
namespace {

using plat::testing::exists;

class MergeTest : public ::testing::Test {
protected:
    std::string pdf_of(const std::string& label, int pages) {
        return testing::write_plain_pdf(dir.file(label + ".pdf"), label, pages);
    }
    static std::string text_of(const std::string& path) { return testing::text_of(path); }

    plat::testing::ScratchFolder dir;
    clsMerge merge;
};

TEST_F(MergeTest, EnginesAppendKeepsTheFirstFilesPagesFirstAndLeavesTheInputs) {
    std::vector<std::string> files = {pdf_of("Old", 2), pdf_of("New", 3)};
    const std::string out = dir.file("Out.pdf.fnl");
    ASSERT_TRUE(merge.Merge(files, out, nullptr));
    EXPECT_EQ(plat::run_tool("qpdf --check '" + out + "'").rc, 0);
    const std::string text = text_of(out);
    std::size_t at = 0;
    for (const char* page : {"Old page 1", "Old page 2", "New page 1", "New page 2", "New page 3"}) {
        const std::size_t found = text.find(page, at);
        ASSERT_NE(found, std::string::npos) << page << " in order in:\n" << text;
        at = found;
    }
    EXPECT_EQ(plat::tool_output("qpdf --show-npages '" + out + "'"), "5\n");
    EXPECT_TRUE(exists(files[0]));
    EXPECT_TRUE(exists(files[1]));
    EXPECT_FALSE(exists(out + ".part~"));
}

TEST_F(MergeTest, BlankEntriesArePassedOver) {
    std::vector<std::string> files = {"  ", pdf_of("Only", 1), ""};
    ASSERT_TRUE(merge.Merge(files, dir.file("out.pdf"), nullptr));
    EXPECT_NE(text_of(dir.file("out.pdf")).find("Only page 1"), std::string::npos);
}

struct Refusal {
    const char* name;
    std::vector<std::string> files;
    const char* description;
};

constexpr const char* kNoFiles =
    "There were no PDF files found to merge. Either you passed in an empty array or the files were not found.";

TEST_F(MergeTest, RefusedListsRaise60002AndWriteNothing) {
    const std::vector<Refusal> cases = {
        {"empty list", {}, kNoFiles},
        {"blank entries", {" ", ""}, kNoFiles},
        {"missing file", {dir.file("gone.pdf")}, nullptr},
    };
    for (Refusal c : cases) {
        SCOPED_TRACE(c.name);
        try {
            merge.Merge(c.files, dir.file("out.pdf"), nullptr);
            ADD_FAILURE() << "no error";
        } catch (const rt::Error& e) {
            EXPECT_EQ(e.number, kErrNoFiles);
            EXPECT_EQ(e.source, "KestBMSMergePDF.clsMerge.Merge()");
            // The description is the error's own; where the call was is for the error log.
            EXPECT_EQ(e.description, c.description ? std::string(c.description)
                                                   : "The PDF file '" + dir.file("gone.pdf") + "' was not found.");
        }
        EXPECT_FALSE(exists(dir.file("out.pdf")));
    }
}

TEST_F(MergeTest, WithoutTheExistenceCheckAnUnreadableInputFailsWithoutAnOutput) {
    dir.write("broken.pdf", "%PDF-1.4 not really");
    std::vector<std::string> files = {pdf_of("Good", 1), dir.file("broken.pdf")};
    EXPECT_THROW(merge.Merge(files, dir.file("out.pdf"), nullptr, false), rt::Error);
    EXPECT_FALSE(exists(dir.file("out.pdf")));
    EXPECT_FALSE(exists(dir.file("out.pdf.part~")));
}

// A join the disk has no room for (a file may grow no longer than the earlier document here):
// the earlier document stays as it was, nothing is left beside it, and the error names it and
// the system's reason.
TEST_F(MergeTest, AJoinTheDiskRefusesKeepsTheEarlierDocument) {
    const std::string earlier = pdf_of("Earlier", 18);
    const std::string before = rt::read_file(earlier);
    std::vector<std::string> files = {earlier, pdf_of("New", 3)};
    try {
        FileSizeLimit limit(before.size());
        merge.Merge(files, earlier, nullptr);
        ADD_FAILURE() << "the join went through";
    } catch (const rt::Error& e) {
        EXPECT_NE(e.description.find(earlier), std::string::npos) << e.description;
        EXPECT_NE(e.description.find("File too large"), std::string::npos) << e.description;
    }
    EXPECT_EQ(rt::read_file(earlier), before);
    std::vector<std::string> left;
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
        if (e.is_regular_file()) left.push_back(e.path().filename().string());  // the error log has its folder
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"Earlier.pdf", "New.pdf"}));
}

TEST_F(MergeTest, IsCreatedByName) {
    RegisterClasses();
    auto object = plat::CreateObjectAs<clsMerge>("KestBMSMergePDF.clsMerge");
    ASSERT_NE(object, nullptr);
    // Its GUID class is exposed too: the same class, 32 digits without braces.
    const std::string guid = plat::CreateObjectAs<KestBMSGuid::clsGuid>("KestBMSMergePDF.clsGuid")->Create();
    EXPECT_EQ(guid.size(), 32u);
    EXPECT_EQ(guid.find_first_not_of("0123456789ABCDEF"), std::string::npos) << guid;
}

}  // namespace
}  // namespace KestBMSMergePDF
