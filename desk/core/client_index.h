#pragma once
// The name index of the client and agent databases: a file of 29-byte records forming a
// binary search tree of upper-cased names. Record 1 is the header (the node count as text),
// node k is record k + 1 and names client or agent file k; node 1 is the root.
// The whole index is held in memory and replaced on disk in one step.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/basic_types.h"

namespace desk {

inline constexpr rt::Long kIndexRecordLength = 29;
inline constexpr rt::Long kIndexNameWidth = 25;
// Node numbers are file numbers 1 to 999.
inline constexpr rt::Integer kIndexCapacity = 999;

struct IndexNode {
    rt::Integer LeftNode = 0;
    std::string NodeName;  // as stored: 25 characters
    rt::Integer RightNode = 0;
};

// What FindIndexNode leaves: the node found, or the empty child slot (0) under `parent`
// where the key belongs (node 1 in an empty index).
struct IndexSearch {
    bool found = false;
    rt::Integer node = 0;
    rt::Integer parent = 0;
    rt::Integer parent_left = 0;
    bool went_left = false;
};

// A name left-aligned in 25 blanks (cut at 25 characters): the key and the stored form.
std::string index_name(std::string_view name);

// Two full names of one client: equal but for case and surrounding blanks.
bool same_full_name(const std::string& a, const std::string& b);

class ClientIndexFile {
public:
    // A missing file reads as an empty index (count 0) and is created by save().
    explicit ClientIndexFile(std::string path);

    const std::string& path() const { return path_; }
    rt::Integer count() const { return count_; }
    void set_count(rt::Integer count) { count_ = count; }

    // ReadIndexNode: a record beyond the end of the file reads as zeros.
    IndexNode read_node(rt::Integer node) const;
    // WriteIndexNode: the node count into the header, then the node's record (node > 0).
    void write_node(rt::Integer node, const IndexNode& cells);
    // FindIndexNode: `key` is compared in upper case with each node's 25-character name.
    // A damaged index whose links run in a circle raises instead of looping.
    IndexSearch find(std::string_view key) const;
    // Makes `child` the left or right child of the search's parent.
    void link(const IndexSearch& at, rt::Integer child);

    void save();

private:
    std::string record(rt::Long r) const;
    void put_record(rt::Long r, const std::string& bytes);

    std::string path_;
    std::string bytes_;
    rt::Integer count_ = 0;
};

// One indexed folder: its index and the file of each node number.
struct IndexedFiles {
    std::string index_path;
    std::function<std::string(rt::Integer)> file_path;
};

enum class StoreOutcome { stored, full, name_taken };

// Finds `name` in the index or adds it as a new node (at most kIndexCapacity), writes the
// entry's file through `write_file(node)` and then the index. A name found under another
// node than `own_node` whose file holds a different full name is `name_taken`: the two
// agree only in their first 25 characters and must not share a file. Nothing is written
// unless the outcome is `stored`; `node` is the entry's node then.
StoreOutcome store_index_entry(const IndexedFiles& files, const std::string& name, rt::Integer own_node,
                               const std::function<void(rt::Integer)>& write_file, rt::Integer& node);

// Removes `name` from the index and renumbers the last node (and its file) into the gap.
// Removing the only entry deletes the index and that entry's file. False when not found.
bool delete_index_entry(const IndexedFiles& files, std::string_view name);

// Builds a new index from files 1 to 999, renumbering them densely; a file whose name is
// already indexed is left unindexed and is never overwritten.
void rebuild_index(const IndexedFiles& files);

// The first field (the name) of a client or agent file; nothing when the file is missing
// or unreadable.
std::optional<std::string> file_name_field(const std::string& path);

}  // namespace desk
