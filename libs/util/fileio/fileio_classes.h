#pragma once
// The public classes of KestBMSFileIO, and their registration for creation by name.
#include "libs/util/fileio/directory.h"
#include "libs/util/fileio/file_name_format.h"
#include "libs/util/fileio/file_operations.h"
#include "libs/util/fileio/find.h"
#include "libs/util/fileio/session_maint.h"

namespace KestBMSFileIO {

// Registers "KestBMSFileIO.clsFind", ".clsDelete", ".clsRename", ".clsCopy", ".clsWrite",
// ".clsFormat", ".clsDirectory", ".clsSearch" and ".clsSessionMaint".
void RegisterClasses();

}  // namespace KestBMSFileIO
