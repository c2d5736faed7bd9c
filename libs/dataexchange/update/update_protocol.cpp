// The update protocol's documents and their exchange with the server page.
#include "libs/dataexchange/update/cls_update.h"
#include "libs/dataexchange/update/update_internal.h"
#include "platform/event_pump.h"
#include "platform/http/http_client.h"
#include "runtime/strings.h"

namespace KestUIMSUpdate {
namespace {

// Creates a system object by name; a failure is logged, and then raised to the caller.
template <class T>
std::unique_ptr<T> load_object(const clsUpdate& update, const char* class_name) {
    try {
        return plat::CreateObjectAs<T>(class_name);
    } catch (const rt::Error&) {
        if (rt::UCase(class_name) == "MSXML.DOMDOCUMENT")
            update.log("In order to use the more advanced features of KEST applications \r\n"
                       "(ie. Web Update / Import - Export clients) we require an installation \r\n"
                       "of Microsoft's XML parser.  The XML parser requires that you have \r\n"
                       "Internet Explorer 4.0 SP1 or higher.  We have detected that the XML \r\n"
                       "parser is not correctly installed on your computer.  Please visit the \r\n"
                       "Microsoft Website (https://www.microsoft.com) to obtain the Microsoft XML \r\n"
                       "parser and its required programs / files.");
        else
            update.log(std::string("Cannot load:  ") + class_name);
        throw;
    }
}

}  // namespace

std::unique_ptr<msxml::DOMDocument> clsUpdate::skeleton(const char* element, const std::string& type) const {
    auto document = load_object<msxml::DOMDocument>(*this, msxml::kDocumentClass);
    document->async = false;
    document->loadXML("<KestUpdate />");
    const msxml::Node part = document->documentElement().appendChild(element);
    part.appendChild("Type").text(type);
    part.appendChild("Data");
    part.appendChild("Error");
    return document;
}

std::unique_ptr<msxml::DOMDocument> clsUpdate::getResponseDocument(const std::string& p_strType) const {
    return skeleton("Response", p_strType);
}

std::unique_ptr<msxml::DOMDocument> clsUpdate::request_for(const std::string& type, const std::string& path) const {
    auto request = skeleton("Request", type);
    if (!path.empty()) request->documentElement().selectSingleNode("//Request/Data").appendChild("PathName").text(path);
    return request;
}

// Posts the request and waits, letting the caller's window run. The answer replaces a fresh
// skeleton of the type; an answer that is no XML (or that the parser's guards refuse) leaves
// the document empty, and `not_xml` says why.
std::unique_ptr<msxml::DOMDocument> clsUpdate::exchange(const msxml::DOMDocument& request, const std::string& type,
                                                        rt::Long& status, std::string& status_text,
                                                        std::string& not_xml) {
    auto post = load_object<msxml::XMLHTTP>(*this, msxml::kXMLHTTPClass);
    post->Open("POST", m_strURL, true);
    post->Send(request.xml());
    while (post->readyState() != 4) plat::DoEvents();
    status = post->Status();
    status_text = post->StatusText();
    auto answer = getResponseDocument(type);
    not_xml.clear();
    if (!answer->loadXML(post->responseText())) {
        not_xml = rt::Trim(answer->parseError().reason);
        if (not_xml.empty()) not_xml = "Not well-formed XML.";
        answer = std::make_unique<msxml::DOMDocument>();
    }
    return answer;
}

// The text of the first node the expression selects, or "" when none.
std::string node_text(const msxml::Node& from, const std::string& expression) {
    if (!from) return {};
    const msxml::Node found = from.selectSingleNode(expression);
    return found ? found.text() : std::string();
}

}  // namespace KestUIMSUpdate
