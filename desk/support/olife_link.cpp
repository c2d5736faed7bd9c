#include "desk/support/olife_link.h"

#include <vector>

#include "desk/core/client_database.h"
#include "desk/core/client_defaults.h"
#include "desk/core/desk_globals.h"
#include "desk/core/system_settings.h"
#include "desk/support/olife_codes.h"
#include "desk/support/utility_routines.h"
#include "engine/framework/core/client_fields.h"
#include "platform/message_box.h"
#include "platform/registry_store.h"
#include "runtime/convert.h"
#include "runtime/paths.h"
#include "runtime/strings.h"

namespace desk {

std::unique_ptr<OLifeServer> g_objOLifeServer;
rt::Long g_lngOLifeRegistration = 0;
std::string g_strOLifePrefix;
std::string g_strAppTitle;
rt::Long g_lngOLifePartyID = 0;
std::string g_strOLifePartyClient;
OLifeHooks g_olifeHooks;

namespace {

constexpr std::uint32_t kPrefixBuffer = 255;
constexpr std::uint32_t kSettingBuffer = 1024;
// The lock the workbench takes on a party it writes.
constexpr rt::Long kUpdateLock = 7;

// A step of the link's set-up whose run-time failure is passed over: the workbench starts
// whatever the server does.
template <class F>
void quietly(F&& step) {
    try {
        step();
    } catch (const rt::Error&) {
    }
}

void run_hook(const std::function<void()>& hook) {
    if (hook) hook();
}

// A text value of the registry as the platform reads it into a buffer of `buffer` bytes;
// `fallback` when the key or value is missing, of another type or too long for the buffer.
std::string registry_text(std::int32_t root, const char* key, const char* value, std::uint32_t buffer,
                          const std::string& fallback) {
    plat::RegKey k;
    if (plat::RegOpenKeyEx(root, key, plat::RegAccess::read, k) != plat::ERROR_SUCCESS) return fallback;
    std::vector<std::uint8_t> bytes(buffer);
    std::uint32_t type = plat::REG_NONE, size = buffer;
    const long status = plat::RegQueryValueEx(k, value, type, bytes.data(), size);
    plat::RegCloseKey(k);
    if (status != plat::ERROR_SUCCESS || type != plat::REG_SZ) return fallback;
    std::string text(bytes.begin(), bytes.begin() + size);
    if (const std::size_t nul = text.find('\0'); nul != std::string::npos) text.resize(nul);
    return text;
}

bool blank(const std::string& prefix) { return rt::Trim(prefix).empty(); }

std::string party_name(OLifeParty& party) { return party.LastName() + ", " + party.FirstName(); }

// The party the server holds under the id, after asking for it.
std::shared_ptr<OLifeParty> requested_party(const rt::Variant& id) {
    g_objOLifeServer->OliRequestObject(kOLifeParty, id);
    return g_objOLifeServer->Parties(id.text());
}

void link_to_server() {
    std::shared_ptr<OLifeSecurity> security;
    quietly([&] { security = g_objOLifeServer->OliRequestSecurity(); });
    if (security) {
        security->Userid = registry_text(plat::HKEY_CURRENT_USER, kOLifeSettingsKey, "UserID", kSettingBuffer, "AlmaDesk");
        security->Password = registry_text(plat::HKEY_CURRENT_USER, kOLifeSettingsKey, "Password", kSettingBuffer, "");
        security->MachineID = 0;
    }
    g_strAppTitle = g_strProductTitle;
    quietly([] { g_lngOLifeRegistration = g_objOLifeServer->OliRegister(g_strAppTitle); });
    security.reset();
    if (g_lngOLifeRegistration < 0) {
        g_objOLifeServer.reset();
        return;
    }
    quietly([] { g_objOLifeServer->OliSetCallBack(std::make_shared<OLifeCallBack>()); });
    quietly(ReportOLifeErrors);
    g_strOLifeFolder = "\\" + g_strOLifePrefix + "OLife";
    quietly([] {
        const std::string folder = UserDir + g_strCompanyDir + g_strOLifeFolder;
        if (!DirectoryExist(folder)) rt::mkdir_all(folder);
    });
    quietly(LoadClientIndex);
}

}  // namespace

std::string OLifeServerPrefix() {
    return registry_text(plat::HKEY_LOCAL_MACHINE, kOLifePrefixKey, "", kPrefixBuffer, " ");
}

void RegisterOLife() {
    if (g_intOLifeUse == 2) return;
    quietly([] { g_strOLifePrefix = OLifeServerPrefix(); });
    // fault: the prefix also names the clients' folder inside the user's company folder; a
    // prefix that is no plain name ("..\..\x", a path) would put the clients outside it, so it
    // counts as none and no server is created.
    if (!blank(g_strOLifePrefix) && rt::is_safe_name(g_strOLifePrefix))
        quietly([] { g_objOLifeServer = plat::CreateObjectAs<OLifeServer>(g_strOLifePrefix + ".Server"); });
    if (!g_objOLifeServer) return;
    if (g_intOLifeUse == 1 &&
        plat::MsgBox("The OLife Server '" + g_strOLifePrefix + " is present." + g_strLineBreak +
                         "Do you wish to use the OLife clients at this time?",
                     plat::vbYesNo, "Message") != plat::vbYes) {
        g_objOLifeServer.reset();
        return;
    }
    link_to_server();
}

void UnregisterOLife() {
    if (!g_objOLifeServer) return;
    if (g_lngOLifeRegistration >= 0) quietly([] { g_objOLifeServer->OliUnregister(); });
    g_objOLifeServer.reset();
}

void ReportOLifeErrors() {
    if (!g_objOLifeServer) return;
    std::string text;
    for (const OLifeErrorItem& e : g_objOLifeServer->OliErrors())
        text += "OliNumber = " + std::to_string(e.OliNumber) + g_strLineBreak + "OliSource = " + e.OliSource +
                g_strLineBreak + "OliDescription = " + e.OliDescription + g_strLineBreak;
    if (text.empty()) return;
    plat::MsgBox(text, plat::vbCritical, "OLife Error");
    g_objOLifeServer->OliClearErrors();
}

void OpenOLifeParty() {
    if (!g_objOLifeServer) return;
    auto dialog = plat::CreateObjectAs<OLifeSelectPartyDialog>(g_strOLifePrefix + ".SelectPartyDialog");
    std::shared_ptr<OLifeRecordSet> records = dialog->OliOpen(*g_objOLifeServer);
    ReportOLifeErrors();
    if (records && records->RecordCount() > 0) {
        for (const std::shared_ptr<OLifeField>& field : records->RSFields()) {
            records->OliMoveNext();
            const rt::Variant id = field->FieldValue();
            if (std::shared_ptr<OLifeParty> party = requested_party(id)) {
                party->OLIReload();
                g_lngOLifePartyID = rt::CLng(id.number());
            }
        }
        LoadOLifeParty();
    }
    ReportOLifeErrors();
}

void LoadOLifeParty() {
    if (!g_objOLifeServer) return;
    for (const std::shared_ptr<OLifeParty>& party : g_objOLifeServer->PartyList()) {
        if (party->PartyID() != g_lngOLifePartyID) continue;
        ResetClientFields();
        // fault: the client file's writer turns a double quote into an apostrophe, so the index
        // holds that form; looked up with the quote, the name would miss its client, whose
        // file the defaults would then overwrite. The name is looked up as the writer stores it.
        std::string name = party_name(*party);
        CleanQuotes(name);
        g_strClientName = g_strOLifePartyClient = name;
        FindClientIndex();
        rt::Integer mode = 0;
        if (g_intCurrentClient > 0) LoadClientFile(mode);
        g_aryData(cf::ClientName) = g_strClientName;
        g_aryData(cf::IssueAge) = party->Age().text();
        g_aryData(cf::Sex) = OLifeGenderText(party->Gender());
        g_aryData(cf::State) = OLifeStateText(party->ResidenceState());
        rt::Integer refused = 0;
        SaveClientAndIndex(refused);
        return;
    }
}

void WriteOLifeParty() {
    if (!g_objOLifeServer) return;
    std::shared_ptr<OLifeParty> party = requested_party(rt::Variant(g_lngOLifePartyID));
    if (!party || party->TypeCode() != kOLifePerson) return;
    party->ResidenceState(OLifeStateCode(g_aryData(cf::State)));
    party->Gender(OLifeGenderCode(g_aryData(cf::Sex)));
    party->OLILock(kUpdateLock);
    party->OLIUpdate();
    party->OLIUnLock();
    ReportOLifeErrors();
}

// conflict: the party id is "0 when the current client is not a server party", yet nothing
// clears it when the user opens a desktop client, so saving, the server's notices and the
// active-party question would carry one client's sex and state into another's party. The
// definition of the id holds: the party is the current client only while that client, by
// the name its load stored, is the one open.
bool OLifePartyIsCurrentClient() {
    return g_lngOLifePartyID != 0 && same_client_name(g_strClientName, g_strOLifePartyClient);
}

void OLifeCallBack::OLIUpdate(rt::Long&, rt::Variant&, rt::Long& lObjectType, rt::Long& lObjectID) {
    if (lObjectType != kOLifeParty || lObjectID != g_lngOLifePartyID || !OLifePartyIsCurrentClient() ||
        !g_objOLifeServer)
        return;
    std::shared_ptr<OLifeParty> party = requested_party(rt::Variant(lObjectID));
    if (!party) return;
    party->OLIReload();
    ReportOLifeErrors();
    g_aryData(cf::Sex) = OLifeGenderText(party->Gender());
    g_aryData(cf::State) = OLifeStateText(party->ResidenceState());
    for (rt::Integer field : {cf::Sex, cf::State})
        if (g_olifeHooks.show_field) g_olifeHooks.show_field(field);
}

bool OLifeCallBack::OLIPreDelete(rt::Long&, rt::Variant&, rt::Long&, rt::Long&) { return true; }

void OLifeCallBack::OLIPostDelete(rt::Long&, rt::Variant&, rt::Long& lObjectType, rt::Long& lObjectID) {
    if (lObjectType != kOLifeParty || !g_objOLifeServer) return;
    std::shared_ptr<OLifeParty> party = requested_party(rt::Variant(lObjectID));
    ReportOLifeErrors();
    if (!party) return;
    // fault: under the name its load stored it by (see LoadOLifeParty), or a name with a quote
    // would miss its client.
    std::string name = party_name(*party);
    CleanQuotes(name);
    g_strClientName = name;
    DeleteClientFiles(name);
    LoadClientIndex();
}

void OLifeCallBack::OLIActiveSet(rt::Long& lObjectType) {
    if (lObjectType != kOLifeParty || !OLifePartyIsCurrentClient() || !g_objOLifeServer) return;
    if (plat::MsgBox("The active client has been changed.  Would you like to reload active client?", plat::vbYesNo,
                     "Message") != plat::vbYes)
        return;
    g_lngOLifePartyID = g_objOLifeServer->ActiveParty();
    g_objOLifeServer->OliRequestObject(kOLifeParty, rt::Variant(g_lngOLifePartyID));
    LoadOLifeParty();
    run_hook(g_olifeHooks.setup_input);
}

void reset_olife_link() {
    g_objOLifeServer.reset();
    g_lngOLifeRegistration = 0;
    g_strOLifePrefix.clear();
    g_strAppTitle.clear();
    g_lngOLifePartyID = 0;
    g_strOLifePartyClient.clear();
    g_olifeHooks = {};
}

}  // namespace desk
