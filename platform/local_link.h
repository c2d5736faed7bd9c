#pragma once
// The folder of the user's local links (single-instance and DDE sockets) and the limit on
// one line sent over any of them. The folder is $XDG_RUNTIME_DIR, else a folder of the
// user's own in the temporary folder; either is used only when it belongs to the user and
// nobody else may enter it, so another local user can neither receive nor answer a request.
#include <cstddef>
#include <string>
#include <string_view>

namespace plat {

// The longest line, newline included, that a link takes; a longer one ends the connection.
inline constexpr std::size_t kLinkLineLimit = 4096;

struct LinkFolder {
    std::string path;
    std::string problem;  // empty when the folder may be used
    bool usable() const { return problem.empty(); }
};

// Why `folder` must not hold the links (not a real folder, not the user's, open to others);
// empty when it may.
std::string link_folder_problem(const std::string& folder);

// The runtime folder, made (readable by the user only) when it is the temporary folder's
// and is missing, and checked.
LinkFolder link_folder();

// The socket of an application's topic, as the DDE names it: "<application>|<topic>".
std::string link_socket_path(const std::string& folder, std::string_view application, std::string_view topic);

// A link's name of one installation's own: `name`, then a digest of the program folder's real
// path (a path of its own would not fit a socket's name), so that two installations of one
// user never reach each other's programs.
std::string installation_link_name(std::string_view name, const std::string& program_folder);

// The revise topic of the workbench of the installation in `program_folder`: the window
// listens on it and the report preview of the same installation dials it, both by this one
// function. Empty when the link folder may not be used.
std::string revise_link_path(const std::string& program_folder);

}  // namespace plat
