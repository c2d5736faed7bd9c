#pragma once
// The workbench's copy of its company's options record (CMP.OPT in ProgDir).
#include "engine/framework/core/company_options.h"

namespace desk {

extern engine::CompanyOptionsRecord g_udtCompanyOptions;

// Reads record g_intCompanyNumber of ProgDir\CMP.OPT and sets g_strCompanyDir,
// g_strCompanyID, g_strCompanyFileName and g_strCompanyName. False on a failure, which
// stays in the set-up error globals.
bool ReadCompanyOptions();

void reset_company_options();

}  // namespace desk
