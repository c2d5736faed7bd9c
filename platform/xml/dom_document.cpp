/*
 * Wraps libxml2 and libxslt in a document class and light node handles that take and return
 * Windows-1252 text, while the libraries work in UTF-8. Loading a file or a text leads to one
 * parse step, which either installs a new shared tree or leaves the document empty with an error
 * record. Nodes share ownership of the tree, so they stay usable after their document has loaded
 * something else or is gone. Library errors are gathered by a capture object that lives for one
 * operation; style-sheet messages and refused accesses are gathered in per-thread texts that each
 * transform clears first. Load, parse and validation failures are returned as false, while misuse
 * and failed queries, saves and transforms throw.
 */
#include "platform/xml/dom_document.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/valid.h>
#include <libxml/xmlerror.h>
#include <libxml/xmlsave.h>
#include <libxml/xpath.h>
#include <libxslt/imports.h>
#include <libxslt/security.h>
#include <libxslt/transform.h>
#include <libxslt/xsltInternals.h>
#include <libxslt/xsltutils.h>

#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <mutex>

#include "platform/xml/parse_guard.h"
#include "runtime/cp1252.h"
#include "runtime/paths.h"

namespace msxml {

// Sole owner of a libxml2 tree, held through shared_ptr by the document and by each Node made from
// it. Freeing the document frees all its nodes, so a raw node pointer is valid only while a holder
// is alive. Copying is barred because two holders would free the same tree twice.
struct DocumentHolder {
    explicit DocumentHolder(xmlDocPtr d) : doc(d) {}
    ~DocumentHolder() { xmlFreeDoc(doc); }
    DocumentHolder(const DocumentHolder&) = delete;
    DocumentHolder& operator=(const DocumentHolder&) = delete;
    xmlDocPtr doc;
};

namespace {

// The numbers a failed load or transform reports, as callers of the original component
// know them.
constexpr rt::Long kObjectNotFound = -2146697210;  // 0x800C0006
constexpr rt::Long kFailed = -2147467259;          // 0x80004005
constexpr rt::Long kObjectNotSet = 91;

// Keeps the parser from fetching over the network. The transform passes the same options on for
// documents that a style sheet loads while it runs.
constexpr int kParseOptions = XML_PARSE_NONET;

// Borrows the string's buffer: the pointer is valid only while the string lives unchanged, so the
// string must be a named one if the pointer is kept beyond the expression.
const xmlChar* x(const std::string& s) { return reinterpret_cast<const xmlChar*>(s.c_str()); }
std::string from_utf8(const xmlChar* s) {
    return s ? rt::utf8_to_cp1252(reinterpret_cast<const char*>(s)) : std::string();
}
// For texts that libxml2 allocates for its caller: copies, converts and frees them. Null gives an
// empty string.
std::string owned_text(xmlChar* s) {
    std::string out = from_utf8(s);
    xmlFree(s);
    return out;
}

// The style-sheet processor's own messages, collected for the call that runs on this thread.
thread_local std::string t_xslt_messages;
// libxslt may report one message in several calls, so the pieces are appended until the next
// transform clears them. A piece longer than 1023 bytes is cut there.
void collect_xslt_message(void*, const char* format, ...) {
    char buffer[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    t_xslt_messages += buffer;
}

// The parser's guards, and the style-sheet processor's messages kept for the call that runs.
void install_dom_guards() {
    static std::once_flag once;
    // The libxslt handler is set for the whole process, hence once; since it writes to a
    // thread_local text, transforms on different threads do not mix their messages.
    std::call_once(once, [] {
        msxml::install_guards();
        xsltSetGenericErrorFunc(nullptr, collect_xslt_message);
    });
}

// --- Errors ---------------------------------------------------------------------------------

// Collects the first error libxml2 reports while it lives, and keeps every message off the
// standard error stream.
class ErrorCapture {
public:
    ErrorCapture() { xmlSetStructuredErrorFunc(this, &ErrorCapture::on_error); }
    // Clears the handler rather than restoring an earlier one, so captures must not nest on a
    // thread: the end of an inner one would leave the outer one without further errors.
    ~ErrorCapture() { xmlSetStructuredErrorFunc(nullptr, nullptr); }
    ErrorCapture(const ErrorCapture&) = delete;
    ErrorCapture& operator=(const ErrorCapture&) = delete;

    bool have = false;
    int code = 0, line = 0, column = 0;
    std::string message;

private:
    static void on_error(void* self, xmlErrorPtr e) {
        auto* c = static_cast<ErrorCapture*>(self);
        // Later errors are often mere consequences of the first, so only that one is kept.
        // Warnings lie below XML_ERR_ERROR and do not count.
        if (c->have || !e || e->level < XML_ERR_ERROR) return;
        c->have = true;
        c->code = e->code;
        c->line = e->line;
        // libxml2 hands the column of a parser error over in int2.
        c->column = e->int2;
        c->message = e->message ? e->message : "";
    }
};

// A reason ends in a line break, as the callers' messages expect.
std::string reason_text(std::string message) {
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r')) message.pop_back();
    return rt::utf8_to_cp1252(message) + "\r\n";
}

// The most of a line in error that a parse error carries.
constexpr std::size_t kSourceTextWidth = 200;

ParseError error_at(rt::Long code, const std::string& message, int line, int column, const std::string& source,
                    const std::string& url) {
    ParseError e;
    e.errorCode = code == 0 ? kFailed : code;
    e.reason = reason_text(message);
    e.url = url;
    e.line = line;
    e.linepos = column;
    // The line in error and the position in the source where the error lies.
    std::size_t start = 0;
    for (int n = 1; n < line && start != std::string::npos; ++n) {
        start = source.find('\n', start);
        if (start != std::string::npos) ++start;
    }
    if (line >= 1 && start != std::string::npos && start <= source.size()) {
        const std::size_t end = std::min(source.find_first_of("\r\n", start), source.size());
        // A document on one line would be its own error text, shown and logged whole: a long
        // line gives the part around the place in error.
        std::size_t from = start, to = end;
        // In a line of 1000 bytes with the error at column 501, at lies 500 bytes in and the part
        // runs from 400 to 600. At column 991 it would run from 890 past the end, so to stops at
        // 1000 and from moves back to 800: the part is 200 bytes wide wherever the error lies.
        // from cannot fall before start, as the line is longer than the width.
        if (end - start > kSourceTextWidth) {
            const std::size_t at = start + std::min<std::size_t>(column > 0 ? column - 1 : 0, end - start);
            from = at - std::min(at - start, kSourceTextWidth / 2);
            to = std::min(end, from + kSourceTextWidth);
            from = to - kSourceTextWidth;
        }
        e.srcText = rt::utf8_to_cp1252(source.substr(from, to - from));
        // Counted from 0 over the whole source: a line that starts at byte 40 with the error at
        // column 5 gives 44.
        e.filepos = static_cast<rt::Long>(start) + (column > 0 ? column - 1 : 0);
    }
    return e;
}

// --- Parsing ----------------------------------------------------------------------------

bool is_blank(const xmlChar* s) {
    // Missing or empty content counts as blank too.
    for (; s && *s; ++s)
        if (*s != ' ' && *s != '\t' && *s != '\r' && *s != '\n') return false;
    return true;
}

// Whitespace-only text between elements goes, as the original component dropped it.
void drop_blank_text(xmlNodePtr node) {
    for (xmlNodePtr child = node->children; child;) {
        // Taken before the child may be freed, after which its next pointer can no longer be read.
        xmlNodePtr next = child->next;
        // An element that holds nothing but spaces loses them too. A CDATA section has its own
        // node type and stays, even when blank.
        if (child->type == XML_TEXT_NODE && is_blank(child->content)) {
            xmlUnlinkNode(child);
            xmlFreeNode(child);
        } else if (child->type == XML_ELEMENT_NODE) {
            drop_blank_text(child);
        }
        child = next;
    }
}

// "//Party[2]": a bare position counted from 0 becomes XPath's position counted from 1.
std::string positions_from_one(const std::string& expression) {
    // Copies the expression and rewrites only a predicate made of digits, with or without spaces
    // around them. "//Party[ 0 ]" becomes "//Party[1]", while [@id] and [position()=2] stay as
    // they are.
    std::string out;
    char quote = 0;
    for (std::size_t i = 0; i < expression.size(); ++i) {
        const char c = expression[i];
        out += c;
        // Brackets inside a quoted literal are text, not positions: in [@n='[0]'] nothing changes.
        // Only the same kind of quote closes the literal.
        if (quote) {
            if (c == quote) quote = 0;
            continue;
        }
        if (c == '\'' || c == '"') {
            quote = c;
            continue;
        }
        if (c != '[') continue;
        std::size_t j = i + 1;
        while (j < expression.size() && expression[j] == ' ') ++j;
        const std::size_t digits = j;
        while (j < expression.size() && std::isdigit(static_cast<unsigned char>(expression[j]))) ++j;
        const std::size_t digits_end = j;
        while (j < expression.size() && expression[j] == ' ') ++j;
        // More than 9 digits are left alone, which keeps stol and the added 1 within a 32-bit
        // long.
        if (digits_end == digits || digits_end - digits > 9 || j >= expression.size() || expression[j] != ']') continue;
        out += std::to_string(std::stol(expression.substr(digits, digits_end - digits)) + 1) + "]";
        // The opening bracket was copied above and the closing one just now, so the scan goes on
        // after the closing one.
        i = j;
    }
    return out;
}

}  // namespace

// --- Node -----------------------------------------------------------------------------------

Node::Node(std::shared_ptr<DocumentHolder> doc, _xmlNode* node) : doc_(std::move(doc)), node_(node) {}

// The gate to the raw pointer for the members below: an empty Node, such as a search without a
// match returns, raises kObjectNotSet here instead of reading through null.
_xmlNode* Node::checked() const {
    if (!node_) rt::raise(kObjectNotSet);
    return node_;
}

bool Node::is_element() const { return checked()->type == XML_ELEMENT_NODE; }

std::string Node::baseName() const {
    const xmlNodePtr n = checked();
    if (n->type == XML_ELEMENT_NODE || n->type == XML_ATTRIBUTE_NODE) return from_utf8(n->name);
    return {};
}

std::string Node::nodeName() const {
    const xmlNodePtr n = checked();
    switch (n->type) {
    case XML_ELEMENT_NODE:
        // libxml2 keeps the prefix with the namespace and only the local name in the node, so the
        // qualified name is put together here.
        if (n->ns && n->ns->prefix) return from_utf8(n->ns->prefix) + ":" + from_utf8(n->name);
        return from_utf8(n->name);
    case XML_TEXT_NODE: return "#text";
    case XML_CDATA_SECTION_NODE: return "#cdata-section";
    case XML_COMMENT_NODE: return "#comment";
    case XML_DOCUMENT_NODE: return "#document";
    default: return from_utf8(n->name);
    }
}

// For an element this is the text of all its descendants joined. libxml2 returns a fresh copy,
// which owned_text frees.
std::string Node::text() const { return owned_text(xmlNodeGetContent(checked())); }

std::string Node::xml() const {
    xmlBufferPtr buffer = xmlBufferCreate();
    // Grown by doubling: libxml2 grows a buffer by the bytes written alone, so a large
    // document was copied over and over as it was written.
    xmlBufferSetAllocationScheme(buffer, XML_BUFFER_ALLOC_DOUBLEIT);
    // Written in ASCII, every further character becomes a character reference, so none is
    // lost on the way to Windows-1252.
    xmlSaveCtxtPtr save = xmlSaveToBuffer(buffer, "ASCII", XML_SAVE_NO_DECL);
    xmlSaveTree(save, checked());
    // Closing flushes what is still pending into the buffer, so the content may be read only after
    // this.
    xmlSaveClose(save);
    std::string out = from_utf8(xmlBufferContent(buffer));
    xmlBufferFree(buffer);
    return out;
}

// Holds text, comment and other nodes as well as elements; is_element tells them apart.
std::vector<Node> Node::childNodes() const {
    std::vector<Node> out;
    for (xmlNodePtr c = checked()->children; c; c = c->next) out.emplace_back(doc_, c);
    return out;
}

// A node without children gives an empty Node, not an error; the error comes when that Node is
// used.
Node Node::firstChild() const { return Node(doc_, checked()->children); }

Node Node::parentNode() const { return Node(doc_, checked()->parent); }

bool Node::hasAttributes() const {
    const xmlNodePtr n = checked();
    // The type is tested first because libxml2 uses other structures for some node types, in which
    // these two fields do not exist. Namespace declarations count here just as attributes() lists
    // them.
    return n->type == XML_ELEMENT_NODE && (n->properties || n->nsDef);
}

std::vector<Node::Attribute> Node::attributes() const {
    std::vector<Attribute> out;
    const xmlNodePtr n = checked();
    if (n->type != XML_ELEMENT_NODE) return out;
    // Namespace declarations are attributes to the reader as well.
    for (xmlNsPtr ns = n->nsDef; ns; ns = ns->next) {
        const std::string prefix = from_utf8(ns->prefix);
        // xmlns="u" gives the name and base name "xmlns"; xmlns:a="u" gives the name "xmlns:a" and
        // the base name "a".
        out.push_back({prefix.empty() ? "xmlns" : "xmlns:" + prefix, prefix.empty() ? "xmlns" : prefix,
                       from_utf8(ns->href)});
    }
    for (xmlAttrPtr a = n->properties; a; a = a->next) {
        const std::string base = from_utf8(a->name);
        const std::string name = a->ns && a->ns->prefix ? from_utf8(a->ns->prefix) + ":" + base : base;
        out.push_back({name, base, owned_text(xmlNodeGetContent(reinterpret_cast<xmlNodePtr>(a)))});
    }
    return out;
}

std::vector<Node> Node::selectNodes(const std::string& expression) const {
    const xmlNodePtr n = checked();
    ErrorCapture capture;
    xmlXPathContextPtr context = xmlXPathNewContext(doc_->doc);
    // Makes a relative expression start at this node; one that begins with "/" still searches from
    // the root of the document.
    context->node = n;
    // The positions are shifted before the conversion, and the result has a name because x() only
    // borrows its buffer during the evaluation.
    const std::string utf8 = rt::cp1252_to_utf8(positions_from_one(expression));
    xmlXPathObjectPtr result = xmlXPathEvalExpression(x(utf8), context);
    xmlXPathFreeContext(context);
    if (!result) throw rt::Error(kFailed, {}, reason_text(capture.have ? capture.message : "Invalid expression."));
    std::vector<Node> out;
    // An expression that yields a number, a text or a boolean, such as count(//a), gives an empty
    // list rather than an error.
    if (result->type == XPATH_NODESET && result->nodesetval)
        for (int i = 0; i < result->nodesetval->nodeNr; ++i) out.emplace_back(doc_, result->nodesetval->nodeTab[i]);
    xmlXPathFreeObject(result);
    return out;
}

// Evaluates the whole expression and keeps the first match. Without a match the Node is empty, so
// using the result unchecked raises kObjectNotSet.
Node Node::selectSingleNode(const std::string& expression) const {
    std::vector<Node> all = selectNodes(expression);
    return all.empty() ? Node() : all.front();
}

// --- DOMDocument ------------------------------------------------------------------------

DOMDocument::DOMDocument() { install_dom_guards(); }
DOMDocument::~DOMDocument() = default;

bool DOMDocument::Load(const std::string& file_name) {
    std::string bytes;
    const std::string path = rt::resolve_path(file_name);
    try {
        bytes = rt::read_file(path);
    } catch (const rt::Error&) {
        // A failed load empties the document instead of keeping the earlier content. Nodes already
        // handed out keep the earlier tree alive through their own share.
        doc_.reset();
        error_ = error_at(kObjectNotFound, "The system cannot locate the object specified.", 0, 0, {}, file_name);
        return false;
    }
    return parse(bytes, path, false);
}

// The text is converted to UTF-8 here, and the flag makes the parser ignore the encoding it
// declares: otherwise a text naming windows-1252 would be decoded a second time.
bool DOMDocument::loadXML(const std::string& text) { return parse(rt::cp1252_to_utf8(text), {}, true); }

// The common end of Load and loadXML. The earlier tree and error go first, so on return there is
// either a tree and a cleared error, or no tree and a filled error. The options resolveExternals
// and preserveWhiteSpace are read here and must be set before loading.
bool DOMDocument::parse(const std::string& bytes, const std::string& url, bool forced_utf8) {
    doc_.reset();
    error_ = {};
    // In place before the parser runs, so that the first error of the parse is caught.
    ErrorCapture capture;
    GuardedParser parser(bytes.size());
    xmlParserCtxtPtr ctxt = parser.context();
    if (!ctxt) rt::raise(rt::err::out_of_memory);
    // A text handed over is UTF-8 by now, whatever its declaration says.
    const int options = kParseOptions | (resolveExternals ? XML_PARSE_DTDLOAD : 0) | (forced_utf8 ? XML_PARSE_IGNORE_ENC : 0);
    xmlDocPtr doc = xmlCtxtReadMemory(ctxt, bytes.data(), static_cast<int>(bytes.size()),
                                      url.empty() ? nullptr : url.c_str(), nullptr, options);
    // A returned tree alone is not enough: libxml2 also returns one when a namespace prefix is
    // undeclared, which only nsWellFormed shows. The guard's refusal and a document without
    // content count as failures as well.
    const bool sound = doc && ctxt->wellFormed && ctxt->nsWellFormed && !parser.refused() && doc->children;
    const int line = ctxt->input ? ctxt->input->line : 0;
    if (!sound) {
        xmlFreeDoc(doc);
        // The guard's own reason comes ahead of any error captured from libxml2. The last branch
        // is for a failure that neither of them explains.
        if (parser.refused())
            error_ = error_at(XML_ERR_USER_STOP, parser.refusal(), parser.refusal_line(), 0, bytes, url);
        else if (capture.have)
            error_ = error_at(capture.code, capture.message, capture.line, capture.column, bytes, url);
        else
            error_ = error_at(kFailed, "The document holds no root element.", line, 0, bytes, url);
        return false;
    }
    // Blank nodes are freed for good, so setting preserveWhiteSpace after a load does not bring
    // them back.
    if (!preserveWhiteSpace) drop_blank_text(xmlDocGetRootElement(doc));
    doc_ = std::make_shared<DocumentHolder>(doc);
    // Kept because the tree does not hold the text as it was written: save looks up its
    // declaration here, and Validate quotes the line in error from it.
    source_ = bytes;
    return true;
}

Node DOMDocument::documentElement() const {
    if (!doc_) return {};
    return Node(doc_, xmlDocGetRootElement(doc_->doc));
}

std::string DOMDocument::xml() const {
    // Nothing loaded gives an empty text, whereas save, Validate and transformNode raise an error.
    if (!doc_) return {};
    xmlBufferPtr buffer = xmlBufferCreate();
    xmlBufferSetAllocationScheme(buffer, XML_BUFFER_ALLOC_DOUBLEIT);
    // ASCII output turns other characters into character references, as in Node::xml. The
    // declaration is left out, since it would name ASCII as the encoding.
    xmlSaveCtxtPtr save = xmlSaveToBuffer(buffer, "ASCII", XML_SAVE_NO_DECL);
    xmlSaveDoc(save, doc_->doc);
    xmlSaveClose(save);
    std::string out = from_utf8(xmlBufferContent(buffer));
    xmlBufferFree(buffer);
    return out;
}

namespace {

// The XML declaration the text opens with ("<?xml version=... ?>"), or none.
std::string_view declaration_of(std::string_view text) {
    // A UTF-8 byte order mark may stand before the declaration. The view returned points into the
    // caller's text, so that text must outlive it.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    // The white space after "<?xml" tells a declaration from an instruction such as
    // "<?xml-stylesheet", which opens with the same five characters.
    if (!text.starts_with("<?xml") || text.size() < 6 || !std::isspace(static_cast<unsigned char>(text[5]))) return {};
    const std::size_t end = text.find("?>");
    return end == std::string_view::npos ? std::string_view() : text.substr(0, end + 2);
}

// The encoding a declaration names, or an empty text.
std::string declared_encoding(std::string_view declaration) {
    const std::size_t at = declaration.find("encoding");
    if (at == std::string_view::npos) return {};
    // 8 is the length of "encoding". From encoding = 'UTF-8' the loop skips the blanks and the
    // equals sign, then the quote found there decides which quote ends the name.
    std::size_t i = at + 8;
    while (i < declaration.size() && (std::isspace(static_cast<unsigned char>(declaration[i])) || declaration[i] == '='))
        ++i;
    if (i >= declaration.size() || (declaration[i] != '"' && declaration[i] != '\'')) return {};
    const std::size_t end = declaration.find(declaration[i], i + 1);
    if (end == std::string_view::npos) return {};
    return std::string(declaration.substr(i + 1, end - i - 1));
}

}  // namespace

// Writes the tree in the encoding its source declared, and with a declaration only if the source
// had one. The whole output is built in memory first and reaches the disk as the last step.
void DOMDocument::save(const std::string& file_name) const {
    if (!doc_) rt::raise(kObjectNotSet);
    const std::string_view declaration = declaration_of(source_);
    const std::string encoding = declared_encoding(declaration);
    xmlBufferPtr buffer = xmlBufferCreate();
    xmlBufferSetAllocationScheme(buffer, XML_BUFFER_ALLOC_DOUBLEIT);
    xmlSaveCtxtPtr save = xmlSaveToBuffer(buffer, encoding.empty() ? nullptr : encoding.c_str(),
                                          declaration.empty() ? XML_SAVE_NO_DECL : 0);
    // libxml2 gives no context for an encoding it does not know; the buffer has to be freed by
    // hand before the throw.
    if (!save) {
        xmlBufferFree(buffer);
        throw rt::Error(kFailed, {}, reason_text("The document cannot be written in the encoding " + encoding + "."));
    }
    const bool written = xmlSaveDoc(save, doc_->doc) >= 0;
    xmlSaveClose(save);
    // Taken by length, not up to the first zero byte: an encoding such as UTF-16 puts zero bytes
    // into ordinary text.
    const std::string bytes(reinterpret_cast<const char*>(xmlBufferContent(buffer)),
                            static_cast<std::size_t>(xmlBufferLength(buffer)));
    xmlBufferFree(buffer);
    // Checked before the file is touched, so that a failed write of the tree leaves the existing
    // file as it was.
    if (!written) throw rt::Error(kFailed, {}, reason_text("The document could not be written."));
    rt::replace_file(file_name, bytes);
}

// Checks the tree against its document type definition. An invalid document is a result, not an
// exception: false, with the first error in the error record. A success clears a record left by an
// earlier call.
bool DOMDocument::Validate() {
    if (!doc_) rt::raise(kObjectNotSet);
    ErrorCapture capture;
    xmlValidCtxtPtr valid = xmlNewValidCtxt();
    const bool ok = xmlValidateDocument(valid, doc_->doc) == 1;
    xmlFreeValidCtxt(valid);
    error_ = {};
    if (ok) return true;
    error_ = error_at(capture.have ? capture.code : kFailed, capture.have ? capture.message : "The document is not valid.",
                      capture.line, capture.column, source_, {});
    return false;
}

namespace {

// The accesses a style sheet may not make: what it asked for, if it did.
thread_local std::string t_refused_access;
// Returning 0 tells libxslt to deny the access. The first thing asked for is remembered, so that
// transformNode can name it in its error.
int refuse_access(xsltSecurityPrefsPtr, xsltTransformContextPtr, const char* value) {
    if (t_refused_access.empty()) t_refused_access = value ? value : "?";
    return 0;
}

// Frees whatever has been made so far on each way out, including the throws halfway through. The
// style sheet goes last because the context refers to it, and it takes its own document copy with
// it.
struct TransformParts {
    xsltStylesheetPtr style = nullptr;
    xsltTransformContextPtr context = nullptr;
    xsltSecurityPrefsPtr prefs = nullptr;
    xmlDocPtr result = nullptr;
    ~TransformParts() {
        xmlFreeDoc(result);
        if (context) xsltFreeTransformContext(context);
        if (prefs) xsltFreeSecurityPrefs(prefs);
        if (style) xsltFreeStylesheet(style);
    }
};

// Picks the most telling message: what libxslt itself reported, else the first libxml2 error, else
// the caller's general sentence.
[[noreturn]] void transform_failed(const ErrorCapture& capture, const std::string& fallback) {
    std::string message = t_xslt_messages;
    if (message.empty() && capture.have) message = capture.message;
    if (message.empty()) message = fallback;
    throw rt::Error(kFailed, {}, reason_text(message));
}

}  // namespace

// Applies the style sheet to this document and hands over the finished bytes as they would stand
// in a file, so they are not converted to Windows-1252. The encoding parameter may be null if the
// caller does not need the name. When an error is thrown, both outputs are left untouched.
void DOMDocument::transformNode(const DOMDocument& stylesheet, std::string& bytes, std::string* encoding) {
    if (!doc_ || !stylesheet.doc_) rt::raise(kObjectNotSet);
    ErrorCapture capture;
    // Both texts outlive a call on the same thread; without clearing, an old refusal would fail
    // this transform too.
    t_xslt_messages.clear();
    t_refused_access.clear();
    TransformParts parts;
    // libxslt changes the tree it compiles and takes ownership of it, so it gets a deep copy and
    // the caller's style sheet can be used again.
    xmlDocPtr sheet = xmlCopyDoc(stylesheet.doc_->doc, 1);
    parts.style = xsltParseStylesheetDoc(sheet);
    // Ownership passes only on success; after a null result the copy is still ours to free.
    if (!parts.style) xmlFreeDoc(sheet);
    if (!parts.style || parts.style->errors != 0) transform_failed(capture, "The style sheet is not valid.");
    parts.context = xsltNewTransformContext(parts.style, doc_->doc);
    parts.prefs = xsltNewSecurityPrefs();
    // Reading a local file is not in this list, so document() can still load one. The callbacks
    // have to be attached to the context before the transform runs.
    for (const xsltSecurityOption option : {XSLT_SECPREF_WRITE_FILE, XSLT_SECPREF_CREATE_DIRECTORY,
                                            XSLT_SECPREF_READ_NETWORK, XSLT_SECPREF_WRITE_NETWORK})
        xsltSetSecurityPrefs(parts.prefs, option, refuse_access);
    xsltSetCtxtSecurityPrefs(parts.prefs, parts.context);
    xsltSetCtxtParseOptions(parts.context, kParseOptions);
    // Runs with our own context, because the refusals, the parse options and the final state all
    // hang on it.
    parts.result = xsltApplyStylesheetUser(parts.style, doc_->doc, nullptr, nullptr, nullptr, parts.context);
    // Comes before the general check, so that a refusal is reported by name, even if libxslt went
    // on and produced a result.
    if (!t_refused_access.empty())
        throw rt::Error(kFailed, {}, reason_text("The style sheet may not reach " + t_refused_access + "."));
    // libxslt can return a tree although an error or a terminating xsl:message stopped the run;
    // only the state tells.
    if (!parts.result || parts.context->state != XSLT_STATE_OK)
        transform_failed(capture, "The transform failed.");
    xmlChar* out = nullptr;
    int length = 0;
    // Follows the style sheet's xsl:output settings, so the method and the encoding of the bytes
    // are its choice.
    if (xsltSaveResultToString(&out, &length, parts.result, parts.style) != 0)
        transform_failed(capture, "The result could not be written.");
    // An empty result may leave out null, which becomes an empty text.
    bytes.assign(out ? reinterpret_cast<const char*>(out) : "", out ? static_cast<std::size_t>(length) : 0);
    xmlFree(out);
    if (encoding) {
        const xmlChar* named = nullptr;
        // Looks through the style sheet and then those it imports for the first one that names an
        // encoding. The last argument is the name of a field in libxslt's structure, not this
        // function's parameter.
        XSLT_GET_IMPORT_PTR(named, parts.style, encoding);
        *encoding = named ? reinterpret_cast<const char*>(named) : "UTF-8";
    }
}

// The three class names all create the same DOMDocument, so callers may ask for whichever they
// know.
void RegisterClasses() {
    install_dom_guards();
    for (const char* name : {kDocumentClass, kDocumentClass30, kDocumentClassPlain}) plat::RegisterClassOf<DOMDocument>(name);
}

}  // namespace msxml
