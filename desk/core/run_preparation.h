#pragma once
// Before an engine runs: the client file it reads, the run kind, the old result files
// deleted, the engine program chosen and the control file <UserDir>\Control.txt written.
#include <map>
#include <string>

#include "runtime/basic_types.h"

namespace desk {

// What the last edit found (read back from the edit object after every edit).
extern double g_dblMinimumFace;
extern double g_dblMaximumFace;
extern rt::Integer g_intProductNumber;
extern rt::Integer g_intDataChanged;

// The request as its caller set it up (main window, ledgers, batch, e-mail and PDF commands).
struct RunRequestState {
    rt::Integer print_flag = 0;        // -1 from a Print command, 0 for View
    bool batch_print = false;          // the batch ledger dialog prints its list
    bool batch_view = false;           // ... or views it
    bool composite = false;            // the batch ledger dialog was last opened as a composite
    bool ledger_batch = false;         // a ledger batch or the product comparison runs its output
    rt::Integer stop_runs = 0;         // -1 once the user answered Cancel in an engine message
    rt::Integer run_in_progress = 0;   // 1 while a ledger or link request is under way
    bool dde_revise = false;           // a revise request arrived from a preview window
    rt::Integer print_calc_line = 0;   // calculation line chosen for printing, 0 for none
    rt::Integer concept_link = 0;      // the presentations command's request code
    std::string pdf_output;            // the PDF file of CreatePDFCmd / ViewPDFCmd while they run
    // The e-mail PDF command's choices.
    bool hide_address = false, hide_agency = false, hide_class = false, hide_phone = false;
    std::string beneficiary;
    bool hide_message_body = false;
    rt::Integer benefit_field = 0;     // the client field whose amount the mail names, 0 for none
};
extern RunRequestState g_udtRunRequest;

// Values of the interchange file that reach the control file.
struct InterchangeRunValues {
    double margins = 0;
    std::string output_file;
    rt::Integer print_copies = 0;
    bool internet = false;             // INTERNET=YES: direct output
    std::string xml_template;
    std::string client_suffix;         // the batch's suffix of the presentation bridge name
};
extern InterchangeRunValues g_udtInterchangeRun;

// Interchange actions of a running batch (g_intInterchangeAction).
inline constexpr rt::Integer kBatchXml = 6;
inline constexpr rt::Integer kBatchPdf = 7;

// The carriers' term products whose term period joins the product name of control
// string 9 (compared in upper case), and QUESTRAL's income plan.
extern std::map<std::string, std::string> g_mapCarrierTermProducts;
extern std::string g_strQuestralIncomePlan;

// What PrepareRunFiles leaves for the run driver.
struct RunFiles {
    std::string program;            // engine program name with ".EXE"
    std::string error_file;         // <UserDir>\Control.err
    std::string error_record_file;  // <UserDir>\Control.er2
    std::string bridge_file;
    std::string client_file;        // as written into control string 3
    rt::Integer windows_engine = 0; // -1 when the program name ends in "W"
};
extern RunFiles g_udtRunFiles;

// Rewrites `action` to the run kind and writes the control file. A file that cannot be
// written raises.
void PrepareRunFiles(rt::Integer& action);

// The run kind of an action code, without side effects (the mapping of PrepareRunFiles).
rt::Integer run_kind_of(rt::Integer action);

void reset_run_preparation();

}  // namespace desk
