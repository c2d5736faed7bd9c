#pragma once
// Small files the workbench leaves for the companion programs: the company-name choice in a
// presentation folder's status file, and the business-valuation concept's bridge file.
#include <string>

#include "runtime/basic_types.h"

namespace desk {

// The stored company name (1 to 3) the presentations show for the current case.
rt::Integer company_name_choice();

// Writes the company-name choice into <folder>\Colstat.gra; nothing when there is none.
void UpdateGraphStatus(const std::string& folder);

// The valuation concept's bridge file in the user folder: one comma line and twenty zeros.
void WriteBusinessValuationBridge();

}  // namespace desk
