#include "desk/dialogs/client_exchange.h"

#include <algorithm>

#include "desk/core/client_database.h"
#include "desk/core/company_options.h"
#include "desk/dialogs/field_map.h"
#include "desk/dialogs/import_export_warn_form.h"
#include "desk/dialogs/net_parms_form.h"
#include "desk/exchange/client_documents.h"
#include "desk/exchange/web_settings.h"
#include "desk/support/language_text.h"
#include "desk/support/utility_routines.h"
#include "engine/framework/core/client_fields.h"
#include "libs/importexport/ui/ui_classes.h"
#include "libs/util/guid/cls_guid.h"
#include "runtime/convert.h"
#include "runtime/dates.h"
#include "runtime/format.h"
#include "runtime/paths.h"
#include "runtime/strings.h"

namespace desk {

namespace {

constexpr rt::Long kColumns = 22;
constexpr const char* kApplication = "ALMA";
constexpr rt::Long kLetterOptions = 16;

rt::Long schedule_years() { return g_intMaturityAge; }

// The user's own client folder, index and client come back when a run has worked on a
// folder; the open window keeps the company folder empty.
// fault: brought back after a failed run too, or the working arrays would hold the last
// client written and UserDir the destination folder, and the next save would write that
// client over the user's; and the client held in memory comes back rather than being read
// again from its file, which would drop the user's unsaved changes.
struct UserFolderBack {
    std::optional<ClientInMemoryScope> working;
    std::optional<UserFolderScope> folder;
    explicit UserFolderBack(const ExchangeEnds& ends) {
        if (ends.source != kDiskEnd && ends.destination != kDiskEnd) return;
        working.emplace();
        folder.emplace(ends.saved_user_dir, ends.saved_company_dir);
    }
    ~UserFolderBack() {
        if (!folder) return;
        folder.reset();
        working.reset();
        g_strCompanyDir.clear();
    }
};

// The company options again, without the company folder the window has set aside.
bool fresh_company_options() {
    const bool read = ReadCompanyOptions();
    g_strCompanyDir.clear();
    return read;
}

std::string refusal(const ExchangeEnds& ends) {
    std::string message;
    if (ends.source == kDiskEnd) {
        if (!DirectoryExist(ends.source_folder)) message = exchange_text(6, "The source directory does not exist.");
        if (ends.source_names.empty())
            message = exchange_text(3, "You must select at least one client from the source directory.");
    }
    if (ends.destination == kDiskEnd && !DirectoryExist(ends.destination_folder))
        message = exchange_text(5, "The destination directory does not exist.");
    return message;
}

GatheredClients gather_from_folder(const ExchangeEnds& ends, std::vector<std::string>& unreadable) {
    UserDir = RemoveTrailingBackslash(ends.source_folder);
    LoadClientIndex();
    GatheredClients clients;
    for (const std::string& name : ends.source_names) {
        g_strClientName = name;
        FindClientIndex();
        UserDir = RemoveTrailingBackslash(ends.source_folder);
        // fault: a client whose file cannot be read would go out with the previous client's
        // data under its own name; it is left out and named to the user after the run.
        if (!read_source_client(g_intCurrentClient)) {
            unreadable.push_back(name);
            continue;
        }
        clients.push_back(client_from_arrays(g_aryData, g_aryValues, kColumns, schedule_years()));
    }
    return clients;
}

GatheredClients gather_from_web(const ExchangeEnds& ends) {
    auto service = CreateComponentAs<KestUIMSImportExport::clsImport>("KestUIMSImportExport.clsImport");
    GatheredClients clients;
    for (const std::string& id : ends.source_ids) {
        const std::string logon = GetAgentWebLogon(rt::LTrim(ends.source_agent));
        std::string answer;
        service->FindDataAndValuesOnWeb(g_strCompanyID, logon, kApplication, id + "_" + logon + "|",
                                        web_address(GetWebSendClientURL()), answer);
        clients.push_back(GetClientFromXML(answer, id, UserDir));
    }
    return clients;
}

GatheredClients gather_from_file(const ExchangeEnds& ends) {
    if (ends.source_ids.empty()) return {};
    return GetClientsFromXML(ReadXMLFile(ends.source_path), ends.source_ids, UserDir);
}

bool listed(const std::string& name, const std::vector<std::string>& shown) {
    const std::string key = rt::UCase(rt::LTrim(name));
    return std::any_of(shown.begin(), shown.end(), [&](const std::string& s) { return rt::UCase(rt::LTrim(s)) == key; });
}

// The client object into the working arrays: the fields, and the schedule columns for the
// years the document holds.
// conflict: the exchange is described as copying fifteen columns, "the columns client files
// keep"; the client file's own writer keeps all 22 (the fund slots among them) and holds, so
// all 22 are copied and none of the client's columns is lost.
// fault: the schedules are emptied first; what the object does not hold would otherwise keep
// the values of the client held before and be saved into this client's file.
void into_working_arrays(const clsClientFile& client) {
    for (rt::Long n = 1; n <= cf::LastField; ++n) g_aryData(n) = client.Field(n);
    g_aryValues.fill(0);
    for (rt::Long c = 1; c <= kColumns; ++c)
        for (rt::Long y = 1; y <= std::min<rt::Long>(schedule_years(), g_aryValues.ubound(2)); ++y) {
            try {
                g_aryValues(c, y) = rt::CSng(client.Value(c, y));
            } catch (const rt::Error&) {
                // A value that cannot be read or held is passed over.
            }
        }
}

void write_to_folder(const ExchangeEnds& ends, const GatheredClients& clients, const OverwriteQuestion& ask) {
    const std::string destination = RemoveTrailingBackslash(ends.destination_folder);
    bool asking = true;
    for (const auto& client : clients) {
        if (!client) missing_client();
        const std::string name = rt::LTrim(client->Field(cf::ClientName));
        if (asking && listed(name, ends.destination_names)) {
            const rt::Integer answer = ask(name);
            if (answer == kWarnCancel) break;
            if (answer == kWarnNo) continue;
            if (answer == kWarnAll) asking = false;
        }
        into_working_arrays(*client);
        write_destination_client(destination);
    }
}

std::string new_guid() { return CreateComponentAs<KestBMSGuid::clsGuid>("KestBMSGuid.clsGuid")->Create(); }

DocumentHeader header_for(const ExchangeEnds& ends) {
    DocumentHeader header;
    header.date_time = rt::FormatDate(rt::Now());
    header.company = g_strCompanyID;
    header.agent_logon = GetAgentWebLogon(rt::LTrim(ends.destination_agent));
    header.columns = kColumns;
    header.rows = schedule_years();
    return header;
}

// The file is replaced whole, never left half written.
void write_document(const std::string& path, const std::string& document) {
    rt::replace_file(path, document + "\r\n");
}

// The service raises what fails (an answer other than 200 among them); the answer's text is
// not looked at.
void send_to_web(const std::string& document) {
    auto service = CreateComponentAs<KestUIMSImportExport::clsExport>("KestUIMSImportExport.clsExport");
    std::string answer;
    service->SendClientsToWeb(web_address(GetWebImportClientURL()), document, answer);
}

// The field map's database: the setting, else the program folder's; the conversion settings
// are asked for when it or the company options cannot be read.
// The field map, or none.
std::optional<std::string> field_map_file(const ExchangeQuestions& questions) {
    std::string map = g_strDataDictionaryFile;
    if (!FileExistsFso(map)) map = ProgDir + "\\kest master datadict.mdb";
    const bool options = fresh_company_options();
    if (!FileExistsFso(map) || !options) {
        if (const std::optional<std::string> chosen = questions.net_parms()) map = *chosen;
        if (!FileExistsFso(map)) return std::nullopt;
    }
    return map;
}

}  // namespace

ExchangeOutcome ExchangeClients(const ExchangeEnds& ends, const ExchangeQuestions& questions) {
    const UserFolderBack back(ends);
    ExchangeOutcome outcome;
    outcome.message = refusal(ends);
    if (!outcome.message.empty()) return outcome;
    GatheredClients clients;
    if (ends.source == kDiskEnd) clients = gather_from_folder(ends, outcome.unreadable);
    if (ends.source == kWebEnd) clients = gather_from_web(ends);
    if (ends.source == kXmlEnd) clients = gather_from_file(ends);
    switch (ends.destination) {
    case kDiskEnd: write_to_folder(ends, clients, questions.ask); break;
    case kWebEnd:
    case kXmlEnd: {
        fresh_company_options();
        const std::string document = client_exchange_document(header_for(ends), clients, new_guid);
        if (ends.destination == kWebEnd) send_to_web(document);
        else write_document(ends.destination_path, document);
        break;
    }
    case kNetEnd: {
        const std::optional<std::string> map = field_map_file(questions);
        if (!map) {
            outcome.message = "Dsp mapping not found.";
            outcome.critical = true;
            return outcome;
        }
        BuildFieldMap(*map, rt::Left(g_udtCompanyOptions.CompanyAbbreviation, 2), g_aryDSPNames,
                      g_aryAgentFieldNames, g_aryValuesNames);
        const FieldMaps maps{g_aryDSPNames, g_aryValuesNames, g_udtCompanyOptions.OptionLabelBase == kLetterOptions};
        write_document(ends.destination_path, data_extract_document(header_for(ends), clients, maps, new_guid));
        break;
    }
    default: break;
    }
    return outcome;
}

}  // namespace desk
