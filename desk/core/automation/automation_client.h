#pragma once
// For outside programs: the workbench's public classes Internet and Alma, reached in a
// workbench started as an automation server. Creating an object starts AlmaDesk (its path
// given, as the class's registration would give it) with the automation switch; the
// workbench listens on a socket of the user's own link folder that only the user can reach,
// and every member call goes over it. A failure inside the workbench comes back as the
// rt::Error it raised; a workbench that cannot be reached raises 429 at creation and 462
// afterwards.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "desk/core/automation/automation_wire.h"
#include "runtime/bounded_array.h"
#include "runtime/variant.h"

namespace desk::automation {

inline constexpr rt::Long kServerUnavailable = 462;

// The class identifiers of the workbench's public classes.
inline constexpr const char* kInternetClass = "VelorUSAV3730C.Internet";
inline constexpr const char* kAlmaClass = "VelorUSAV3730C.Alma";

// The command line of an automation start: the switch, then the link topic.
inline constexpr const char* kAutomationSwitch = "/Automation";

class ServerLink;

// One object of a public class in its own workbench process.
class RemoteObject {
public:
    // Starts the workbench at `program` and creates `class_id` in it. `outlives_caller`:
    // the process goes on when the object is released (the user's window stays).
    RemoteObject(const std::string& program, const std::string& class_id, bool outlives_caller);
    virtual ~RemoteObject();
    RemoteObject(const RemoteObject&) = delete;
    RemoteObject& operator=(const RemoteObject&) = delete;

    // Calls a member; `args` come back as the member left them.
    rt::Variant invoke(const std::string& member, CallKind kind, std::vector<rt::Variant>& args);
    rt::Variant call(const std::string& member, std::vector<rt::Variant> args = {});
    rt::Variant get(const std::string& property);
    void let(const std::string& property, const rt::Variant& value);

    // Lets go of the object (the destructor does it too); its process decides what follows.
    void release();
    // The workbench's process id.
    long server_pid() const;
    // Waits up to `seconds` for the workbench to end; true when it has.
    bool wait_for_server_end(int seconds);
    // The ended workbench's exit status; -1 while it runs, or for one that outlives its caller.
    int server_exit_code() const;

private:
    std::unique_ptr<ServerLink> link_;
    rt::Long id_ = 0;
};

// The web-session class: one session file a run; releasing it ends the workbench.
class Internet : public RemoteObject {
public:
    explicit Internet(const std::string& program) : RemoteObject(program, kInternetClass, false) {}

    std::string SessionID() { return get("SessionID").text(); }
    void SessionID(const std::string& id) { let("SessionID", id); }
    bool CreateFile() { return call("CreateFile").number() != 0; }
    rt::Long SetSystemField(const std::string& key, const std::string& value, const rt::Variant& position = {});
    rt::Long SetClientField(const std::string& key, const std::string& value, const rt::Variant& position = {});
    rt::Long SetAgentField(const std::string& key, const std::string& value, const rt::Variant& position = {});
    rt::Long SetEditField(const std::string& key);
    void CalculatePolicy() { call("CalculatePolicy"); }
    void CalculateGuidelines() { call("CalculateGuidelines"); }
    void DeleteSessionID() { call("DeleteSessionID"); }
    void SetupFileNames() { call("SetupFileNames"); }
    rt::Long Error() { return static_cast<rt::Long>(get("Error").number()); }
    std::string ErrorDescription() { return get("ErrorDescription").text(); }
    rt::Long WriteField(const std::string& section, const std::string& key, const std::string& value,
                        const std::string& file);
    rt::Long WriteSection(const std::string& section, const std::string& entries, const std::string& file);
    std::string ReadField(const std::string& section, const std::string& key, const std::string& default_value,
                          const std::string& file);
    std::string ReadSection(const std::string& section, const std::string& file);
};

// The client hand-over class: the workbench shows its window and lives until EndClient or
// until the user closes the window.
class Alma : public RemoteObject {
public:
    explicit Alma(const std::string& program) : RemoteObject(program, kAlmaClass, true) {}

    // Rows 1..n by columns 1..2: key, value.
    void SendClientData(rt::Array2<std::string>& rows);
    // Column 2 of the rows gets the current values of the fields their keys name.
    void GetClientData(rt::Array2<std::string>& rows);
    void HideClient(rt::Integer window_type = 0);
    void ShowClient(rt::Integer window_type = 0, rt::Integer x1 = 0, rt::Integer y1 = 0, rt::Integer x2 = 0,
                    rt::Integer y2 = 0);
    void EndClient(rt::Integer window_type = 0);
};

// Rows 1..n of key and value, as a caller of SendClientData or GetClientData fills them.
rt::Array2<std::string> key_rows(const std::vector<std::pair<std::string, std::string>>& keys);

// The rows as the link carries them (a 2-dimensional text array) and back.
rt::VarArray rows_to_array(const rt::Array2<std::string>& rows);
void array_to_rows(const rt::VarArray& array, rt::Array2<std::string>& rows);

}  // namespace desk::automation
