#include "desk/exchange/web_settings.h"

#include "desk/core/agent_database.h"
#include "desk/core/desk_globals.h"
#include "engine/framework/core/agent_fields.h"
#include "engine/framework/core/client_fields.h"
#include "libs/importexport/shared/exchange_services.h"
#include "libs/importexport/ui/ui_classes.h"
#include "libs/util/inifile/cls_find.h"

namespace desk {

namespace {

std::string web_setting(const char* key) {
    return plat::CreateObjectAs<KestBMSIniFile::clsFind>("KestBMSIniFile.clsFind")
        ->Find("Web", key, "", BaseDir + "\\kestapp.ini");
}

// The agent routines work on the current client's agent and the agent data: both are the
// user's again afterwards.
struct AgentState {
    std::string client_agent = g_aryData(cf::AgentName);
    rt::Array<std::string> agent_data = g_aryAgentData;
    std::string agent_file = g_strAgentFile;
    ~AgentState() {
        g_aryData(cf::AgentName) = client_agent;
        g_aryAgentData = agent_data;
        g_strAgentFile = agent_file;
    }
};

}  // namespace

std::string GetWebServer() { return web_setting("WEB_SERVER"); }
std::string GetWebListClientURL() { return web_setting("WEB_LIST_CLIENT_URL"); }
std::string GetWebSendClientURL() { return web_setting("WEB_SEND_CLIENT_URL"); }
std::string GetWebImportClientURL() { return web_setting("WEB_IMPORT_CLIENT_URL"); }

std::string web_address(const std::string& page) { return "http://" + GetWebServer() + page; }

std::string GetAgentWebLogon(const std::string& agent) {
    const AgentState kept;
    g_aryData(cf::AgentName) = agent;
    OpenAgentRecord();
    if (g_strAgentFile.empty()) return {};
    // Fields the file does not hold must not come from the agent read before.
    for (rt::Long i = g_aryAgentData.lbound(); i <= g_aryAgentData.ubound(); ++i) g_aryAgentData(i).clear();
    ReadAgentFile();
    return g_aryAgentData(af::WebLogon);
}

void register_exchange_libraries() {
    importexport::RegisterExchangeServices();
    KestUIMSImportExport::RegisterClasses();
}

}  // namespace desk
