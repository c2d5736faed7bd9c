#pragma once
// KestBMSMergePDF.clsMerge: joins PDF files, in the order given, into one output file,
// filling their form fields from named values, rebuilding files carried in a Paperlyn
// XML document and stamping the illustration's signatures and dates; and lays a header
// line over the pages of a file.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "libs/pdf/merge/pdf_files.h"
#include "libs/pdf/merge/stamp_images.h"
#include "libs/util/error/cls_error.h"
#include "libs/util/guid/cls_guid.h"
#include "platform/class_factory.h"
#include "platform/log_writer.h"

namespace KestBMSMergePDF {

// Errors the merge raises itself.
inline constexpr rt::Long kErrXml = 60001;
inline constexpr rt::Long kErrNoFiles = 60002;
inline constexpr rt::Long kErrNoDirectory = 60003;
inline constexpr rt::Long kErrPositions = 60005;

inline constexpr const char* kDefaultDateFont = "c:\\winnt\\fonts\\cour.ttf";

// The form field values, signature positions and signature data a caller passes; the
// engines pass none (a null pointer).
class NameValues {
public:
    virtual ~NameValues() = default;
    virtual rt::Long Count() const = 0;
    // The item under `key`; nothing when there is none.
    virtual std::optional<std::string> Item(const std::string& key) const = 0;
};

// A collection whose keys match without regard to letter case.
class NameValueCollection : public NameValues {
public:
    void Add(const std::string& key, const std::string& value);
    rt::Long Count() const override { return rt::Long(items_.size()); }
    std::optional<std::string> Item(const std::string& key) const override;

private:
    std::map<std::string, std::string> items_;
};

class clsMerge : public plat::ComObject {
public:
    // Every page of each file, in list order, into the output file, with the inputs' form
    // fields filled from `p_colNameValues` (when it holds items) and flattened. Entries
    // naming "PDF_BINARY_" are rebuilt from the Paperlyn XML into
    // {directory}{session}{GUID}_{name}.pdf (written back into the list and kept); the
    // illustration's is stamped with its signatures and dates. Blank entries are passed
    // over. The inputs are left as they are; the output appears only complete; nothing
    // temporary stays behind. Failures are logged and raised with the source
    // "KestBMSMergePDF.clsMerge.Merge()": 60001 to 60005 as named above. True otherwise.
    bool Merge(std::vector<std::string>& p_astrPDFFilesToMerge, const std::string& p_strOutputPDFFileName,
               const NameValues* p_colNameValues, bool p_blnAbendOnFileNotFound = true,
               const std::string& p_strLogFile = {}, const std::string& p_strOutputFileDirectory = {},
               const std::string& p_strPaperlynXML = {}, const std::string& p_strSessionID = {},
               const std::string& p_strFontFileName = kDefaultDateFont);

    // One value, plain or packed ("pairs@@type@@index@@description"), into one field of
    // the open input: check boxes, the buttons of a radio group or the entries of a list
    // kept as fields "{name}-{index}", and a signature drawn into its image field.
    bool SetTheFieldValue(const std::string& p_strFieldName, const std::string& p_strFieldValue,
                          FormFields& p_objPDFObject, const SignaturePad* p_objSigPlus,
                          const std::string& p_strLogFile = {});

    // The header text laid over every page of the input, into the output; the logo PDF
    // {output}.logo.pdf it is made from stays beside the output.
    bool AddHeader(const std::string& p_strInputPDFFullPath, const std::string& p_strOutputPDFFullPath,
                   const std::string& p_strHeaderText, rt::Long p_lngXPosition, rt::Long p_lngYPosition,
                   const std::string& p_strFontName = "Arial", rt::Integer p_intFontSize = 12,
                   const std::string& p_strLogFile = {});

private:
    struct Call;
    struct SignatureEntry;

    void start_logging(const std::string& log_file);
    void log(const std::string& text, const std::string& log_file);
    std::string new_guid();

    void first_pass(std::vector<std::string>& files, bool check_existence, Call& call);
    void rebuild_binary_entry(std::vector<std::string>& files, std::size_t index, Call& call);
    void merge_pass(const std::vector<std::string>& files, const std::string& output_name, Call& call);
    void fill_form_fields(FormFields& input, Call& call);

    void stamp_illustration(const std::string& pdf_file, Call& call);
    std::vector<SignatureEntry> signature_entries(const std::string& positions, Call& call);
    StampImage date_image(const std::string& date, Call& call);

    std::unique_ptr<KestUIMSLog::clsLog> m_objLog;
    std::unique_ptr<KestBMSGuid::clsGuid> m_objGuid;
    bool m_blnLogging = false;
    KestError::clsError m_objError;
};

// Registers "KestBMSMergePDF.clsMerge" and "KestBMSMergePDF.clsGuid", and the file library
// that the font checks ask.
void RegisterClasses();

}  // namespace KestBMSMergePDF
