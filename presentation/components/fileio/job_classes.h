#pragma once
// KestBSKFileIO's classes of the chart-print job file (Chprint.txt): writing a job for
// the presentation program, and reading the job line back as text.
#include <optional>
#include <string>

#include "libs/util/error/cls_error.h"
#include "platform/class_factory.h"
#include "runtime/basic_types.h"
#include "runtime/bounded_array.h"

namespace KestBSKFileIO {

using rt::Integer;

class clsChprint : public plat::ComObject {
public:
    // Writes the job; without nItems the line ends after the concept directory, and a list
    // without nItems raises 13. Errors reach the caller unlogged.
    bool CreateChprint(const std::string& OutputFile, Integer ViewCmd, Integer Action, const std::string& ConceptDir,
                       const std::string& BridgeFile = {}, rt::Double* FrameItem = nullptr,
                       std::optional<rt::Double> nItems = std::nullopt,
                       const rt::Array<rt::Double>* ItemList = nullptr);
};

class clsChprintTxt : public plat::ComObject {
public:
    // The file's first line; a missing file raises 53.
    bool Read(const std::string& p_strFileName, std::string& p_strReadString);
    const KestError::clsError& error_object() const { return m_objError; }

private:
    KestError::clsError m_objError;
};

// Registers every class of the library (KestBSKFileIO.clsSaleCnt ... clsDirectory).
void RegisterClasses();

}  // namespace KestBSKFileIO
