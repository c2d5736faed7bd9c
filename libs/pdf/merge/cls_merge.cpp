#include "libs/pdf/merge/cls_merge.h"

#include <cctype>

#include "libs/pdf/merge/merge_call.h"
#include "libs/util/fileio/fileio_classes.h"
#include "libs/util/fileio/find.h"
#include "libs/util/guid/cls_guid.h"
#include "libs/util/string/string_builder.h"
#include "platform/xml/dom_document.h"
#include "runtime/path_text.h"
#include "runtime/paths.h"
#include "runtime/strings.h"

namespace KestBMSMergePDF {
namespace {

constexpr const char* kRoutine = "KestBMSMergePDF.clsMerge.Merge()";
constexpr const char* kBinaryMark = "PDF_BINARY_";
constexpr const char* kIllustration = "PDF_BINARY_ALMA_ILLUSTRATION";

// The folder of rebuilt files: trimmed, ending in a separator when not empty.
std::string output_directory(const std::string& given) {
    const std::string folder = rt::Trim(given);
    return folder.empty() ? folder : rt::with_trailing_separator(folder);
}

// The name of a carried file: the entry's last part, upper-cased, without ".PDF".
std::string binary_name(const std::string& entry) {
    const std::size_t slash = entry.find_last_of("\\/");
    const std::string part = slash == std::string::npos ? entry : entry.substr(slash + 1);
    return rt::Replace(rt::UCase(rt::Trim(part)), ".PDF", "");
}

// fault: the name comes from the caller's list; put into the query, an apostrophe in it ends
// the literal and breaks or changes what is selected. Each data element's name is compared
// with it instead.
msxml::Node data_element(const msxml::DOMDocument& document, const std::string& name) {
    for (const msxml::Node& node : document.documentElement().selectNodes("//data"))
        for (const msxml::Node::Attribute& a : node.attributes())
            if (a.nodeName == "name" && a.value == name) return node;
    return {};
}

// fault: the session id comes from the caller and begins the name of every rebuilt file; one
// holding a folder separator would write the file outside the output folder. It is refused
// when a file is to be named with it; any other id is used as given.
void check_name_part(const std::string& what, const std::string& value) {
    if (!rt::reaches_outside_folder(value)) return;
    rt::raise(rt::err::bad_file_name, kRoutine, "The " + what + " '" + value + "' is not a valid file name part.");
}

}  // namespace

void NameValueCollection::Add(const std::string& key, const std::string& value) { items_[rt::UCase(key)] = value; }

std::optional<std::string> NameValueCollection::Item(const std::string& key) const {
    auto it = items_.find(rt::UCase(key));
    if (it == items_.end()) return std::nullopt;
    return it->second;
}

void clsMerge::start_logging(const std::string& log_file) {
    m_blnLogging = !log_file.empty();
    if (m_blnLogging) m_objLog = std::make_unique<KestUIMSLog::clsLog>();
}

void clsMerge::log(const std::string& text, const std::string& log_file) {
    if (m_blnLogging && m_objLog && !log_file.empty()) m_objLog->WriteToLog(text, log_file);
}

std::string clsMerge::new_guid() {
    if (!m_objGuid) m_objGuid = std::make_unique<KestBMSGuid::clsGuid>();
    return m_objGuid->Create(false);
}

bool clsMerge::Merge(std::vector<std::string>& p_astrPDFFilesToMerge, const std::string& p_strOutputPDFFileName,
                     const NameValues* p_colNameValues, bool p_blnAbendOnFileNotFound, const std::string& p_strLogFile,
                     const std::string& p_strOutputFileDirectory, const std::string& p_strPaperlynXML,
                     const std::string& p_strSessionID, const std::string& p_strFontFileName) {
    Call call;
    call.values = p_colNameValues;
    call.log_file = p_strLogFile;
    call.output_directory = output_directory(p_strOutputFileDirectory);
    call.paperlyn_xml = p_strPaperlynXML;
    call.session_id = p_strSessionID;
    call.font_file = p_strFontFileName;
    try {
        start_logging(p_strLogFile);
        log("Merge into " + p_strOutputPDFFileName + ", entries " + std::to_string(p_astrPDFFilesToMerge.size()),
            p_strLogFile);
        call.count = p_colNameValues == nullptr ? 0 : p_colNameValues->Count();
        log("Item count: " + std::to_string(call.count), p_strLogFile);
        first_pass(p_astrPDFFilesToMerge, p_blnAbendOnFileNotFound, call);
        merge_pass(p_astrPDFFilesToMerge, p_strOutputPDFFileName, call);
        log("Finished merging data with PDF files!", p_strLogFile);
        m_objGuid.reset();
        return true;
    } catch (...) {
        // Where the call was goes to the error log only; the caller gets the error as raised.
        KestError::log_and_raise_current(m_objError, kRoutine, {}, call.detail());
    }
}

void clsMerge::first_pass(std::vector<std::string>& files, bool check_existence, Call& call) {
    std::unique_ptr<KestBMSFileIO::clsFind> find;
    if (check_existence) find = std::make_unique<KestBMSFileIO::clsFind>();
    rt::Long usable = 0;
    for (std::size_t i = 0; i < files.size(); ++i) {
        call.index = rt::to_integer(rt::Long(i));
        call.entry = rt::Trim(files[i]);
        if (call.entry.empty()) continue;
        log("Entry " + std::to_string(i) + ": " + call.entry, call.log_file);
        if (call.entry.find(kBinaryMark) == std::string::npos) {
            if (find && !find->FileExists(call.entry))
                rt::raise(kErrNoFiles, kRoutine, "The PDF file '" + call.entry + "' was not found.");
        } else {
            rebuild_binary_entry(files, i, call);
        }
        ++usable;
    }
    if (usable == 0)
        rt::raise(kErrNoFiles, kRoutine,
                  "There were no PDF files found to merge. Either you passed in an empty array or the files were "
                  "not found.");
}

void clsMerge::rebuild_binary_entry(std::vector<std::string>& files, std::size_t index, Call& call) {
    const std::string name = binary_name(call.entry);
    log("Binary name: " + name, call.log_file);
    if (name.empty()) return;
    if (call.paperlyn_xml.empty())
        rt::raise(kErrNoFiles, kRoutine,
                  "No Paperlyn XML data was passed in to reconstruct the binary node '" + name +
                      "'. You need to use the objPaperlyn.WriteToXML() method.");
    msxml::DOMDocument document;
    if (!document.loadXML(call.paperlyn_xml))
        rt::raise(kErrXml, kRoutine,
                  "Error parsing Paperlyn XML data...(" + std::to_string(document.parseError().errorCode) + ") " +
                      document.parseError().reason);
    const msxml::Node element = data_element(document, name);
    if (!element) {
        log("No data element named " + name + " in the Paperlyn XML.", call.log_file);
        return;
    }
    if (call.output_directory.empty())
        rt::raise(kErrNoDirectory, kRoutine, "No output file directory was passed in to write to binary files to.");
    check_name_part("session id", call.session_id);
    const std::string rebuilt = call.output_directory + call.session_id + new_guid() + "_" + name + ".pdf";
    log("Rebuilding " + rebuilt, call.log_file);
    KestBMSString::clsString().DecodeBase64StringToBinaryFile(element.text(), rebuilt);
    if (name == kIllustration) stamp_illustration(rebuilt, call);
    files[index] = rebuilt;
}

void clsMerge::merge_pass(const std::vector<std::string>& files, const std::string& output_name, Call& call) {
    PdfOutput output;
    for (std::size_t i = 0; i < files.size(); ++i) {
        call.index = rt::to_integer(rt::Long(i));
        if (rt::Trim(files[i]).empty()) continue;
        call.entry = files[i];  // opened as it stands in the list
        log(std::string(69, '-'), call.log_file);
        log("Merging " + call.entry, call.log_file);
        auto input = std::make_unique<PdfInput>(call.entry);
        if (call.count >= 1) fill_form_fields(*input, call);
        input->FlattenFormFields();
        output.AppendPages(std::move(input));
    }
    output.Write(output_name);
}

// A form keeps a radio group's buttons and a list's entries as fields "{name}-{n}", and
// their value under the plain name.
void clsMerge::fill_form_fields(FormFields& input, Call& call) {
    const rt::Integer fields = input.CountFormFields();
    log("Form fields: " + std::to_string(fields), call.log_file);
    for (rt::Integer f = 1; f <= fields; ++f) {
        call.field_name = input.GetFormFieldName(f);
        call.field_value.clear();
        if (call.field_name.find("SIGNATURE_IMAGE_") != std::string::npos) continue;
        auto read = [&](const std::string& name) {
            std::optional<std::string> v = call.values->Item(name);
            if (!v) log("PDF FIELD NAME NOT FOUND IN DATA - " + name, call.log_file);
            return v.value_or(std::string());
        };
        call.field_value = read(call.field_name);
        const std::size_t dash = call.field_name.rfind('-');
        if (call.field_value.empty() && dash != std::string::npos && dash + 1 < call.field_name.size() &&
            std::isdigit(static_cast<unsigned char>(call.field_name[dash + 1]))) {
            call.field_name = call.field_name.substr(0, dash);
            call.field_value = read(call.field_name);
        }
        SetTheFieldValue(call.field_name, call.field_value, input, call.signature_pad.get(), call.log_file);
    }
}

void RegisterClasses() {
    plat::RegisterClassOf<clsMerge>("KestBMSMergePDF.clsMerge");
    // The library's own GUID class, exposed as well though no program creates it.
    plat::RegisterClassOf<KestBMSGuid::clsGuid>("KestBMSMergePDF.clsGuid");
    KestBMSFileIO::RegisterClasses();  // the file library its existence checks create by name
}

}  // namespace KestBMSMergePDF
