#pragma once
// Files written aside and renamed into place, one at a time or as a group that must change
// together (a pair read side by side, a file and its copy). A group is committed by a list of
// the renames still to make, put in place after every new file is written aside and removed
// once the renames are made: a kill before the list leaves every file old, a kill after it
// leaves renames that the group's next reader or writer makes (finish_file_group) before it
// reads. POSIX renames one file at a time; the list is the group's single commit point.
#include <string>
#include <string_view>
#include <vector>

namespace rt {

// A new file written beside its target under a hidden temporary name.
struct Aside {
    std::string temporary, target;
};
// `flush` waits for the disk: for files whose loss in a power failure would lose a user's work.
Aside write_aside(std::string_view name, std::string_view bytes, bool flush);
void put_in_place(const Aside& aside, bool flush);

struct NewFile {
    std::string name;
    std::string bytes;
};

// Replaces the files together, committed by the list `journal`.
void replace_file_group(std::string_view journal, const std::vector<NewFile>& files, bool flush);
// Makes the renames a killed replace_file_group committed and left undone; true when it found
// any.
bool finish_file_group(std::string_view journal, bool flush = false);

}  // namespace rt
