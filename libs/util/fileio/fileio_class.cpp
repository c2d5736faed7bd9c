#include "libs/util/fileio/fileio_class.h"

#include <string>

namespace KestBMSFileIO {

bool FileIOClass::false_if_missing(std::string_view routine, std::string_view detail, bool log,
                                   bool raise_missing) {
    const rt::Error failure = KestError::current_error();
    if (log) KestError::log_only(error_object(), routine, failure, detail);
    const bool missing =
        failure.number == rt::err::file_not_found || failure.number == rt::err::path_not_found;
    if (missing && !raise_missing) return false;
    throw rt::Error(failure.number, std::string(routine), failure.description + std::string(detail),
                    failure.line);
}

}  // namespace KestBMSFileIO
