// The newer concept class over small concept folders: concept lists and names, pages by
// number and by name, the three print page lists, the sheets they count, and the failures.
#include "presentation/components/read/concept_new.h"

#include <gtest/gtest.h>

#include "presentation/components/read/cls_concept.h"
#include "presentation/components/read/concept_test_kit.h"
#include "presentation/components/read/page_layouts.h"
#include "presentation/components/read/reader_classes.h"
#include "runtime/expect_error.h"
#include "runtime/paths.h"

namespace KestBSKRead {
namespace {

using testing::ConceptFolder;

using rt::Long;

// Builds a list the way the class expects it, with values from element 1 on; element 0 is not set,
// since the print lists never read it.
rt::Array<rt::Double> numbers(std::vector<rt::Double> v) {
    rt::Array<rt::Double> a(0, static_cast<Long>(v.size()));
    for (std::size_t i = 0; i < v.size(); ++i) a(static_cast<Long>(i + 1)) = v[i];
    return a;
}

// Five concepts: 3 and 5 have 2 and 4 pages, 4 has none; frames 1 to 6 are half pages
// (layout 3) but frames 11 and 12 share a sheet (layout 2).
std::string sample_folder() {
    // Frames 7 to 10 are given no layout, which the failure test relies on for frame 7. Concept 4
    // is the one without pages, and the name of concept 2 holds >> so that stored and shown names
    // differ.
    return ConceptFolder("kit")
        .add("One", {1})
        .add("Two>>Web", {2})
        .add("Three", {3, 4})
        .add("Four", {})
        .add("Five", {5, 6, 11, 12})
        .layout(1, 1).layout(2, 1).layout(3, 3).layout(4, 3).layout(5, 3).layout(6, 3)
        .layout(11, 2).layout(12, 2)
        .write();
}

// The odd capitals show that creating by name ignores case.
TEST(ConceptNew, CreatedByName) {
    RegisterClasses();
    EXPECT_NE(plat::CreateObjectAs<clsConceptNew>("kestbskread.CLSCONCEPTNEW"), nullptr);
}

TEST(ConceptNew, ConceptListsAndNames) {
    const std::string dir = sample_folder();
    clsConceptNew c;
    // The entry already present proves that GetConcepts appends instead of replacing.
    std::vector<std::string> list{"kept"};
    EXPECT_TRUE(c.GetConcepts(dir, &list));
    EXPECT_EQ(list, (std::vector<std::string>{"kept", "One", "Two>>Web", "Three", "Four", "Five"}));
    rt::Array<std::string> names;
    // Both outputs are passed here, and only the array may be filled.
    std::vector<std::string> untouched;
    EXPECT_TRUE(c.GetConcepts(dir, &untouched, &names));
    EXPECT_TRUE(untouched.empty());
    EXPECT_EQ(names.ubound(), 5);
    EXPECT_EQ(names(0), "");
    EXPECT_EQ(names(2), "Two>>Web");
    // Starts at a value no folder can give, so the check fails if nothing is written.
    Integer count = -1;
    EXPECT_TRUE(c.GetNumberOfConcepts(dir, count));
    EXPECT_EQ(count, 5);
    std::string name;
    EXPECT_TRUE(c.GetConceptName(dir, 2, name));
    // The shown name ends before >>, while the list above keeps the whole text.
    EXPECT_EQ(name, "Two");
}

// Separates a count of 0, which GetConcepts reports as an error, from a negative one, which it
// lets through.
TEST(ConceptNew, TrackCountsOfNoneAndBelowNone) {
    clsConceptNew c;
    const std::string none = ConceptFolder("none").track_count(0).write();
    const rt::Error e = rt::testing::error_of([&] {
        std::vector<std::string> list;
        c.GetConcepts(none, &list);
    });
    EXPECT_EQ(e.number, 50002);
    // The message names the resolved path, although the folder was passed as a relative one.
    EXPECT_EQ(e.description, "No concepts were found in file '" + rt::resolve_path("none\\SALESTRK.CNT") + "'.");
    EXPECT_EQ(e.source, "KestBSKRead.clsConceptNew.GetConcepts()");
    Integer count = 9;
    EXPECT_TRUE(c.GetNumberOfConcepts(none, count));
    EXPECT_EQ(count, 0);
    std::string name;
    // An unknown concept is answered with false and a placeholder name, not with an error.
    EXPECT_FALSE(c.GetConceptName(none, 1, name));
    EXPECT_EQ(name, "[unknown]");

    // The vector form succeeds with nothing added, since its loop from 1 to -3 does not run. The
    // array form raises 9, because it sizes the array to 0 to -3 first.
    const std::string negative = ConceptFolder("negative").track_count(-3).write();
    std::vector<std::string> list;
    EXPECT_TRUE(c.GetConcepts(negative, &list));
    EXPECT_TRUE(list.empty());
    rt::Array<std::string> names;
    EXPECT_BASIC_ERROR(9, c.GetConcepts(negative, nullptr, &names));
    EXPECT_TRUE(c.GetNumberOfConcepts(negative, count));
    EXPECT_EQ(count, 0);
}

TEST(ConceptNew, PagesByNumberAndByName) {
    const std::string dir = sample_folder();
    clsConceptNew c;
    rt::Array<Integer> pages;
    EXPECT_TRUE(c.GetConceptPagesByNum(dir, 5, pages));
    ASSERT_EQ(pages.ubound(), 4);
    EXPECT_EQ((std::vector<Integer>{pages(1), pages(2), pages(3), pages(4)}), (std::vector<Integer>{5, 6, 11, 12}));

    // Concept 4 has no pages, so the caller's array must come back with its bounds and its 77.
    rt::Array<Integer> kept(0, 1);
    kept(1) = 77;
    EXPECT_TRUE(c.GetConceptPagesByNum(dir, 4, kept));
    EXPECT_EQ(kept.ubound(), 1);
    EXPECT_EQ(kept(1), 77);

    rt::Array<Integer> by_name;
    // Surrounding spaces and mixed case must not matter in a search by name.
    EXPECT_TRUE(c.GetConceptPages(dir, "  tWO>>web ", by_name));
    EXPECT_EQ(by_name.ubound(), 1);
    EXPECT_EQ(by_name(1), 2);
    // Two is only the shown form of the name. The search uses the stored Two>>Web, so this finds
    // nothing and the array is never sized.
    rt::Array<Integer> not_found;
    EXPECT_FALSE(c.GetConceptPages(dir, "Two", not_found));
    EXPECT_FALSE(not_found.allocated());
}

// The chain runs back into itself and would never end; the reading has to stop by itself at 250
// pages and still succeed.
TEST(ConceptNew, LoopingChainStopsAt250Pages) {
    const std::string dir = ConceptFolder("loop").add("Loop", {1, 2, 3}).loop_concept(1).write();
    rt::Array<Integer> pages;
    EXPECT_TRUE(clsConceptNew().GetConceptPagesByNum(dir, 1, pages));
    EXPECT_EQ(pages.ubound(), 250);
}

struct SheetCase {
    const char* name;
    std::vector<Integer> layouts;
    Integer sheets;
};
// GoogleTest finds this by argument-dependent lookup to print a parameter, so it must stay in the
// same namespace as SheetCase.
void PrintTo(const SheetCase& c, std::ostream* os) { *os << c.name; }

class PrintedSheets : public ::testing::TestWithParam<SheetCase> {};

// A frame of layout 2 without a partner fills a sheet of its own: a list sized by this
// count must hold every page.
TEST_P(PrintedSheets, PairsOfHalfFramesShareOneSheet) {
    EXPECT_EQ(CountPrintedSheets(GetParam().layouts), GetParam().sheets);
}

// Two neighbouring layout 2 frames share a sheet and anything else takes one. In 3, 2, 2, 2, 1
// that is one for the 3, one for the pair, one for the left-over 2 and one for the 1, so 4. In 2,
// 1, 2 the halves are not neighbours, so 3. The case names become parts of test names and must be
// unique, with only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Layouts, PrintedSheets,
    ::testing::Values(SheetCase{"none", {}, 0}, SheetCase{"one_pair", {2, 2}, 1}, SheetCase{"full_and_half", {1, 3}, 2},
                      SheetCase{"pair_then_others", {2, 2, 1, 2}, 3}, SheetCase{"unpaired_then_full", {2, 1}, 2},
                      SheetCase{"three_halves", {2, 2, 2}, 2}, SheetCase{"run_between", {3, 2, 2, 2, 1}, 4},
                      SheetCase{"single_half", {2}, 1}, SheetCase{"pair_broken_by_full", {2, 1, 2}, 3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ConceptNew, PrintPageListsWithBridgeNumbers) {
    const std::string dir = sample_folder();
    const rt::Array<rt::Double> concepts = numbers({3, 5});
    const rt::Array<rt::Double> bridges = numbers({1, 2});
    // The list starts with a page of the caller's own, to show that it is kept and also gets a
    // layout code.
    std::vector<Integer> view{1}, sizes;
    std::vector<rt::Double> page_bridges;
    ConceptInfoArray infos;
    Integer sheets = -1;
    EXPECT_TRUE(clsConceptNew().GetPrintPageInfoWeb(dir, concepts, view, sizes, sheets, &infos, true, &bridges,
                                                    &page_bridges));
    // The caller's page 1 counts among the view pages.
    EXPECT_EQ(view, (std::vector<Integer>{1, 3, 4, 5, 6, 11, 12}));
    EXPECT_EQ(sizes, (std::vector<Integer>{1, 3, 3, 3, 3, 2, 2}));
    // Pages 1, 3, 4, 5 and 6 take a sheet each, and 11 and 12 share one: 5 + 1 = 6.
    EXPECT_EQ(sheets, 6);
    // Two pages of concept 3 carry bridge 1 and four of concept 5 carry bridge 2. The caller's own
    // page gets no entry, so this list is one shorter than view.
    EXPECT_EQ(page_bridges, (std::vector<rt::Double>{1, 1, 2, 2, 2, 2}));
    ASSERT_EQ(infos.ubound(), 2);
    EXPECT_EQ(infos(1), (ConceptInfo{3, "Three", 2}));
    EXPECT_EQ(infos(2), (ConceptInfo{5, "Five", 4}));
}

// Concept 4 has no pages: the three lists store the concept infos differently.
TEST(ConceptNew, ConceptInfosOfTheThreeLists) {
    const std::string dir = sample_folder();
    const rt::Array<rt::Double> concepts = numbers({2, 4, 1});
    const ConceptInfo two{2, "Two", 1}, one{1, "One", 1};
    // The three methods have the same signature, so one member pointer type serves them all.
    // Default arguments do not apply through a pointer, hence the full argument list.
    auto run = [&](auto method, ConceptInfoArray& infos) {
        std::vector<Integer> view, sizes;
        Integer sheets = 0;
        EXPECT_TRUE((clsConceptNew().*method)(dir, concepts, view, sizes, sheets, &infos, false, nullptr, nullptr));
        EXPECT_EQ(view, (std::vector<Integer>{2, 1}));
        EXPECT_EQ(sheets, 2);
    };
    // Starts larger than needed and with an old info at 2, the place of the concept without pages,
    // to show that it is both resized and cleared.
    ConceptInfoArray by_position(0, 9);
    by_position(2) = ConceptInfo{9, "old", 9};
    run(&clsConceptNew::GetPrintPageInfo, by_position);
    ASSERT_EQ(by_position.ubound(), 3);
    EXPECT_EQ(by_position(1), two);
    EXPECT_FALSE(by_position(2).has_value());
    EXPECT_EQ(by_position(3), one);

    // Starts unallocated, so the method has to create the array as infos arrive.
    ConceptInfoArray without_gaps;
    run(&clsConceptNew::GetPrintPageInfoWeb, without_gaps);
    ASSERT_EQ(without_gaps.ubound(), 2);
    EXPECT_EQ(without_gaps(1), two);
    EXPECT_EQ(without_gaps(2), one);

    // Same start as the first list, but here the old info at 2 must survive while the upper bound
    // still shrinks from 9 to 3.
    ConceptInfoArray kept(0, 9);
    kept(2) = ConceptInfo{9, "old", 9};
    run(&clsConceptNew::GetWayfarnPrintPageInfo, kept);
    ASSERT_EQ(kept.ubound(), 3);
    EXPECT_EQ(kept(1), two);
    EXPECT_EQ(kept(2), (ConceptInfo{9, "old", 9}));
    EXPECT_EQ(kept(3), one);
}

// Link 1 of the only concept points past the link area's 16-bit reach: both concept
// classes keep the page read before the failure.
TEST(ConceptPages, AChainThatCannotBeFollowedKeepsThePagesBeforeIt) {
    const std::string dir = ConceptFolder("broken").add("A", {4, 5, 6}).write();
    std::string bytes = rt::read_file(dir + "/SALESTRK.CNT");
    const std::size_t next_of_link_1 = 40 * 100 + 240 + 2;
    // The value is stored low byte first: 1640 is 0x0668, so 0x68 and then 0x06.
    bytes[next_of_link_1] = static_cast<char>(1640 & 0xFF);
    bytes[next_of_link_1 + 1] = static_cast<char>(1640 >> 8);
    rt::write_file(dir + "/SALESTRK.CNT", bytes);

    rt::Array<Integer> pages;
    EXPECT_BASIC_ERROR(6, clsConceptNew().GetConceptPagesByNum(dir, 1, pages));
    // Page 4 was stored before the link was followed, so the array exists although the call raised
    // an error.
    ASSERT_TRUE(pages.allocated());
    EXPECT_EQ(pages.ubound(), 1);
    EXPECT_EQ(pages(1), 4);
    // The older class appends to a vector, so the 9 stays in front of the one page that was read.
    std::vector<Integer> collected{9};
    EXPECT_BASIC_ERROR(6, clsConcept().GetConceptPagesByNum(dir, 1, &collected));
    EXPECT_EQ(collected, (std::vector<Integer>{9, 4}));
}

// One object serves all the failing calls, so an earlier error must not disturb a later call. The
// steps reuse view, sizes and sheets, and their order matters where a value is not reset.
TEST(ConceptNew, Failures) {
    const std::string dir = sample_folder();
    clsConceptNew c;
    std::vector<Integer> view, sizes;
    Integer sheets = 0;

    // A folder that does not exist is reported as its missing track file.
    const rt::Error missing = rt::testing::error_of([&] {
        Integer n = 0;
        c.GetNumberOfConcepts("nowhere", n);
    });
    EXPECT_EQ(missing.number, 50001);
    EXPECT_EQ(missing.description, "The file '" + rt::resolve_path("nowhere\\SALESTRK.CNT") + "' was not found.");
    EXPECT_EQ(missing.source, "KestBSKRead.clsConceptNew.GetNumberOfConcepts()");

    EXPECT_BASIC_ERROR(6, c.GetPrintPageInfo(dir, numbers({820}), view, sizes, sheets));
    // With no concepts listed, the error can only come from the caller's own page, when the frames
    // are read.
    view = {5296};
    EXPECT_BASIC_ERROR(6, c.GetPrintPageInfo(dir, numbers({}), view, sizes, sheets));
    view = {7};  // no record for frame 7
    EXPECT_BASIC_ERROR(63, c.GetPrintPageInfo(dir, numbers({}), view, sizes, sheets));
    // The frames read before the failing one keep their layout codes and their sheets.
    view = {1, 3, 7};
    // Cleared so that the codes checked below come from this call alone.
    sizes.clear();
    sheets = -1;
    EXPECT_BASIC_ERROR(63, c.GetPrintPageInfo(dir, numbers({}), view, sizes, sheets));
    EXPECT_EQ(sizes, (std::vector<Integer>{1, 3}));
    // Frames 1 and 3, with layouts 1 and 3, take a sheet each. The count is written although frame
    // 7 then fails, replacing the -1.
    EXPECT_EQ(sheets, 2);

    // No layouts are given, so the folder has a track file but no Frames.pik.
    const std::string no_frames = ConceptFolder("noframes").add("A", {1, 2}).write();
    view.clear();
    const rt::Error frames = rt::testing::error_of([&] { c.GetPrintPageInfo(no_frames, numbers({1}), view, sizes, sheets); });
    EXPECT_EQ(frames.number, 50001);
    EXPECT_EQ(frames.description, "The file '" + rt::resolve_path("noframes\\Frames.pik") + "' was not found.");
    EXPECT_EQ(frames.source, "KestBSKRead.clsConceptNew.GetPrintPageInfo()");
    EXPECT_EQ(view, (std::vector<Integer>{1, 2}));  // the pages were listed before the frames were read

    std::vector<rt::Double> page_bridges;
    view.clear();
    // Bridge numbers are asked for without a list of them, which fails at the first page of
    // concept 3.
    EXPECT_BASIC_ERROR(9, c.GetPrintPageInfo(dir, numbers({3, 5}), view, sizes, sheets, nullptr, true,
                                             nullptr, &page_bridges));
    // One bridge number for two concepts: concept 3 is served, and concept 5 at position 2 runs
    // past the end.
    const rt::Array<rt::Double> short_list = numbers({1});
    EXPECT_BASIC_ERROR(9, c.GetPrintPageInfo(dir, numbers({3, 5}), view, sizes, sheets, nullptr, true,
                                             &short_list, &page_bridges));
    // Neither output is given, and the folder has names to store, so the first one raises 91.
    EXPECT_BASIC_ERROR(91, c.GetConcepts(dir, nullptr));
}

}  // namespace
}  // namespace KestBSKRead
