#pragma once
// The client database: one client file per client (its input fields and yearly schedules)
// and the client index that names and numbers them, in the client folder
// UserDir + company folder + OLifE folder.
#include <functional>
#include <string>

#include "desk/core/desk_globals.h"
#include "runtime/basic_types.h"
#include "runtime/bounded_array.h"

namespace desk {

// Positive (1 or 1000) while the client in memory lives in TEMPPROP.DAT.
extern rt::Integer g_intTempClient;
// The calculation line whose inputs are opened or saved (mode 5), and the one saved under
// a new client name (mode -2); set by the main window.
extern rt::Integer g_intCalcLine;
extern rt::Integer g_intSaveAsLine;
// Client names in client-number order, entries 1 to 999; the count is g_intClientCount.
extern rt::Array<std::string> g_aryClientNames;
// The main window's unsaved-changes flag, cleared when the client is saved to the index.
extern bool g_blnClientChanged;

struct ClientDatabaseHooks {
    // The wait window: shown with its text, closed with an empty text.
    std::function<void(const std::string&)> wait_window;
    // The selected asset-allocation page button (0 to 3) when the plan type shows those
    // pages, else -1.
    std::function<int()> allocation_page;
};
extern ClientDatabaseHooks g_clientDatabaseHooks;

// The client folder with its closing separator, and the files in it.
std::string client_folder();
std::string client_index_path();
std::string client_file_path(rt::Integer number);
// The client file that LoadClientFile / SaveClientFile use in `mode`.
std::string client_file_for_load(rt::Integer mode);
// The copies of the client a run hands its engine, in the client folder: Temp<line>.ACD, and
// TEMPPROP.DAT for a presentation bridge. A batch lane's copies carry its mark.
std::string calc_line_file_name(rt::Long line);
std::string temp_client_file_name();
std::string client_file_for_save(rt::Integer mode);

// Mode -1 TempBkup.ACD; -2 (load) the save-as line's Temp<k>.ACD; 5 the calculation line's
// Temp<k>.ACD; otherwise TEMPPROP.DAT while g_intTempClient > 0, else Prop<n>.ACD.
// A missing file leaves the client as it is; a damaged one, or one with more fields than a
// client has, raises and leaves it as it is too.
void LoadClientFile(rt::Integer& mode);
// Stamps field 999 and writes the client, replacing the file in one step.
void SaveClientFile(rt::Integer& mode);
// Finds or adds the client of field 1 in the index, makes it the current client and saves
// its file. `refused` becomes -1 when the client has no name, when the index is full, or
// when another client already holds a name equal in its first 25 characters.
void AddClientToIndex(rt::Integer& refused);
void SaveClientAndIndex(rt::Integer& refused);
// Deletes one client (an agent in agent mode) and renumbers the last one into its place.
void DeleteClientFiles(std::string& name);
// "AGENT" (any word beginning with A) rebuilds the agent index, anything else the client index.
void RebuildClientIndex(std::string& which);
void LoadClientIndex();
// The current client number of g_strClientName in the client name list, 0 when absent.
void FindClientIndex();
// Whether two names are one client's as the index tells them apart: by their first 25
// characters, trailing blanks and case aside.
bool same_client_name(const std::string& a, const std::string& b);
void TrimPlanFields();

void reset_client_database();

// The client in memory, put back when the scope ends: runs and copies read other clients
// into the same arrays, and the user's client may not have been saved.
class ClientInMemoryScope {
public:
    ClientInMemoryScope() = default;
    ClientInMemoryScope(const ClientInMemoryScope&) = delete;
    ClientInMemoryScope& operator=(const ClientInMemoryScope&) = delete;
    ~ClientInMemoryScope() {
        g_aryData = std::move(data_);
        g_aryValues = std::move(values_);
        g_intCurrentClient = number_;
        g_strClientName = std::move(name_);
    }

private:
    rt::Array<std::string> data_ = g_aryData;
    rt::Array2<rt::Single> values_ = g_aryValues;
    rt::Integer number_ = g_intCurrentClient;
    std::string name_ = g_strClientName;
};

// The user's client folder (UserDir and the company folder) and its index, put back when the
// scope ends or at `restore`; the folders are those of the scope's start unless given.
class UserFolderScope {
public:
    explicit UserFolderScope(std::string user_dir = UserDir, std::string company_dir = g_strCompanyDir)
        : user_dir_(std::move(user_dir)), company_dir_(std::move(company_dir)) {}
    UserFolderScope(const UserFolderScope&) = delete;
    UserFolderScope& operator=(const UserFolderScope&) = delete;
    // An index that cannot be read is left for the window that lists the folder again.
    ~UserFolderScope() {
        try {
            restore();
        } catch (const rt::Error&) {
        }
    }
    // Puts the folders back and reads their index; raises what the index raises.
    void restore() {
        if (restored_) return;
        restored_ = true;
        UserDir = user_dir_;
        g_strCompanyDir = company_dir_;
        LoadClientIndex();
    }

private:
    std::string user_dir_, company_dir_;
    bool restored_ = false;
};

}  // namespace desk
