#pragma once
// The link to an installation's OLifE client server: at start-up the workbench registers
// with the server (as the user's preference says), the user opens the server's parties as
// clients, saving a client writes its sex and state back to its party, and the server tells
// the workbench of changes through OLifeCallBack. The server's clients live in a folder of
// their own below the company folder.
#include <functional>
#include <memory>
#include <string>

#include "desk/support/olife_server.h"
#include "runtime/basic_types.h"

namespace desk {

extern std::unique_ptr<OLifeServer> g_objOLifeServer;  // none without a link
extern rt::Long g_lngOLifeRegistration;                // negative: refused; 0 until registered
extern std::string g_strOLifePrefix;                   // the server's class-id prefix
extern std::string g_strAppTitle;                      // the title the workbench registers with
extern rt::Long g_lngOLifePartyID;                     // the current client's party, 0 for none
extern std::string g_strOLifePartyClient;              // the client name that party was loaded as

// The main window's part of the server's notices; a missing hook is skipped.
struct OLifeHooks {
    // Every input list of the input tab that shows the field selects the field's value.
    std::function<void(rt::Integer field)> show_field;
    std::function<void()> setup_input;  // the input tab laid out again
};
extern OLifeHooks g_olifeHooks;

// Below HKEY_LOCAL_MACHINE: the key whose default value is the server's prefix.
inline constexpr const char* kOLifePrefixKey = "Software\\Classes\\OLEForLifeInsurance\\ServerPrefix\\Current";
// Below HKEY_CURRENT_USER: the user id ("UserID", "AlmaDesk" when missing) and password
// ("Password", empty when missing) the workbench gives the server.
inline constexpr const char* kOLifeSettingsKey = "Software\\Kest\\OLife";

// The prefix, or " " (none) when the registry holds no usable one.
std::string OLifeServerPrefix();
// Links to the server unless the user never uses it; every failure leaves no link.
void RegisterOLife();
void UnregisterOLife();
// The server's selection dialog; the chosen party becomes the current client.
void OpenOLifeParty();
// Party g_lngOLifePartyID becomes the current client, stored in the server's folder.
void LoadOLifeParty();
// The current client's sex and state go back to its party.
void WriteOLifeParty();
// Whether the client in memory is the party's: the id stays after the user opens another
// client, whose sex and state are not the party's to take or to be given.
bool OLifePartyIsCurrentClient();
// Shows the server's pending errors ("OLife Error") and clears them.
void ReportOLifeErrors();

// The public class the server calls back.
class OLifeCallBack {
public:
    void OLIUpdate(rt::Long& lTopLevelObjectType, rt::Variant& lTopLevelObjectID, rt::Long& lObjectType,
                   rt::Long& lObjectID);
    bool OLIPreDelete(rt::Long& lTopLevelObjectType, rt::Variant& lTopLevelObjectID, rt::Long& lObjectType,
                      rt::Long& lObjectID);
    void OLIPostDelete(rt::Long& lTopLevelObjectType, rt::Variant& lTopLevelObjectID, rt::Long& lObjectType,
                       rt::Long& lObjectID);
    void OLIActiveSet(rt::Long& lObjectType);
};

void reset_olife_link();

}  // namespace desk
