#pragma once
// The Client menu's "&Web Import/Export": clients go between the client database and the
// carrier's client web service, or an export file, through the maker's web import/export
// component. The component is not part of the suite: it shows its own choices and does the
// exchange; the window gives it the settings of WebImportExport.Ini, the desktop's client
// list and the chosen clients as text, and stores the clients it brings back.
#include <string>

#include "platform/class_factory.h"
#include "runtime/variant.h"

namespace desk {

class MainMenu;

inline constexpr const char* kWebImportExportClass = "KestBMSWebImportExport.clsUserInterface";

// The component's members as the window calls them; "out" arguments are the component's to
// fill. `data_url` and the file forms' extra arguments are Empty where the call leaves them out.
class WebImportExportComponent : public plat::ComObject {
public:
    virtual void RetreiveWebClients(const std::string& company_id, const std::string& agent_id,
                                    const std::string& application_id, const std::string& list_url,
                                    const rt::Variant& data_url, rt::Integer& data_count, rt::Integer& values_count1,
                                    rt::Integer& values_count2, std::string& result, std::string& text,
                                    rt::Variant& clients, std::string company_folder) = 0;
    // The file form passes True and takes the export file's name back.
    virtual void DisplayDesktopClients(const std::string& desktop_clients, std::string& chosen_clients,
                                       const rt::Variant& to_file, std::string& export_file) = 0;
    // The file form passes the export file's name last.
    virtual void ExportDesktopClients(const std::string& company_id, const std::string& agent_id,
                                      const std::string& application_id, const std::string& receiving_url,
                                      rt::Integer data_bound, rt::Integer values_bound1, rt::Integer values_bound2,
                                      const std::string& data_strings, const std::string& values_strings,
                                      const std::string& id_list, std::string company_folder,
                                      const rt::Variant& export_file) = 0;
    virtual void DisplayImportFile(std::string& result, std::string& text, rt::Integer& data_count,
                                   rt::Integer& values_count1, rt::Integer& values_count2,
                                   std::string& application_id, rt::Variant& clients) = 0;
};

// The desktop clients the component may offer: every name of the client list but the
// deleted ones, each followed by "|".
std::string desktop_client_list();

void WebImportCmd(MainMenu& window);
void ImportClientFile(MainMenu& window);
// The clients chosen go to the web service (true) or an export file; the working client is
// the same afterwards.
void ExportClients(MainMenu& window, bool web);
// Clients (dimension 2) whose element 3 holds the data texts and element 4 the values
// (year, column); a desktop copy newer than the imported one is kept unless the user goes on.
void StoreImportedClients(MainMenu& window, const rt::Variant& clients, rt::Integer data_count,
                          rt::Integer values_count1, rt::Integer values_count2);

void register_web_import_export(MainMenu& window);

}  // namespace desk
