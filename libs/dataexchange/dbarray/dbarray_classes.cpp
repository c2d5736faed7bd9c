/*
 * Enters seven KestDBArray classes in the platform's class registry under their full dotted names,
 * the strings by which other code asks the class factory to create them.
 */
#include "libs/dataexchange/dbarray/dbarray_classes.h"

namespace KestDBArray {

void RegisterClasses() {
    plat::RegisterClassOf<clsData>("KestDBArray.clsData");
    plat::RegisterClassOf<clsValues>("KestDBArray.clsValues");
    plat::RegisterClassOf<clsRoutines>("KestDBArray.clsRoutines");
    plat::RegisterClassOf<clsFind>("KestDBArray.clsFind");
    plat::RegisterClassOf<clsUpdate>("KestDBArray.clsUpdate");
    plat::RegisterClassOf<clsAdd>("KestDBArray.clsAdd");
    plat::RegisterClassOf<clsDelete>("KestDBArray.clsDelete");
}

}  // namespace KestDBArray
