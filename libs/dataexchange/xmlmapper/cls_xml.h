#pragma once
// KestBMSXML.clsXML: writes an XML document from a client's data, agent and control-number
// arrays under the control of a template, reads such a document back into them, and counts
// the elements of a document. The template names the step groups to write (STEPS), holds
// the step language, the reading attributes and the type-code tables.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "libs/dataexchange/xmlmapper/name_fields.h"
#include "libs/util/error/cls_error.h"
#include "platform/class_factory.h"
#include "platform/xml/dom_document.h"
#include "runtime/seq_file.h"
#include "runtime/variant.h"

namespace KestBMSXML {

enum ProcessFunction : rt::Integer {
    pfOpenXMLFileForAppending = 0,
    pfReadXMLIntoArrays = 1,
    pfWriteXMLFromArrays = 2,
    pfAppendXMLFromArrays = 3,
    pfCloseXMLFileAfterAppending = 4,
};

enum NameFormat : rt::Long { nfLastFirstMiddle = 1, nfFirstMiddleLast = 2, nfLastMiddleFirst = 3 };

// A code found in a type-code table and its display text.
class clsTypeCode {
public:
    void TypeCode(std::string p_strTypeCode) { type_code_ = std::move(p_strTypeCode); }
    const std::string& TypeCode() const { return type_code_; }
    void Description(std::string p_strDescription) { description_ = std::move(p_strDescription); }
    const std::string& Description() const { return description_; }

private:
    std::string type_code_, description_;
};

// EVALUATE steps that run their own group again stop at this depth.
inline constexpr int kMaxEvaluateDepth = 64;

class clsXML : public plat::ComObject {
public:
    clsXML();

    rt::Long CountTheNodes(const std::string& p_strXMLFileName, const std::string& p_strSpecificNodeName = "",
                           const std::string& p_strSpecificAttributeName = "",
                           const std::string& p_strSpecificAttributeValue = "");

    // Arrays and the text are optional by-reference arguments: nullptr when missing.
    bool ProcessXML(rt::Integer p_intProcessFunction = pfWriteXMLFromArrays,
                    const std::string& p_strTemplateFileName = "", const std::string& p_strXMLFileName = "",
                    std::string* p_strXMLString = nullptr, rt::Variant* p_astrData = nullptr,
                    rt::Variant* p_astrAgent = nullptr, rt::Variant* p_asngAlmaControlNumbers = nullptr,
                    rt::Long p_intNameFormat = nfLastFirstMiddle, const std::string& p_strLogFileName = "",
                    const std::string& p_strReadSpecificNodeName = "",
                    const std::string& p_strReadSpecificAttributeName = "",
                    const std::string& p_strReadSpecificAttributeValue = "", rt::Long p_lngReadSpecificNodeIndex = 0,
                    bool p_blnWriteCRLFInXML = true);

private:
    // The tests' view of the search expressions and the counters.
    friend struct clsXMLTestAccess;

    struct Arrays {
        rt::Variant* data;
        rt::Variant* agent;
        rt::Variant* contn;
    };
    struct Step;

    // The library's error handling around one routine: logs under "KestBMSXML.clsXML.<name>()"
    // with the library's INI file and raises again.
    template <class F>
    auto guard(const char* routine, F&& body);

    // Whole document (process_xml.cpp).
    void accept_process_code(rt::Integer code, const std::string& node, const std::string& attribute,
                             const std::string& value, rt::Long index);
    void open_log(const std::string& log_file, const std::string& template_file, const std::string& xml_file);
    void read_document(const std::string& xml_file, const Arrays& arrays, const std::string& node,
                       const std::string& attribute, const std::string& value, rt::Long index);
    void write_frame(bool crlf);
    void write_steps(const Arrays& arrays, bool crlf);
    void write_output(const std::string& xml_file, std::string* xml_string);
    bool WriteCRLFInXML(bool flag, std::string& text, rt::Integer position);
    bool BuildStepsArray(const msxml::Node& steps);
    bool ProcessTheSteps(const std::string& step_name, const Arrays& arrays, const std::string& template_file,
                         bool crlf);
    void log_line(const std::string& line);

    // Loading and search routines (document_routines.cpp).
    std::unique_ptr<msxml::DOMDocument> LoadXMLDocumentDOM(const std::string& p_strFileName);
    // The search expression: //name[@attr='value'], //name[index - 1] or //name.
    std::string BuildXPathSearch(const std::string& p_strNodeName, const std::string& p_strAttributeName,
                                 const std::string& p_strAttributeValue, rt::Long p_lngNodeIndex);
    static std::string OpenTag(const std::string& name) { return "<" + name + ">"; }
    static std::string CloseTag(const std::string& name) { return "</" + name + ">"; }
    static bool RemoveFile(const std::string& file_name);

    // Reading back (read_back.cpp).
    bool FindXMLElements(const msxml::Node& node, const Arrays& arrays);
    bool FindXMLElementsLoop(const msxml::Node& node, const Arrays& arrays);
    bool FindNodeInTemplate(const std::string& base_name, const msxml::Node& element, const msxml::Node& root,
                            const msxml::Node& template_node, const Arrays& arrays);
    bool TestTheNode(const msxml::Node& template_node);
    void store_value(const msxml::Node& template_element, const msxml::Node& element, const Arrays& arrays);
    void merge_part(std::string& slot, bool agent);
    const std::string& element_text();

    // Writing the steps (step_interpreter.cpp, step_output.cpp).
    bool ProcessTheStepsLoop(const msxml::Node& node, const Arrays& arrays, bool crlf);
    void run_step(const msxml::Node& child, const Arrays& arrays, bool crlf);
    void apply_attribute(Step& s, const msxml::Node::Attribute& attribute, const msxml::Node& child,
                         const Arrays& arrays);
    void fetch(Step& s, const Arrays& arrays, bool index_came_second, const msxml::Node& child);
    void evaluate(Step& s, const msxml::Node& child, const Arrays& arrays);
    void finish_step(Step& s, const msxml::Node& child, const Arrays& arrays);
    void value_branch(Step& s, const msxml::Node& child);
    void emit_step(Step& s, const msxml::Node& child, bool crlf);
    void trace_step(const Step& s, const msxml::Node& child);

    // The name, address and phone routines with the library's error handling
    // (name_field_routines.cpp).
    bool SplitFullName(const std::string& full_name, NameParts& parts);
    std::string JoinFullName(const NameParts& parts, rt::Long format);
    bool SplitFullAddress(const std::string& full_address, AddressParts& parts);
    std::string JoinFullAddress(const AddressParts& parts);
    bool SplitFullPhone(const std::string& full_phone, PhoneParts& parts);
    std::string JoinFullPhone(const PhoneParts& parts);

    // Type codes (type_codes.cpp).
    std::optional<clsTypeCode> LookupTypeCode(const std::string& p_strTypeCodeName, const std::string& p_strCode,
                                              const std::string& p_strTypeCodeFileName);
    std::optional<clsTypeCode> FindTypeCode(const msxml::Node& table, const std::string& code,
                                            const std::string& foreign_code);
    bool LookupForeignTypeCode(const std::string& table_name, const msxml::Node& node);

    KestError::clsError m_objError;
    std::string m_strTemplateFileName;
    std::unique_ptr<msxml::DOMDocument> m_objTemplate;
    std::unique_ptr<msxml::DOMDocument> m_objTypeCodeDocument;
    bool m_blnTypeCodeDocumentLoaded = false;
    std::string m_strTypeCodeFileName;  // the file the second copy came from
    std::optional<std::vector<std::string>> m_astrSteps;
    std::string m_strXMLFileName;
    std::unique_ptr<msxml::DOMDocument> m_objXMLDocument;
    std::vector<msxml::Node> m_objNodeList;
    msxml::Node m_objNode;
    std::string m_strXML;
    std::unique_ptr<rt::SeqOutput> m_objLog;
    bool m_blnLogging = false;
    bool m_blnStart = false, m_blnRead = false, m_blnWrite = false, m_blnAppend = false, m_blnEnd = false;
    bool m_blnReadSpecific = false;

    rt::Long m_lngHoldingCounter = 1, m_lngPartyCounter = 1, m_lngLoopCounter = 1;
    int m_intEvaluateDepth = 0;

    // Reading state, carried from element to element. The parent's ID is held in the form it
    // is compared in (trimmed, upper case), the type code in that form beside its text, each
    // worked out once: either may be megabytes long, and every template element tried would
    // work it out again.
    std::shared_ptr<const std::string> m_strParentID;  // none before the first ID
    std::string m_strParentName, m_strElementName, m_strElementText, m_strElementValue;
    msxml::Node m_objElement;  // the element being read; its text is read on first use
    bool m_blnElementTextRead = false;
    std::string m_strForeignTypeCode, m_strForeignTypeCodeKey;
    bool m_blnForeignTypeCodeNumeric = false;
    std::string m_strElementKind;  // the element kind word (PREFIX .. DIALNUMBER), or empty
    bool m_blnNodeFound = false, m_blnNameMatched = false, m_blnSecondPass = false;
    std::string m_strTemplateParentID, m_strTemplateParent, m_strTemplateTC;
    bool m_blnTypeCodeFound = false;

    // The parts of the last name, address and phone split.
    NameParts m_objName;
    AddressParts m_objAddress;
    PhoneParts m_objPhone;
};

template <class F>
auto clsXML::guard(const char* routine, F&& body) {
    try {
        return body();
    } catch (...) {
        KestError::log_and_raise_current(m_objError, std::string("KestBMSXML.clsXML.") + routine + "()", {}, {},
                                         KestError::kDefaultIniFileName);
    }
}

// Registers "KestBMSXML.clsXML".
void RegisterClasses();

// A client's value placed into content: markup characters as entities, characters beyond
// ASCII as character references, control characters XML cannot carry as "?".
std::string xml_escape(const std::string& text);

// A text of the template placed into the document as it is written there (markup included),
// with only the characters beyond ASCII as character references.
std::string template_text(const std::string& text);

}  // namespace KestBMSXML
