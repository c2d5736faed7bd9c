#include "desk/dialogs/client_folder_copy.h"

#include <algorithm>

#include "desk/core/client_database.h"
#include "desk/core/client_index.h"
#include "desk/core/desk_globals.h"
#include "desk/dialogs/client_dialog.h"
#include "desk/dialogs/import_export_warn_form.h"
#include "runtime/paths.h"
#include "runtime/strings.h"

namespace desk {

namespace {

std::string index_of_folder(const std::string& folder) { return folder + "\\" + g_strClientIndexBase + ".KEY"; }

bool clashes(const std::string& name, const std::vector<std::string>& existing) {
    for (const std::string& e : existing)
        if (rt::UCase(e) == rt::UCase(name)) return true;
    return false;
}

std::vector<rt::Integer> source_positions(const std::vector<std::string>& names) {
    std::vector<rt::Integer> positions;
    for (const std::string& name : names) {
        g_strClientName = name;
        FindClientIndex();
        positions.push_back(g_intCurrentClient);
    }
    return positions;
}

}  // namespace

// The source client at its index position, or false when its file cannot be read.
bool read_source_client(rt::Integer position) {
    g_intCurrentClient = position;
    if (position < 1 || !rt::file_exists(client_file_path(position))) return false;
    try {
        rt::Integer mode = 0;
        LoadClientFile(mode);
        return true;
    } catch (const rt::Error&) {
        return false;
    }
}

// The destination's entry of the same name is replaced; no source number may point at
// another client of the destination.
bool write_destination_client(const std::string& destination) {
    UserDir = destination;
    g_intCurrentClient = 0;
    rt::Integer refused = 0;
    AddClientToIndex(refused);
    return refused == 0;
}

std::string exchange_text(rt::Integer offset, const std::string& text) {
    return dialog_text("Import/Export", offset, text);
}

std::string RemoveTrailingBackslash(const std::string& path) {
    if (!path.empty() && (path.back() == '\\' || path.back() == '/')) return path.substr(0, path.size() - 1);
    return path;
}

std::vector<std::string> LoadDestinationNames(const std::string& folder) {
    std::vector<std::string> names;
    const std::string path = index_of_folder(folder);
    if (!rt::file_exists(path)) return names;
    const ClientIndexFile index(path);
    // A damaged header may claim more clients than an index can hold.
    const rt::Integer count = std::min(index.count(), kIndexCapacity);
    for (rt::Integer n = 1; n <= count; ++n) names.push_back(rt::RTrim(index.read_node(n).NodeName));
    return names;
}

std::string folder_copy_refusal(const std::string& source, const std::string& destination, std::size_t taken) {
    std::string message;
    if (source == destination)
        message = exchange_text(4, "The source directory cannot be the same as the destination directory.");
    if (!rt::dir_exists(source)) message = exchange_text(6, "The source directory does not exist.");
    if (!rt::dir_exists(destination)) message = exchange_text(5, "The destination directory does not exist.");
    if (taken == 0) message = exchange_text(3, "You must select at least one client from the source directory.");
    return message;
}

FolderCopyResult copy_folder_clients(const std::string& source, const std::string& destination,
                                     const std::vector<std::string>& names, const OverwriteQuestion& ask) {
    // fault: re-reading the current client from its file afterwards would drop the user's
    // unsaved changes, and a new client not yet saved would be replaced by the last client
    // copied; the client held in memory before the copy is put back instead.
    const ClientInMemoryScope working;
    UserDir = source;
    LoadClientIndex();
    const std::vector<rt::Integer> positions = source_positions(names);
    const std::vector<std::string> existing = LoadDestinationNames(destination);
    FolderCopyResult result;
    bool asking = true;
    for (std::size_t k = 0; k < names.size(); ++k) {
        UserDir = source;
        if (!read_source_client(positions[k])) {
            result.unreadable.push_back(names[k]);
            continue;
        }
        const std::string name = g_aryClientNames(positions[k]);
        if (asking && clashes(name, existing)) {
            const rt::Integer answer = ask(name);
            if (answer == kWarnCancel) break;
            if (answer == kWarnNo) continue;
            if (answer == kWarnAll) asking = false;
        }
        if (write_destination_client(destination)) result.copied.push_back(name);
    }
    UserDir = destination;
    return result;
}

}  // namespace desk
