#pragma once
// Files written aside and renamed into place, one at a time or as a group that must change
// together (a pair read side by side, a file and its copy). A group is committed by a list of
// the renames still to make, put in place after every new file is written aside and removed
// once the renames are made: a kill before the list leaves every file old, a kill after it
// leaves renames that the group's next reader or writer makes (finish_file_group) before it
// reads. POSIX renames one file at a time; the list is the group's single commit point.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

// A new file written beside its target under a hidden temporary name. While `hold` lives the
// temporary is its writer's; a temporary no writer holds is one a killed writer left, which
// the next replace of the target removes.
struct Aside {
    std::string temporary, target;
    std::shared_ptr<const int> hold;
};

// Writes a new file aside piece by piece. Each write, the flush and the close are checked:
// a failure raises the disk error naming the target and the system's reason, and the
// temporary goes; so does the temporary of a writer dropped unfinished. The target is never
// touched before the new file is whole.
class AsideWriter {
public:
    // `flush` waits for the disk at the end (see write_aside).
    AsideWriter(std::string_view name, bool flush);
    ~AsideWriter();
    AsideWriter(const AsideWriter&) = delete;
    AsideWriter& operator=(const AsideWriter&) = delete;

    const std::string& target() const { return aside_.target; }
    // The temporary, made by this writer alone (created exclusively under a unique name, so no
    // link planted beside the target can stand in for it): a writer that is handed a name, not
    // bytes, writes there.
    const std::string& temporary() const { return aside_.temporary; }
    void write(std::string_view bytes);
    // The new file whole on disk (flushed to it when `flush`), still under its temporary name.
    Aside finish();
    // Finishes and renames the new file into place; with `flush`, its folder too (see
    // put_in_place).
    void commit();

private:
    void drop();
    [[noreturn]] void fail(int errno_value);
    Aside aside_;
    int fd_ = -1;
    bool flush_;
};

// `flush` waits for the disk: for files whose loss in a power failure would lose a user's work.
Aside write_aside(std::string_view name, std::string_view bytes, bool flush);
// Renames the new file into place, then with `flush` flushes its folder (or leaves that to the
// FlushTogether that takes it). A folder whose flush fails raises the disk error naming the
// folder and the system's reason: the new file has the name, but may not outlast a crash.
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
