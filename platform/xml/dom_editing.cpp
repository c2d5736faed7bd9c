// Building documents through the facade: elements appended, texts set, typed values marked.
#include <libxml/tree.h>

#include "platform/xml/dom_document.h"
#include "runtime/cp1252.h"

namespace msxml {
namespace {

const xmlChar* x(const std::string& s) { return reinterpret_cast<const xmlChar*>(s.c_str()); }

}  // namespace

Node Node::appendChild(const std::string& element_name) const {
    const std::string name = rt::cp1252_to_utf8(element_name);
    return Node(doc_, xmlNewChild(checked(), nullptr, x(name), nullptr));
}

void Node::text(const std::string& value) const {
    // Stored as it is: the serialiser escapes what markup would misread.
    xmlNodeSetContentLen(checked(), nullptr, 0);
    const std::string utf8 = rt::cp1252_to_utf8(value);
    xmlNodeAddContentLen(checked(), x(utf8), static_cast<int>(utf8.size()));
}

void Node::dataType(const std::string& type) const {
    xmlNsPtr ns = xmlNewNs(checked(), x(std::string("urn:schemas-microsoft-com:datatypes")), x(std::string("dt")));
    xmlNewNsProp(checked(), ns, x(std::string("dt")), x(rt::cp1252_to_utf8(type)));
}

}  // namespace msxml
