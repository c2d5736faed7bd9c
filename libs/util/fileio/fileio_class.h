#pragma once
// What every public class of the file library shares: its private error object and
// the log-and-raise handler of its methods.
#include <memory>
#include <string_view>

#include "libs/util/error/cls_error.h"
#include "platform/class_factory.h"

namespace KestBMSFileIO {

class FileIOClass : public plat::ComObject {
protected:
    // The business build carries version one of the error object, the interface build two.
    explicit FileIOClass(KestError::Version version) : m_version(version) {}

    KestError::clsError& error_object() {
        if (!m_error) m_error = std::make_unique<KestError::clsError>(m_version);
        return *m_error;
    }
    KestError::Version error_version() const { return m_version; }

    // Inside a catch block: logs the failure with `detail` and raises it under `routine`.
    [[noreturn]] void fail(std::string_view routine, std::string_view detail) {
        KestError::log_and_raise_current(error_object(), routine, detail);
    }

    // Inside a catch block, for the methods with a log-if-missing flag: logs the failure
    // when `log` is set and then goes by what the error object holds; returns False for a
    // missing file or folder (53, 76) unless `raise_missing` is set, and raises every other
    // failure (unlogged: with `detail` appended).
    bool false_if_missing(std::string_view routine, std::string_view detail, bool log,
                          bool raise_missing);

private:
    KestError::Version m_version;
    std::unique_ptr<KestError::clsError> m_error;
};

}  // namespace KestBMSFileIO
