#pragma once
// The string classes are carried by two libraries: the string library itself and the
// client import/export library of the user interface. What sets the copies apart: the
// routine names of their Base64 and URL classes in error records, and which file-existence
// routine (and so which build of the file library) they ask.
#include "libs/util/string/file_exists.h"

namespace KestBMSString {

struct StringBuild {
    const char* base64_class;  // "<library>.clsBase64" in the routine names
    const char* url_class;     // "<library>.clsURLEncodeDecode" in the routine names
    const FileExistsModule* file_exists;
};

inline constexpr StringBuild kStringLibrary{"KestBMSString.clsBase64", "KestBMSString.clsURLEncodeDecode",
                                            &kFileExistsModule};
// The import/export library's copy; its clsString names itself as the string library's does.
inline constexpr StringBuild kUIImportExportStrings{"KestBMS\\UIMSString.clsBase64",
                                                    "KestUIMS/BMSString.clsURLEncodeDecode", &kUIFileExistsModule};

}  // namespace KestBMSString
