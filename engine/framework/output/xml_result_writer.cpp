#include "engine/framework/output/xml_result_writer.h"

#include <libxml/parser.h>

#include "platform/xml/parse_guard.h"

namespace engine {

XmlDocumentText::XmlDocumentText(std::string line_end, bool declared) : line_end_(std::move(line_end)) {
    if (declared) bytes_ = std::string("<?xml version=\"1.0\" encoding=\"") + kEncoding + "\"?>" + line_end_;
}

XmlDocumentText::~XmlDocumentText() = default;

XmlDocumentText& XmlDocumentText::markup(std::string_view ascii) {
    bytes_ += ascii;
    return *this;
}

// A text of the case; every byte but the four escaped stays as held.
XmlDocumentText& XmlDocumentText::text(std::string_view cp1252) {
    for (char ch : cp1252) {
        switch (ch) {
            case '&': bytes_ += "&amp;"; break;
            case '<': bytes_ += "&lt;"; break;
            case '>': bytes_ += "&gt;"; break;
            case '"': bytes_ += "&quot;"; break;
            default: bytes_ += ch;
        }
    }
    return *this;
}

XmlDocumentText& XmlDocumentText::line() { return markup(line_end_); }

XmlDocumentText& XmlDocumentText::element(std::string_view name, std::string_view cp1252) {
    return markup("<").markup(name).markup(">").text(cp1252).markup("</").markup(name).markup(">");
}

std::string XmlDocumentText::finish() { return std::move(bytes_); }

bool xml_well_formed(std::string_view bytes) {
    xmlDocPtr doc = msxml::read_guarded(bytes, {}, XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    if (!doc) return false;
    xmlFreeDoc(doc);
    return true;
}

}  // namespace engine
