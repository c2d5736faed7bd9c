// The older concept class: names, pages in the caller's collections, and the print page
// lists with a name, bridge number or concept position per page.
#include "presentation/components/read/cls_concept.h"

#include <gtest/gtest.h>

#include "presentation/components/read/concept_test_kit.h"
#include "runtime/expect_error.h"
#include "runtime/paths.h"

namespace KestBSKRead {
namespace {

using testing::ConceptFolder;

// Concepts 1 and 3 share one whole name on purpose, and the layout codes mix 1, 2 and 3 so that
// sheets and pages differ in number.
std::string sample_folder() {
    return ConceptFolder("older")
        .add("Alpha>>Web", {1, 2})
        .add("Beta", {3, 4, 5})
        .add("Alpha>>Web", {6})
        .layout(1, 3).layout(2, 2).layout(3, 2).layout(4, 2).layout(5, 1).layout(6, 1)
        .write();
}

TEST(ClsConcept, NamesAndCounts) {
    const std::string dir = sample_folder();
    clsConcept c;
    rt::Array<rt::Double> wanted(0, 3);
    // Out of order and with a 0 in the middle, to show that each result lands at the place of its
    // request.
    wanted(1) = 3;
    wanted(2) = 0;
    wanted(3) = 2;
    rt::Array<std::string> names;
    EXPECT_TRUE(c.GetConceptNames(dir, wanted, names));
    EXPECT_EQ(names.ubound(), 3);
    EXPECT_EQ(names(1), "Alpha>>Web");
    EXPECT_EQ(names(2), "");
    EXPECT_EQ(names(3), "Beta");
    std::string name;
    EXPECT_TRUE(c.GetConceptName(dir, 1, name));
    // The shown name stops before ">>", unlike the whole names above.
    EXPECT_EQ(name, "Alpha");
    std::vector<std::string> untouched;
    rt::Array<std::string> all;
    EXPECT_TRUE(c.GetConcepts(dir, &untouched, &all));
    // With an array passed as well, the list is left alone.
    EXPECT_TRUE(untouched.empty());
    EXPECT_EQ(all(0), "");
    EXPECT_EQ(all(3), "Alpha>>Web");
}

TEST(ClsConcept, PagesByNameFindTheFirstWholeName) {
    const std::string dir = sample_folder();
    clsConcept c;
    // The 99 stands for what a caller already had; results must follow it.
    std::vector<Integer> pages{99};
    EXPECT_TRUE(c.GetConceptPages(dir, "  alpha>>WEB ", &pages));
    // Blanks and case do not matter, and page 6 of the second "Alpha>>Web" is not included.
    EXPECT_EQ(pages, (std::vector<Integer>{99, 1, 2}));
    // The shown name alone is not a match, and the failed search adds nothing.
    EXPECT_FALSE(c.GetConceptPages(dir, "Alpha", &pages));
    EXPECT_EQ(pages.size(), 3u);
}

TEST(ClsConcept, PrintListsPerPage) {
    const std::string dir = sample_folder();
    clsConcept c;
    std::vector<Integer> view, sizes;
    std::vector<std::string> names;
    std::vector<rt::Double> bridges;
    // Element 1 goes with the first concept asked for and element 2 with the second, so 7 repeats
    // for two pages and 9 for three.
    rt::Array<rt::Double> bridge_numbers(0, 2);
    bridge_numbers(1) = 7;
    bridge_numbers(2) = 9;
    Integer sheets = -1;
    EXPECT_TRUE(c.GetPrintPageInfo(dir, {1, 2}, view, sizes, sheets, &names, true, &bridge_numbers, &bridges));
    EXPECT_EQ(view, (std::vector<Integer>{1, 2, 3, 4, 5}));
    EXPECT_EQ(sizes, (std::vector<Integer>{3, 2, 2, 2, 1}));
    EXPECT_EQ(sheets, 4);  // the third half page fills a sheet of its own
    EXPECT_EQ(bridges, (std::vector<rt::Double>{7, 7, 9, 9, 9}));
    EXPECT_EQ(names, (std::vector<std::string>{"Alpha", "Alpha", "Beta", "Beta", "Beta"}));

    std::vector<Integer> positions;
    // Cleared because the call appends, and sheets are counted over all view pages, old ones
    // included.
    view.clear();
    sizes.clear();
    EXPECT_TRUE(c.GetWayfarnPrintPageInfo(dir, {3, 2}, view, sizes, sheets, nullptr, &positions));
    // Page 6 comes from the first concept asked for, pages 3 to 5 from the second; the numbers are
    // places in the request, not concept numbers.
    EXPECT_EQ(positions, (std::vector<Integer>{1, 2, 2, 2}));
    // Pages 3 and 4 are half pages and share a sheet, while pages 6 and 5 take one each.
    EXPECT_EQ(sheets, 3);
    // The positions list is left out, which fails at the first page found.
    EXPECT_BASIC_ERROR(91, c.GetWayfarnPrintPageInfo(dir, {3}, view, sizes, sheets));

    const std::string lone = ConceptFolder("lone").add("Half", {8}).layout(8, 2).write();
    view.clear();
    EXPECT_TRUE(c.GetPrintPageInfo(lone, {1}, view, sizes, sheets));
    // A single half page still takes a whole sheet.
    EXPECT_EQ(sheets, 1);
}

TEST(ClsConcept, MissingAndEmptyTrackFiles) {
    clsConcept c;
    std::vector<Integer> pages{5};
    // A lookup by number takes a missing folder as no pages, while a lookup by name and the count
    // report 50001.
    EXPECT_FALSE(c.GetConceptPagesByNum("nowhere", 1, &pages));
    EXPECT_EQ(pages, (std::vector<Integer>{5}));
    const rt::Error e = rt::testing::error_of([&] {
        std::vector<std::string> names;
        c.GetConceptPages("nowhere", "a", &pages);
    });
    EXPECT_EQ(e.number, 50001);
    EXPECT_EQ(e.description, "Cannot locate file: " + rt::resolve_path("nowhere\\SALESTRK.CNT"));
    // The file is missed inside GetConcepts, yet the source names the method the caller used.
    EXPECT_EQ(e.source, "KestBSKRead.clsConcept.GetConceptPages()");
    Integer count = 0;
    EXPECT_BASIC_ERROR(50001, c.GetNumberOfConcepts("nowhere", count));

    const std::string none = ConceptFolder("none").track_count(0).write();
    std::string name;
    EXPECT_FALSE(c.GetConceptName(none, 1, name));
    // The name is filled in even though the result is false.
    EXPECT_EQ(name, "[unknown]");
    std::vector<std::string> list;
    EXPECT_FALSE(c.GetConcepts(none, &list));
    rt::Array<std::string> names;
    EXPECT_FALSE(c.GetConceptNames(none, rt::Array<rt::Double>(0, 1), names));
    // The count of an empty track file is a valid answer, so this succeeds where the listing calls
    // return false.
    EXPECT_TRUE(c.GetNumberOfConcepts(none, count));
    EXPECT_EQ(count, 0);

    // The frames file is never made up: a folder without one is reported.
    const std::string no_frames = ConceptFolder("noframes").add("A", {1}).write();
    std::vector<Integer> view, sizes;
    Integer sheets = 0;
    EXPECT_BASIC_ERROR(50001, c.GetPrintPageInfo(no_frames, {1}, view, sizes, sheets));
    EXPECT_FALSE(rt::file_exists(no_frames + "/Frames.pik"));
}

}  // namespace
}  // namespace KestBSKRead
