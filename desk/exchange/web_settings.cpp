/*
 * Reads the web service's addresses from the INI file and an agent's logon from the agent's file.
 * The INI reader is created by class name, so register_exchange_libraries has to run before the
 * settings are asked for. GetAgentWebLogon works through the global client and agent data and can
 * leave both changed.
 */
#include "desk/exchange/web_settings.h"

#include "desk/core/agent_database.h"
#include "desk/core/desk_globals.h"
#include "engine/framework/core/agent_fields.h"
#include "engine/framework/core/client_fields.h"
#include "libs/importexport/shared/exchange_services.h"
#include "libs/importexport/ui/ui_classes.h"
#include "libs/util/inifile/cls_find.h"
#include "runtime/paths.h"

namespace desk {

namespace {

std::string web_setting(const char* key) {
    // A new reader is created for each call and nothing is cached here; a missing key gives empty
    // text.
    return plat::CreateObjectAs<KestBMSIniFile::clsFind>("KestBMSIniFile.clsFind")
        ->Find("Web", key, "", BaseDir + "\\kestapp.ini");
}

}  // namespace

std::string GetWebServer() { return web_setting("WEB_SERVER"); }
std::string GetWebListClientURL() { return web_setting("WEB_LIST_CLIENT_URL"); }
std::string GetWebSendClientURL() { return web_setting("WEB_SEND_CLIENT_URL"); }
std::string GetWebImportClientURL() { return web_setting("WEB_IMPORT_CLIENT_URL"); }

// Nothing is put between server and page, so the page has to bring its leading slash.
std::string web_address(const std::string& page) { return "http://" + GetWebServer() + page; }

std::string GetAgentWebLogon(const std::string& agent) {
    const std::string client_agent = g_aryData(cf::AgentName);
    // OpenAgentRecord takes no argument, so the name is passed through the client's field and the
    // old value kept for the way back.
    g_aryData(cf::AgentName) = agent;
    OpenAgentRecord();
    if (g_strAgentFile.empty() || !rt::file_exists(g_strAgentFile)) {
        g_aryData(cf::AgentName) = client_agent;
        return {};  // an agent without a file has no logon
    }
    ReadAgentFile();
    // The client's agent field keeps the name: it names the agent whose data are now loaded.
    return g_aryAgentData(af::WebLogon);
}

void register_exchange_libraries() {
    importexport::RegisterExchangeServices();
    KestUIMSImportExport::RegisterClasses();
}

}  // namespace desk
