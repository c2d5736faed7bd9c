#include "libs/util/string/file_exists.h"

#include <memory>

#include "libs/util/error/cls_error.h"
#include "libs/util/fileio/find.h"
#include "platform/class_factory.h"

namespace KestBMSString {
namespace {

thread_local std::unique_ptr<KestError::clsError> t_moduleError;

KestError::clsError& module_error() {
    if (!t_moduleError) t_moduleError = std::make_unique<KestError::clsError>(KestError::Version::one);
    return *t_moduleError;
}

}  // namespace

bool miscFileExists(const std::string& p_strFileName) {
    try {
        auto find = plat::CreateObjectAs<KestBMSFileIO::clsFind>("KestBMSFileIO.clsFind");
        return find->FileExists(p_strFileName);
    } catch (...) {
        KestError::log_and_raise_current(module_error(), "MiscRoutines.modFileExists.miscFileExists()");
    }
}

void reset_file_exists_module() { t_moduleError.reset(); }

}  // namespace KestBMSString
