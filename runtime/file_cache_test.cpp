#include "runtime/file_cache.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>

#include <filesystem>
#include <fstream>

#include "runtime/expect_error.h"
#include "runtime/paths.h"
#include "runtime/test_scratch.h"

namespace {

using FileCache = ScratchFolder;

void write(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// A stamp well in the past: the cache trusts it.
void age(const std::string& path) {
    const timespec old[2] = {{1'000'000'000, 0}, {1'000'000'000, 0}};
    ::utimensat(AT_FDCWD, path.c_str(), old, 0);
}

TEST_F(FileCache, AChangedFileIsReadAgainWhateverItsSize) {
    const std::string path = at("Table.itf");
    write(path, "first");
    age(path);
    EXPECT_EQ(*rt::read_file_cached(at("TABLE.ITF")), "first");
    // Replaced by another file of the same size and stamp: another inode.
    rt::replace_file(path, "other");
    age(path);
    EXPECT_EQ(*rt::read_file_cached(path), "other");
    // Rewritten in place with the same size: its stamp moves.
    write(path, "third");
    EXPECT_EQ(*rt::read_file_cached(path), "third");
    // Rewritten again within the clock tick of the last read, with the same stamp: a file this
    // young is read every time.
    write(path, "forth");
    EXPECT_EQ(*rt::read_file_cached(path), "forth");
    EXPECT_EQ(rt::read_file_cached(path)->size(), 5u);
}

TEST_F(FileCache, AnUnchangedFileIsTheSameBytesAndAMissingOneRaises) {
    const std::string path = at("rates.dat");
    write(path, "values");
    age(path);
    const auto first = rt::read_file_cached(path);
    EXPECT_EQ(rt::read_file_cached(path).get(), first.get());
    std::filesystem::remove(path);
    EXPECT_BASIC_ERROR(53, rt::read_file_cached(path));
}

}  // namespace
