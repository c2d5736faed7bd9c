#include "engine/framework/output/xml_result_writer.h"

#include <libxml/entities.h>
#include <libxml/parser.h>
#include <libxml/xmlwriter.h>

#include <stdexcept>

#include "platform/xml/parse_guard.h"
#include "runtime/cp1252.h"

namespace engine {

struct XmlDocumentText::Writer {
    xmlBufferPtr buffer = xmlBufferCreate();
    xmlTextWriterPtr writer = xmlNewTextWriterMemory(buffer, 0);
    ~Writer() {
        if (writer) xmlFreeTextWriter(writer);
        xmlBufferFree(buffer);
    }
};

namespace {

const xmlChar* as_xml(const std::string& s) { return reinterpret_cast<const xmlChar*>(s.c_str()); }

}  // namespace

XmlDocumentText::XmlDocumentText(std::string line_end)
    : w_(std::make_unique<Writer>()), line_end_(std::move(line_end)) {
    if (!w_->buffer || !w_->writer || xmlTextWriterStartDocument(w_->writer, nullptr, kXmlEncoding, nullptr) < 0)
        throw std::runtime_error("XML writer unavailable");
}

XmlDocumentText::~XmlDocumentText() = default;

XmlDocumentText& XmlDocumentText::markup(std::string_view ascii) {
    xmlTextWriterWriteRaw(w_->writer, as_xml(std::string(ascii)));
    return *this;
}

XmlDocumentText& XmlDocumentText::text(std::string_view cp1252) {
    xmlChar* escaped = xmlEncodeSpecialChars(nullptr, as_xml(rt::cp1252_to_utf8(cp1252)));
    if (escaped) {
        xmlTextWriterWriteRaw(w_->writer, escaped);
        xmlFree(escaped);
    }
    return *this;
}

XmlDocumentText& XmlDocumentText::line() { return markup(line_end_); }

XmlDocumentText& XmlDocumentText::element(std::string_view name, std::string_view cp1252) {
    return markup("<").markup(name).markup(">").text(cp1252).markup("</").markup(name).markup(">");
}

std::string XmlDocumentText::finish() {
    xmlTextWriterEndDocument(w_->writer);
    xmlFreeTextWriter(w_->writer);
    w_->writer = nullptr;
    std::string bytes(reinterpret_cast<const char*>(xmlBufferContent(w_->buffer)),
                      static_cast<size_t>(xmlBufferLength(w_->buffer)));
    // libxml2 ends the declaration with a bare line feed, and the document with one more.
    const size_t declaration_end = bytes.find("?>\n");
    if (declaration_end != std::string::npos) bytes.replace(declaration_end + 2, 1, line_end_);
    if (!bytes.empty() && bytes.back() == '\n') bytes.pop_back();
    return bytes;
}

bool xml_well_formed(std::string_view bytes) {
    xmlDocPtr doc = msxml::read_guarded(bytes, {}, XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    if (!doc) return false;
    xmlFreeDoc(doc);
    return true;
}

}  // namespace engine
