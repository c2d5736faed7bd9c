// The workbench's client document readers: any text read as a client XML file's list (both
// sides), as the web service's client list, and as a document holding the client named by
// its first ID; and a client whose fields come from the input, written as a client exchange
// document, reads back with the same fields and values.
#include "desk/exchange/client_documents.h"
#include "desk/exchange/web_settings.h"
#include "fuzz/fuzz_support.h"
#include "runtime/strings.h"

namespace {

void register_classes() {
    static const bool registered = [] {
        desk::register_exchange_libraries();
        return true;
    }();
    (void)registered;
}

std::string first_id(const std::string& text) {
    const std::size_t start = text.find("<ID>");
    if (start == std::string::npos) return "C1";
    const std::size_t end = text.find("</ID>", start);
    return text.substr(start + 4, end == std::string::npos ? std::string::npos : end - start - 4);
}

void round_trip(const std::string& text, const std::string& folder) {
    std::vector<std::string> fields = rt::Split(text, "\t");
    fields.resize(999);
    auto client = std::make_unique<desk::clsClientFile>();
    for (rt::Long n = 1; n <= 999; ++n) {
        std::string f = fields[n - 1];
        // What the workbench's text boxes let through: no double quote, no control character.
        std::erase_if(f, [](char c) { return c == '"' || static_cast<unsigned char>(c) < 32 || c == 127; });
        client->Field(n, n == 799 ? rt::Replace(f, ",", ";") : f);
    }
    for (rt::Long c = 1; c <= 22; ++c)
        for (rt::Long y = 1; y <= 3; ++y) client->Value(c, y, static_cast<double>(static_cast<float>(text.size() * c - y * 0.37)));
    desk::GatheredClients clients;
    clients.push_back(std::move(client));
    desk::DocumentHeader header;
    header.rows = 3;
    const std::string doc = desk::client_exchange_document(header, clients, [] { return std::string("X"); });
    const auto back = desk::GetClientFromXML(doc, "CX", folder);
    fuzz::require(back != nullptr, "the written client was not found");
    for (rt::Long n = 1; n <= 999; ++n) fuzz::require_same(clients[0]->Field(n), back->Field(n), "field");
    for (rt::Long c = 1; c <= 22; ++c)
        for (rt::Long y = 1; y <= 3; ++y) fuzz::require(clients[0]->Value(c, y) == back->Value(c, y), "value");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    register_classes();
    fuzz::Input in(data, size);
    const std::string folder = fuzz::fresh_folder("client_document");
    const std::string text(in.rest());
    const std::string file = folder + "/clients.xml";
    fuzz::put_file(file, text);
    for (const bool destination : {false, true}) desk::LoadXMLClientList(file, destination);
    fuzz::runs([&] { desk::ReadWebClientList(text); });
    fuzz::runs([&] { desk::GetClientFromXML(text, first_id(text), folder); });
    fuzz::require(fuzz::runs([&] { round_trip(text, folder); }), "a written client did not read back");
    return 0;
}
