// A client exchange document stored in the client database: the sending agent checked, each
// client added or updated, and its data and values texts kept in the array table.
#include <functional>

#include "libs/dataexchange/bmsarray/cls_array.h"
#include "libs/dataexchange/dbarray/array_store.h"
#include "libs/dataexchange/dbarray/cls_data.h"
#include "libs/importexport/shared/client_record.h"
#include "libs/importexport/shared/client_steps.h"
#include "libs/importexport/shared/service_request.h"
#include "libs/importexport/ui/ui_classes.h"
#include "libs/util/inifile/cls_find.h"
#include "libs/util/string/string_builder.h"
#include "platform/database/db_manager.h"
#include "platform/log_writer.h"
#include "platform/xml/dom_document.h"
#include "runtime/convert.h"
#include "runtime/paths.h"
#include "runtime/strings.h"

namespace KestUIMSImportExport {
namespace {

constexpr const char* kRoutine = "KestUIMSImportExport.clsImport.ImportClientsToWeb()";
// Searched for in the raw text before the parse, so it must match to the letter. A document that
// spells the element with a space or in another case is taken as made on the desktop.
constexpr const char* kWebMarker = "<KestXmlCreatedOnWeb>Yes</KestXmlCreatedOnWeb>";

template <class T>
std::unique_ptr<T> create(const char* class_name) {
    return plat::CreateObjectAs<T>(class_name);
}

// The count is read as a number and written back as a Long, whatever type the caller's variant
// held.
void add_one(rt::Variant& count) { count = static_cast<rt::Long>(count.number() + 1); }

// The caller's counts as they stood before a client, put back unless the client was stored.
struct CountsBefore {
    // These refer to the caller's own variants. They are declared ahead of the saved copies
    // because members are initialised in declaration order and the copies are read through them.
    rt::Variant& added;
    rt::Variant& updated;
    rt::Variant added_before = added, updated_before = updated;
    bool stored = false;
    // Runs on every way out of a client's turn, an exception included, so no error path has to put
    // the counts back itself.
    ~CountsBefore() {
        if (stored) return;
        added = added_before;
        updated = updated_before;
    }
};

// fault: the log shows each text of the document as it is, cut to a readable size (an id or
// a name to 256 characters, a data string or the whole document to 32 KB), so that an
// oversized text does not copy the clients' personal data into the log wholesale.
constexpr std::size_t kShortText = 256, kLongText = 32768;

// A text of exactly the given size is returned whole. A 300-character id is logged as its first
// 256 characters followed by "... (300 characters)".
std::string cut(const std::string& text, std::size_t size) {
    if (text.size() <= size) return text;
    return text.substr(0, size) + "... (" + std::to_string(text.size()) + " characters)";
}
std::string shown(const std::string& text) { return cut(text, kShortText); }
std::string shown_long(const std::string& text) { return cut(text, kLongText); }

// fault: a social security number is a secret and never goes into the log in the clear: the
// needs-analysis client's data string shows its field as asterisks, and a document that may
// carry such numbers (a needs-analysis one, or one that cannot be read) is logged by its size.
constexpr rt::Long kSocialSecurityField = 54;

std::string sized(const std::string& text) { return "(" + std::to_string(text.size()) + " characters)"; }

bool may_carry_secrets(bool loaded, const msxml::DOMDocument& dom) {
    // This check comes first because a document that did not load has no root to search, and what
    // it holds is unknown. One that loaded but names no application counts as carrying no secrets.
    if (!loaded) return true;
    const msxml::Node application = dom.documentElement().selectSingleNode("//ApplicationID");
    return application && rt::UCase(rt::Trim(application.text())) == "WAYFARN";
}

// The data string with one field's content turned into asterisks; the fields are read as the
// array's reader reads them (a quoted field runs to its closing quote, any other to a comma).
std::string with_field_hidden(std::string data, rt::Long field) {
    // Fields are counted from 1 and the length of the text does not change. For field 2 of
    // "a","b,c",5 the first field ends at offset 2 and its comma is at 3. The second opens at 4
    // and runs from 5 up to its closing quote at 8, which gives "a","***",5.
    std::size_t at = 0;
    for (rt::Long n = 1; at < data.size(); ++n) {
        at = data.find_first_not_of(' ', at);
        if (at == std::string::npos) break;
        std::size_t from = at, to;
        if (data[at] == '"') {
            from = at + 1;
            // A quote that is never closed makes the field run to the end of the text, so find's
            // npos is brought down to the size before it is used as an end.
            to = std::min(data.find('"', from), data.size());
        } else {
            to = std::min(data.find(',', from), data.size());
        }
        if (n == field) {
            std::fill(data.begin() + static_cast<std::ptrdiff_t>(from), data.begin() + static_cast<std::ptrdiff_t>(to), '*');
            break;
        }
        // The search starts at the end of the field and not at its beginning, so a comma inside
        // quotes does not count as a separator. For an unquoted field it finds the comma that
        // ended it.
        at = data.find(',', to);
        if (at == std::string::npos) break;
        ++at;
    }
    // A string with fewer fields than asked for comes back unchanged.
    return data;
}

// One line of the caller's log, when the caller named one.
struct ImportLog {
    // Without a file name the writer stays null and each call does nothing, so the import can log
    // without asking whether a log was wanted.
    std::string file;
    std::unique_ptr<KestUIMSLog::clsLog> writer;
    void operator()(const std::string& line) const {
        if (writer) writer->WriteToLog(line, file);
    }
};

// A client's data string as the log shows it.
std::string logged_data(const std::string& data, bool secrets) {
    // The field is hidden before the text is cut, so the fields are counted on the complete
    // string.
    return shown_long(secrets ? with_field_hidden(data, kSocialSecurityField) : data);
}

// The header values that hold for the whole document. The field count sizes each client's data
// array, while columns and rows are used only when a Wayfarn values text is turned into an array.
struct Document {
    std::string company, agent, application;
    rt::Integer fields = 0, columns = 0, rows = 0;
};

// The client's stored values in the order the database update takes them.
void update_client(const importexport::ApplicationFlags& flags, const importexport::ClientKey& k,
                   const importexport::NameParts& n, const rt::VarArray& d, const rt::Variant& values,
                   const std::string& connection, const ImportLog& log) {
    auto update = create<KestDBClient::clsUpdate>("KestDBClient.clsUpdate");
    // Positions count from 1 in the client's data array. They are tied to the layout of each
    // application, so the same number means different things in the two calls below.
    const auto f = [&](rt::Long i) { return d(i).text(); };
    // With neither flag set no update call is made and the client's record stays as it is. The
    // caller still goes on to store the data and values texts.
    if (flags.g_blnAlma) {
        log("Updating Alma data...");
        update->UpdateFromALMAData(k.company, k.agent, k.client, n.prefix, n.first, n.middle, n.last, n.suffix, f(5),
                                   f(3), f(2), f(4), f(5), f(7), f(8), f(6), n.notes, f(65), k.agent, connection);
    } else if (flags.g_blnWayfarn) {
        log("Updating Wayfarn data...");
        // The two values fields can be read here because the import fills the values array for
        // Wayfarn. In the Alma branch that variant is unset.
        update->UpdateFromWayfarnData(k.company, k.agent, k.client, n.prefix, n.first, n.middle, n.last, n.suffix,
                                      f(3), f(7), f(4), n.notes, f(32), f(33), f(54), f(58), f(59),
                                      importexport::values_field(values, 1), importexport::values_field(values, 21),
                                      f(45), k.agent, connection);
    }
}

}  // namespace

// Works in two stages inside guarded. First come the checks that concern the whole document:
// arguments, file length, parse, header and sending agent, and a failure in them leaves the
// database unchanged. Then each client is stored in a transaction of its own, so when the third of
// five clients fails, the first two stay stored and the last two are not tried.
bool clsImport::ImportClientsToWeb(const std::string& p_strImportFileName, rt::Variant& p_lngTotalClientsAdded,
                                   rt::Variant& p_lngTotalClientsUpdated, const std::string& p_strConnectionString,
                                   const std::string& p_strLogFile, rt::Long p_lngNumberOfBytes,
                                   rt::Integer p_intClientNameFormat, const std::string& p_strCurrentAgentID) {
    return KestError::guarded(m_objError, kRoutine, [&] {
        importexport::require_text(p_strImportFileName, 50047, "No import file was found.");
        importexport::require_text(p_strConnectionString, 50001, "No input connection string was found.");
        ImportLog log{rt::Trim(p_strLogFile), nullptr};
        if (!log.file.empty()) log.writer = create<KestUIMSLog::clsLog>(KestUIMSLog::kLogClass);
        log("Starting ImportClientsToWeb...");
        log("p_strLogFile=" + log.file);
        log("p_strImportFileName=" + p_strImportFileName);
        log("p_lngNumberOfBytes=" + std::to_string(p_lngNumberOfBytes));
        log("Creating MSXML.DOMDocument...");
        auto dom = create<msxml::DOMDocument>(msxml::kDocumentClass);
        const std::int64_t length = rt::file_len(p_strImportFileName);
        log("File length of " + p_strImportFileName + "=" + std::to_string(length));
        // Zero, the default, or a negative number means that the caller gave no expected length
        // and the check is skipped. Otherwise the length must match exactly, since a longer file
        // is refused as well as a shorter one.
        if (p_lngNumberOfBytes > 0) {
            log("Checking the file length with the expected file length...p_lngNumberOfBytes=" +
                std::to_string(p_lngNumberOfBytes));
            if (length != p_lngNumberOfBytes)
                throw rt::Error(60002, {},
                                "The number of bytes expected in the file " + p_strImportFileName + " was " +
                                    std::to_string(p_lngNumberOfBytes) + ", and the actual file length is " +
                                    std::to_string(length) + ".");
        }
        log("Converting file to string....");
        std::string xml = KestBMSString::clsString(KestBMSString::kUIImportExportStrings)
                              .WriteFileToString(p_strImportFileName, false, false);
        log("Length of xml string.... l_strXML=" + std::to_string(xml.size()));
        log("Checking to see if xml was created on web or desktop...");
        // fault: the document is parsed as written, its entities the parser's to read: turned
        // back before the parse, a web-made "Smith &amp; Co" would leave a bare "&" that fails
        // the whole document, and a "&lt;" would become markup.
        if (xml.find(kWebMarker) != std::string::npos) {
            log("XML was created on web...");
            // Every line end becomes CRLF in two steps. Mixed input such as a CRLF b LF c is first
            // reduced to LF alone and then widened; widening at once would turn the existing CRLF
            // into CR CR LF.
            xml = rt::Replace(rt::Replace(xml, "\r\n", "\n"), "\n", "\r\n");
        } else {
            log("XML was created on desktop...");
        }
        // Loaded before its line is logged: what the document may carry is known only then.
        const bool loaded = dom->loadXML(xml);
        log("Loading XML into DOM...l_strXML=" + (may_carry_secrets(loaded, *dom) ? sized(xml) : shown_long(xml)));
        // A document that does not parse ends here, before the database session is opened.
        if (!loaded) {
            const msxml::ParseError& e = dom->parseError();
            throw rt::Error(60001, "ImportClientWeb",
                            "XML:" + std::to_string(e.errorCode) + ":" + e.reason + ":" + std::to_string(e.line) + ":" +
                                e.srcText + ":");
        }
        const msxml::Node root = dom->documentElement();
        // A path with // takes the first match anywhere in the document. XML names are
        // case-sensitive, so //AgentID finds the header's element and not the AgentId that a
        // client carries.
        const auto text_of = [&](const char* path) { return root.selectSingleNode(path).text(); };
        log("Finding application id...");
        Document doc;
        doc.application = text_of("//ApplicationID");
        log("l_strApplicationID=" + shown(doc.application));
        SetApplicationFlags(doc.application);
        // The flags belong to the thread and could be set again by a later call on it. The copy
        // keeps one application in force for the whole document.
        const importexport::ApplicationFlags flags = application_flags();
        doc.fields = rt::CInt(std::string_view(text_of("//Fields")));
        log("l_intDataElements=" + std::to_string(doc.fields));
        doc.columns = rt::CInt(std::string_view(text_of("//Cols")));
        log("l_intValuesColumns=" + std::to_string(doc.columns));
        doc.rows = rt::CInt(std::string_view(text_of("//Rows")));
        log("l_intValuesRows=" + std::to_string(doc.rows));
        doc.company = text_of("//CompanyID");
        log("l_strCompanyID=" + shown(doc.company));
        doc.agent = text_of("//AgentID");
        // The fallback for a client that names no agent of its own, while doc.agent is the one
        // looked up in the database.
        std::string doc_agent = doc.agent;
        log("l_strAgentID=" + shown(doc.agent));
        log("l_strDocAgentID=" + shown(doc_agent));
        const std::string current_agent = rt::Trim(p_strCurrentAgentID);
        // An agent given by the caller overrides the document throughout: here for the header, and
        // in the loop for each client's own agent.
        if (!current_agent.empty()) {
            log("Found p_strCurrentAgentID=" + current_agent);
            log("Changing l_strAgentID and l_strDocAgentID to " + current_agent);
            doc.agent = doc_agent = current_agent;
        }
        const std::vector<msxml::Node> clients = root.selectNodes("//Client");
        log("l_intNumberOfClients=" + std::to_string(clients.size()));
        // One connection for the whole document.
        KestDBManager::Session session(p_strConnectionString);
        log("Making sure that agent id '" + shown(doc.agent) + "' is in the database...");
        KestDBClient::Record unused;
        // The lookup is made even when the document lists no clients, so an unknown agent is an
        // error in that case too. Only the result matters and the record it fills is not read.
        if (!create<KestDBAgent::clsFind>("KestDBAgent.clsFind")->Find(doc.company, doc.agent, unused,
                                                                       p_strConnectionString)) {
            log("The agent id '" + shown(doc.agent) + "' was not found in the database.");
            throw rt::Error(60001, {}, "The agent id '" + doc.agent + "' does not exist in the database.");
        }
        log("Starting to loop thru the clients...l_intNumberOfClients=" + std::to_string(clients.size()));
        for (std::size_t k = 0; k < clients.size(); ++k) {
            log("Starting to process client number " + std::to_string(k) + ".");
            // fault: a client is stored in one transaction, its record and both its arrays
            // together, so that a failure or a kill halfway through it leaves it as it was,
            // never a record without its arrays or with the old ones; the counts then hold
            // the clients stored before it.
            CountsBefore counts{p_lngTotalClientsAdded, p_lngTotalClientsUpdated};
            // Declared after the counts, so it is destroyed before them when an exception leaves
            // the loop: the write ends first and then the counts go back.
            KestDBManager::ClientWrite write(p_strConnectionString);
            // The parts are taken by position and not by name: id, data, values and then agent,
            // the order in which the exchange document writes them. A child element put in between
            // would shift all that follow.
            const std::vector<msxml::Node> parts = clients[k].childNodes();
            // A part the element lacks is an unset node, as the document's own reader gives it.
            const auto part = [&](std::size_t i) { return (i < parts.size() ? parts[i] : msxml::Node()).text(); };
            log("Getting the client id from the XML...");
            std::string client = part(0);
            log("l_strClientID=" + shown(client));
            log("Getting the client data from the XML...");
            const std::string data_text = part(1);
            log("l_strDataArray=" + logged_data(data_text, flags.g_blnWayfarn));
            log("Getting the client values from the XML...");
            const std::string values_text = part(2);
            log("l_strValuesArray=" + shown_long(values_text));
            log("Getting the writing agent id from the XML...");
            // Only a client without a fourth part gets the document's agent. An agent element that
            // is present but empty counts as given.
            std::string agent = parts.size() > 3 ? part(3) : doc_agent;
            if (!current_agent.empty()) {
                log("Changing l_strAgentID to " + current_agent);
                agent = current_agent;
            } else {
                log("l_strAgentID=" + shown(agent));
            }
            log("Converting the data string to an array...");
            auto arrays = create<KestBMSArray::clsArray>("KestUIWArray.clsArray");
            rt::Variant data_array;
            arrays->ConvertTheStringToArray(data_text, doc.fields, data_array, true);
            // A reference into data_array, so each later change through data is also in data_array
            // when the string to be stored is built from it.
            rt::VarArray& data = data_array.array();
            // The last four positions are counted back from the end: company at n-3, agent at n-2,
            // client id at n-1 and time stamp at n. With 70 fields these are 67, 68, 69 and 70,
            // and they move when the field count changes.
            const rt::Long n = data.ubound(1);
            log("Converting any CRLF characters back into CRLF characters...");
            importexport::restore_line_breaks(data);
            rt::Variant values;
            // For other applications the values variant stays unset. The array only serves the
            // client record, since the values text itself is stored as it came.
            if (flags.g_blnWayfarn) {
                log("Converting Wayfarn values string to array...");
                arrays->ProjectName("KestUIMSImportExport");
                arrays->ConvertWayfarnValuesStringToArray(values_text, doc.columns, doc.rows, values, true);
            }
            if (rt::Trim(client).empty()) {
                log("Checking if the desktop app changed the array size...");
                const std::string previous =
                    create<KestBMSIniFile::clsFind>("KestBMSIniFile.clsFind")
                        ->Find(doc.company, rt::Trim(doc.application) + "_PREVIOUS_FIELDS", "", "C:\\KESTDEV.INI");
                const auto old_fields = static_cast<rt::Long>(rt::Int(rt::Val(previous)));
                log("l_intOldDataElements=" + std::to_string(old_fields));
                // A document made with another field count has its client id at the old place,
                // next to last of the old layout. With 66 fields before and 70 now, the id is read
                // from position 65 and copied to 69. A missing setting reads as 0 and skips this
                // step.
                if (old_fields > 0 && old_fields != doc.fields) {
                    client = rt::UCase(rt::Trim(data(old_fields - 1).text()));
                    data.set({n - 1}, client);
                    log("found and set new client id....  l_strClientID=" + shown(client));
                }
            }
            log("l_strTimeStamp=" + shown(rt::UCase(rt::Trim(data(n).text()))));
            // The company and agent inside the data are overwritten with the ones chosen above, so
            // the stored text agrees with the key it is stored under.
            data.set({n - 3}, doc.company);
            data.set({n - 2}, agent);
            importexport::NameParts name;
            // A format of 0 means no splitting: the whole of field 1 becomes the last name and the
            // other name parts stay empty.
            if (p_intClientNameFormat > 0) {
                log("Splitting client name... l_astrData(1)=" + shown(data(1).text()));
                name = importexport::rewrite_name(data, p_intClientNameFormat,
                                                  [&](const std::string& label, const std::string& value) {
                                                      log(label + shown(value));
                                                  });
                log("New client name...l_astrData(1)=" + shown(data(1).text()));
            } else {
                log("Not parsing client name... l_astrData(1)=" + shown(data(1).text()));
                name.last = data(1).text();
            }
            bool adding = true;
            // Asked a second time because the step for a changed field count may have found an id.
            // One that is still blank is replaced by a built id, which must also go into the data
            // so that the record and the stored text agree.
            if (rt::Trim(client).empty()) {
                log("No client id was found so this is an ADD");
                client = create<KestDBClient::clsRoutines>("KestDBClient.clsRoutines")->BuildClientID();
                data.set({n - 1}, client);
            } else {
                KestDBClient::Record found;
                // The lookup uses company, agent and client id together, so the same client id
                // under another agent is an add and not an update.
                adding = !create<KestDBClient::clsFind>("KestDBClient.clsFind")
                              ->Find(doc.company, agent, client, found, p_strConnectionString);
                log(adding ? "Did NOT find client id in database so this is an ADD"
                           : "Found client id in database so this is an UPDATE");
            }
            log("Converting the data array back into a string...");
            if (flags.g_blnAlma || flags.g_blnWayfarn) {
                // These are the positions update_client passes as the writing agent, 65 for Alma
                // and 45 for Wayfarn. An unknown writer must therefore be replaced before the
                // record is written.
                const rt::Long position = flags.g_blnAlma ? 65 : 45;
                const std::string writer = data(position).text();
                log("Finding writing agent id '" + shown(writer) + "'.");
                if (!create<KestDBAgent::clsFind>("KestDBAgent.clsFind")
                         ->Find(doc.company, writer, unused, p_strConnectionString)) {
                    log("The writing agent id '" + shown(writer) + "' was not found. It is being replaced with '" +
                        shown(agent) + "'");
                    data.set({position}, agent);
                }
            }
            // The tokens are taken out only for the text that goes into the array table. The
            // record calls below are still given data, not this variant.
            rt::Variant plain = data_array;
            for (rt::Long i = 1; i <= n; ++i) plain.array().set({i}, importexport::without_tokens(data(i).text()));
            const std::string data_string = create<KestDBArray::clsData>("KestDBArray.clsData")->ConvertArrayToString(plain);
            const importexport::ClientKey key{doc.company, agent, client};
            rt::Integer unused_a = 0, unused_b = 0;
            auto arrays_ok = create<KestUIWClient::clsUIRoutines>("KestUIWClient.clsUIRoutines");
            if (adding) {
                log("Adding new client...");
                // The log is passed as a reference wrapper because ImportLog holds a unique_ptr
                // and cannot be copied.
                const KestDBClient::Record record = importexport::client_record(flags, key, name, data, values, std::cref(log));
                log("Adding new client to the client table...");
                rt::Variant total;
                create<KestDBClient::clsAdd>("KestDBClient.clsAdd")->Add(record, total, agent, p_strConnectionString);
                log("lngTotalClients=" + total.text());
                log("Confirm the client has all the necessary arrays...");
                arrays_ok->UpdateClientArrays(doc.company, agent, client, doc.application, agent,
                                              p_strConnectionString, unused_a, unused_b);
                // Counted before the commit. If storing the arrays below fails, CountsBefore takes
                // this step back.
                add_one(p_lngTotalClientsAdded);
            } else {
                log("Updating existing client...");
                update_client(flags, key, name, data, values, p_strConnectionString, log);
                log("Confirm the client has all the necessary arrays...");
                arrays_ok->UpdateClientArrays(doc.company, agent, client, doc.application, agent,
                                              p_strConnectionString, unused_a, unused_b);
                add_one(p_lngTotalClientsUpdated);
                log("p_lngTotalClientsUpdated=" + p_lngTotalClientsUpdated.text());
            }
            auto store = create<KestDBArray::clsUpdate>("KestDBArray.clsUpdate");
            log("Updating the data array..." + logged_data(data_string, flags.g_blnWayfarn));
            // The data text is the rebuilt one, with company, agent and client id filled in, while
            // the values text below goes in exactly as the document gave it.
            store->Update(doc.company, agent, client, doc.application, "DATA", data_string, agent, p_strConnectionString);
            log("Updating the values array..." + shown_long(values_text));
            store->Update(doc.company, agent, client, doc.application, "VALUES", values_text, agent,
                          p_strConnectionString);
            write.commit();
            // Set only after the commit has returned, so a commit that throws still puts the
            // counts back.
            counts.stored = true;
        }
        log("Finished!");
        // Reached only when each client in the document was committed, or when it listed none.
        return true;
    }, "");
}

}  // namespace KestUIMSImportExport
