// The pages a chart-print job selects, as the web output's callers receive them.
#include <gtest/gtest.h>

#include "libs/pdf/web/cls_web_output.h"
#include "platform/test_scratch.h"
#include "presentation/components/read/concept_test_kit.h"
#include "runtime/expect_error.h"
#include "runtime/paths.h"

namespace KestBSKWeb {
namespace {

using KestBSKRead::ConceptInfo;

rt::Array<rt::Double> numbers(std::vector<rt::Double> v) {
    rt::Array<rt::Double> a(0, rt::Long(v.size()));
    for (std::size_t i = 0; i < v.size(); ++i) a(rt::Long(i + 1)) = v[i];
    return a;
}

template <class T>
std::vector<T> elements(const rt::Array<T>& a) {
    std::vector<T> v;
    for (rt::Long i = 1; i <= a.ubound(); ++i) v.push_back(a(i));
    return v;
}

// What GetPageInformation hands back.
struct Pages {
    rt::Integer printed = -1;
    rt::Array<rt::Double> concepts;
    KestBSKRead::ConceptInfoArray names;
    rt::Array<std::string> frames;
    bool multiple = false;
    rt::Array<rt::Double> bridges;
    std::string bridge_file = "old", presentation;
};

// Concepts 1 and 3 with pages of layout codes 1, 2 and 2, 1; concept 2 has none.
class PageInformationTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterClasses();
        web = plat::CreateObjectAs<clsWebOutput>("KestBSKWeb.clsWebOutput");
        KestBSKRead::testing::ConceptFolder(kit)
            .add("Ledger", {10, 11})
            .add("Empty", {})
            .add("Graphs", {12, 13})
            .layout(10, 1)
            .layout(11, 2)
            .layout(12, 2)
            .layout(13, 1)
            .write();
    }

    // A job of action -10 (bridge numbers 4, 5, 9) or -5 (one bridge file) for concepts 1 to 3.
    void write_job(rt::Integer action) {
        const rt::Array<rt::Double> concepts = numbers({1, 2, 3}), bridges = numbers({4, 5, 9});
        KestBSKRead::clsConceptNew().WriteChprintFile(job, 1, action, kit, "Bridge.1", nullptr, 3, &concepts,
                                                      action == -10 ? &bridges : nullptr);
    }

    Pages read(const std::optional<std::string>& application = {}) {
        Pages p;
        if (application)
            web->GetPageInformation(job, p.printed, p.concepts, p.names, p.frames, p.multiple, p.bridges,
                                    p.bridge_file, p.presentation, *application);
        else
            web->GetPageInformation(job, p.printed, p.concepts, p.names, p.frames, p.multiple, p.bridges,
                                    p.bridge_file, p.presentation);
        return p;
    }

    plat::testing::ScratchFolder dir;
    std::string kit = dir.file("Kit"), job = dir.file("Chprint.txt");
    std::unique_ptr<clsWebOutput> web;
};

// Each printed page reads the bridge file of its first frame: the sheet of frames 11 and
// 12 takes concept 1's number, and frame 13 keeps concept 3's.
TEST_F(PageInformationTest, HalfFramesShareASheetAndEachPrintedPageHasOneBridgeNumber) {
    write_job(-10);
    const Pages p = read("Web");
    EXPECT_EQ(p.printed, 3);
    EXPECT_EQ(p.frames.ubound(), 3);
    EXPECT_EQ(elements(p.frames), (std::vector<std::string>{"10", "11,12", "13"}));
    EXPECT_TRUE(p.multiple);
    EXPECT_EQ(p.bridges.ubound(), 3);
    EXPECT_EQ(elements(p.bridges), (std::vector<rt::Double>{4, 4, 9}));
    EXPECT_EQ(elements(p.concepts), (std::vector<rt::Double>{1, 2, 3}));
    EXPECT_EQ(p.presentation, kit);
    EXPECT_EQ(p.bridge_file, "");
}

// The needs-analysis list keeps concept infos at their positions (concept 2 leaves a gap);
// the web list closes the gaps.
TEST_F(PageInformationTest, TheApplicationIdChoosesThePageList) {
    write_job(-5);
    const ConceptInfo ledger{1, "Ledger", 2}, graphs{3, "Graphs", 2};
    struct Case {
        const char* name;
        std::optional<std::string> application;
        std::vector<std::optional<ConceptInfo>> names;
    };
    const Case cases[] = {
        {"omitted", std::nullopt, {ledger, std::nullopt, graphs}},
        {"lower case with blanks", " wayfarn ", {ledger, std::nullopt, graphs}},
        {"another application", "WEB", {ledger, graphs}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Pages p = read(c.application);
        EXPECT_EQ(elements(p.names), c.names);
        EXPECT_EQ(elements(p.frames), (std::vector<std::string>{"10", "11,12", "13"}));
        EXPECT_FALSE(p.multiple);
        EXPECT_EQ(p.bridge_file, "Bridge.1");
    }
}

TEST_F(PageInformationTest, FailuresAreRaisedWithTheRoutineAsSource) {
    const rt::Error missing = rt::testing::error_of([&] { read(); });
    EXPECT_EQ(missing.number, 50001);
    EXPECT_EQ(missing.source, "KestBSKWeb.clsWebOutput.GetPageInformation()");

    // Action 3 carries no concept list: nothing is selected, and the caller is told so.
    write_job(3);
    const rt::Error no_list = rt::testing::error_of([&] { read(); });
    EXPECT_EQ(no_list.number, rt::err::type_mismatch);
    EXPECT_EQ(no_list.source, "KestBSKWeb.clsWebOutput.GetPageInformation()");
}

}  // namespace
}  // namespace KestBSKWeb
