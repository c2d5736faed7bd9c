#include "desk/mainwin/web_import_export.h"

#include <map>
#include <memory>
#include <vector>

#include "desk/core/client_database.h"
#include "desk/core/client_defaults.h"
#include "desk/core/desk_globals.h"
#include "desk/mainwin/main_window.h"
#include "desk/support/utility_routines.h"
#include "engine/framework/core/client_fields.h"
#include "libs/dataexchange/dbarray/cls_data.h"
#include "libs/dataexchange/dbarray/cls_values.h"
#include "libs/util/inifile/cls_find.h"
#include "platform/message_box.h"
#include "runtime/convert.h"
#include "runtime/dates.h"
#include "runtime/strings.h"

namespace desk {
namespace {

constexpr const char* kApplicationId = "alma";
constexpr rt::Long kNotInstalled = 429;

std::string company_folder() { return ProgDir + g_strCompanyDir; }

// The keys of section "Web" of the company's WebImportExport.Ini.
std::map<std::string, std::string> web_settings(const std::vector<std::string>& keys) {
    auto find = plat::CreateObjectAs<KestBMSIniFile::clsFind>("KestBMSIniFile.clsFind");
    std::map<std::string, std::string> values;
    for (const std::string& key : keys)
        values[key] = find->Find("Web", key, "", company_folder() + "\\WebImportExport.Ini");
    return values;
}

// The carrier's exchange component; missing, it is named as the menu names it.
std::unique_ptr<WebImportExportComponent> component() {
    if (!plat::IsClassRegistered(kWebImportExportClass))
        rt::raise(kNotInstalled, "WebImportExport",
                  "Web Import/Export is not available: the carrier's web import/export program is not "
                  "installed with this workbench.");
    return plat::CreateObjectAs<WebImportExportComponent>(kWebImportExportClass);
}

// Any failure of the exchange is the error's description in a plain box, and nothing more.
template <class F>
void exchange(F&& step) {
    try {
        step();
    } catch (const rt::Error& e) {
        plat::MsgBox(e.description);
    }
}

rt::Variant client_fields() {
    rt::VarArray a(rt::VarType::String, {{g_aryData.lbound(), g_aryData.ubound()}});
    for (rt::Long i = g_aryData.lbound(); i <= g_aryData.ubound(); ++i) a.set({i}, g_aryData(i));
    return rt::Variant(std::move(a));
}

rt::Variant client_schedules() {
    rt::VarArray a(rt::VarType::Single, {{g_aryValues.lbound(1), g_aryValues.ubound(1)},
                                         {g_aryValues.lbound(2), g_aryValues.ubound(2)}});
    for (rt::Long y = g_aryValues.lbound(2); y <= g_aryValues.ubound(2); ++y)
        for (rt::Long c = g_aryValues.lbound(1); c <= g_aryValues.ubound(1); ++c) a.set({c, y}, g_aryValues(c, y));
    return rt::Variant(std::move(a));
}

// The desktop's copy was saved at least a second after the imported one. Days first: the
// seconds between dates some seventy years apart no longer fit the count.
bool imported_is_older(const std::string& desktop_saved, const std::string& imported_saved) {
    if (!rt::IsDate(desktop_saved) || !rt::IsDate(imported_saved)) return false;
    const rt::Date desktop = rt::CDate(desktop_saved), imported = rt::CDate(imported_saved);
    if (const rt::Long days = rt::DateDiff("d", imported, desktop); days != 0) return days > 0;
    return rt::DateDiff("s", imported, desktop) >= 1;
}

bool go_on_with_older(const std::string& name) {
    return plat::MsgBox("Data that you are importing for " + name + " is older than the data on your desktop." +
                            g_strLineBreak + g_strLineBreak + "Do you wish to continue?",
                        plat::vbQuestion + plat::vbOKCancel, "Import") != plat::vbCancel;
}

// One imported client into the working arrays and the client database; false when the user
// kept the desktop's copy.
bool store_client(const rt::VarArray& data, const rt::VarArray& values, rt::Integer data_count,
                  rt::Integer values_count1, rt::Integer values_count2) {
    // fault: the database stores a name without quotes or control characters; looked up as
    // it came, such a client would never be found and be stored anew at every import.
    g_strClientName = StoredFieldText(data(cf::ClientName).text());
    FindClientIndex();
    const bool on_file = g_intCurrentClient > 0;
    rt::Integer mode = 0;
    if (on_file) {
        LoadClientFile(mode);
        if (imported_is_older(g_aryData(cf::SavedAt), data(data_count).text()) && !go_on_with_older(g_strClientName))
            return false;
    } else {
        // fault: the fields the import does not bring would be those of the client imported
        // before it: a new client starts from the defaults.
        ResetClientFields();
    }
    for (rt::Long i = 1; i <= data_count; ++i) g_aryData(i) = data(i).text();
    for (rt::Long c = 1; c <= values_count1; ++c)
        for (rt::Long y = 1; y <= values_count2; ++y) g_aryValues(c, y) = rt::CSng(values(y, c).number());
    if (on_file) {
        SaveClientFile(mode);
    } else {
        rt::Integer refused = 0;
        SaveClientAndIndex(refused);
    }
    return true;
}

// The client the window held before: found again by its name and read from its file.
void reload_working_client(MainMenu& window, const std::string& name) {
    g_aryData(cf::ClientName) = g_strClientName = name;
    FindClientIndex();
    rt::Integer mode = 0;
    if (g_intCurrentClient > 0) LoadClientFile(mode);
    window.SetupInput();
}

}  // namespace

std::string desktop_client_list() {
    std::string list;
    for (rt::Long n = 1; n <= g_intClientCount; ++n)
        if (rt::RTrim(g_aryClientNames(n)) != "DELETED") list += g_aryClientNames(n) + "|";
    return list;
}

void WebImportCmd(MainMenu& window) {
    exchange([&] {
        auto s = web_settings({"AGENTID", "COMPANYID", "LISTCLIENTSFORDESKTOP", "SENDCLIENTSTODESKTOP"});
        rt::Integer data_count = 0, values_count1 = 0, values_count2 = 0;
        std::string result, text;
        rt::Variant clients;
        component()->RetreiveWebClients(s["COMPANYID"], s["AGENTID"], kApplicationId, s["LISTCLIENTSFORDESKTOP"],
                                        rt::Variant(s["SENDCLIENTSTODESKTOP"]), data_count, values_count1,
                                        values_count2, result, text, clients, company_folder());
        if (!result.empty()) StoreImportedClients(window, clients, data_count, values_count1, values_count2);
    });
}

void ImportClientFile(MainMenu& window) {
    exchange([&] {
        rt::Integer data_count = 0, values_count1 = 0, values_count2 = 0;
        std::string result, text, application;
        rt::Variant clients;
        component()->DisplayImportFile(result, text, data_count, values_count1, values_count2, application, clients);
        if (rt::UCase(rt::Trim(application)) == "ALMA" && !result.empty())
            StoreImportedClients(window, clients, data_count, values_count1, values_count2);
    });
}

void ExportClients(MainMenu&, bool web) {
    exchange([&] {
        // Each chosen client passes through the working arrays; the user's client comes back.
        const ClientInMemoryScope working;
        const auto data_bound = rt::to_integer(g_aryData.ubound());
        const auto values_bound1 = rt::to_integer(g_aryValues.ubound(1));
        const auto values_bound2 = rt::to_integer(g_aryValues.ubound(2));
        auto fields = plat::CreateObjectAs<KestDBArray::clsData>("KestDBArray.clsData");
        auto schedules = plat::CreateObjectAs<KestDBArray::clsValues>("KestDBArray.clsValues");
        auto s = web_settings({"AGENTID", "COMPANYID", "IMPORTCLIENTSTOWEB"});
        auto exchanger = component();
        std::string chosen, export_file;
        exchanger->DisplayDesktopClients(desktop_client_list(), chosen, web ? rt::Variant() : rt::Variant(true),
                                         export_file);
        if (chosen.empty()) return;
        std::string data_strings, values_strings, id_list;
        for (const std::string& name : rt::Split(chosen, "|")) {
            if (name.empty()) continue;
            g_strClientName = name;
            FindClientIndex();
            // fault: a name the database does not hold has no data of its own: read at position
            // 0, the client read before it would be sent under that name.
            if (g_intCurrentClient < 1) continue;
            rt::Integer mode = 0;
            LoadClientFile(mode);
            rt::Variant values = client_schedules();
            data_strings += fields->ConvertArrayToString(client_fields()) + "|";
            values_strings += schedules->ConvertAlmaArrayToString(values) + "|";
            id_list += g_aryData(cf::IdList) + "|";
        }
        exchanger->ExportDesktopClients(s["COMPANYID"], s["AGENTID"], kApplicationId, s["IMPORTCLIENTSTOWEB"],
                                        data_bound, values_bound1, values_bound2, data_strings, values_strings,
                                        id_list, company_folder(), web ? rt::Variant() : rt::Variant(export_file));
    });
}

void StoreImportedClients(MainMenu& window, const rt::Variant& clients, rt::Integer data_count,
                          rt::Integer values_count1, rt::Integer values_count2) {
    const std::string name_before = g_aryData(cf::ClientName);
    try {
        const rt::VarArray& a = clients.array();
        for (rt::Long b = 1; b <= a.ubound(2); ++b)
            store_client(a(3, b).array(), a(4, b).array(), data_count, values_count1, values_count2);
    } catch (const rt::Error& e) {
        // fault: ended at once and without a word, the import would leave the window on one
        // client while the arrays hold another (a later Save mixes them), and the user would
        // not know the import stopped. The clients stored so far stay; the user is told.
        reload_working_client(window, name_before);
        plat::MsgBox("The import stopped: " + e.description, plat::vbCritical);
        return;
    }
    reload_working_client(window, name_before);
    plat::MsgBox("Clients have been imported successfully.", plat::vbInformation, "Import");
}

void register_web_import_export(MainMenu& window) {
    window.set_command("WebImportCmd", [&window] { WebImportCmd(window); });
    window.set_command("ImportFileCmd", [&window] { ImportClientFile(window); });
    window.set_command("WebExportCmd", [&window] { ExportClients(window, true); });
    window.set_command("ExportFileCmd", [&window] { ExportClients(window, false); });
}

}  // namespace desk
