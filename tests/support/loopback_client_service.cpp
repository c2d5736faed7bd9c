// The client web service as the carrier's server page runs it, over the client database its
// settings name: the list of an agent's clients, the exchange document of chosen clients, the
// import of clients posted from the desktop and the business build's export form.
#include <unistd.h>

#include <filesystem>

#include "libs/importexport/shared/exchange_services.h"
#include "libs/importexport/shared/service_request.h"
#include "libs/importexport/ui/ui_classes.h"
#include "libs/util/inifile/cls_find.h"
#include "platform/database/client_tables.h"
#include "platform/database/db_manager.h"
#include "runtime/cp1252.h"
#include "runtime/paths.h"
#include "runtime/strings.h"
#include "tests/support/loopback_services.h"

namespace loopback {
namespace {

// HttpService hands over a parsed request, and answer() picks the handler by the end of its path.
// The constructor must have run first: it registers the exchange classes, moves the process into
// the settings file's folder and reads the connection string. The handlers share that string and
// the absolute settings path. The client list is built as XML here, while finding and importing
// are left to clsImport and only wrapped. An rt::Error from a handler comes back as status 200
// with an ERROR text, so a caller has to read the body to notice a failure.
std::string ini_value(const std::string& section, const std::string& key, const std::string& ini) {
    return KestBMSIniFile::clsFind().Find(section, key, "", ini);
}

class ClientService : public HttpService {
public:
    ClientService(const std::string& ini, Log& log) : HttpService(log) {
        importexport::RegisterExchangeServices();
        KestUIMSImportExport::RegisterClasses();
        // Names in the settings (the database, drive C's temporary folder) are the folder's own.
        const std::string folder = std::filesystem::absolute(ini).parent_path().string();
        // Kept absolute because the chdir below would make a relative path point somewhere else.
        ini_ = std::filesystem::absolute(ini).string();
        // The working directory belongs to the whole process: from here on relative names, such as
        // import's temporary file, resolve in this folder.
        if (::chdir(folder.c_str()) != 0) throw rt::Error(76, "kest_test_server", "Path not found: " + folder);
        rt::set_drive_root('c', folder);
        connection_ = ini_value("SYSTEM", "CONNECTION_STRING", ini_);
        // The service's agents: [<company>] AGENTS=id,id,... of every company the settings name.
        const std::string company = ini_value("SERVICE", "COMPANY", ini_);
        // Blanks around an id are cut and empty pieces skipped, so "a1, a2,,a3" adds three agents.
        for (const std::string& agent : rt::Split(ini_value(company, "AGENTS", ini_), ","))
            if (!rt::Trim(agent).empty()) KestDBAgent::add_agent(company, rt::Trim(agent), connection_);
    }

protected:
    HttpAnswer answer(const HttpRequest& r) override {
        // A parameter that was not sent reads as an empty string, the same as one sent empty.
        const auto p = [&](const char* key) {
            const auto found = r.parameters.find(key);
            return found == r.parameters.end() ? std::string() : found->second;
        };
        try {
            // Only the end of the path is compared, so the service can sit under any prefix.
            if (r.path.ends_with("/list")) return list(p("company_id"), p("agent_id"));
            if (r.path.ends_with("/find")) return find(p("company_id"), p("agent_id"), p("application_id"), p("client_ids"));
            if (r.path.ends_with("/import")) return import(r.body);
            if (r.path.ends_with("/export")) return text("OK total_clients=" + p("total_clients"));
        } catch (const rt::Error& e) {
            return text("ERROR - " + importexport::failure_text(e));
        }
        return {404, "Not Found", "No such page: " + r.path};
    }

private:
    static HttpAnswer text(const std::string& body) { return {200, "OK", body}; }

    // The agent's clients as the desktop lists them: an id and a full name each.
    HttpAnswer list(const std::string& company, const std::string& agent) {
        KestUIMSImportExport::clsImport format;
        KestDBClient::Record unused;
        // The lookup serves only to prove that the agent exists. An unknown agent gets number
        // 50002 inside a normal XML answer, not an HTTP error.
        if (!KestDBAgent::clsFind().Find(company, agent, unused, connection_))
            return xml(status(50002, "The agent id '" + format.FormatXML(agent) + "' does not exist in the database."));
        std::string clients;
        for (const std::string& id : KestDBClient::list_clients(company, agent, connection_)) {
            KestDBClient::Record record;
            KestDBClient::clsFind().Find(company, agent, id, record, connection_);
            clients += "<Client><ID>" + format.FormatXML(id) + "</ID><FullName>" + format.FormatXML(full_name(record)) +
                       "</FullName></Client>";
        }
        return xml("<Clients>" + clients + "</Clients>" + status(0, ""));
    }

    // The description is inserted as it stands, so the caller must escape foreign text in it, as
    // list() does with the agent id.
    static std::string status(int number, const std::string& description) {
        return "<ErrorNumber>" + std::to_string(number) + "</ErrorNumber><ErrorRoutine />" +
               (description.empty() ? "<ErrorDescription />" : "<ErrorDescription>" + description + "</ErrorDescription>");
    }

    static HttpAnswer xml(const std::string& content) {
        HttpAnswer a = text("<SendClientsToDesktop>" + content + "</SendClientsToDesktop>");
        a.content_type = "text/xml; charset=windows-1252";
        return a;
    }

    static std::string full_name(const KestDBClient::Record& record) {
        std::string name;
        // The outer loop fixes the order of the parts, whatever the order of the record's fields.
        // Blank parts add no space: a first name "Ann", a middle name " " and a last name "Lee"
        // give "Ann Lee".
        for (const char* part : {"NAME_PREFIX", "FIRST_NAME", "MIDDLE_NAME", "LAST_NAME", "NAME_SUFFIX"})
            for (const auto& [key, value] : record)
                if (key == part && !rt::Trim(value).empty()) name += (name.empty() ? "" : " ") + rt::Trim(value);
        return name;
    }

    HttpAnswer find(const std::string& company, const std::string& agent, const std::string& application,
                    const std::string& client_ids) {
        std::string xml;
        KestUIMSImportExport::clsImport().RetrieveClientsAsXMLString(company, agent, application, client_ids, xml, ini_);
        HttpAnswer a = text(xml);
        a.content_type = "text/xml; charset=windows-1252";
        return a;
    }

    HttpAnswer import(const std::string& utf8_body) {
        // In the service's own folder, where no other user plants a file.
        const std::string file = "import-" + std::to_string(::getpid()) + ".xml";
        // The importer takes a file name, so the body goes through the disk, converted to code
        // page 1252. The name is unique per process, not per request: imports within one process
        // must run one after the other.
        rt::write_file(file, rt::utf8_to_cp1252(utf8_body));
        rt::Variant added = rt::Long{0}, updated = rt::Long{0};
        // The destructor deletes the file on every way out of the scope, also when the import
        // throws.
        struct Remove {
            std::string file;
            ~Remove() { std::filesystem::remove(file); }
        } remove{file};
        KestUIMSImportExport::clsImport().ImportClientsToWeb(file, added, updated, connection_);
        return text("OK added=" + added.text() + " updated=" + updated.text());
    }

    std::string ini_, connection_;
};

}  // namespace

std::unique_ptr<Service> client_service(const std::string& ini_file, Log& log) {
    return std::make_unique<ClientService>(ini_file, log);
}

}  // namespace loopback
