#pragma once
// The age offset of the company status file (Colstat.gra) that presentation pages
// and graphs turn ages into policy years with: policy year = age - client's age +
// offset.
#include <string>

#include "runtime/basic_types.h"

namespace KestBSKRead {

// Reads the status file's age setting (byte 18): 1 gives the offset 0, anything
// else 1; the state TX always has 1. A missing file raises 50001 "Cannot locate
// file: <path>" and leaves the offset 1; so does any other failure.
bool SetShowAge(rt::Integer& p_intShowAgeOffset, const std::string& p_strFileName,
                const std::string& p_strState = "");

}  // namespace KestBSKRead
