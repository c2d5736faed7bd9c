#pragma once
// Copying clients from one client folder to another: the import/export window's own
// exchange. The client routines work on UserDir while it runs; the user's folder, index
// and working client are put back at the end.
#include <functional>
#include <string>
#include <vector>

#include "desk/core/desk_globals.h"
#include "runtime/basic_types.h"

namespace desk {

// At most this many clients are taken from the source list in one copy.
inline constexpr std::size_t kMostCopiedClients = 999;

// The client at its position in the index of UserDir, into the working arrays; false when
// its file cannot be read.
bool read_source_client(rt::Integer position);
// The working arrays' client entered in the index of `destination` and written there;
// false when the index refused it.
bool write_destination_client(const std::string& destination);

// The window's text at `offset` of its language section, or `text` without language texts.
std::string exchange_text(rt::Integer offset, const std::string& text);

// The path less one trailing "\" (or "/").
std::string RemoveTrailingBackslash(const std::string& path);

// The names of the folder's client index, right-trimmed; none when it has no index.
std::vector<std::string> LoadDestinationNames(const std::string& folder);

// Why the copy cannot start, "" when it can. The checks run in their order and the last
// one that fails is the one reported.
std::string folder_copy_refusal(const std::string& source, const std::string& destination, std::size_t taken);

// Asked for a client the destination already holds (in any letter case): one of the
// overwrite answers.
using OverwriteQuestion = std::function<rt::Integer(const std::string& name)>;

struct FolderCopyResult {
    std::vector<std::string> copied;
    std::vector<std::string> unreadable;  // clients whose file could not be read: not copied
};

// Copies the named clients of the source folder into the destination folder's index and
// files. UserDir is the destination folder afterwards; the working client, its number and
// the client name list are the user's again.
FolderCopyResult copy_folder_clients(const std::string& source, const std::string& destination,
                                     const std::vector<std::string>& names, const OverwriteQuestion& ask);

}  // namespace desk
