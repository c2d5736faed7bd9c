#include "libs/util/inifile/inifile_classes.h"

#include "libs/util/inifile/cls_find.h"
#include "libs/util/inifile/cls_update.h"

namespace KestBMSIniFile {

void RegisterClasses() {
    plat::RegisterClassOf<clsFind>("KestBMSIniFile.clsFind");
    plat::RegisterClassOf<clsUpdate>("KestBMSIniFile.clsUpdate");
}

}  // namespace KestBMSIniFile
