#pragma once
// The import/export window's exchange of every pair of ends but folder to folder: the
// selected clients of the source are gathered into client objects, then saved into a
// client folder, posted to the client web service, or written as a client XML file or a
// data extract file.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "desk/dialogs/client_folder_copy.h"

namespace desk {

// The ends by the index of their option in the window.
enum ExchangeEnd : int { kNoEnd = -1, kDiskEnd = 0, kWebEnd = 1, kXmlEnd = 2, kNetEnd = 3 };

// The window's state as the exchange reads it.
struct ExchangeEnds {
    int source = kDiskEnd;
    int destination = kDiskEnd;
    std::string source_folder, destination_folder;  // as the window shows them
    std::vector<std::string> source_names;          // a folder source: the selected names, in list order
    std::vector<std::string> source_ids;            // a web or XML source: the selected entries' ids
    std::string source_agent, destination_agent;    // the agents' names as the lists show them
    std::string source_path, destination_path;      // the XML files
    std::vector<std::string> destination_names;     // the clients the destination folder list shows
    std::string saved_user_dir, saved_company_dir;  // the user's folder, put back after a folder end
};

struct ExchangeQuestions {
    OverwriteQuestion ask;
    // The conversion settings dialog: the map file chosen with OK, none when cancelled.
    std::function<std::optional<std::string>()> net_parms;
};

struct ExchangeOutcome {
    std::string message;   // why nothing was written, for an information box
    bool critical = false;  // the message is the missing field map's
    std::vector<std::string> unreadable;  // folder clients whose files could not be read
};

// Runs the exchange. A failure on the way (a library, the service, a document, a file, a
// client the web did not send) raises; clients saved into a folder before it stay saved.
ExchangeOutcome ExchangeClients(const ExchangeEnds& ends, const ExchangeQuestions& questions);

}  // namespace desk
