#include "desk/core/company_ledgers.h"

#include "desk/core/desk_globals.h"
#include "platform/profile.h"
#include "runtime/path_text.h"
#include "runtime/paths.h"
#include "runtime/seq_file.h"
#include "runtime/strings.h"

namespace desk {

namespace {

constexpr int kIniSections = 10;
constexpr std::size_t kIniValueBuffer = 128;

std::string drive() { return rt::drive_of(ProgDir); }

bool glenva_folder() {
    return g_strCompanyID == "GLENVA" || (g_strCompanyID == "TANDELOR" && g_intCompanyNumber == 7) ||
           g_intCompanyNumber == 8;
}

// The program's file name up to and with its first "EXE" and the character after it.
std::string program_item(const std::string& item) {
    const rt::Long p = rt::InStr(item, "EXE");
    return rt::Left(item, p > 0 ? p + 3 : 3);
}

}  // namespace

std::string company_list_path() {
    return drive() + (glenva_folder() ? "\\GlenvaKest\\Rovo" : "\\Kest") + "\\company.lst";
}

std::string company_list_menu_path() { return drive() + "\\kest\\company.lst"; }

std::vector<CompanyLedgerEntry> ReadCompanyList(const std::string& path) {
    std::vector<CompanyLedgerEntry> entries;
    if (!rt::file_exists(path)) return entries;
    rt::SeqInput in(path);
    try {
        while (!in.eof()) {
            CompanyLedgerEntry e;
            std::string program;
            in.input_items(e.code, e.name, e.folder, program);
            e.program = program_item(program);
            entries.push_back(std::move(e));
        }
    } catch (const rt::Error&) {
        // A record that the file ends in the middle of is no record.
    }
    return entries;
}

std::vector<CompanyLedgerEntry> ReadExternalPrograms(const std::string& ini_file) {
    std::vector<CompanyLedgerEntry> entries;
    for (int i = 1; i <= kIniSections; ++i) {
        const std::string section = "LINK" + std::to_string(i);
        auto value = [&](const char* key) {
            return plat::GetPrivateProfileString(section, key, "", ini_file, kIniValueBuffer - 1);
        };
        CompanyLedgerEntry e{"", value("NAME"), value("PATH"), value("EXECUTABLE")};
        if (e.name.empty() && e.folder.empty() && e.program.empty()) continue;
        entries.push_back(std::move(e));
    }
    return entries;
}

bool is_web_entry(const CompanyLedgerEntry& entry) { return rt::Left(entry.folder, 4) == "http"; }

bool offered(const CompanyLedgerEntry& entry) {
    if (is_web_entry(entry)) return true;
    const std::string own = rt::UCase(ProgDir.substr(drive().size()));
    if (rt::UCase(entry.folder) == own) return false;
    return rt::file_exists(drive() + entry.folder + "\\" + entry.program);
}

}  // namespace desk
