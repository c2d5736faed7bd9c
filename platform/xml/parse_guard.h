#pragma once
// The guards every document read from outside passes, whoever parses it: nothing fetched from
// the network, no external entity used, and no document whose entities would expand it past
// a bound or nest deeper than it can be measured. libxml2's own loop check counts nesting,
// not bytes: one 10 KB entity used a thousand times passes it and gives 10 MB of text from a
// 13 KB document.
// fault: each guard refuses a document the original component read; read unguarded, a
// document from outside could make the program fetch an address it names, copy a local
// file into its text, or grow from kilobytes into gigabytes and stall the program.
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>

struct _xmlDoc;
struct _xmlEntity;
struct _xmlParserCtxt;

namespace msxml {

// The most bytes the entities of a document of this size may expand to: a few MB, or many
// times the document itself when it is larger.
std::size_t entity_expansion_limit(std::size_t document_bytes);

// Installs, once for the process, the loaders that keep libxml2 and libxslt off the network
// and read every document a style sheet asks for under these guards.
void install_guards();

// A parser context with the guards in place. A refused parse is stopped where the refusal
// arose; what and where are kept.
class GuardedParser {
public:
    explicit GuardedParser(std::size_t document_bytes);
    ~GuardedParser();
    GuardedParser(const GuardedParser&) = delete;
    GuardedParser& operator=(const GuardedParser&) = delete;

    _xmlParserCtxt* context() const { return ctxt_; }
    bool refused() const { return !refusal_.empty(); }
    const std::string& refusal() const { return refusal_; }
    int refusal_line() const { return refusal_line_; }

    // For the parser's callbacks.
    void refuse(_xmlParserCtxt* ctxt, const std::string& message);
    // Adds bytes the entities bring into the document; false (and the parse refused) past
    // the limit.
    bool add_expansion(_xmlParserCtxt* ctxt, std::size_t bytes);
    // The bytes an entity expands to, its references included.
    std::size_t expanded_size(_xmlEntity* entity, int depth = 0);

private:
    _xmlParserCtxt* ctxt_;
    std::size_t limit_;
    std::size_t expansion_ = 0;
    std::unordered_map<const _xmlEntity*, std::size_t> sizes_;
    std::string refusal_;
    int refusal_line_ = 0;
};

// A document parsed from bytes under the guards (the caller frees it); null when the bytes
// are no well-formed XML or were refused, with the reason in `why` when given.
_xmlDoc* read_guarded(std::string_view bytes, const std::string& url, int options, std::string* why = nullptr);

}  // namespace msxml
