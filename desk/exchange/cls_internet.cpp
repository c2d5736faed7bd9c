/*
 * Implements the automation object through which a caller writes a session's input file, runs a
 * batch on it and reads back an error number and text. Invoke turns member names into calls of the
 * methods. The calls build on each other: the session id settles the file names, CreateFile writes
 * the empty sections and keeps the path, the field setters write to that path, and a calculation
 * reads the input and leaves its outcome in the error members. DeleteSessionID then removes the
 * files of the stored session number.
 */
#include "desk/exchange/cls_internet.h"

#include <array>
#include <limits>
#include <utility>

#include "desk/core/automation/automation_client.h"
#include "desk/core/automation_server.h"
#include "desk/core/batch_log.h"
#include "desk/core/batch_run.h"
#include "desk/core/client_defaults.h"
#include "desk/core/interchange_file.h"
#include "desk/exchange/web_session.h"
#include "platform/profile.h"
#include "runtime/paths.h"
#include "runtime/strings.h"

namespace desk {
namespace {

using automation::CallKind;

// Values and sections come back whole, however long.
constexpr std::size_t kWholeRead = std::numeric_limits<std::size_t>::max();

// Properties that are merely kept as text and given back; the spelling here is the key they are
// stored under. The array size must match the entries: too small does not compile, too large
// leaves null pointers that plain_property would pass to UCase.
constexpr std::array<const char*, 22> kPlainProperties = {
    "AgentName",  "AgentNumber",     "AgentTitle",    "Action",      "ClientAge",   "ClientFirstName",
    "ClientSex",  "ClientSmoker",    "CreateBridge",  "FaceAmount",  "FaceOption",  "FileCreatedBy",
    "Internet",   "Margins",         "OutputFile",    "PayPremiumUntil", "PaymentMode", "PaymentType",
    "PlanName",   "Premium",         "ProductName",   "State"};

// Read-only properties that hand a caller the key text for the field setters, KeyClientAge giving
// ClientAge. Some, such as KeyPremiumDetail, name a key that has no plain property of its own.
constexpr std::array<std::pair<const char*, const char*>, 27> kKeyNames = {{
    {"KeyAction", "Action"},
    {"KeyMargins", "Margins"},
    {"KeyOutputFile", "OutputFile"},
    {"KeyFileCreatedBy", "FileCreatedBy"},
    {"KeyInternet", "Internet"},
    {"KeyCreateBridge", "CreateBridge"},
    {"KeyClientFirstName", "ClientFirstName"},
    {"KeyClientLastName", "ClientLastName"},
    {"KeyClientAge", "ClientAge"},
    {"KeyClientSex", "ClientSex"},
    {"KeyClientSmoker", "ClientSmoker"},
    {"KeyState", "State"},
    {"KeyField", "Field"},
    {"KeyFaceAmount", "FaceAmount"},
    {"KeyFaceOption", "FaceOption"},
    {"KeyPremium", "Premium"},
    {"KeyPremiumDetail", "PremiumDetail"},
    {"KeyLoanDetail", "LoanDetail"},
    {"KeyWithdrawalDetail", "WithdrawalDetail"},
    {"KeyPaymentMode", "PaymentMode"},
    {"KeyPaymentType", "PaymentType"},
    {"KeyPlanName", "PlanName"},
    {"KeyProductName", "ProductName"},
    {"KeyPayPremiumUntil", "PayPremiumUntil"},
    {"KeyAgentName", "AgentName"},
    {"KeyAgentTitle", "AgentTitle"},
    {"KeyAgentNumber", "AgentNumber"},
}};

// The property's own spelling, found without regard to case; empty when it is none.
std::string plain_property(const std::string& name) {
    // Both sides are put in capitals, so clientage and CLIENTAGE lead to the one map entry
    // ClientAge.
    const std::string key = rt::UCase(name);
    for (const char* p : kPlainProperties)
        if (rt::UCase(p) == key) return p;
    return {};
}

std::string text_argument(std::vector<rt::Variant>& args, std::size_t i) { return automation::argument(args, i).text(); }

// Gives an empty Variant when the caller left the argument out, as the setters' key position may
// be.
rt::Variant optional_argument(const std::vector<rt::Variant>& args, std::size_t i) {
    return i < args.size() ? args[i] : rt::Variant();
}

}  // namespace

// Ignores case like plain_property; an empty result tells Invoke that there is no such property.
std::string internet_key_name(const std::string& property) {
    const std::string key = rt::UCase(property);
    for (const auto& [name, text] : kKeyNames)
        if (rt::UCase(name) == key) return text;
    return {};
}

void Internet::SessionID(const std::string& text) {
    // fault: the number names files and makes the clean-up's wildcards, so a "*" would delete
    // every client file of the company folder and a separator would reach another folder; a
    // number holding either is refused, any other text is cut as it stands.
    if (!is_session_text(text))
        rt::raise(rt::err::invalid_call, "Internet.SessionID",
                  "A session id cannot hold a path separator or a wildcard; '" + text + "' is refused.");
    // Reached only when the whole text passed the check, so a refused id leaves the earlier
    // session in force. The cut number is kept for DeleteSessionID as well as used for the file
    // names.
    m_strSessionID = session_number(text);
    set_session_names(m_strSessionID);
}

bool Internet::CreateFile() {
    const std::string path = session_file_path();
    // Kept before the write is tried, so the setters aim at this path even when CreateFile returns
    // false.
    m_strFileName = path;
    try {
        rt::write_file(path, "[SYSTEM]\r\n[CLIENT]\r\n[AGENT]\r\n");
        return true;
    } catch (const rt::Error&) {
        // Only runtime errors become a false result; other exceptions pass through to the caller.
        return false;
    }
}

// The three section setters meet here. The key is built from name and position, and the result is
// WriteField's 1 or 0, so a failed write has to be noticed by the caller.
rt::Long Internet::set_field(const std::string& section, const std::string& keyname, const std::string& keyvalue,
                             const rt::Variant& keyposition) {
    return WriteField(section, session_field_key(keyname, keyposition), keyvalue, m_strFileName);
}

rt::Long Internet::SetSystemField(const std::string& keyname, const std::string& keyvalue,
                                  const rt::Variant& keyposition) {
    return set_field("SYSTEM", keyname, keyvalue, keyposition);
}

rt::Long Internet::SetClientField(const std::string& keyname, const std::string& keyvalue,
                                  const rt::Variant& keyposition) {
    return set_field("CLIENT", keyname, keyvalue, keyposition);
}

rt::Long Internet::SetAgentField(const std::string& keyname, const std::string& keyvalue,
                                 const rt::Variant& keyposition) {
    return set_field("AGENT", keyname, keyvalue, keyposition);
}

// The key's presence is the whole message: it is written with an empty value, and without a
// position.
rt::Long Internet::SetEditField(const std::string& keyname) { return WriteField("EDIT", keyname, "", m_strFileName); }

// The reset has to come before the reading, or it would undo what the file supplied.
void Internet::run_session() {
    ResetClientFields();
    std::string mode = "READ";
    ReadWriteInterchange(mode);
    Error(0);
    // This text is global and outlives a run. Left in place, an old failure would be taken for the
    // result of this batch.
    g_strLastBatchError.clear();
    RunBatch();
    // The batch reports a failure through this text, which becomes error 1 with the text as
    // description.
    if (!g_strLastBatchError.empty()) {
        Error(1);
        m_strErrorDescription = g_strLastBatchError;
    }
}

void Internet::CalculatePolicy() { run_session(); }

// Differs from CalculatePolicy in how errors leave: there a runtime error reaches the caller, here
// it is caught and can be read from Error and ErrorDescription.
void Internet::CalculateGuidelines() {
    try {
        run_session();
    } catch (const rt::Error& e) {
        Error(e.number);
        m_strErrorDescription = e.description;
    }
}

void Internet::DeleteSessionID() { DeleteSessionFiles(m_strSessionID); }

void Internet::Error(rt::Long number) { m_intError = rt::to_integer(number); }

rt::Long Internet::WriteField(const std::string& Sect, const std::string& Key, const std::string& Value,
                              const std::string& inifile) {
    return plat::WritePrivateProfileString(Sect, Key, Value, inifile) ? 1 : 0;
}

// As with the Windows call of that name, the value replaces the section's whole content, so
// entries not repeated in it are lost.
rt::Long Internet::WriteSection(const std::string& Sect, const std::string& Value, const std::string& inifile) {
    return plat::WritePrivateProfileSection(Sect, Value, inifile) ? 1 : 0;
}

std::string Internet::ReadField(const std::string& Sect, const std::string& Key, const std::string& default_value,
                                const std::string& inifile) {
    std::string read = plat::GetPrivateProfileString(Sect, Key, default_value, inifile, kWholeRead);
    m_lngLastRead = static_cast<rt::Long>(read.size());
    // An empty reading gives the default as well: for an entry with nothing after the equals sign
    // and a default of 5 the caller gets 5, while m_lngLastRead says 0.
    return m_lngLastRead > 0 ? read : default_value;
}

std::string Internet::ReadSection(const std::string& Sect, const std::string& inifile) {
    std::string read = plat::GetPrivateProfileSection(Sect, inifile, kWholeRead);
    // There is no default here, so a length of 0 is the sign that nothing was read.
    m_lngLastRead = static_cast<rt::Long>(read.size());
    return read;
}

const std::string& Internet::Property(const std::string& name) const {
    // The result is a reference, so the empty text must outlive the call. Reading an unset
    // property this way also adds nothing to the map.
    static const std::string none;
    const auto found = m_mapProperties.find(plain_property(name));
    return found == m_mapProperties.end() ? none : found->second;
}

void Internet::Property(const std::string& name, const std::string& value) { m_mapProperties[plain_property(name)] = value; }

// Serves get, let and, for whatever kind remains, method calls. Names are compared in the form
// member_key gives them. Members with their own code are tried before the plain properties, and a
// name that fits nothing raises.
rt::Variant Internet::Invoke(std::string_view member, CallKind kind, std::vector<rt::Variant>& args) {
    const std::string name = automation::member_key(member);
    const std::string plain = plain_property(std::string(member));
    if (kind == CallKind::get) {
        if (name == "SESSIONID") return SessionID();
        if (name == "ERROR") return Error();
        if (name == "ERRORDESCRIPTION") return ErrorDescription();
        if (!plain.empty()) return Property(plain);
        // Key names are answered for get alone; a let on one ends in the not-supported error.
        if (std::string key = internet_key_name(std::string(member)); !key.empty()) return key;
        plat::raise_not_supported(member);
    }
    if (kind == CallKind::let) {
        const rt::Variant& value = automation::argument(args, 0);
        if (name == "SESSIONID") SessionID(value.text());
        else if (name == "ERROR") Error(static_cast<rt::Long>(rt::convert_to(value, rt::VarType::Long).number()));
        else if (name == "ERRORDESCRIPTION") ErrorDescription(value.text());
        else if (!plain.empty()) Property(plain, value.text());
        else plat::raise_not_supported(member);
        return {};
    }
    if (name == "CREATEFILE") return CreateFile();
    if (name == "SETSYSTEMFIELD" || name == "SETCLIENTFIELD" || name == "SETAGENTFIELD") {
        const std::string section = name == "SETSYSTEMFIELD" ? "SYSTEM" : name == "SETCLIENTFIELD" ? "CLIENT" : "AGENT";
        // Name and value are fetched as required arguments; only the position may be missing.
        return set_field(section, text_argument(args, 0), text_argument(args, 1), optional_argument(args, 2));
    }
    if (name == "SETEDITFIELD") return SetEditField(text_argument(args, 0));
    // Members without a result run and fall through to the empty Variant at the end, while those
    // with one return from their branch. A new member with a result needs its own return.
    if (name == "CALCULATEPOLICY") CalculatePolicy();
    else if (name == "CALCULATEGUIDELINES") CalculateGuidelines();
    else if (name == "DELETESESSIONID") DeleteSessionID();
    else if (name == "SETUPFILENAMES") SetupFileNames();
    else if (name == "WRITEFIELD")
        return WriteField(text_argument(args, 0), text_argument(args, 1), text_argument(args, 2), text_argument(args, 3));
    else if (name == "WRITESECTION")
        return WriteSection(text_argument(args, 0), text_argument(args, 1), text_argument(args, 2));
    else if (name == "READFIELD")
        return ReadField(text_argument(args, 0), text_argument(args, 1), text_argument(args, 2), text_argument(args, 3));
    else if (name == "READSECTION")
        return ReadSection(text_argument(args, 0), text_argument(args, 1));
    else plat::raise_not_supported(member);
    return {};
}

void Internet::Class_Terminate() { EndAutomationServer(0); }

// Ties the class to its automation name, under which the platform layer can find it.
void register_internet_class() { plat::RegisterClassOf<Internet>(automation::kInternetClass); }

}  // namespace desk
