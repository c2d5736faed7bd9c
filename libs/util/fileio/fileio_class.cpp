#include "libs/util/fileio/fileio_class.h"

#include <string>

namespace KestBMSFileIO {

bool FileIOClass::false_if_missing(std::string_view routine, std::string_view detail, bool log,
                                   bool raise_missing) {
    const rt::Error failure = KestError::current_error();
    // A logged failure is decided and raised as the error object holds it afterwards: the
    // failure itself, or the logging failure when the record could not be made.
    rt::Error decided(failure.number, std::string(routine), failure.description + std::string(detail),
                      failure.line);
    if (log) {
        KestError::clsError& err = error_object();
        KestError::log_only(err, routine, failure, detail);
        decided = rt::Error(err.Number(), std::string(routine), err.Description(), err.LineNumber());
    }
    const bool missing =
        decided.number == rt::err::file_not_found || decided.number == rt::err::path_not_found;
    if (missing && !raise_missing) return false;
    throw decided;
}

}  // namespace KestBMSFileIO
