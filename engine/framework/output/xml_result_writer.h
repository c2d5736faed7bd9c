#pragma once
// XML documents for other programs: markup as given and texts in the system's code page as
// held, with "&", "<", ">" and the double quote escaped; a declaration naming that code page
// when asked for.
#include <string>
#include <string_view>

namespace engine {

class XmlDocumentText {
public:
    // The code page every text of the case is held in.
    static constexpr const char* kEncoding = "windows-1252";
    // `line_end` follows the declaration, when there is one, and every line() call.
    XmlDocumentText(std::string line_end, bool declared);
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

    // The whole document.
    std::string finish();

private:
    std::string bytes_;
    std::string line_end_;
};

// A document parses as well-formed XML (libxml2); for checks before a document is handed on.
bool xml_well_formed(std::string_view bytes);

}  // namespace engine
