// The carrier's list of ledger programs (company.lst): records of four items, read until the
// file ends; whatever the file holds, each record read keeps a program item of at most what
// its first "EXE" allows, and the offering test takes every record read.
#include "desk/core/company_ledgers.h"
#include "desk/core/desk_globals.h"
#include "fuzz/desk_case.h"
#include "runtime/strings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::fresh_workbench();
    const std::string path = desk::ProgDir + "\\company.lst";
    fuzz::put_file(path, std::string_view(reinterpret_cast<const char*>(data), size));
    for (const desk::CompanyLedgerEntry& e : desk::ReadCompanyList(path)) {
        const rt::Long exe = rt::InStr(e.program, "EXE");
        fuzz::require(exe > 0 ? e.program.size() <= std::size_t(exe + 3) : e.program.size() <= 3, "program item cut");
        (void)desk::offered(e);
    }
    return 0;
}
