#pragma once
// The companions' copy of the company status file (Colstat.gra), brought up to date for the
// case before a companion program starts.
#include <string>

namespace engine {

// Patches the derived value and the status code of <folder>\Colstat.gra in place; a folder
// without the file is left without one.
void WriteCompanyStatusFile(const std::string& folder);

// The status code of the case's company, state and plan.
int company_status_code();

}  // namespace engine
