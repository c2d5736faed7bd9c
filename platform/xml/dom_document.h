#pragma once
// The DOM document the exchange libraries create by class name, over libxml2 and libxslt.
// Texts cross this edge in Windows-1252, as the rest of the suite holds them; documents are
// read without entity substitution, without loading DTDs (unless a validation asks for it),
// without XInclude, within libxml2's size limits and a bound on what their entities expand
// to (parse_guard.h), and nothing is ever fetched from the network.
// fault: the original component read the DTD a document names and reached the network for
// it; a document from outside names what it likes, so its DTD is read only for a validation,
// under the same guards, and never from the network.
#include <memory>
#include <string>
#include <vector>

#include "platform/class_factory.h"
#include "runtime/basic_types.h"

struct _xmlNode;
struct _xmlDoc;

namespace msxml {

// The class names a library may create a document by.
inline constexpr const char* kDocumentClass = "MSXML.DOMDocument";
inline constexpr const char* kDocumentClass30 = "Msxml2.DOMDocument.3.0";
inline constexpr const char* kDocumentClassPlain = "DOMDocument";

// The state of the last load, validation or transform: errorCode 0 when it went well.
struct ParseError {
    rt::Long errorCode = 0;
    std::string reason;   // the parser's message, ending in a line break
    std::string srcText;  // the text of the line in error
    std::string url;
    rt::Long line = 0, linepos = 0, filepos = 0;
};

struct DocumentHolder;

// A node of a loaded document. Copies share the document, which lives while any node of it
// does. Asking an empty node for anything but emptiness raises 91, as an unset object does.
class Node {
public:
    struct Attribute {
        std::string nodeName;  // with its prefix
        std::string baseName;  // without
        std::string value;
    };

    Node() = default;
    Node(std::shared_ptr<DocumentHolder> doc, _xmlNode* node);

    explicit operator bool() const { return node_ != nullptr; }
    bool is_null() const { return node_ == nullptr; }
    bool is_element() const;

    std::string nodeName() const;
    std::string baseName() const;
    // The text of the node and all its descendants.
    std::string text() const;
    // The node written as XML.
    std::string xml() const;

    std::vector<Node> childNodes() const;
    Node firstChild() const;
    Node parentNode() const;
    bool hasAttributes() const;
    std::vector<Attribute> attributes() const;

    // The selection counts a bare position from 0 ("//Party[2]" is the third Party), as the
    // documents' original selection language did.
    std::vector<Node> selectNodes(const std::string& expression) const;
    Node selectSingleNode(const std::string& expression) const;

    // Building a document: a new element appended as the last child, its text replaced, and
    // the data type mark of a typed value ("bin.base64").
    Node appendChild(const std::string& element_name) const;
    void text(const std::string& value) const;
    void dataType(const std::string& type) const;

private:
    _xmlNode* checked() const;
    std::shared_ptr<DocumentHolder> doc_;
    _xmlNode* node_ = nullptr;
};

class DOMDocument : public plat::ComObject {
public:
    DOMDocument();
    ~DOMDocument() override;

    // Loading is always synchronous; the flag is kept for callers that set it.
    bool async = true;
    // Whitespace-only text between elements is dropped unless this is set.
    bool preserveWhiteSpace = false;
    // Reads the DTD the document names, for a validation that follows. Never set for
    // documents from outside without a validation to do.
    bool resolveExternals = false;

    // False with parseError set when the file cannot be read or is no well-formed XML.
    bool Load(const std::string& file_name);
    bool loadXML(const std::string& text);
    const ParseError& parseError() const { return error_; }

    Node documentElement() const;
    // The whole document written as XML (characters past ASCII as references); empty when
    // nothing is loaded.
    std::string xml() const;
    // Writes the document to the file as it now stands: with the XML declaration it was read
    // with, if any, in the encoding that declaration names (characters the encoding lacks, and
    // without a declared encoding every character past ASCII, as references).
    void save(const std::string& file_name) const;

    // Checks the document against its DTD; False with parseError set when it fails.
    bool Validate();
    // Applies the style sheet: `bytes` receives the result as its output method writes it,
    // in the encoding it names (`encoding`). A failure raises the processor's message.
    void transformNode(const DOMDocument& stylesheet, std::string& bytes, std::string* encoding = nullptr);

private:
    bool parse(const std::string& bytes, const std::string& url, bool forced_utf8);

    std::shared_ptr<DocumentHolder> doc_;
    std::string source_;  // what was parsed, for the line an error names
    ParseError error_;
};

// Registers the document under its three class names and installs the process-wide guard
// that keeps the parser and the style-sheet processor off the network.
void RegisterClasses();

}  // namespace msxml
