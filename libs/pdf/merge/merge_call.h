#pragma once
// What one Merge call carries from step to step, and what its error handler reports.
#include <memory>
#include <string>

#include "libs/pdf/merge/cls_merge.h"

namespace KestBMSMergePDF {

struct clsMerge::Call {
    const NameValues* values = nullptr;
    std::string log_file;
    std::string output_directory;
    std::string paperlyn_xml;
    std::string session_id;
    std::string font_file;
    // Made on first need, for the rest of the call.
    std::unique_ptr<SignaturePad> signature_pad;

    rt::Long count = 0;
    rt::Integer index = 0;
    std::string field_name;
    std::string field_value;
    std::string entry;

    // The item under `key`, "" when there is none or no collection.
    std::string item(const std::string& key) const {
        if (values == nullptr) return {};
        return values->Item(key).value_or(std::string());
    }

    std::string detail() const {
        return "l_lngCount=" + std::to_string(count) + " l_intIndex=" + std::to_string(index) +
               " l_strFieldName=" + field_name + " l_varFieldValue=" + field_value + " l_strPDFFileName=" + entry;
    }
};

}  // namespace KestBMSMergePDF
