#pragma once
// The two documents in which clients leave the workbench (the client exchange document,
// read back from client XML files and the web service, and the data extract document) and
// the readers of client lists and clients out of client documents.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "desk/support/cls_client_file.h"
#include "runtime/bounded_array.h"

namespace msxml {
class Node;
}

namespace desk {

// A client document's entry: what the list shows leads back to it by its number.
struct ClientEntry {
    std::string FullName;
    std::string ID;
};

// A filled list, or the one item that says why it could not be filled.
struct ClientList {
    struct Item {
        std::string text;
        int entry = -1;  // -1: the error item
    };
    std::vector<Item> items;
    std::vector<ClientEntry> entries;  // by entry number
    bool ok = true;
    // A web answer that is no XML at all is shown in a message box instead: reason, line, text.
    std::string message;
};

// Escapes a text for the documents: markup characters as entities, codes 128 and up as
// hexadecimal references to the characters they stand for (0xE9 is &#xE9;, the dash 0x96
// &#x2013;); control characters other than carriage return are dropped.
std::string XMLCleanUp(const std::string& text);
// The first quoted value of a serialised array text ("" for ""); no closing quote raises 5.
std::string GetFirstQuotedValue(const std::string& text);
// 0 for "", else the number the text spells (13 when it spells none).
double TextToDouble(const std::string& text);
std::string GetNodeText(const msxml::Node& node, const std::string& path);

// The list of a client XML file for the source or the destination side.
ClientList LoadXMLClientList(const std::string& path, bool destination);
// The list of an agent's clients as the web service answered it.
ClientList ReadWebClientList(const std::string& answer);
// A list that could not be loaded: the description in angle brackets.
ClientList failed_list(const std::string& description);

// The XML text of a file, "" when nothing could be read.
std::string ReadXMLFile(const std::string& path);
// The client with that id out of a client document's text; none when no client has it. The
// document's own errors and parse failures raise. `temp_folder` takes the data's read-back file.
std::unique_ptr<clsClientFile> GetClientFromXML(const std::string& xml, const std::string& id,
                                                const std::string& temp_folder);

using GatheredClients = std::vector<std::unique_ptr<clsClientFile>>;

// The clients with those ids, in their order, out of one reading of the document; a place
// stays empty for an id no client has. No ids: nothing is read.
GatheredClients GetClientsFromXML(const std::string& xml, const std::vector<std::string>& ids,
                                  const std::string& temp_folder);

// What both documents carry beside the clients.
struct DocumentHeader {
    std::string date_time;  // general date of now
    std::string company;
    std::string agent_logon;
    rt::Long columns = 22;
    rt::Long rows = 100;
};

// A client object of the working arrays: fields 1 to 999, columns 1 to C by years 1 to R.
std::unique_ptr<clsClientFile> client_from_arrays(const rt::Array<std::string>& fields,
                                                  const rt::Array2<rt::Single>& values, rt::Long columns,
                                                  rt::Long rows);

// Every place of the list must hold a client (else 10001 "Problem downloading client file").
// `new_id` gives each client a fresh identifier (32 hexadecimal digits).
std::string client_exchange_document(const DocumentHeader& header, const GatheredClients& clients,
                                     const std::function<std::string()>& new_id);

struct FieldMaps {
    const rt::Array<std::string>& dsp_names;     // client field n
    const rt::Array<std::string>& values_names;  // schedule column c
    bool letter_options = false;                 // death-benefit options as A and B
};
std::string data_extract_document(const DocumentHeader& header, const GatheredClients& clients,
                                  const FieldMaps& maps, const std::function<std::string()>& new_id);

// Error 10001 of a place without a client.
[[noreturn]] void missing_client();

}  // namespace desk
