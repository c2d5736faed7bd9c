/*
 * Moves clients between clsClientFile objects and XML documents. Reading loads the text, checks
 * the document's own error number, then finds the Client elements, either to list them or to
 * rebuild the ones asked for by ID. Writing produces an exchange document, whose comma lists are
 * the form the reader takes apart, or a data extract with one named element per value.
 * DocumentHeader gives both writers the schedule size, and each written client gets a new ID.
 * Failures are mostly thrown as rt::Error, but the file list turns them into a failed list.
 */
#include "desk/exchange/client_documents.h"

#include "desk/support/utility_routines.h"
#include "engine/framework/core/client_fields.h"
#include "libs/dataexchange/dbarray/cls_data.h"
#include "platform/xml/dom_document.h"
#include "platform/xml/xml_text.h"
#include "runtime/convert.h"
#include "runtime/strings.h"

namespace desk {

namespace {

// What the parser reports for a file that is not there, and for a text that is no
// document at all.
constexpr rt::Long kResourceNotFound = -2146697211;  // 0x800C0005
constexpr rt::Long kObjectNotFound = -2146697210;    // 0x800C0006
// The one code used for every refusal in check_error_number, whatever number the document itself
// carries. ReadWebClientList throws the document's own number instead.
constexpr rt::Long kDocumentError = 50000;
constexpr rt::Long kMissingClient = 10001;
constexpr rt::Long kMostRows = 120;

bool file_not_found(rt::Long code) { return code == kResourceNotFound || code == kObjectNotFound; }

// Nothing but junk at the top level: no root at all, text before it, or text after it.
bool invalid_top_level(rt::Long code) { return code >= 3 && code <= 5; }

std::unique_ptr<msxml::DOMDocument> new_parser() {
    return CreateComponentAs<msxml::DOMDocument>(msxml::kDocumentClass);
}

// A document that reports an error of its own, or has no error number at all, is refused.
void check_error_number(const msxml::Node& root) {
    const std::string number = GetNodeText(root, "//ErrorNumber");
    if (number == "0") return;
    // GetNodeText gives an empty text both for a missing node and for a blank one, so either is
    // taken as a wrong file format.
    if (number.empty()) throw rt::Error(kDocumentError, "XML", "File format is not valid.");
    if (number == "50002") throw rt::Error(kDocumentError, "XML", "Agent web logon is invalid.");
    throw rt::Error(kDocumentError, "XML", GetNodeText(root, "//ErrorDescription"));
}

// The parser belongs to the caller, so the document stays alive while the returned root is in use.
msxml::Node loaded_root(msxml::DOMDocument& parser, const std::string& xml) {
    if (!parser.loadXML(xml)) {
        const msxml::ParseError& e = parser.parseError();
        throw rt::Error(e.errorCode, "XML", file_not_found(e.errorCode) ? "File not found." : e.reason);
    }
    return parser.documentElement();
}

std::vector<msxml::Node> client_elements(const msxml::Node& root) { return root.selectNodes("//Clients/Client"); }

// The concept travels as "0,<CONCEPT>,<Concept>,": the third part is the concept as typed.
std::string concept_of(const std::string& field) {
    if (field.empty()) return field;
    const std::vector<std::string> parts = rt::Split(field, ",");
    if (parts.size() <= 1) return field;
    // "0,LEDGER,Ledger," splits into four parts and gives "Ledger". A text without a comma came
    // through unchanged above, and one with a single comma gives an empty concept.
    return parts.size() > 2 ? parts[2] : std::string();
}

// Items run column by column, all years of column 1 first: with 100 rows, column 2 starts at item
// 101. client_element writes them in the same order, and the two have to stay in step.
void read_values(clsClientFile& client, const msxml::Node& element, rt::Long columns, rt::Long rows) {
    const std::vector<std::string> items = rt::Split(GetNodeText(element, "Values"), ",");
    if (items.empty()) return;  // no values: the schedules stay 0
    std::size_t position = 0;
    for (rt::Long c = 1; c <= columns; ++c)
        for (rt::Long y = 1; y <= rows; ++y) {
            client.Value(c, y, TextToDouble(items[position]));
            // The position stops at the last item, which then fills everything left over. A list
            // ending in a comma has an empty last item, so its remaining years become 0.
            if (position + 1 < items.size()) ++position;
        }
}

// Sizes are read from the root because the document states Rows and Cols once for all clients, not
// per client.
rt::Long document_size(const msxml::Node& root, const char* path) {
    return rt::CLng(std::string_view(GetNodeText(root, path)));
}

// The content goes in as it stands, because it may hold nested elements; plain text has to be
// escaped by the caller.
std::string element(const std::string& name, const std::string& content) {
    return "<" + name + ">" + content + "</" + name + ">";
}

// The closing comma belongs to the field, so a list is built by simply joining fields. The quotes
// are what GetFirstQuotedValue looks for when it reads the name back.
std::string quoted_field(const std::string& text) { return "\"" + XMLCleanUp(text) + "\","; }

// A schedule value as its general text: single-precision values are widened first, so 0.05
// goes out with the digits of its single form.
std::string value_text(double value) { return rt::CStr(value); }

const clsClientFile& present(const std::unique_ptr<clsClientFile>& client) {
    // missing_client throws, so an empty entry does not reach the dereference below.
    if (!client) missing_client();
    return *client;
}

std::string client_element(const clsClientFile& client, const DocumentHeader& header, const std::string& id) {
    std::string data;
    // A field is known only by its place in the list, so empty fields are written as well; leaving
    // one out would shift all that follow.
    for (rt::Long n = 1; n <= cf::LastField; ++n) {
        const std::string text = client.Field(n);
        // The concept is written in the three-part form that concept_of takes apart on reading.
        data += n == cf::ConceptName ? "\"0," + XMLCleanUp(rt::UCase(text)) + "," + XMLCleanUp(text) + ",\","
                                     : quoted_field(text);
    }
    std::string values;
    for (rt::Long c = 1; c <= header.columns; ++c)
        for (rt::Long y = 1; y <= header.rows; ++y) values += XMLCleanUp(value_text(client.Value(c, y))) + ",";
    return "<Client>" + element("ID", id) + element("Data", data) + element("Values", values) + "</Client>";
}

// fault: a logon holding "&" or "<" written as it stands would leave the document unreadable
// to every parser; the logon is escaped like the client texts.
std::string header_elements(const DocumentHeader& header) {
    return element("ApplicationID", "ALMA") + element("CompanyID", header.company) +
           element("AgentID", XMLCleanUp(header.agent_logon)) + element("KestXMLCreatedOnWeb", "NO");
}

// One client of a data extract: its fields under their map names, then its schedules.
class ExtractEntity {
public:
    // One object serves one client. The duplicate count and the error text belong to the caller
    // and go on growing from client to client.
    ExtractEntity(const FieldMaps& maps, const std::string& id, rt::Long& duplicates, std::string& errors)
        : maps_(maps), id_(id), duplicates_(duplicates), errors_(errors) {}

    std::string write(const clsClientFile& client, const DocumentHeader& header) {
        out_ = "<Entity EntityID='" + id_ + "' Type='Client'><EntityData>";
        data("ClientID", id_);
        data("EntityID", id_);
        for (rt::Long n = 1; n <= cf::LastField; ++n) field(n, client.Field(n));
        // Has to follow the loop over the fields, which is where a concept of the client's own
        // would have been written.
        if (!concept_written_) data("Concept", "Ledger");
        for (rt::Long c = 1; c <= header.columns; ++c) column(c, client, header.rows);
        return out_ + "</EntityData></Entity>";
    }

private:
    // Adds the text unchanged; name_parts, field and column escape theirs before the call.
    void data(const std::string& name, const std::string& text) {
        out_ += "<Data Name='" + name + "'>" + text + "</Data>";
    }

    // A number past the end of the map, or one with a blank name, gets a made-up name such as
    // "DSP57" or "V3", so the value is still written.
    static std::string map_name(const rt::Array<std::string>& map, rt::Long n, const char* fallback) {
        const std::string name = n <= map.ubound() ? map(n) : std::string();
        return name.empty() ? fallback + std::to_string(n) : name;
    }

    // "Last, First>>Scenario" goes out in its parts as well.
    void name_parts(std::string name) {
        // The scenario is cut off before the comma is looked for. In "Last>>One, two" the comma
        // belongs to the scenario and must not be taken for the one before a first name.
        if (const std::size_t at = name.find(">>"); at != std::string::npos) {
            data("Scenario", XMLCleanUp(rt::Trim(name.substr(at + 2))));
            name = rt::Trim(name.substr(0, at));
        }
        if (const std::size_t comma = name.find(','); comma != std::string::npos) {
            data("PIFirstName", XMLCleanUp(rt::Trim(name.substr(comma + 1))));
            name = rt::Trim(name.substr(0, comma));
        }
        // Without a comma the whole remaining name goes out as the last name.
        data("PILastName", XMLCleanUp(name));
    }

    void field(rt::Long n, const std::string& text) {
        const std::string mapped = n <= maps_.dsp_names.ubound() ? maps_.dsp_names(n) : std::string();
        // Empty fields are left out, as are those whose map name begins with REMOVED in any case.
        if (text.empty() || rt::UCase(rt::Left(mapped, 7)) == "REMOVED") return;
        if (n == 1) name_parts(text);
        std::string name = map_name(maps_.dsp_names, n, "DSP");
        // Names must be unique within a client. If field 57 maps to a name already used, say
        // "State", it goes out as "State__57", is counted, and is noted in the error text.
        if (std::find(used_.begin(), used_.end(), name) != used_.end()) {
            ++duplicates_;
            name += "__" + std::to_string(n);
            errors_ += "<Error>Client has duplicate DSPName, renamed '" + name + " (ClientID: " + id_ + ") '</Error>";
        }
        used_.push_back(name);
        if (name == "Concept") concept_written_ = true;
        data(name, XMLCleanUp(text));
    }

    void column(rt::Long c, const clsClientFile& client, rt::Long rows) {
        const std::string name = map_name(maps_.values_names, c, "V");
        for (rt::Long y = 1; y <= rows; ++y) {
            std::string text = XMLCleanUp(value_text(client.Value(c, y)));
            // Zeros are not written, so a year missing from the extract stands for 0.
            if (text.empty() || text == "0") continue;
            // With letter options on, column 2 goes out as "B" for 2 and as "A" for any other
            // value that is not 0.
            if (c == 2 && maps_.letter_options) text = text == "2" ? "B" : "A";
            // The year is part of the name: year 12 of a column named V3 becomes "V3__12".
            data(name + "__" + std::to_string(y), text);
        }
    }

    // These refer to the caller's objects, which must outlive this one. The members after them
    // start empty for each client.
    const FieldMaps& maps_;
    const std::string& id_;
    rt::Long& duplicates_;
    std::string& errors_;
    std::vector<std::string> used_;
    bool concept_written_ = false;
    std::string out_;
};

// The last client of the document with that id (none when no client has it).
std::unique_ptr<clsClientFile> client_with_id(const msxml::Node& root, const std::vector<msxml::Node>& elements,
                                              const std::string& id, const std::string& temp_folder) {
    std::unique_ptr<clsClientFile> client;
    for (const msxml::Node& element : elements) {
        // fault: an id from the web or a file put into the selecting path could change what it
        // selects (an apostrophe ends the literal); the id is compared with each client's ID.
        bool match = false;
        // A client matches if any of its ID elements equals the id. The search does not stop at a
        // match, so a later client with the same id replaces an earlier one.
        for (const msxml::Node& candidate : element.selectNodes("ID")) match = match || candidate.text() == id;
        if (!match) continue;
        rt::Variant fields;
        if (!KestDBArray::clsData().ConvertStringToArray(GetNodeText(element, "Data"), cf::LastField, fields,
                                                         temp_folder))
            break;
        rt::VarArray& a = fields.array();
        // The concept is reduced to its typed form before the copy below, so the client holds the
        // same text that client_element started from.
        a.set({cf::ConceptName}, concept_of(a(cf::ConceptName).text()));
        client = std::make_unique<clsClientFile>();
        // Starts at slot 0, which the conversion also fills, while the writers begin with field 1.
        for (rt::Long i = 0; i <= cf::LastField; ++i) client->Field(i, a(i).text());
        // fault: a row count of billions would have the reader store values until the program
        // runs out of memory; no schedule keeps a year past the 120th, so no later year is read.
        const rt::Long rows = std::min(document_size(root, "//Rows"), kMostRows);
        const rt::Long columns = document_size(root, "//Cols");
        read_values(*client, element, columns, rows);
    }
    return client;
}

}  // namespace

std::string XMLCleanUp(const std::string& text) {
    // Apostrophes are escaped too, and a carriage return is named as a control character to keep
    // in the text.
    return plat::xml_text(text, {.apostrophe = true, .kept_controls = "\r"});
}

std::string GetFirstQuotedValue(const std::string& text) {
    if (text.empty()) return text;
    // The search starts at the second character because the first is taken to be the opening
    // quote: "AB","C", gives AB. Without a closing quote an invalid call error is raised.
    const std::size_t end = text.find('"', 1);
    if (end == std::string::npos) rt::raise(rt::err::invalid_call, "GetFirstQuotedValue");
    return text.substr(1, end - 1);
}

// Empty items are normal, as the lists end in a comma, so they count as 0 and are not handed to
// CDbl.
double TextToDouble(const std::string& text) { return text.empty() ? 0 : rt::CDbl(std::string_view(text)); }

// Returns the first match. A missing node and an empty one look the same to the caller; where the
// difference matters, as in ReadWebClientList, the node itself is selected.
std::string GetNodeText(const msxml::Node& node, const std::string& path) {
    const msxml::Node found = node.selectSingleNode(path);
    return found ? found.text() : std::string();
}

ClientList failed_list(const std::string& description) {
    ClientList list;
    list.ok = false;
    // The index -1 cannot belong to a client, since real entries are numbered from 0.
    list.items.push_back({"<" + description + ">", -1});
    return list;
}

// With destination set, a missing file or one without a usable document is described as new
// instead of faulty. The list still comes back with ok false, so the caller has to look at the
// text to tell the cases apart.
ClientList LoadXMLClientList(const std::string& path, bool destination) {
    try {
        auto parser = new_parser();
        if (!parser->Load(path)) {
            const msxml::ParseError& e = parser->parseError();
            std::string description = e.reason;
            if (file_not_found(e.errorCode)) description = destination ? "New File." : "File not found.";
            else if (invalid_top_level(e.errorCode)) description = destination ? "New File." : "Invalid file format.";
            // Line breaks are removed so that the reason fits one list entry. The throw is caught
            // at the end of this function and becomes a failed list.
            throw rt::Error(e.errorCode, "XML", rt::RTrim(rt::Replace(description, "\r\n", "")));
        }
        const msxml::Node root = parser->documentElement();
        check_error_number(root);
        ClientList list;
        const std::vector<msxml::Node> clients = client_elements(root);
        for (std::size_t k = 0; k < clients.size(); ++k) {
            // The name shown is the first field of the client's data, unlike the web list, which
            // shows FullName. The index k is also the place of the matching entry in entries.
            list.items.push_back({GetFirstQuotedValue(GetNodeText(clients[k], "Data")), static_cast<int>(k)});
            list.entries.push_back({GetNodeText(clients[k], "FullName"), GetNodeText(clients[k], "ID")});
        }
        return list;
    } catch (const rt::Error& e) {
        return failed_list(e.description);
    }
}

// An answer that cannot be parsed comes back as a list with ok false and a message. An error
// number reported by the service is thrown instead, so the caller must handle both ways.
ClientList ReadWebClientList(const std::string& answer) {
    auto parser = new_parser();
    if (!parser->loadXML(answer)) {
        const msxml::ParseError& e = parser->parseError();
        ClientList list;
        list.ok = false;
        list.message = rt::RTrim(rt::Replace(e.reason, "\r\n", "")) + "\r\n" + std::to_string(e.line) + "\r\n" + e.srcText;
        return list;
    }
    const msxml::Node root = parser->documentElement();
    const msxml::Node number_node = root.selectSingleNode("//ErrorNumber");
    if (!number_node) rt::raise(91, "LoadWebClients");
    const rt::Long number = rt::CLng(std::string_view(number_node.text()));
    if (number != 0) {
        std::string description = GetNodeText(root, "//ErrorDescription");
        // For 50002 the service's description is replaced, and for 50008 a hint is added to it.
        // Other numbers keep the description as received.
        if (number == 50002) description = "Agent web logon is invalid.";
        if (number == 50008) description += " Verify 'Agent Web Logon' on Agent Information screen.";
        throw rt::Error(number, "LoadWebClients", description);
    }
    ClientList list;
    const std::vector<msxml::Node> clients = client_elements(root);
    for (std::size_t k = 0; k < clients.size(); ++k) {
        const std::string name = GetNodeText(clients[k], "FullName");
        list.items.push_back({name, static_cast<int>(k)});
        list.entries.push_back({name, GetNodeText(clients[k], "ID")});
    }
    return list;
}

std::string ReadXMLFile(const std::string& path) {
    auto parser = new_parser();
    parser->Load(path);
    // The result is the document as the parser writes it out, which need not match the file
    // character for character.
    return parser->xml();
}

GatheredClients GetClientsFromXML(const std::string& xml, const std::vector<std::string>& ids,
                                  const std::string& temp_folder) {
    GatheredClients clients;
    // Returns before any parsing, so with no ids even an unreadable text raises no error.
    if (ids.empty()) return clients;
    auto parser = new_parser();
    const msxml::Node root = loaded_root(*parser, xml);
    check_error_number(root);
    const std::vector<msxml::Node> elements = client_elements(root);
    // There is one entry for each id, in the same order, and an id that is not found leaves an
    // empty pointer. The document writers turn such a gap into an error through present.
    for (const std::string& id : ids) clients.push_back(client_with_id(root, elements, id, temp_folder));
    return clients;
}

std::unique_ptr<clsClientFile> GetClientFromXML(const std::string& xml, const std::string& id,
                                                const std::string& temp_folder) {
    // One id always gives one entry, so front is valid; the pointer itself is empty when the
    // client was not found.
    return std::move(GetClientsFromXML(xml, {id}, temp_folder).front());
}

std::unique_ptr<clsClientFile> client_from_arrays(const rt::Array<std::string>& fields,
                                                  const rt::Array2<rt::Single>& values, rt::Long columns,
                                                  rt::Long rows) {
    auto client = std::make_unique<clsClientFile>();
    // The array must reach cf::LastField, and the values array must cover the columns and rows
    // passed in.
    for (rt::Long n = 1; n <= cf::LastField; ++n) client->Field(n, fields(n));
    for (rt::Long c = 1; c <= columns; ++c)
        for (rt::Long y = 1; y <= rows; ++y) client->Value(c, y, static_cast<double>(values(c, y)));
    return client;
}

void missing_client() { throw rt::Error(kMissingClient, "WEB", "Problem downloading client file"); }

std::string client_exchange_document(const DocumentHeader& header, const GatheredClients& clients,
                                     const std::function<std::string()>& new_id) {
    std::string clients_text;
    for (const auto& client : clients) clients_text += client_element(present(client), header, "C" + new_id());
    return "<ImportClientsToWeb DateTime=\"" + header.date_time + "\">" + element("Fields", "999") +
           element("Cols", std::to_string(header.columns)) + element("Rows", std::to_string(header.rows)) +
           header_elements(header) + element("Clients", clients_text) + element("ErrorNumber", "0") +
           "<ErrorRoutine /><ErrorDescription /></ImportClientsToWeb>";
}

std::string data_extract_document(const DocumentHeader& header, const GatheredClients& clients,
                                  const FieldMaps& maps, const std::function<std::string()>& new_id) {
    rt::Long duplicates = 0;
    std::string errors, entities;
    for (const auto& client : clients) {
        const std::string id = "C" + new_id();
        // write must run for all clients before the document is put together, since it fills the
        // count and error text used below.
        entities += ExtractEntity(maps, id, duplicates, errors).write(present(client), header);
    }
    // Renamed duplicates are only described: the count and notes go into ErrorDescription while
    // the error number stays 0. With none, the text begins "0 Errors:".
    return "<KestDataExtract Version='1.0' DateTime=\"" + header.date_time + "\">" + header_elements(header) +
           element("Entities", entities) + element("ErrorNumber", "0") + "<ErrorRoutine />" +
           element("ErrorDescription", std::to_string(duplicates) + " Errors:  " + errors) + "</KestDataExtract>";
}

}  // namespace desk
