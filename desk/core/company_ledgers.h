#pragma once
// The carriers' own ledger programs and web pages that the company ledger window offers: the
// records of the list file company.lst, or for one carrier the sections of VELORUSA.INI.
#include <string>
#include <vector>

namespace desk {

struct CompanyLedgerEntry {
    std::string code;     // a list-file record's first item; not used further
    std::string name;     // the text shown
    std::string folder;   // the program's folder without its drive, or a web address
    std::string program;  // the program's file in that folder
};

// The list file on the drive of ProgDir: <drive>\Kest\company.lst, or for GLENVA (and
// TANDELOR's company 7, and any company 8) <drive>\GlenvaKest\Rovo\company.lst.
std::string company_list_path();
// The list file the main window looks for before it offers "Other companies...".
std::string company_list_menu_path();

// The records of a list file, in order: four items each, strings optionally in double
// quotes. The program item is cut after its first "EXE" (capitals), or to three characters
// when it holds none. A missing file gives none; the records before one the file ends in
// are kept.
std::vector<CompanyLedgerEntry> ReadCompanyList(const std::string& path);

// Sections LINK1 to LINK10 of the INI file (keys NAME, PATH, EXECUTABLE, at most 126
// characters each); a missing section gives no entry.
std::vector<CompanyLedgerEntry> ReadExternalPrograms(const std::string& ini_file);

// A web address: its folder begins with "http".
bool is_web_entry(const CompanyLedgerEntry& entry);

// Whether the window lists the entry: a web address, or a program whose file exists in its
// folder on the drive of ProgDir, unless that folder is this program's own.
bool offered(const CompanyLedgerEntry& entry);

}  // namespace desk
