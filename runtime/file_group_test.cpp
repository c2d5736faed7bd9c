#include "runtime/file_group.h"

#include <filesystem>

#include "runtime/expect_error.h"
#include "runtime/paths.h"
#include "runtime/test_scratch.h"

using namespace rt;
namespace fs = std::filesystem;

using FileGroup = ScratchFolder;

namespace {

std::size_t entries(const std::string& dir) {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir), fs::directory_iterator()));
}

}  // namespace

TEST_F(FileGroup, ReplacesEveryFileAndLeavesNothingBeside) {
    write_file(at("a.hst"), "old a");
    replace_file_group(at("group.pending"), {{at("a.hst"), "new a"}, {at("b.xml"), "new b"}}, false);
    EXPECT_EQ(read_file(at("a.hst")), "new a");
    EXPECT_EQ(read_file(at("b.xml")), "new b");
    EXPECT_EQ(entries(dir), 2u) << "no list and no temporary left";
}

// A rename that cannot be made stops the group before its commit: every file stays old.
TEST_F(FileGroup, AFileThatCannotBeReplacedLeavesEveryFileOld) {
    write_file(at("a.hst"), "old a");
    fs::create_directory(at("b.xml"));
    EXPECT_BASIC_ERROR(75, replace_file_group(at("group.pending"), {{at("a.hst"), "new a"}, {at("b.xml"), "new b"}}, false));
    EXPECT_EQ(read_file(at("a.hst")), "old a");
    EXPECT_EQ(entries(dir), 2u);
}

// What a kill after the commit leaves, the group's next reader or writer puts in place.
TEST_F(FileGroup, ACommittedGroupIsFinishedByItsNextReader) {
    write_file(at("a.hst"), "old a");
    write_file(at("b.xml"), "old b");
    const Aside a = write_aside(at("a.hst"), "new a", false);
    const Aside b = write_aside(at("b.xml"), "new b", false);
    put_in_place(a, false);  // the kill came after the first rename
    write_file(at("group.pending"), a.temporary + "\t" + a.target + "\n" + b.temporary + "\t" + b.target + "\n");
    EXPECT_TRUE(finish_file_group(at("group.pending")));
    EXPECT_EQ(read_file(at("a.hst")), "new a");
    EXPECT_EQ(read_file(at("b.xml")), "new b");
    EXPECT_FALSE(finish_file_group(at("group.pending"))) << "nothing more to finish";
    EXPECT_EQ(entries(dir), 2u);
}
