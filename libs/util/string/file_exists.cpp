#include "libs/util/string/file_exists.h"

#include <map>
#include <memory>

#include "libs/util/fileio/find.h"
#include "platform/class_factory.h"

namespace KestBMSString {
namespace {

thread_local std::map<const FileExistsModule*, std::unique_ptr<KestError::clsError>> t_moduleErrors;

KestError::clsError& module_error(const FileExistsModule& module) {
    std::unique_ptr<KestError::clsError>& error = t_moduleErrors[&module];
    if (!error) error = std::make_unique<KestError::clsError>(module.version);
    return *error;
}

}  // namespace

bool miscFileExists(const std::string& p_strFileName, const FileExistsModule& module) {
    try {
        auto find = plat::CreateObjectAs<KestBMSFileIO::clsFind>(module.find_class);
        return find->FileExists(p_strFileName);
    } catch (...) {
        KestError::log_and_raise_current(module_error(module), module.routine);
    }
}

void reset_file_exists_module() { t_moduleErrors.clear(); }

}  // namespace KestBMSString
