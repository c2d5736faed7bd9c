#include "libs/util/fileio/ui/ui_fileio_classes.h"

namespace KestUIMSFileIO {

void RegisterClasses() {
    plat::RegisterClassOf<clsFind>("KestUIMSFileIO.clsFind");
    plat::RegisterClassOf<clsCopy>("KestUIMSFileIO.clsCopy");
    plat::RegisterClassOf<clsDelete>("KestUIMSFileIO.clsDelete");
    plat::RegisterClassOf<clsDirectory>("KestUIMSFileIO.clsDirectory");
    plat::RegisterClassOf<clsFormat>("KestUIMSFileIO.clsFormat");
    plat::RegisterClassOf<clsRename>("KestUIMSFileIO.clsRename");
    plat::RegisterClassOf<clsWrite>("KestUIMSFileIO.clsWrite");
    plat::RegisterClassOf<clsWeb>("KestUIMSFileIO.clsWeb");
}

}  // namespace KestUIMSFileIO
