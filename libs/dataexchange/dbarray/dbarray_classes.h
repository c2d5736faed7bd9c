#pragma once
// The public classes of KestDBArray, and their registration for creation by name.
#include "libs/dataexchange/dbarray/array_store.h"
#include "libs/dataexchange/dbarray/cls_data.h"
#include "libs/dataexchange/dbarray/cls_values.h"

namespace KestDBArray {

// Registers "KestDBArray.clsData", "clsValues", "clsRoutines", "clsFind", "clsUpdate",
// "clsAdd" and "clsDelete".
void RegisterClasses();

}  // namespace KestDBArray
