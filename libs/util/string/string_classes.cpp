#include "libs/util/string/string_classes.h"

namespace KestBMSString {

void RegisterClasses() {
    plat::RegisterClassOf<clsString>("KestBMSString.clsString");
    plat::RegisterClassOf<clsURLEncodeDecode>("KestBMSString.clsURLEncodeDecode");
}

}  // namespace KestBMSString
