// The client exchange readers: any text read as an export file of [CLIENT] blocks, and as a
// client exchange document imported into a client database of the harness's own (its client
// names kept or rewritten in a name format); and a
// client exported to a file reads back with the same data string, for fields an export file
// can carry (no double quote, line break, NUL or end-of-file mark).
#include <algorithm>

#include "fuzz/fuzz_support.h"
#include "libs/dataexchange/dbarray/dbarray_classes.h"
#include "libs/importexport/bms/bms_classes.h"
#include "libs/importexport/shared/exchange_services.h"
#include "libs/importexport/ui/ui_classes.h"
#include "platform/database/client_tables.h"
#include "runtime/paths.h"
#include "runtime/strings.h"

namespace {

void register_classes() {
    static const bool registered = [] {
        importexport::RegisterExchangeServices();
        return true;
    }();
    (void)registered;
}

void export_round_trip(const std::string& text, const std::string& folder) {
    std::vector<std::string> fields = rt::Split(text, "\t");
    for (std::string& f : fields) std::erase_if(f, [](char c) { return c == '"' || c == '\r' || c == '\n' || c == 0 || c == '\x1A'; });
    fields.resize(std::clamp<std::size_t>(fields.size(), 4, 200));
    rt::Variant data = rt::make_text_array(fields), agent = rt::make_text_array({"agent"});
    rt::Variant values = rt::make_text_array({"1", "2"});
    KestBMSImportExport::clsExport exporter;
    const std::string file = folder + "/export.txt";
    exporter.ExportClient("WAYFARN", file, data, values, agent, 1, 9, false, false);
    const std::string written = KestDBArray::clsData().ConvertArrayToString(data);
    rt::Variant clients, total;
    KestBMSImportExport::clsImport().ImportClientsToDesktop(file, clients, total);
    fuzz::require(total.number() == 1, "one block written, one read");
    fuzz::require_same(rt::Trim(written), clients.array()(1).array()(4).text(), "data string");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    register_classes();
    fuzz::Input in(data, size);
    const std::string folder = fuzz::fresh_folder("client_exchange");
    rt::set_drive_root('c', folder);
    const std::string text(in.rest());
    const std::string file = folder + "/in.txt", connection = "Data Source=" + folder + "/Clients.db";
    fuzz::put_file(file, text);
    rt::Variant clients, total, added = rt::Long{0}, updated = rt::Long{0};
    fuzz::runs([&] { KestBMSImportExport::clsImport().ImportClientsToDesktop(file, clients, total); });
    // The input's length also picks a client name format (a document keeps its first byte);
    // a name that is rewritten is logged.
    const auto name_format = static_cast<rt::Integer>(text.size() % 4);
    const std::string log = name_format > 0 ? folder + "/import.log" : std::string();
    fuzz::runs([&] {
        KestDBAgent::add_agent("LARKSPUR", "A7", connection);
        KestUIMSImportExport::clsImport().ImportClientsToWeb(file, added, updated, connection, log, 0, name_format);
    });
    fuzz::require(fuzz::runs([&] { export_round_trip(text, folder); }), "an exported client did not read back");
    return 0;
}
