#include "desk/core/run_driver.h"

#include <utility>

#include "desk/core/agent_database.h"
#include "desk/core/client_database.h"
#include "desk/core/companion_files.h"
#include "desk/core/concept_setup.h"
#include "desk/core/company_rules.h"
#include "desk/core/control_file_load.h"
#include "desk/core/desk_globals.h"
#include "desk/core/engine_runs.h"
#include "desk/core/key_person_face.h"
#include "desk/core/run_components.h"
#include "desk/core/run_preparation.h"
#include "desk/core/startup_files.h"
#include "desk/support/language_text.h"
#include "desk/support/product_lists.h"
#include "engine/framework/core/case_arrays.h"
#include "engine/framework/core/client_fields.h"
#include "engine/framework/core/control_file.h"
#include "engine/framework/core/control_slots.h"
#include "engine/framework/core/engine_errors.h"
#include "engine/framework/core/report_text_slots.h"
#include "platform/message_box.h"
#include "runtime/convert.h"
#include "runtime/paths.h"
#include "runtime/seq_file.h"
#include "runtime/strings.h"

namespace desk {

std::string ControlEngineKind() {
    return g_aryControlText.allocated() && g_aryControlText.ubound() >= engine::ctl_text::EngineKind
               ? rt::UCase(g_aryControlText(engine::ctl_text::EngineKind))
               : std::string();
}

rt::Integer g_intScreenRuleFlag = 0;
RunDriverHooks g_runDriverHooks;
bool g_blnBatchRunning = false;

namespace {

constexpr rt::Long kEditNotice = 50002;
constexpr std::size_t kLongestEditMessage = 1024;

void set_pointer(rt::Integer pointer) {
    if (g_runDriverHooks.mouse_pointer) g_runDriverHooks.mouse_pointer(pointer);
}

void beep() {
    if (g_runDriverHooks.beep) g_runDriverHooks.beep();
}

void batch_log(const std::string& message) {
    if (g_runDriverHooks.write_batch_log) g_runDriverHooks.write_batch_log(message);
}

void do_events() {
    if (g_doEvents) g_doEvents();
}

std::string company_class(const std::string& suffix) { return "KESTBAL" + g_strCompanyID + suffix; }

template <class T>
std::unique_ptr<T> create_run_object(const std::string& class_id) {
    try {
        return plat::CreateObjectAs<T>(class_id);
    } catch (const rt::Error&) {
        return nullptr;
    }
}

bool printer_missing(rt::Integer action) {
    // fault: an XML batch is written to a file, yet on a machine without a printer the check
    // failed every client of it: no printer takes part.
    if (rt::UCase(g_strSession) != "CONTROL" || g_udtRunRequest.print_flag != -1 || action == kActionPdf ||
        g_intInterchangeAction == kBatchXml)
        return false;
    const engine::TestingOptionsRecord testing = read_testing_options();
    const rt::Integer destination = testing.PrinterOptions();
    const bool pdf_device = testing.integer_at(kTestingOutputDevice) == 1;
    // A ledger batch to the disk file prints only the text file, and needs no printer. fault:
    // an interchange batch whose action is FILE prints only that file too, yet without a
    // printer its every client failed on the check.
    const bool file_batch = g_udtRunRequest.batch_print || g_blnBatchToDiskFile;
    if (file_batch && g_blnTestOptions && (destination == 1 || pdf_device)) return false;
    // The printer list always holds the PDF printer, the default where CUPS knows no printer:
    // only a list a test gives can leave none (and the workbench without windows asks no list).
    const bool no_printer = g_runDriverHooks.default_printer && g_runDriverHooks.default_printer().empty();
    return no_printer && action != kActionCalculate && action != kActionBridge;
}

void set_key_person_face() {
    if (!g_blnPlanFile || rt::UCase(rt::Left(g_aryData(cf::ConceptName), 3)) != "KEY") return;
    rt::Single amount = 0;
    KeyPersonFaceAmount(amount);
    g_aryData(cf::FaceAmount) = rt::CStr(amount);
    g_aryData(cf::Solve) = "None";
    g_aryData(cf::FaceOptionSchedule) = "No";
}

void show_edit_finding(const EditObject& edit, rt::Integer edit_code, rt::Integer quiet_edits, rt::Integer& failed) {
    const bool notice = edit.ErrorNumber() == kEditNotice;
    if (!notice || edit_code != 0) failed = -1;
    std::string text = edit.ErrorDescription();
    if (g_blnBatchRunning) {
        batch_log(text);
        return;
    }
    if (quiet_edits == -1) return;
    if (text.size() > kLongestEditMessage) text = text.substr(0, 1020) + "...";
    plat::MsgBox(text, notice ? plat::vbInformation : plat::vbCritical,
                 edit.ErrorBoxCaption() + " '" + g_aryData(cf::ClientName) + "'");
}

// The main program's own edits when the internal-edit switch is on, else the carrier's.
std::unique_ptr<EditObject> create_edit_object(const std::string& class_id) {
    if (g_features.internal_edit) return CreateEditObject();
    return create_run_object<EditObject>(class_id);
}

void run_edits(rt::Integer edit_code, rt::Integer quiet_edits, rt::Integer& failed) {
    const std::string class_id = company_class("edit.clsedit");
    std::unique_ptr<EditObject> edit = create_edit_object(class_id);
    if (!edit) {
        plat::MsgBox("Unable to call edit module\rCould not create '" + class_id, plat::vbCritical, "Message");
        failed = -1;
        return;
    }
    edit->Edit(ProgDir, g_aryData, g_aryValues, g_intCompanyNumber, g_Language, g_features.internal_edit,
               edit_code, std::string(), true);
    if (edit->ErrorNumber() != 0) show_edit_finding(*edit, edit_code, quiet_edits, failed);
    g_dblMinimumFace = edit->MinimumFaceAmount();
    g_dblMaximumFace = edit->MaximumFaceAmount();
    g_intProductNumber = edit->ProductNumber();
    g_intDataChanged = edit->WasDataChanged() ? -1 : 0;
}

// Steps 2 to 11 of a request, before its calculation. False when the request ends.
bool prepare_case(rt::Integer& failed, rt::Integer& save_mode, rt::Integer edit_code,
                  rt::Integer quiet_edits) {
    set_key_person_face();
    // fault: the screen is not copied here by default. The ledger selection, the product
    // comparison and the concepts' first passes run clients the window does not show, and a
    // copy would write the window's client over theirs; the window's own request copies its
    // screen before it calls the driver, the one caller whose client the screen holds.
    if (g_runDriverHooks.screen_to_fields) {
        g_runDriverHooks.screen_to_fields(failed);
        if (failed == -1) return false;
    }
    if (g_Language) ApplyFieldOverrides(0);
    OpenAgentRecord();
    if (!g_strAgentFile.empty()) ReadAgentFile();
    run_edits(edit_code, quiet_edits, failed);
    if (edit_code != 0) return false;
    if (failed == -1) {
        if (g_Language) ApplyFieldOverrides(1);
        return false;
    }
    if (save_mode >= 0 && g_udtRunRequest.print_calc_line == 0) SaveClientFile(save_mode);
    if (g_Language) ApplyFieldOverrides(1);
    set_pointer(kPointerHourglass);
    return true;
}

// The concept dispatch: false when the request ends here.
bool set_up_concept(rt::Integer& action, rt::Integer& failed, rt::Integer& save_mode) {
    if (!g_blnPlanFile) return true;
    const std::string concept_name = rt::UCase(g_aryData(cf::ConceptName));
    if (concept_name == "KEY EXECUTIVE LIFE INSURANCE") {
        SaveClientFile(save_mode);
        return true;
    }
    if (concept_name == "BUSINESS VALUATION") {
        WriteBusinessValuationBridge();
        return false;
    }
    return SetUpConcept(concept_name, action, failed, save_mode);
}

std::string error_file_message(const std::string& path) {
    if (!rt::file_exists(path))
        return "Policy cannot be illustrated, error in calculation." + g_strLineBreak + "Please recheck input.";
    rt::SeqInput in(path);
    std::string message;
    for (bool first = true; !in.eof(); first = false) {
        const std::string line = rt::Trim(in.line_input());
        message += (first ? "" : g_strLineBreak + g_strLineBreak) + line;
    }
    // fault: an error file without a word in it (its writer found no room, or was ended first)
    // would be shown as an empty message, and logged by a batch as an error with no text; it
    // says that the engine failed without a reason.
    if (rt::Trim(message).empty())
        return "The engine failed and its error file " + shown_path(path) + " holds no reason.";
    return message;
}

// One engine message: to the batch log, or a box with the critical icon. False when the user
// answered Cancel.
bool show_engine_message(const std::string& message, const std::string& title) {
    set_pointer(kPointerDefault);
    beep();
    if (g_blnBatchRunning) {
        batch_log(message);
        return true;
    }
    const int style = plat::vbCritical + (g_udtRunRequest.ledger_batch ? plat::vbOKCancel : plat::vbOKOnly);
    if (plat::MsgBox(message, style, title) == plat::vbCancel) {
        g_udtRunRequest.stop_runs = -1;
        return false;
    }
    return true;
}

// The error record file: a header line, then per record an error number, four values and
// a text. False when the request ends.
bool check_error_records(const std::string& path, rt::Integer& failed) {
    // The message parameters are made anew for the records (the record's text is parameter
    // 231); the arrays that stood before them come back after.
    struct Parameters {
        rt::Array<double> values{1, 450};
        rt::Array<std::string> texts{1, 450};
        Parameters() { swap(); }
        ~Parameters() { swap(); }
        void swap() {
            std::swap(engine::CaseValues, values);
            std::swap(engine::ReportText, texts);
        }
    } parameters;
    rt::SeqInput in(path);
    in.line_input();
    std::string joined;
    bool any_error = false;
    while (!in.eof()) {
        rt::Integer number = 0;
        float v1 = 0, v2 = 0, v3 = 0, v4 = 0;
        std::string text;
        in.input_items(number, v1, v2, v3, v4, text);
        engine::g_intEngineError = number;
        engine::g_sngMessageValue1 = v1, engine::g_sngMessageValue2 = v2;
        engine::g_sngMessageValue3 = v3, engine::g_sngMessageValue4 = v4;
        engine::set_report_text(engine::rpt::MessageItem, text);
        std::string message;
        engine::ErrorMessage({}, message);
        engine::g_intEngineError = 0;
        if (number > 0) any_error = true;
        joined += (joined.empty() ? "" : g_strLineBreak) + message;
    }
    const std::string title = std::string(any_error ? "Error " : "Warning ") +
                              "- policy information incorrect '" + rt::Trim(g_strClientName) + "'";
    if (!show_engine_message(joined, title)) return false;
    if (any_error) {
        failed = -1;
        return false;
    }
    return true;
}

// What the engine left: its error files and the bridge file. `no_results` says the
// engine did not write its results back. False when the request ends.
bool CheckEngineMessages(const std::string& title, rt::Integer action, rt::Integer& failed, bool no_results) {
    const RunFiles& f = g_udtRunFiles;
    const bool errors = rt::file_exists(f.error_file);
    const bool records = rt::file_exists(f.error_record_file);
    if (!rt::file_exists(f.bridge_file)) rt::write_file(f.bridge_file, "");  // opened, it is made empty
    const bool bridge_empty = rt::file_len(f.bridge_file) == 0;
    const bool nothing_to_print = action != kActionCalculate && bridge_empty;
    if (errors || ((nothing_to_print || no_results) && !records)) {
        std::string caption = title;
        if (g_Language && !TranslateText("Messages", 7).empty()) caption = TranslateText("Messages", 7);
        if (!show_engine_message(error_file_message(f.error_file), caption)) return false;
        if (nothing_to_print || no_results) {
            failed = -1;
            return false;
        }
    }
    if (records) return check_error_records(f.error_record_file, failed);
    return true;
}

// Engines write the run line's last two items back as 0: a control file that still holds
// the field count written before the run was never answered. fault: an engine that ended
// before it answered left a calculate request reported as done, its results those of the run
// before it.
bool engine_left_no_results(rt::Integer run_kind) {
    if (g_intControlFormat == 0 || g_intFieldCount == 0 || run_kind == 28) return false;
    engine::ControlFileData d;
    if (engine::read_control_data(control_file_path(), d) != 0) return true;
    return d.client_field_count != 0;
}

void run_carrier_calculation(rt::Integer& action) {
    const std::string program = g_udtRunFiles.program;
    const std::string engine_name = rt::Left(program, rt::Len(program) - 4);
    const std::string class_id = "KestBAL" + g_strCompanyID + "Calc" + rt::Left(engine_name, 2) + ".clsCalc";
    auto calc = create_run_object<CarrierCalcComponent>(class_id);
    if (!calc) {
        plat::MsgBox("Unable to calculate policy.\rCould not create '" + shown_path(ProgDir + "\\" + engine_name + ".dll") + "'",
                     plat::vbCritical, "Message");
        return;
    }
    std::string folder = ProgDir, session = work_session();
    rt::Integer company = g_intCompanyNumber;
    calc->Calculate(folder, action, company, session, false, g_aryData, g_aryValues, g_aryAgentData,
                    g_aryControlText, g_aryControlValues, g_dblMinimumFace, g_dblMaximumFace);
}

void run_carrier_print(rt::Integer& action) {
    auto print = create_run_object<CarrierPrintComponent>("KestBAL" + g_strCompanyID + "Print.clsPrint");
    if (!print) {
        plat::MsgBox("Unable to generate ledger.\rCould not create '" + shown_path(ProgDir + "\\FolioFive.dll") + "'",
                     plat::vbCritical, "Message");
        return;
    }
    std::string folder = ProgDir, output = g_aryControlText(engine::ctl_text::OutputFile), session = work_session();
    rt::Integer company = g_intCompanyNumber;
    print->PrintLedger(folder, action, output, company, session, g_aryControlText, g_aryControlValues,
                       action == kActionActuaryKeys);
}

}  // namespace

bool RunCalculationStage(rt::Integer& action, rt::Integer& failed) {
    PrepareRunFiles(action);
    const bool component = ControlEngineKind() == "WIN4";
    if (component) run_carrier_calculation(action);
    else RunEngineExe(g_udtRunFiles.program, g_udtRunFiles.windows_engine, failed);
    do_events();
    const bool no_results = !component && engine_left_no_results(action);
    // fault: an engine that never ended by itself (ended at its time limit, or by a signal) left
    // its control file half written, and reading it back raised a read error or took values
    // the engine never finished: it leaves no results to read.
    const EngineExit& exit = g_udtLastEngineExit;
    if (component || (exit.started && !exit.timed_out && !exit.abnormal)) LoadControlFile(component ? -1 : 0);
    // here: no program information file was set aside for the actuary keys (run_preparation),
    // so none gets its name back.
    if (action == kActionActuaryKeys && ControlEngineKind() != "WIN3") {
        g_udtRunRequest.run_in_progress = 0;
        return false;
    }
    if (!CheckEngineMessages("Warning - policy information incorrect '" + rt::Trim(g_aryData(cf::ClientName)) + "'",
                             action, failed, no_results))
        return false;
    // fault: an engine that failed (its exit status, a crash or a time-out) counted as a success
    // for a calculate request, which needs no bridge file: it never does.
    return failed != -1;
}

namespace {

// A print engine that ended badly without a word in its error files is still reported.
// fault: the request failed with no word to the user: it is told why nothing printed.
void report_unexplained_print_failure() {
    const EngineExit& exit = g_udtLastEngineExit;
    const std::string why = exit.timed_out ? "it ran past its time limit and was ended"
                            : exit.abnormal ? "it ended abnormally"
                                            : "it ended with exit status " + std::to_string(exit.exit_code);
    plat::MsgBox("The print engine stopped before the illustration was finished: " + why + ".",
                 plat::vbExclamation, "Warning - error in print engine");
}

bool engine_left_messages() {
    return rt::file_exists(g_udtRunFiles.error_file) || rt::file_exists(g_udtRunFiles.error_record_file);
}

}  // namespace

void RunPrintStage(rt::Integer& action, rt::Integer& failed) {
    for (const std::string* old : {&g_udtRunFiles.error_file, &g_udtRunFiles.error_record_file})
        if (rt::file_exists(*old)) rt::kill(*old);
    if (ControlEngineKind() == "WIN4") {
        run_carrier_print(action);
    } else {
        std::string program = "FolioFive.exe";
        rt::Integer windows_engine = ControlEngineKind() == "WIN3" ? -1 : 0;
        RunEngineExe(program, windows_engine, failed);
    }
    if (g_intInterchangeAction == kBatchXml) {
        LoadControlFile();
        if (!g_aryControlText(engine::ctl_text::XmlExportFailure).empty())
            batch_log(g_aryControlText(engine::ctl_text::XmlExportFailure));
    }
    const bool explained = engine_left_messages();
    CheckEngineMessages("Warning - error in print engine", action, failed, false);
    if (failed == -1 && !explained && g_udtLastEngineExit.started) report_unexplained_print_failure();
    g_udtRunRequest.run_in_progress = 0;
    set_pointer(kPointerDefault);
}

void RunIllustration(rt::Integer& action, rt::Integer& failed, rt::Integer& save_mode, rt::Integer edit_code,
                     rt::Integer concept_link, rt::Integer quiet_edits) {
    g_intScreenRuleFlag = -1;
    g_strLineBreak = "\r\n";
    g_udtRunRequest.concept_link = concept_link;
    if (printer_missing(action)) {
        plat::MsgBox("No printer selected!\rThis option is not available without a default printer selected.",
                     plat::vbCritical, "Message");
        failed = -1;
        return;
    }
    if (!prepare_case(failed, save_mode, edit_code, quiet_edits)) return;
    if (!set_up_concept(action, failed, save_mode)) return;
    if (!RunCalculationStage(action, failed)) return;
    if (g_udtRunRequest.dde_revise) return;
    if (action == kActionCalculate) {
        g_udtRunRequest.run_in_progress = 0;
        return;
    }
    RunPrintStage(action, failed);
}

void reset_run_driver() {
    g_intScreenRuleFlag = 0;
    g_runDriverHooks = {};
    g_blnBatchRunning = false;
}

}  // namespace desk
