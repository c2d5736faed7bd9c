#include "platform/xml/parse_guard.h"

#include <libxml/SAX2.h>
#include <libxml/entities.h>
#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxslt/documents.h>
#include <libxslt/xsltutils.h>

#include <algorithm>
#include <cctype>
#include <limits>
#include <mutex>

namespace msxml {

namespace {

constexpr std::size_t kEntityFloor = 4u << 20;  // 4 MB
constexpr std::size_t kEntityRatio = 8;
// Deeper nesting than libxml2 itself allows is refused without being measured.
constexpr int kEntityDepth = 40;
constexpr std::size_t kUnbounded = std::numeric_limits<std::size_t>::max();
constexpr std::size_t kMeasuring = kUnbounded - 1;

std::size_t sum(std::size_t a, std::size_t b) { return a > kUnbounded - b ? kUnbounded : a + b; }

// libxml2 hands an entity's own parser the guard of the parser that met the reference.
GuardedParser* guard_of(void* ctx) { return static_cast<GuardedParser*>(static_cast<xmlParserCtxtPtr>(ctx)->_private); }

// --- Keeping the parser and the style-sheet processor off the network -------------------

xmlExternalEntityLoader g_file_loader = nullptr;

// A scheme other than file, or a file address naming another host.
bool is_network_address(const char* url) {
    if (!url) return false;
    const std::string u = url;
    std::size_t i = 0;
    while (i < u.size() && (std::isalnum(static_cast<unsigned char>(u[i])) || u[i] == '+' || u[i] == '-' || u[i] == '.'))
        ++i;
    if (i < 2 || i >= u.size() || u[i] != ':') return false;  // no scheme, or a drive letter
    std::string scheme = u.substr(0, i);
    for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (scheme != "file") return true;
    if (u.compare(i, 3, "://") != 0) return false;
    const std::size_t host_end = u.find('/', i + 3);
    const std::string host = u.substr(i + 3, host_end == std::string::npos ? std::string::npos : host_end - i - 3);
    return !(host.empty() || host == "localhost");
}

xmlParserInputPtr guarded_entity_loader(const char* url, const char* id, xmlParserCtxtPtr ctxt) {
    if (is_network_address(url)) return nullptr;
    return g_file_loader(url, id, ctxt);
}

// Documents a style sheet asks for (imports, includes, document()) are read as any other
// document from outside: with the safe options and under the guards.
xmlDocPtr guarded_document_loader(const xmlChar* uri, xmlDictPtr dict, int options, void*, xsltLoadType) {
    if (is_network_address(reinterpret_cast<const char*>(uri))) return nullptr;
    options &= ~(XML_PARSE_NOENT | XML_PARSE_DTDLOAD | XML_PARSE_DTDATTR | XML_PARSE_DTDVALID | XML_PARSE_XINCLUDE |
                 XML_PARSE_HUGE);
    GuardedParser parser(0);
    xmlParserCtxtPtr ctxt = parser.context();
    if (!ctxt) return nullptr;
    if (dict) {
        // The style sheet's names are compared by pointer: its documents share its dictionary.
        xmlDictFree(ctxt->dict);
        ctxt->dict = dict;
        xmlDictReference(dict);
    }
    xmlCtxtUseOptions(ctxt, options | XML_PARSE_NONET);
    xmlParserInputPtr input = xmlLoadExternalEntity(reinterpret_cast<const char*>(uri), nullptr, ctxt);
    if (!input) return nullptr;
    inputPush(ctxt, input);
    if (!ctxt->directory) ctxt->directory = xmlParserGetDirectory(reinterpret_cast<const char*>(uri));
    xmlParseDocument(ctxt);
    xmlDocPtr doc = ctxt->myDoc;
    ctxt->myDoc = nullptr;
    if (ctxt->wellFormed && !parser.refused()) return doc;
    xmlFreeDoc(doc);
    return nullptr;
}

// --- The parser's callbacks -------------------------------------------------------------

bool is_external(const xmlEntity* entity) {
    return entity->etype == XML_EXTERNAL_GENERAL_PARSED_ENTITY ||
           entity->etype == XML_EXTERNAL_GENERAL_UNPARSED_ENTITY || entity->etype == XML_EXTERNAL_PARAMETER_ENTITY;
}

// fault: an external entity that a document from outside uses is refused, never read: its
// address could name any local file (a password file, a key) or, through the loader, a
// network host. A declaration alone reads nothing and loads as it stands.
void refuse_external(GuardedParser* guard, xmlParserCtxtPtr ctxt, const xmlChar* name) {
    guard->refuse(ctxt, std::string("External entities are not accepted: ") + reinterpret_cast<const char*>(name));
}

void guarded_entity_declaration(void* ctx, const xmlChar* name, int type, const xmlChar* public_id,
                                const xmlChar* system_id, xmlChar* content) {
    GuardedParser* guard = guard_of(ctx);
    auto* ctxt = static_cast<xmlParserCtxtPtr>(ctx);
    if (!guard) return;
    // A value built from parameter entities is as long as what they expanded to.
    if (content && !guard->add_expansion(ctxt, xmlStrlen(content))) return;
    xmlSAX2EntityDecl(ctx, name, type, public_id, system_id, content);
}

// Each reference in the document (not those inside an entity being expanded, which its own
// measure includes) adds what the entity expands to. An external entity is looked at before
// the parser's own lookup, which would load it when validating.
xmlEntityPtr guarded_entity(void* ctx, const xmlChar* name) {
    GuardedParser* guard = guard_of(ctx);
    auto* ctxt = static_cast<xmlParserCtxtPtr>(ctx);
    if (!guard || guard->refused()) return nullptr;
    if (ctxt->myDoc) {
        const xmlEntityPtr declared = xmlGetDocEntity(ctxt->myDoc, name);
        if (declared && is_external(declared)) {
            refuse_external(guard, ctxt, name);
            return nullptr;
        }
    }
    xmlEntityPtr entity = xmlSAX2GetEntity(ctx, name);
    if (entity && is_external(entity)) {
        refuse_external(guard, ctxt, name);
        return nullptr;
    }
    if (entity && ctxt->depth == 0 && !guard->add_expansion(ctxt, guard->expanded_size(entity))) return nullptr;
    return entity;
}

xmlEntityPtr guarded_parameter_entity(void* ctx, const xmlChar* name) {
    GuardedParser* guard = guard_of(ctx);
    auto* ctxt = static_cast<xmlParserCtxtPtr>(ctx);
    if (!guard || guard->refused()) return nullptr;
    xmlEntityPtr entity = xmlSAX2GetParameterEntity(ctx, name);
    if (entity && is_external(entity)) {
        refuse_external(guard, ctxt, name);
        return nullptr;
    }
    if (entity && !guard->add_expansion(ctxt, static_cast<std::size_t>(entity->length))) return nullptr;
    return entity;
}

// A program file travels as one Base64 text, which passes libxml2's 10 MB cap on a text node
// for files of 7.5 MB and more. That cap alone is lifted, while the text is taken in: every
// other limit stays, and the text can be no longer than the document, itself capped.
void long_characters(void* ctx, const xmlChar* ch, int len) {
    auto* ctxt = static_cast<xmlParserCtxtPtr>(ctx);
    const int options = ctxt->options;
    ctxt->options |= XML_PARSE_HUGE;
    xmlSAX2Characters(ctx, ch, len);
    ctxt->options = options;
}

}  // namespace

std::size_t entity_expansion_limit(std::size_t document_bytes) {
    if (document_bytes > kUnbounded / kEntityRatio) return kUnbounded;
    return std::max(kEntityFloor, document_bytes * kEntityRatio);
}

void install_guards() {
    static std::once_flag once;
    std::call_once(once, [] {
        xmlInitParser();
        g_file_loader = xmlGetExternalEntityLoader();
        xmlSetExternalEntityLoader(guarded_entity_loader);
        xsltSetLoaderFunc(guarded_document_loader);
    });
}

GuardedParser::GuardedParser(std::size_t document_bytes)
    : ctxt_(xmlNewParserCtxt()), limit_(entity_expansion_limit(document_bytes)) {
    install_guards();
    if (!ctxt_) return;
    ctxt_->_private = this;
    ctxt_->sax->entityDecl = guarded_entity_declaration;
    ctxt_->sax->getEntity = guarded_entity;
    ctxt_->sax->getParameterEntity = guarded_parameter_entity;
    ctxt_->sax->characters = long_characters;
}

GuardedParser::~GuardedParser() {
    if (!ctxt_) return;
    xmlFreeDoc(ctxt_->myDoc);
    xmlFreeParserCtxt(ctxt_);
}

void GuardedParser::refuse(_xmlParserCtxt* ctxt, const std::string& message) {
    if (refusal_.empty()) {
        refusal_ = message;
        refusal_line_ = ctxt->input ? ctxt->input->line : 0;
    }
    xmlStopParser(ctxt);
}

bool GuardedParser::add_expansion(_xmlParserCtxt* ctxt, std::size_t bytes) {
    expansion_ = sum(expansion_, bytes);
    if (expansion_ <= limit_) return true;
    refuse(ctxt, "The document's entities would expand it past " + std::to_string(limit_) + " bytes.");
    return false;
}

std::size_t GuardedParser::expanded_size(_xmlEntity* entity, int depth) {
    if (entity->etype == XML_INTERNAL_PREDEFINED_ENTITY) return static_cast<std::size_t>(entity->length);
    if (depth > kEntityDepth) return kUnbounded;
    const auto known = sizes_.find(entity);
    if (known != sizes_.end()) return known->second == kMeasuring ? kUnbounded : known->second;
    sizes_[entity] = kMeasuring;
    std::size_t total = static_cast<std::size_t>(entity->length);
    const std::string_view content(entity->content ? reinterpret_cast<const char*>(entity->content) : "");
    for (std::size_t at = content.find('&'); at != std::string_view::npos && total <= limit_;
         at = content.find('&', at + 1)) {
        const std::size_t end = content.find(';', at);
        if (end == std::string_view::npos) break;
        if (content[at + 1] == '#') continue;
        const std::string name(content.substr(at + 1, end - at - 1));
        xmlEntityPtr used = xmlGetDocEntity(ctxt_->myDoc, reinterpret_cast<const xmlChar*>(name.c_str()));
        if (used) total = sum(total, expanded_size(used, depth + 1));
    }
    sizes_[entity] = total;
    return total;
}

_xmlDoc* read_guarded(std::string_view bytes, const std::string& url, int options, std::string* why) {
    GuardedParser parser(bytes.size());
    xmlParserCtxtPtr ctxt = parser.context();
    if (!ctxt) return nullptr;
    xmlDocPtr doc = xmlCtxtReadMemory(ctxt, bytes.data(), static_cast<int>(bytes.size()),
                                      url.empty() ? nullptr : url.c_str(), nullptr, options | XML_PARSE_NONET);
    ctxt->myDoc = nullptr;
    if (doc && ctxt->wellFormed && !parser.refused()) return doc;
    xmlFreeDoc(doc);
    if (why) {
        const xmlError* error = xmlCtxtGetLastError(ctxt);
        *why = parser.refused() ? parser.refusal() : error && error->message ? error->message : "Not well-formed XML.";
    }
    return nullptr;
}

}  // namespace msxml
