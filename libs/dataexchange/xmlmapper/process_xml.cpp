// The mapper's entry points: the process codes, the log, the template's settings, the frame
// of a written document (declaration, DOCTYPE comment, root element, time stamp), the step
// groups named by STEPS, and the output to file and to text.
#include <memory>

#include "libs/dataexchange/xmlmapper/cls_xml.h"
#include "libs/util/error/error_constants.h"
#include "runtime/dates.h"
#include "runtime/format.h"
#include "runtime/paths.h"
#include "runtime/strings.h"

namespace KestBMSXML {
namespace {

// Names are compared only after this folding, so " Steps " equals "STEPS"; the literals they are
// compared with must be upper case.
std::string key(const std::string& name) { return rt::UCase(rt::Trim(name)); }

// The document settings the template's root element carries.
struct Settings {
    std::string dtd_uri, dtd_system, root_element, timestamp_name;
};

Settings settings_of(const msxml::DOMDocument& templ) {
    Settings s;
    // Only the time stamp's name is trimmed, so one made of blanks counts as absent and no time
    // stamp is written. The other values keep their blanks.
    for (const auto& a : templ.documentElement().attributes()) {
        const std::string name = key(a.baseName);
        if (name == "DTD_URI") s.dtd_uri = a.value;
        if (name == "DTD_SYSTEM") s.dtd_system = a.value;
        if (name == "ROOT_ELEMENT") s.root_element = a.value;
        if (name == "TIMESTAMP_NAME") s.timestamp_name = rt::Trim(a.value);
    }
    // The order of these two defaults matters, as the root element falls back on the DTD name.
    // DTD_SYSTEM="Loan" alone names both "Loan"; with neither attribute both become "XML".
    if (s.dtd_system.empty()) s.dtd_system = "XML";
    if (s.root_element.empty()) s.root_element = s.dtd_system;
    return s;
}

// Closes the call's log however the call ends.
struct LogCloser {
    // References to the object's own members, so the destructor resets the object's log and flag,
    // also when an exception leaves the call.
    std::unique_ptr<rt::SeqOutput>& log;
    bool& logging;
    ~LogCloser() {
        log.reset();
        logging = false;
    }
};

}  // namespace

clsXML::clsXML() = default;

void RegisterClasses() { plat::RegisterClassOf<clsXML>("KestBMSXML.clsXML"); }

// Runs one process code per call. Write produces frame, steps and closing tag at once; Start, any
// number of Appends and End produce the same three pieces in separate calls, which must name the
// same output. Read takes the other direction and fills the arrays.
bool clsXML::ProcessXML(rt::Integer p_intProcessFunction, const std::string& p_strTemplateFileName,
                        const std::string& p_strXMLFileName, std::string* p_strXMLString, rt::Variant* p_astrData,
                        rt::Variant* p_astrAgent, rt::Variant* p_asngAlmaControlNumbers, rt::Long,
                        const std::string& p_strLogFileName, const std::string& p_strReadSpecificNodeName,
                        const std::string& p_strReadSpecificAttributeName,
                        const std::string& p_strReadSpecificAttributeValue, rt::Long p_lngReadSpecificNodeIndex,
                        bool p_blnWriteCRLFInXML) {
    m_objError.InitializeErrorFields();
    return guard("ProcessXML", [&] {
        // Must come first: the log mode, the branches below and the output all depend on the flags
        // it sets.
        accept_process_code(p_intProcessFunction, p_strReadSpecificNodeName, p_strReadSpecificAttributeName,
                            p_strReadSpecificAttributeValue, p_lngReadSpecificNodeIndex);
        m_strTemplateFileName = rt::Trim(p_strTemplateFileName);
        // Each call collects only its own piece here; write_output joins it to what earlier calls
        // produced.
        m_strXML.clear();
        // Declared before the log is opened, so a template that fails to load still leaves the log
        // closed.
        LogCloser closer{m_objLog, m_blnLogging};
        open_log(p_strLogFileName, p_strTemplateFileName, p_strXMLFileName);
        // Loaded before the branches because reading and writing both dereference the template.
        m_objTemplate = LoadXMLDocumentDOM(m_strTemplateFileName);
        const Arrays arrays{p_astrData, p_astrAgent, p_asngAlmaControlNumbers};
        // A read ends here and leaves the output file and output text untouched.
        if (m_blnRead) {
            read_document(p_strXMLFileName, arrays, p_strReadSpecificNodeName, p_strReadSpecificAttributeName,
                          p_strReadSpecificAttributeValue, p_lngReadSpecificNodeIndex);
            return true;
        }
        if (m_blnStart || m_blnWrite) write_frame(p_blnWriteCRLFInXML);
        if (m_blnWrite || m_blnAppend) write_steps(arrays, p_blnWriteCRLFInXML);
        // An End call reads the root name from the template again, so its template must give the
        // same name as the one used at Start. The text is still empty in an End call, so no line
        // break is added before the tag.
        if (m_blnWrite || m_blnEnd) {
            WriteCRLFInXML(p_blnWriteCRLFInXML, m_strXML, 2);
            m_strXML += CloseTag(settings_of(*m_objTemplate).root_element);
        }
        write_output(p_strXMLFileName, p_strXMLString);
        return true;
    });
}

void clsXML::accept_process_code(rt::Integer code, const std::string& node, const std::string& attribute,
                                 const std::string& value, rt::Long index) {
    // The object may be used for several calls, so old flags are cleared before one is set; an
    // invalid code leaves them all false.
    m_blnStart = m_blnRead = m_blnWrite = m_blnAppend = m_blnEnd = false;
    m_blnReadSpecific = false;
    switch (code) {
    case pfOpenXMLFileForAppending: m_blnStart = true; break;
    case pfWriteXMLFromArrays: m_blnWrite = true; break;
    case pfAppendXMLFromArrays: m_blnAppend = true; break;
    case pfCloseXMLFileAfterAppending: m_blnEnd = true; break;
    case pfReadXMLIntoArrays: {
        m_blnRead = true;
        // Any one of the three texts makes the read specific and allows an index. An index above 0
        // alone is refused; no texts and index 0 mean the whole document.
        const bool texts = !rt::Trim(node).empty() || !rt::Trim(attribute).empty() || !rt::Trim(value).empty();
        if (!texts && index > 0)
            throw rt::Error(50021, {}, "If you specify an specific node index, you must specify the specific node name.");
        m_blnReadSpecific = texts || index > 0;
        break;
    }
    default: throw rt::Error(50001, {}, "Invalid process code. Valid ones are 0=Start 1=Read 2=Write 3=Append 4=End.");
    }
}

void clsXML::open_log(const std::string& log_file, const std::string& template_file, const std::string& xml_file) {
    const std::string name = rt::Trim(log_file);
    m_blnLogging = !name.empty();
    if (!m_blnLogging) return;
    // Append and End carry on the log of the earlier calls, while Start, Read and Write open
    // theirs in output mode.
    const bool continues = m_blnAppend || m_blnEnd;
    m_objLog = std::make_unique<rt::SeqOutput>(name, continues ? rt::SeqMode::append : rt::SeqMode::output);
    log_line("Template file=\"" + template_file + "\"");
    // End needs no test of its own, as exactly one flag is set by now.
    const char* what = m_blnStart ? "Starting new XML file=\""
                       : m_blnRead ? "Reading XML file=\""
                       : m_blnWrite ? "Writing XML file=\""
                       : m_blnAppend ? "Appending XML file=\""
                                     : "Ending new XML file=\"";
    log_line(what + xml_file + "\"");
}

void clsXML::log_line(const std::string& line) {
    // Does nothing without an open log, so callers need not check first.
    if (m_blnLogging && m_objLog) m_objLog->raw(line + "\r\n");
}

void clsXML::read_document(const std::string& xml_file, const Arrays& arrays, const std::string& node,
                           const std::string& attribute, const std::string& value, rt::Long index) {
    m_strXMLFileName = rt::Trim(xml_file);
    m_objXMLDocument = LoadXMLDocumentDOM(m_strXMLFileName);
    const msxml::Node root = m_objXMLDocument->documentElement();
    // The search matches the children of the node it is given, so the root's children serve only
    // as parents here: in Root/Loan/Amount, Amount is matched and Loan is not.
    if (!m_blnReadSpecific) {
        for (const msxml::Node& child : root.childNodes()) FindXMLElements(child, arrays);
        return;
    }
    const std::string search = BuildXPathSearch(node, attribute, value, index);
    const std::string where = "node \"" + node + "\".  XPath search string=\"" + search + "\"";
    const std::string not_found = "The specific node \"" + node + "\" was not found.  XPath search string=\"" + search + "\"";
    // A node name alone takes the first occurrence; an attribute, a value or an index selects
    // every node the search string finds.
    if (attribute.empty() && value.empty() && index == 0) {
        log_line("Searching for first occurrence of " + where);
        m_objNode = root.selectSingleNode(search);
        // A missing node is logged and not raised, so the call still succeeds with the arrays
        // unchanged.
        if (!m_objNode) return log_line(not_found);
        FindXMLElements(m_objNode, arrays);
        return;
    }
    log_line("Searching for all occurrences of " + where);
    m_objNodeList = root.selectNodes(search);
    if (m_objNodeList.empty()) log_line(not_found);
    for (const msxml::Node& found : m_objNodeList) FindXMLElements(found, arrays);
}

void clsXML::write_frame(bool crlf) {
    const Settings s = settings_of(*m_objTemplate);
    // The text is assigned, not appended to, so the frame must come before anything else. The root
    // element stays open until the closing tag of this call or of a later End.
    if (s.dtd_uri.empty()) {
        m_strXML = "<?xml version=\"1.0\" standalone=\"yes\" ?>";
    } else {
        m_strXML = "<?xml version=\"1.0\" standalone=\"no\" ?>";
        WriteCRLFInXML(crlf, m_strXML, 2);
        m_strXML += "<!--DOCTYPE " + s.dtd_system + " SYSTEM \"" + s.dtd_uri + "\"-->";
    }
    WriteCRLFInXML(crlf, m_strXML, 2);
    m_strXML += OpenTag(s.root_element);
    if (!s.timestamp_name.empty()) {
        WriteCRLFInXML(crlf, m_strXML, 2);
        m_strXML += OpenTag(s.timestamp_name) + rt::FormatDate(rt::Now(), "General Date") + CloseTag(s.timestamp_name);
    }
}

void clsXML::write_steps(const Arrays& arrays, bool crlf) {
    // Only the first STEPS element counts. Without one, a list the object already holds is used;
    // if it holds none, the subscript error is raised.
    for (const msxml::Node& child : m_objTemplate->documentElement().childNodes())
        if (child.is_element() && key(child.baseName()) == "STEPS") {
            BuildStepsArray(child);
            break;
        }
    if (!m_astrSteps) rt::raise(rt::err::subscript);
    // The order of the list is the order of the groups in the written document.
    for (const std::string& step : *m_astrSteps) ProcessTheSteps(step, arrays, m_strTemplateFileName, crlf);
}

void clsXML::write_output(const std::string& xml_file, std::string* xml_string) {
    if (!xml_file.empty()) {
        // The trailing line break goes to the file only; the caller's text gets the piece without
        // it.
        const std::string line = m_strXML + "\r\n";
        if (m_blnWrite || m_blnStart) {
            // A new file: readers see the old one or the whole new one.
            rt::replace_file(xml_file, line);
        } else {
            rt::SeqOutput out(xml_file, rt::SeqMode::append);
            out.raw(line);
        }
    }
    // A null pointer means no text is wanted. For Append and End the caller must pass the text
    // grown so far, since the piece is added at its end.
    if (!xml_string) return;
    if (m_blnStart || m_blnWrite)
        *xml_string = m_strXML;
    else
        *xml_string += m_strXML;
}

bool clsXML::WriteCRLFInXML(bool flag, std::string& text, rt::Integer position) {
    return guard("WriteCRLFInXML", [&] {
        // Position 1 puts the break in front, any other value behind. Empty text stays empty, so a
        // piece never starts with a stray break.
        if (flag && !text.empty()) text = position == 1 ? "\r\n" + text : text + "\r\n";
        return true;
    });
}

bool clsXML::BuildStepsArray(const msxml::Node& steps) {
    return guard("BuildStepsArray", [&] {
        const std::vector<msxml::Node> children = steps.childNodes();
        // A list of no steps has bounds 1 to 0, which no array can have.
        if (children.empty()) rt::raise(rt::err::subscript);
        // Collected in a local list and moved at the end, so a failure midway keeps the previous
        // list. A step's name is the text of the child node, not its element name.
        std::vector<std::string> names;
        for (const msxml::Node& child : children) names.push_back(child.text());
        m_astrSteps = std::move(names);
        return true;
    });
}

bool clsXML::ProcessTheSteps(const std::string& step_name, const Arrays& arrays, const std::string& template_file,
                             bool crlf) {
    return guard("ProcessTheSteps", [&] {
        const std::string name = rt::Trim(template_file);
        // A call with another template reads that template's step groups, not the first one's.
        if (!m_blnTypeCodeDocumentLoaded || (!name.empty() && name != m_strTypeCodeFileName)) {
            // An empty name is fine while a document is loaded, which is then reused; only with
            // nothing loaded does it raise an error.
            if (name.empty()) KestError::raise_table_error(KestError::modErrorConstants::NO_FILE_NAME, {});
            m_objTypeCodeDocument = LoadXMLDocumentDOM(name);
            m_blnTypeCodeDocumentLoaded = m_objTypeCodeDocument != nullptr;
            // Recorded after the load, so a load that throws leaves the old name beside the old
            // document.
            m_strTypeCodeFileName = name;
        }
        for (const msxml::Node& group : m_objTypeCodeDocument->documentElement().childNodes())
            if (group.is_element() && key(group.baseName()) == key(step_name)) {
                // The first group of that name is used; a step without a group writes nothing and
                // is no error.
                ProcessTheStepsLoop(group, arrays, crlf);
                break;
            }
        return true;
    });
}

rt::Long clsXML::CountTheNodes(const std::string& p_strXMLFileName, const std::string& p_strSpecificNodeName,
                               const std::string& p_strSpecificAttributeName,
                               const std::string& p_strSpecificAttributeValue) {
    m_objError.InitializeErrorFields();
    return guard("CountTheNodes", [&] {
        // Needs no template, but replaces the document and node list that a specific read also
        // uses.
        m_objXMLDocument = LoadXMLDocumentDOM(p_strXMLFileName);
        // Index 0 sets no position, so all matching nodes are counted.
        const std::string search =
            BuildXPathSearch(p_strSpecificNodeName, p_strSpecificAttributeName, p_strSpecificAttributeValue, 0);
        m_objNodeList = m_objXMLDocument->documentElement().selectNodes(search);
        return static_cast<rt::Long>(m_objNodeList.size());
    });
}

}  // namespace KestBMSXML
