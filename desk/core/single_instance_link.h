#pragma once
// The interactive copy's socket and the request that brings it to the front, without Qt: the
// workbench's program without windows hands over to a running copy through it (a copy with
// its windows listens with SingleInstance).
#include <string>
#include <string_view>

namespace desk {

struct InstanceLink {
    std::string path;     // empty when the link folder was refused
    std::string problem;  // why the link folder was refused; empty when it is used
};
// The installation's socket in the user's link folder (plat::installation_link_name).
InstanceLink instance_link(const std::string& application, const std::string& program_folder);

// True when a copy listening on `path`, a socket of the user's own, took the request to come
// to the front.
bool activate_copy_at(const std::string& path);

// The request, one line.
inline constexpr std::string_view kActivateRequest = "ACTIVATE";

}  // namespace desk
