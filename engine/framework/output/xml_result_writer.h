#pragma once
// XML documents for other programs, written through libxml2: a declaration that names the
// system's code page, markup as given and texts escaped, so a client's "&" or "<" never
// breaks a reader and accented letters arrive as they were typed.
#include <memory>
#include <string>
#include <string_view>

namespace engine {

// The code page every text of the case is held in, declared in the document.
inline constexpr const char* kXmlEncoding = "windows-1252";

class XmlDocumentText {
public:
    // `line_end` follows the declaration and every line() call.
    explicit XmlDocumentText(std::string line_end);
    ~XmlDocumentText();
    XmlDocumentText(const XmlDocumentText&) = delete;
    XmlDocumentText& operator=(const XmlDocumentText&) = delete;

    // Markup of our own (tags, attributes of fixed names), written as it stands.
    XmlDocumentText& markup(std::string_view ascii);
    // A text of the case (Windows-1252) with &, <, > and " escaped.
    XmlDocumentText& text(std::string_view cp1252);
    XmlDocumentText& line();
    // <name>text</name>
    XmlDocumentText& element(std::string_view name, std::string_view cp1252);

    // The whole document in the declared code page.
    std::string finish();

private:
    struct Writer;
    std::unique_ptr<Writer> w_;
    std::string line_end_;
};

// A document parses as well-formed XML (libxml2); for checks before a document is handed on.
bool xml_well_formed(std::string_view bytes);

}  // namespace engine
