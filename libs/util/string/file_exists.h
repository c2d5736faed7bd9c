#pragma once
// modFileExists: whether a file exists, asked of the file library's clsFind.
#include <string>

#include "libs/util/error/cls_error.h"

namespace KestBMSString {

// One library's copy of the routine: the file library class it creates, its routine name in
// error records and the version of the error object its library carries. Each copy has one
// module error object.
struct FileExistsModule {
    const char* find_class;
    const char* routine;
    KestError::Version version;
};

// The string library's own (also carried by the XML mapper, merge and asset libraries).
inline constexpr FileExistsModule kFileExistsModule{
    "KestBMSFileIO.clsFind", "MiscRoutines.modFileExists.miscFileExists()", KestError::Version::one};
// The INI library's copy, with that library's version-two error object.
inline constexpr FileExistsModule kIniFileExistsModule{
    "KestBMSFileIO.clsFind", "MiscRoutines.modFileExists.miscFileExists()", KestError::Version::two};
// modUIFileExists of the interface import/export and language libraries: asks the interface
// build of the file library.
inline constexpr FileExistsModule kUIFileExistsModule{
    "KestUIMSFileIO.clsFind", "MiscRoutines.modUIFileExists.miscFileExists()", KestError::Version::one};

bool miscFileExists(const std::string& p_strFileName,
                    const FileExistsModule& module = kFileExistsModule);

// The modules' error objects, per thread as the module data is.
void reset_file_exists_module();

}  // namespace KestBMSString
