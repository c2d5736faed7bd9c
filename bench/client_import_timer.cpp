// An exchange document of N clients imported into a fresh client database, then imported
// again over the clients it added: the milliseconds of each, on standard output
// ("add <ms>", "update <ms>").
//
//   client_import_timer FOLDER CLIENTS
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "libs/importexport/shared/exchange_services.h"
#include "libs/importexport/ui/ui_classes.h"
#include "platform/database/client_tables.h"
#include "runtime/paths.h"

namespace {

// Clients of the main product with a data array of 999 fields and a year of schedules.
std::string document(int clients) {
    std::string fields;
    for (int f = 1; f <= 994; ++f) fields += "\"" + std::to_string(f * 7) + "\",";
    std::string values;
    for (int v = 0; v < 2 * 121; ++v) values += std::to_string(v * 1000) + ",";
    std::string xml = "<?xml version=\"1.0\"?><ImportClientsToWeb><Fields>999</Fields><Cols>2</Cols><Rows>120</Rows>"
                      "<ApplicationID>ALMA</ApplicationID><CompanyID>LARKSPUR</CompanyID><AgentID>A7</AgentID><Clients>";
    for (int c = 0; c < clients; ++c)
        xml += "<Client><ID>C" + std::to_string(c) + "</ID><Data>\"Client " + std::to_string(c) + "\",\"45\",\"M\",\"NT\","
               "\"IL\"," + fields + "</Data><Values>" + values + "</Values></Client>";
    return xml + "</Clients></ImportClientsToWeb>\r\n";
}

double import_ms(const std::string& file, const std::string& connection) {
    rt::Variant added = rt::Long{0}, updated = rt::Long{0};
    const auto start = std::chrono::steady_clock::now();
    if (!KestUIMSImportExport::clsImport().ImportClientsToWeb(file, added, updated, connection)) std::exit(1);
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: client_import_timer FOLDER CLIENTS\n");
        return 2;
    }
    const std::string folder = argv[1];
    std::filesystem::create_directories(folder);
    std::filesystem::remove(folder + "/Clients.db");
    rt::set_drive_root('c', folder);
    importexport::RegisterExchangeServices();
    KestUIMSImportExport::RegisterClasses();
    const std::string connection = "Data Source=" + folder + "/Clients.db";
    KestDBAgent::add_agent("LARKSPUR", "A7", connection);
    const std::string file = folder + "/clients.xml";
    rt::write_file(file, document(std::atoi(argv[2])));
    std::printf("add %.1f\n", import_ms(file, connection));
    std::printf("update %.1f\n", import_ms(file, connection));
    return 0;
}
