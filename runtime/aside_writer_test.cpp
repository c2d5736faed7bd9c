// Files replaced through a temporary beside them: on a full disk, or a disk whose flush fails,
// the old file stays, the temporary goes and the error names the file and the system's
// reason; a temporary that a killed writer left goes with the next replace of its file, while
// one a live writer holds stays.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "runtime/expect_error.h"
#include "runtime/file_group.h"
#include "runtime/flush_together.h"
#include "runtime/fsync_failure.h"
#include "runtime/full_disk.h"
#include "runtime/handover_file.h"
#include "runtime/paths.h"
#include "runtime/test_scratch.h"

using namespace rt;
namespace fs = std::filesystem;

namespace {

using AsideWrites = ScratchFolder;

std::vector<std::string> names_in(const std::string& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Every road that replaces a file, as the programs call them.
struct Road {
    const char* name;
    void (*replace)(const std::string& path, const std::string& bytes);
};
const Road kRoads[] = {
    {"replace_file", [](const std::string& p, const std::string& b) { replace_file(p, b); }},
    {"replace_handover_file", [](const std::string& p, const std::string& b) { replace_handover_file(p, b); }},
    {"write_aside and put_in_place", [](const std::string& p, const std::string& b) { put_in_place(write_aside(p, b, true), true); }},
    {"replace_file_group", [](const std::string& p, const std::string& b) {
         replace_file_group(p + ".pending", {{p, b}}, true);
     }},
    {"AsideWriter in pieces", [](const std::string& p, const std::string& b) {
         AsideWriter w(p, true);
         for (std::size_t at = 0; at < b.size(); at += 4096) w.write(std::string_view(b).substr(at, 4096));
         w.commit();
     }},
};

TEST_F(AsideWrites, AWriteTheDiskRefusesKeepsTheOldFileAndSaysWhy) {
    for (const Road& road : kRoads) {
        SCOPED_TRACE(road.name);
        const std::string file = at("a.exp");
        write_file(file, "the old export");
        try {
            FileSizeLimit limit(64 * 1024);
            road.replace(file, std::string(200 * 1024, 'x'));
            ADD_FAILURE() << "the write went through";
        } catch (const Error& e) {
            EXPECT_EQ(e.number, err::device_io);
            EXPECT_NE(e.description.find(file), std::string::npos) << e.description;
            EXPECT_NE(e.description.find("File too large"), std::string::npos) << e.description;
        }
        EXPECT_EQ(read_file(file), "the old export");
        EXPECT_EQ(names_in(dir), std::vector<std::string>{"a.exp"}) << "no temporary left";
        // Once there is room the same road writes the file.
        road.replace(file, "the new export");
        EXPECT_EQ(read_file(file), "the new export");
        fs::remove(file);
    }
}

// A real full disk: a tmpfs with a few kilobytes left.
TEST_F(AsideWrites, OnAFullDiskTheErrorIsDiskFullWithTheSystemsReason) {
    SmallDisk disk(at("disk"), 256 * 1024);
    if (!disk.mounted()) GTEST_SKIP() << "no tmpfs can be mounted here";
    const std::string file = at("disk/PremPF1.hst");
    write_file(file, std::string(20 * 1024, 'o'));
    disk.leave_free(16 * 1024);
    for (const Road& road : kRoads) {
        SCOPED_TRACE(road.name);
        try {
            road.replace(file, std::string(100 * 1024, 'n'));
            ADD_FAILURE() << "the write went through";
        } catch (const Error& e) {
            EXPECT_EQ(e.number, err::disk_full);
            EXPECT_EQ(e.description, "Disk full: " + file + " (No space left on device)");
        }
        EXPECT_EQ(read_file(file), std::string(20 * 1024, 'o'));
        EXPECT_EQ(names_in(at("disk")), (std::vector<std::string>{".filler", "PremPF1.hst"}));
    }
}

// The roads that wait for the disk, and the same replace made within a FlushTogether.
const Road kFlushedRoads[] = {
    kRoads[0], kRoads[2], kRoads[3], kRoads[4],
    {"replace_file within a FlushTogether", [](const std::string& p, const std::string& b) {
         FlushTogether together;
         replace_file(p, b);
         together.flush();
     }},
};

// A disk whose flush fails (EIO): the new file never takes the name, whichever road wrote it.
TEST_F(AsideWrites, AFlushTheDiskFailsKeepsTheOldFileAndSaysWhy) {
    const std::string folder = fs::canonical(dir).string();
    for (const Road& road : kFlushedRoads) {
        SCOPED_TRACE(road.name);
        const std::string file = folder + "/Client.KEY";
        write_file(file, "the old index");
        {
            kest_fsync_failure::FailingFlushes failing(folder);
            const Error e = rt::testing::error_of([&] { road.replace(file, "the new index"); });
            EXPECT_EQ(e.number, err::device_io);
            EXPECT_EQ(e.description, "Device I/O error: " + file + " (Input/output error)");
        }
        EXPECT_EQ(read_file(file), "the old index");
        EXPECT_EQ(names_in(dir), std::vector<std::string>{"Client.KEY"}) << "no temporary left";
        fs::remove(file);
    }
    // A file only handed to the next process waits for no flush, and so meets no failing one.
    kest_fsync_failure::FailingFlushes failing(folder);
    replace_handover_file(folder + "/Contro-1.txt", "handed over");
    EXPECT_EQ(read_file(folder + "/Contro-1.txt"), "handed over");
}

// Only the folder's flush fails: the new file has the name, and the error says the folder
// did not reach the disk, at once or at the end of a FlushTogether. A group's list of renames
// is in that folder too: the group commits nothing and its files stay old.
TEST_F(AsideWrites, AFolderTheDiskCannotFlushIsSaidWithTheNewFileInPlace) {
    const std::string folder = fs::canonical(dir).string();
    const std::string said = "Device I/O error: " + folder + " (Input/output error)";
    kest_fsync_failure::FailingFlushes failing("folders:" + folder);
    for (const Road& road : kFlushedRoads) {
        SCOPED_TRACE(road.name);
        const std::string file = folder + "/Prop1.ACD";
        write_file(file, "old");
        const Error e = rt::testing::error_of([&] { road.replace(file, "new"); });
        EXPECT_EQ(e.number, err::device_io);
        EXPECT_EQ(e.description, said);
        const bool group = std::string(road.name) == "replace_file_group";
        EXPECT_EQ(read_file(file), group ? "old" : "new");
        EXPECT_EQ(names_in(dir), std::vector<std::string>{"Prop1.ACD"}) << "no temporary or list left";
        fs::remove(file);
    }
    // A scope left without its own flush says it as it ends; one that ends on an error of its
    // own lets that error through.
    const Error e = rt::testing::error_of([&] {
        FlushTogether together;
        replace_file(folder + "/Prop2.ACD", "new");
    });
    EXPECT_EQ(e.description, said);
    try {
        FlushTogether together;
        replace_file(folder + "/Prop3.ACD", "new");
        raise(err::disk_full, {}, "the scope's own error");
    } catch (const Error& own) {
        EXPECT_EQ(own.description, "the scope's own error");
    }
}

TEST_F(AsideWrites, AWriterDroppedUnfinishedLeavesNothing) {
    write_file(at("Units.dat"), "old");
    {
        AsideWriter w(at("Units.dat"), false);
        w.write("half of it");
    }
    EXPECT_EQ(read_file(at("Units.dat")), "old");
    EXPECT_EQ(names_in(dir), std::vector<std::string>{"Units.dat"});
}

// Writers killed at each step before the rename: the next replace of the file removes what
// they left, however recently; a live writer's temporary stays, and its rename still works.
TEST_F(AsideWrites, TheNextReplaceRemovesWhatAKilledWriterLeft) {
    const std::string file = at("a.exp");
    write_file(file, "old");
    for (int step = 0; step < 3; ++step) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            AsideWriter w(file, true);
            w.write(std::string(10000, 'k'));
            if (step == 1) w.write("more");
            if (step == 2) {
                const Aside whole = w.finish();  // whole, killed before its rename
                ::kill(::getpid(), SIGKILL);
            }
            ::kill(::getpid(), SIGKILL);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));
        // Each writer removed what the one killed before it left.
        EXPECT_EQ(names_in(dir).size(), 2u) << "step " << step << ": one temporary left beside a.exp";
    }

    AsideWriter live(file, false);  // writing while the next replace cleans up
    live.write("live");
    replace_file(file, "new");
    EXPECT_EQ(read_file(file), "new");
    EXPECT_EQ(names_in(dir).size(), 2u) << "only the live writer's temporary is left";
    live.commit();
    EXPECT_EQ(read_file(file), "live");
    EXPECT_EQ(names_in(dir), std::vector<std::string>{"a.exp"});
}

}  // namespace
