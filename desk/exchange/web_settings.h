#pragma once
// Where the client web service lives (section "Web" of KESTAPP.INI in the base folder), an
// agent's web logon, and the libraries the client exchange creates by class name.
#include <string>

namespace desk {

std::string GetWebServer();
std::string GetWebListClientURL();
std::string GetWebSendClientURL();
std::string GetWebImportClientURL();
// The full address of a page of the service: plain http, the server, the page's path.
std::string web_address(const std::string& page);

// The web logon (agent field 23) of the named agent; "" for an agent the agent index does
// not hold, whose file is missing, or who has none. When the agent's file is read, the
// current client's agent field names that agent and the agent data are its data; otherwise
// the field gets its own value back.
std::string GetAgentWebLogon(const std::string& agent);

// Registers the client import/export library and what it creates: the parser, the HTTP
// requests, the array store, the GUID maker, the INI reader.
void register_exchange_libraries();

}  // namespace desk
