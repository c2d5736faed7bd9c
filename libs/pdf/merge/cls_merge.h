#pragma once
// KestBMSMergePDF.clsMerge: joins PDF files, in the order given, into one output file.
// What the print engines' appended output needs: plain files and no form values.
#include <string>
#include <vector>

#include "libs/util/error/cls_error.h"
#include "platform/class_factory.h"

namespace KestBMSMergePDF {

// Errors the merge raises itself.
inline constexpr rt::Long kErrNoFiles = 60002;

// The form field values a caller may pass; the engines pass none (a null pointer).
class NameValues {
public:
    virtual ~NameValues() = default;
    virtual rt::Long Count() const = 0;
};

class clsMerge : public plat::ComObject {
public:
    // Every page of each file, in list order, into the output file, with the inputs' form
    // fields flattened. The inputs are left as they are; the output appears only complete.
    // Blank entries are passed over. With the existence check on, a missing file fails with
    // 60002 before anything is written; so does a list without a file. Failures are logged
    // and raised with the source "KestBMSMergePDF.clsMerge.Merge()". True otherwise.
    bool Merge(std::vector<std::string>& p_astrPDFFilesToMerge, const std::string& p_strOutputPDFFileName,
               const NameValues* p_colNameValues, bool p_blnAbendOnFileNotFound = true);

private:
    KestError::clsError m_objError;
};

// Registers "KestBMSMergePDF.clsMerge".
void RegisterClasses();

}  // namespace KestBMSMergePDF
