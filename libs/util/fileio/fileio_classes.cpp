#include "libs/util/fileio/fileio_classes.h"

namespace KestBMSFileIO {

void RegisterClasses() {
    plat::RegisterClassOf<clsFind>("KestBMSFileIO.clsFind");
    plat::RegisterClassOf<clsDelete>("KestBMSFileIO.clsDelete");
    plat::RegisterClassOf<clsRename>("KestBMSFileIO.clsRename");
    plat::RegisterClassOf<clsCopy>("KestBMSFileIO.clsCopy");
    plat::RegisterClassOf<clsWrite>("KestBMSFileIO.clsWrite");
    plat::RegisterClassOf<clsFormat>("KestBMSFileIO.clsFormat");
    plat::RegisterClassOf<clsDirectory>("KestBMSFileIO.clsDirectory");
    plat::RegisterClassOf<clsSearch>("KestBMSFileIO.clsSearch");
    plat::RegisterClassOf<clsSessionMaint>("KestBMSFileIO.clsSessionMaint");
}

}  // namespace KestBMSFileIO
