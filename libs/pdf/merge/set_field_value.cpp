// clsMerge.SetTheFieldValue: one plain or packed value into the fields of the open input.
#include "libs/pdf/merge/cls_merge.h"
#include "libs/pdf/merge/find_value_of_key.h"
#include "runtime/convert.h"
#include "runtime/strings.h"

namespace KestBMSMergePDF {
namespace {

constexpr const char* kRoutine = "KestBMSMergePDF.clsMerge.SetTheFieldValue()";
constexpr rt::Integer kCheckBox = 1, kListBox = 2, kRadioButton = 3;

// What a form control's packed value "pairs@@type@@index@@description" says.
struct FieldValue {
    std::string value;
    rt::Integer type = 0;
    rt::Integer index = 0;
    std::string description;
};

FieldValue unpack(const std::string& text) {
    if (text.find("@@") == std::string::npos) return {text, 0, 0, {}};
    const std::vector<std::string> parts = rt::Split(text, "@@");
    if (parts.size() < 4) rt::raise(rt::err::subscript);
    FieldValue field;
    field.value = FindValueOfKey(parts[0], "pdf");
    if (rt::Trim(field.value).empty()) field.value = FindValueOfKey(parts[0], "value");
    field.type = rt::CInt(parts[1]);
    field.index = rt::CInt(parts[2]);
    field.description = parts[3];
    return field;
}

bool starts_with_signature_data(const std::string& name) {
    return rt::UCase(rt::Trim(name)).rfind("SIGNATURE_DATA_", 0) == 0;
}

}  // namespace

bool clsMerge::SetTheFieldValue(const std::string& p_strFieldName, const std::string& p_strFieldValue,
                                FormFields& p_objPDFObject, const SignaturePad* p_objSigPlus,
                                const std::string& p_strLogFile) {
    try {
        FieldValue field = unpack(p_strFieldValue);
        std::string name = p_strFieldName;
        std::string group_value;
        // fault: a signature is the client's own secret, and the log is a plain file; the log
        // names its field and never holds it.
        const bool signature = starts_with_signature_data(p_strFieldName);
        log("Field " + p_strFieldName + ": value " + (signature ? "(signature)" : field.value) + ", type " + std::to_string(field.type) +
                ", index " + std::to_string(field.index) + ", description " + field.description,
            p_strLogFile);
        if (field.type == kCheckBox) {
            log("This is a checkbox field...", p_strLogFile);
            if (field.value.empty())
                field.value = field.index == 1 ? "X" : "";
            else if (rt::UCase(rt::Trim(field.value)) == "NO")
                field.value.clear();
        } else if (field.type == kListBox || field.type == kRadioButton) {
            log(field.type == kListBox ? "This is a listbox field..." : "This is a radio button field...", p_strLogFile);
            name = p_strFieldName + "-" + std::to_string(field.index);
            group_value = field.value;
            field.value = "X";
        }
        if (starts_with_signature_data(name) && !field.value.empty()) {
            SignaturePad own;
            const SignaturePad& pad = p_objSigPlus != nullptr ? *p_objSigPlus : own;
            const std::string image_field = rt::Replace(name, "SIGNATURE_DATA_", "SIGNATURE_IMAGE_");
            log("Signature image into " + image_field, p_strLogFile);
            p_objPDFObject.SetFormFieldImage(image_field, pad.SignatureImage(field.value));
        } else if (!signature) {
            log("Writing " + name + " = " + field.value, p_strLogFile);
        }
        p_objPDFObject.SetFormFieldData(name, field.value);
        if (!group_value.empty()) p_objPDFObject.SetFormFieldData(p_strFieldName, group_value);
        return true;
    } catch (...) {
        // fault: not even a failure puts a signature into the error log, a plain file.
        const std::string value = starts_with_signature_data(p_strFieldName) ? "(signature)" : p_strFieldValue;
        // Which field and value goes to the error log only; the caller gets the error as raised.
        KestError::log_and_raise_current(m_objError, kRoutine, {},
                                         "p_strFieldName=" + p_strFieldName + " p_strFieldValue=" + value);
    }
}

}  // namespace KestBMSMergePDF
