#pragma once
// Our stand-in for the maker's "KestBALRoutines.clsKestApps": the link file through which the
// workbench takes over a client exported for it, in the interchange file's layout of
// [SYSTEM], [CLIENT] and [AGENT] sections.
#include <string>

#include "platform/class_factory.h"
#include "runtime/variant.h"

namespace KestBALRoutines {

inline constexpr const char* kKestAppsClass = "KestBALRoutines.clsKestApps";

class clsKestApps : public plat::ComObject {
public:
    // Writes `folder`\`file`: the company, the request (`action`) and the client's fields
    // (elements 1 on of the data array), its schedules (values column by column) and the
    // agent's fields. `count` is the number of clients exported so far.
    bool Create(const std::string& company_id, const rt::Variant& agent, const rt::Variant& data,
                const rt::Variant& values, const std::string& folder, const std::string& file,
                const std::string& action, const std::string& company_number, rt::Integer& count);
};

void RegisterClasses();

}  // namespace KestBALRoutines
