#include "desk/core/client_index.h"

#include <algorithm>

#include "engine/framework/core/text_items.h"
#include "runtime/convert.h"
#include "runtime/cp1252.h"
#include "runtime/file_group.h"
#include "runtime/paths.h"
#include "runtime/record_file.h"
#include "runtime/strings.h"

namespace desk {

namespace {

std::string node_bytes(const IndexNode& cells) {
    rt::ByteWriter w;
    w.put(cells.LeftNode);
    w.put_fixed(cells.NodeName, kIndexNameWidth);
    w.put(cells.RightNode);
    return w.take();
}

// Copies a numbered file; when the source is missing the target goes too, so that no
// stale file keeps a number it no longer owns.
void copy_numbered_file(const std::string& from, const std::string& to) {
    if (rt::file_exists(from)) {
        rt::replace_file(to, rt::read_file(from));
    } else if (rt::file_exists(to)) {
        rt::kill(to);
    }
}

void delete_if_present(const std::string& path) {
    if (rt::file_exists(path)) rt::kill(path);
}

// The tree is ordered by the names' Unicode code units, as the stored indexes were built,
// not by their Windows-1252 bytes (which put Š before Ä).
bool sorts_before(const std::string& a, const std::string& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return rt::cp1252_to_unicode(static_cast<unsigned char>(x)) < rt::cp1252_to_unicode(static_cast<unsigned char>(y));
    });
}

}  // namespace

std::string index_name(std::string_view name) { return rt::pad_right(name, kIndexNameWidth); }

ClientIndexFile::ClientIndexFile(std::string path) : path_(std::move(path)) {
    if (rt::file_exists(path_)) bytes_ = rt::read_file(path_);
    // fault: a header that holds no node count stopped the program on the conversion. It reads
    // as more nodes than an index may hold: the list then asks for a rebuild and nothing is
    // added.
    constexpr double kNoNodeCount = 32767;
    const double count = rt::Val(read_node(0).NodeName);
    count_ = count < 0 || count > kNoNodeCount ? rt::Integer(kNoNodeCount) : rt::CInt(count);
}

std::string ClientIndexFile::record(rt::Long r) const {
    const std::size_t at = std::size_t(r - 1) * kIndexRecordLength;
    std::string rec = at < bytes_.size() ? bytes_.substr(at, kIndexRecordLength) : std::string();
    rec.resize(kIndexRecordLength, '\0');
    return rec;
}

void ClientIndexFile::put_record(rt::Long r, const std::string& bytes) {
    const std::size_t at = std::size_t(r - 1) * kIndexRecordLength;
    if (bytes_.size() < at + kIndexRecordLength) bytes_.resize(at + kIndexRecordLength, '\0');
    bytes_.replace(at, kIndexRecordLength, bytes);
}

IndexNode ClientIndexFile::read_node(rt::Integer node) const {
    const std::string rec = record(node + 1);
    rt::ByteReader r(rec);
    IndexNode cells;
    r.get(cells.LeftNode);
    cells.NodeName = r.get_fixed(kIndexNameWidth);
    r.get(cells.RightNode);
    return cells;
}

void ClientIndexFile::write_node(rt::Integer node, const IndexNode& cells) {
    if (node > 0) put_record(node + 1, node_bytes(cells));
}

IndexSearch ClientIndexFile::find(std::string_view key) const {
    IndexSearch s;
    if (count_ == 0) {
        s.node = 1;
        return s;
    }
    const std::string wanted = rt::UCase(index_name(key));
    s.node = 1;
    // No walk visits more nodes than the file holds records (a count the caller set from a list
    // loaded earlier may be smaller).
    const rt::Long nodes = std::max<rt::Long>(count_, static_cast<rt::Long>(bytes_.size() / kIndexRecordLength));
    for (rt::Long steps = 0; s.node > 0; ++steps) {
        // fault: a damaged index whose links run in a circle held the search for ever.
        if (steps > nodes) rt::raise(5, "FindIndexNode", path_ + ": the index is damaged; rebuild it.");
        const IndexNode cells = read_node(s.node);
        const std::string name = rt::UCase(index_name(cells.NodeName));
        if (wanted == name) {
            s.found = true;
            return s;
        }
        s.parent = s.node;
        s.parent_left = cells.LeftNode;
        s.went_left = sorts_before(wanted, name);
        s.node = s.went_left ? cells.LeftNode : cells.RightNode;
    }
    return s;
}

void ClientIndexFile::link(const IndexSearch& at, rt::Integer child) {
    if (at.parent == 0) return;
    IndexNode parent = read_node(at.parent);
    (at.went_left ? parent.LeftNode : parent.RightNode) = child;
    write_node(at.parent, parent);
}

void ClientIndexFile::save() {
    IndexNode header = read_node(0);
    header.NodeName = rt::CStr(rt::Long(count_));
    put_record(1, node_bytes(header));
    rt::replace_file(path_, bytes_);
}

bool same_full_name(const std::string& a, const std::string& b) {
    return rt::UCase(rt::Trim(a)) == rt::UCase(rt::Trim(b));
}

// fault: the node stored went into the current client number, and after an agent's save or a
// rebuild the next save wrote the client over the agent's or the last node's file: it goes to
// `node`, and the caller keeps what it needs.
StoreOutcome store_index_entry(const IndexedFiles& files, const std::string& name, rt::Integer own_node,
                               const std::function<void(rt::Integer)>& write_file, rt::Integer& node) {
    ClientIndexFile index(files.index_path);
    const IndexSearch s = index.find(name);
    if (s.found && index.count() > 0) {
        // fault: a name that agrees with another in its first 25 characters (all the index keeps)
        // was stored over that other one's file.
        if (s.node != own_node) {
            const std::optional<std::string> holder = file_name_field(files.file_path(s.node));
            if (holder && !same_full_name(*holder, name)) return StoreOutcome::name_taken;
        }
        node = s.node;
        write_file(node);
        index.save();
        return StoreOutcome::stored;
    }
    if (index.count() + 1 > kIndexCapacity) return StoreOutcome::full;
    node = index.count() + 1;
    index.set_count(node);
    index.write_node(node, IndexNode{0, index_name(name), 0});
    index.link(s, node);
    write_file(node);
    index.save();
    return StoreOutcome::stored;
}

bool delete_index_entry(const IndexedFiles& files, std::string_view name) {
    ClientIndexFile index(files.index_path);
    const IndexSearch s = index.find(name);
    if (!s.found) return false;
    const rt::Integer last = index.count();
    // fault: the only entry's delete took every numbered file of the folder with it, those the
    // index does not list (a damaged index's, a rebuild's repeated names) among them; the
    // entry's own file goes.
    if (last <= 1) {
        rt::kill(files.index_path);
        delete_if_present(files.file_path(s.node));
        return true;
    }
    const rt::Integer gone = s.node;
    const IndexNode d = index.read_node(gone);
    rt::Integer replacement = d.LeftNode == 0 ? d.RightNode : d.LeftNode;
    if (d.LeftNode != 0 && d.RightNode != 0) {
        // The leftmost node of the right subtree takes the deleted node's place.
        rt::Integer parent = gone, s_node = d.RightNode;
        for (rt::Integer steps = 0; index.read_node(s_node).LeftNode != 0; ++steps) {
            if (steps > last) rt::raise(5, "DeleteClientFiles", rt::shown_path(files.index_path) + ": the index is damaged; rebuild it.");  // fault: looped for ever
            parent = s_node;
            s_node = index.read_node(s_node).LeftNode;
        }
        IndexNode successor = index.read_node(s_node);
        if (s_node != d.RightNode) {
            IndexNode above = index.read_node(parent);
            above.LeftNode = successor.RightNode;
            index.write_node(parent, above);
            successor.RightNode = d.RightNode;
        }
        successor.LeftNode = d.LeftNode;
        index.write_node(s_node, successor);
        replacement = s_node;
    }
    rt::Integer hole = gone;
    if (s.parent != 0) {
        index.link(s, replacement);
    } else {
        // fault: a root without children in an index of more nodes ran past the index.
        if (replacement == 0) rt::raise(5, "DeleteClientFiles", rt::shown_path(files.index_path) + ": the index is damaged; rebuild it.");
        // Node 1 stays the root: the replacement moves into it, with its file.
        index.write_node(1, index.read_node(replacement));
        copy_numbered_file(files.file_path(replacement), files.file_path(1));
        hole = replacement;
    }
    if (hole < last) {
        const IndexNode moved = index.read_node(last);
        copy_numbered_file(files.file_path(last), files.file_path(hole));
        index.write_node(hole, moved);
        const IndexSearch to_moved = index.find(moved.NodeName);
        if (to_moved.found) index.link(to_moved, hole);
    }
    index.write_node(last, IndexNode{0, std::string(), 0});
    index.set_count(last - 1);
    index.save();
    delete_if_present(files.file_path(last));
    return true;
}

std::optional<std::string> file_name_field(const std::string& path) {
    if (!rt::file_exists(path)) return std::nullopt;
    try {
        engine::ItemReader items(rt::read_file(path));
        items.integer();
        items.integer();
        return items.text();
    } catch (const engine::MalformedFile&) {
        return std::nullopt;
    }
}

void rebuild_index(const IndexedFiles& files) {
    // Two files that change places do so in one step: a kill never leaves one client's file
    // under both numbers with the other's gone. A rebuild killed after that step finishes it.
    const std::string journal = rt::parent_path(rt::resolve_path(files.index_path)) + "/Rebuild.pending";
    rt::finish_file_group(journal, true);
    delete_if_present(files.index_path);
    ClientIndexFile index(files.index_path);
    for (rt::Integer b = 1; b <= kIndexCapacity; ++b) {
        const std::string path = files.file_path(b);
        const std::optional<std::string> field = file_name_field(path);
        if (!field) continue;
        const std::string name = index_name(*field);
        const IndexSearch s = index.find(name);
        if (s.found) continue;
        const rt::Integer node = index.count() + 1;
        index.set_count(node);
        if (b != node) {
            // fault: the slot may hold a file skipped as a repeated name, which the copy replaced:
            // the two change places.
            const std::string target = files.file_path(node);
            if (rt::file_exists(target)) {
                rt::replace_file_group(journal, {{target, rt::read_file(path)}, {path, rt::read_file(target)}}, true);
            } else {
                rt::replace_file(target, rt::read_file(path));
                rt::kill(path);
            }
        }
        index.write_node(node, IndexNode{0, name, 0});
        index.link(s, node);
    }
    index.save();
}

}  // namespace desk
