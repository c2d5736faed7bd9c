/*
 * Turns a request code and the workbench's shared state into what an engine reads, and leaves the
 * resulting names in g_udtRunFiles. PrepareRunFiles drives the work: it picks the client file,
 * rewrites the action to a run kind, deletes old results, chooses the program and writes the
 * control file in the one-line or lined form. The order matters, because the client file depends
 * on the action before it is rewritten, and choosing the program can change the plan type that the
 * control strings are built from. The inputs are globals, so callers fill them first.
 */
#include "desk/core/run_preparation.h"

#include "desk/core/agent_database.h"
#include "desk/core/client_database.h"
#include "desk/core/control_file_load.h"
#include "desk/core/desk_globals.h"
#include "desk/core/engine_runs.h"
#include "desk/core/startup_files.h"
#include "desk/support/language_text.h"
#include "desk/support/product_lists.h"
#include "engine/framework/core/client_fields.h"
#include "engine/framework/core/control_file.h"
#include "engine/framework/core/control_slots.h"
#include "runtime/convert.h"
#include "runtime/format.h"
#include "runtime/path_text.h"
#include "runtime/paths.h"
#include "runtime/strings.h"

namespace desk {

double g_dblMinimumFace = 0;
double g_dblMaximumFace = 0;
rt::Integer g_intProductNumber = 0;
rt::Integer g_intDataChanged = 0;
RunRequestState g_udtRunRequest;
InterchangeRunValues g_udtInterchangeRun;
RunFiles g_udtRunFiles;

// Keys and names must be in capitals, since product_setting looks them up with upper-cased text.
// The table also has to stay above g_mapCarrierTermProducts, which is copied from it during static
// initialization in order of definition.
const std::map<std::string, std::string> kTermProducts = {
    {"PADRIKO", "PADRIKO LEVEL TERM"},
    {"HOLVENT", "HOLVENT TERM"},
    {"QUESTRAL", "QUESTRAL TERM 20"},
    {"KESTWDEV", "KESTWDEV TERM"},
};
std::map<std::string, std::string> g_mapCarrierTermProducts = kTermProducts;
std::string g_strQuestralIncomePlan = "QUESTRAL INCOME PLAN";

namespace {

constexpr rt::Integer kPrintToDisk = 1;
constexpr rt::Integer kOutputPdf = 1;

// 99 is not in the list although 89 is: a request that arrives as 99 keeps its code and its own
// client file, while 89 reads the calculation line's file and becomes 99.
bool is_mapped_action(rt::Integer a) {
    return a == 5 || a == 7 || a == -11 || a == -10 || a == 96 || a == 89 || (a >= 19 && a <= 28);
}

// A line chosen for printing counts from 1 and the file names from 0, so print_calc_line 3 gives
// file number 2; 0 means no choice and falls back to the current line.
std::string calc_line_file() {
    const rt::Integer n = g_udtRunRequest.print_calc_line > 0 ? g_udtRunRequest.print_calc_line - 1 : g_intCalcLine;
    return calc_line_file_name(n);
}

bool upper_contains(const std::string& text, const std::string& part) {
    return rt::UCase(text).find(part) != std::string::npos;
}

std::string field(rt::Long n) { return g_aryData(n); }

// Steps 1 to 3: the client file the engine reads, relative to the user folder.
std::string engine_client_file(rt::Integer action) {
    // Later choices override earlier ones: the client's own file, then the temporary client, then
    // the calculation line's file. With client 4 and base "Prop", action 7 still ends at
    // "Temp0.ACD" when the current line is 0.
    std::string name = g_strClientFileBase + rt::CStr(rt::Long(g_intCurrentClient)) + ".ACD";
    if (g_intTempClient > 0) name = temp_client_file_name();
    const auto& r = g_udtRunRequest;
    if (r.batch_print || r.batch_view || r.composite) name = calc_line_file();
    if (is_mapped_action(action) && rt::UCase(g_strClientFileBase) == "PROP") name = calc_line_file();
    // The lined form wants the name relative to the user folder, so Mid drops the leading
    // backslash: "\Larkspur" and "Temp0.ACD" give "Larkspur\Temp0.ACD". The one-line form keeps
    // the bare name.
    if (!g_strCompanyDir.empty() && g_intControlFormat != 0)
        name = rt::Mid(g_strCompanyDir, 2) + g_strOLifeFolder + "\\" + name;
    return name;
}

std::string engine_program() {
    std::string plan = field(cf::PlanType);
    if (g_blnPlanFile) {
        const rt::Integer i = PlanIndex(plan);
        // PlanIndex may have put another plan in place of an unknown one. Writing it back keeps
        // the client's field in step with the engine chosen here, and the control strings built
        // afterwards see the same plan.
        g_aryData(cf::PlanType) = plan;
        return i < rt::Integer(g_aryPlans.size()) ? g_aryPlans[i].CalcEngine + ".EXE" : std::string(".EXE");
    }
    return rt::RTrim(GetGenInfo(plan, g_aryProductTypes, 5)) + ".EXE";
}

// Builds control string 9. The term rule differs by company: VELORUSA needs TERM somewhere in the
// plan type, ZEV needs exactly REDUCING TERM, and the carriers in the map go by product name,
// PADRIKO and HOLVENT by a part of it and the others by the whole. A term period of 20 turns
// "VESTARO SERIES I" into "VESTARO SERIES I 20".
std::string product_setting() {
    std::string product = rt::RTrim(GetGenInfo(field(cf::ProductName), g_aryProducts, 1));
    const std::string company = rt::UCase(g_strCompanyID);
    const std::string plan = rt::UCase(field(cf::PlanType));
    const std::string name = rt::UCase(field(cf::ProductName));
    bool term = false;
    if (company == "VELORUSA") term = plan.find("TERM") != std::string::npos;
    else if (company == "ZEV") term = plan == "REDUCING TERM";
    else if (auto it = g_mapCarrierTermProducts.find(company); it != g_mapCarrierTermProducts.end())
        term = company == "PADRIKO" || company == "HOLVENT" ? name.find(it->second) != std::string::npos
                                                            : name == it->second;
    return term ? product + " " + field(cf::TermPeriod) : product;
}

bool benefit_amount_hidden() {
    const std::string company = rt::UCase(g_strCompanyID);
    const std::string plan = rt::UCase(field(cf::PlanType));
    if (plan.find("ANNUITY") != std::string::npos) return true;
    if (company == "ORBANTE") return plan == "DISABILITY";
    if (company == "KESTWDEV") return plan == "VARIABLE IMMEDIATE";
    if (company == "QUESTRAL") return plan == rt::UCase(g_strQuestralIncomePlan);
    return false;
}

// Builds control string 25 as a comma-separated list in a fixed order, with values wrapped as
// ":KEY=value:". With the agency hidden, beneficiary Estate and a benefit of 100000 it gives
// "YES,HideAgency,:BENNAME=Estate:,:BENAMT=100000:".
std::string email_options(double benefit) {
    const auto& r = g_udtRunRequest;
    std::string out = "YES";
    if (r.hide_address) out += ",HideAddress";
    if (r.hide_agency) out += ",HideAgency";
    if (r.hide_class) out += ",HideClass";
    if (r.hide_phone) out += ",HidePhone";
    if (!r.beneficiary.empty()) out += ",:BENNAME=" + r.beneficiary + ":";
    if (r.hide_message_body) out += ",HideMessageBody";
    if (!benefit_amount_hidden()) out += ",:BENAMT=" + rt::CStr(benefit) + ":";
    return out;
}

bool direct_output() { return g_udtInterchangeRun.internet || !g_udtRunRequest.pdf_output.empty(); }

// The PDF file of the running command wins over the interchange file's name, and the test options'
// disk file counts only when both are empty.
std::string output_file(const engine::TestingOptionsRecord& testing) {
    std::string out = !g_udtRunRequest.pdf_output.empty() ? g_udtRunRequest.pdf_output : g_udtInterchangeRun.output_file;
    if (out.empty() && g_blnTestOptions)
        out = UserDir + "\\" + rt::Trim(testing.text_at(kTestingDiskFile, kTestingDiskFileWidth));
    return out;
}

// Only the "Control" session takes the batch's client suffix. The concepts folder is used when all
// three hold: a plan file is loaded, the request code is 2003, and the concept name has no LEDGER
// in it, in either case.
std::string bridge_name() {
    std::string name = g_strBridgePrefix;
    if (g_strSession == "Control") name += g_udtInterchangeRun.client_suffix;
    if (g_blnPlanFile && !upper_contains(field(cf::ConceptName), "LEDGER") && g_udtRunRequest.concept_link == 2003)
        name = "..\\CONCEPTS\\" + name;
    return name;
}

// The array may be unallocated or shorter than the slot asked for, depending on the control file
// that was read; both cases give 0.
double control_value(rt::Long i) {
    return g_aryControlValues.allocated() && i <= g_aryControlValues.ubound() ? g_aryControlValues(i) : 0;
}

// Fills the numbered strings of the lined form. Slots 14, 22 and 23 are not assigned here and keep
// what they held, so the engine kind in slot 14 passes through unchanged. The array is grown with
// its contents preserved for the same reason.
void set_control_strings(const engine::TestingOptionsRecord& testing) {
    if (!g_aryControlText.allocated()) g_aryControlText.redim(1, engine::kMinControlTexts);
    if (g_aryControlText.ubound() < engine::kMinControlTexts)
        g_aryControlText.redim_preserve(1, engine::kMinControlTexts);
    auto& t = g_aryControlText;
    const bool batch = g_intInterchangeAction != 0;
    t(1) = "";
    t(2) = g_strVersion;
    t(3) = g_udtRunFiles.client_file;
    OpenAgentRecord();  // the client's own agent, not the one last saved or opened
    t(4) = g_strAgentFile;
    t(5) = rt::Format(g_udtInterchangeRun.margins == 0 ? 0.25 : g_udtInterchangeRun.margins, "###0.0000#####");
    t(6) = output_file(testing);
    t(7) = rt::UCase(rt::Mid(g_strSystemFlags, 4, 1)) == "N" ? "NO" : "YES";
    t(8) = g_udtRunFiles.bridge_file;
    t(9) = product_setting();
    t(10) = direct_output() ? "0" : g_blnTestOptions ? "-1" : "0";
    t(11) = bridge_name();
    t(12) = rt::RTrim(GetGenInfo(field(cf::PlanType), g_aryProductTypes, 5));
    t(13) = g_Language ? rt::RTrim(rt::Left(g_strCompanyFileName, 8)) : std::string();
    t(15) = rt::Format(rt::Long(g_udtInterchangeRun.print_copies), "#0");
    // Slot 16 has a third case: when the batch ledger dialog prints outside an interchange batch,
    // the value already there is left alone.
    if (batch) t(16) = "900";
    else if (!g_udtRunRequest.batch_print) t(16) = "0";
    t(17) = rt::CStr(rt::Long(testing.PrinterOptions()));
    t(18) = testing.PrintAppend() != 0 ? "1" : "0";
    t(19) = "0";
    t(20) = "";
    t(21) = "AlmaDesk.exe";
    t(24) = "";
    t(25) = email_options(control_value(2));
}

void write_lined_control(rt::Integer run_kind) {
    engine::ControlFileData d;
    d.form = g_intControlFormat;
    d.company_number = g_intCompanyNumber;
    d.company_label = g_strControlCompanyName;
    d.run_kind = run_kind;
    d.client_update_code = g_intTempClient;
    d.minimum_face = g_dblMinimumFace;
    d.maximum_face = g_dblMaximumFace;
    d.client_field_count = g_intFieldCount;
    d.client_number = g_intCurrentClient;
    d.text = g_aryControlText;
    if (!g_aryControlValues.allocated()) g_aryControlValues.redim(1, 15);
    // Clearing zeroes the values but keeps their count, so the file gets as many values as before,
    // with only the product number set. The benefit amount of string 25 comes from this array, so
    // set_control_strings has to run before this point.
    g_aryControlValues.clear();
    if (g_aryControlValues.ubound() >= engine::ctl_value::ProductNumber)
        g_aryControlValues(engine::ctl_value::ProductNumber) = g_intProductNumber;
    d.values = g_aryControlValues;
    engine::write_control_data(control_file_path(), d);
}

void write_one_line_control(rt::Integer run_kind) {
    engine::OneLineControl d;
    d.run_kind = run_kind;
    d.client_field_count = g_intFieldCount;
    d.client_number = g_intCurrentClient;
    d.client_file = g_udtRunFiles.client_file;
    d.temporary_client = g_intTempClient;
    d.minimum_face = g_dblMinimumFace;
    d.maximum_face = g_dblMaximumFace;
    d.version = g_strVersion;
    d.company_code = g_strCompanyID;
    d.company_name = g_strCompanyName;
    d.disk_output = g_udtRunFiles.bridge_file;
    engine::write_one_line_control(control_file_path(), d);
}

void write_control_file(rt::Integer run_kind, const engine::TestingOptionsRecord& testing) {
    if (g_intControlFormat == 0) {
        write_one_line_control(run_kind);
        return;
    }
    set_control_strings(testing);
    write_lined_control(run_kind);
}

}  // namespace

// Works in layers, each able to override the one before. Printing turns 7 into 2, a PDF output
// device turns that into 96 unless printing goes to a disk file, and an XML or PDF batch finally
// forces 94 or 96 whatever came earlier. Codes outside the mapping, or a client file base other
// than PROP, return unchanged before the options are read.
rt::Integer run_kind_of(rt::Integer action) {
    if (!is_mapped_action(action) || rt::UCase(g_strClientFileBase) != "PROP") return action;
    rt::Integer kind = action;
    if (kind == 7) kind = g_udtRunRequest.print_flag == -1 ? 2 : 1;
    if (kind == 89) kind = 99;
    const engine::TestingOptionsRecord testing = read_testing_options();
    if (g_udtRunRequest.print_flag != 0 && kind != -11 && testing.PrinterOptions() != kPrintToDisk &&
        testing.integer_at(kTestingOutputDevice) == kOutputPdf)
        kind = 96;
    if (g_intInterchangeAction == kBatchXml) kind = 94;
    if (g_intInterchangeAction == kBatchPdf) kind = 96;
    return kind;
}

void PrepareRunFiles(rt::Integer& action) {
    // fault: the session name, which a web caller gives, becomes part of file names and of the
    // engine's command line: one with a path in it wrote the work files elsewhere. Letters,
    // digits, "_" and "-" only.
    if (!rt::is_safe_name(g_strSession))
        rt::raise(5, "PrepareRunFiles", "The session name '" + g_strSession + "' is not a valid name.");
    const engine::TestingOptionsRecord testing = read_testing_options();
    RunFiles& f = g_udtRunFiles;
    f = {};
    f.client_file = engine_client_file(action);
    // Decided before the action is rewritten, because run kinds such as 1 or 94 are not mapped
    // codes themselves and the XML branch below would then be missed.
    const bool mapped = is_mapped_action(action) && rt::UCase(g_strClientFileBase) == "PROP";
    action = run_kind_of(action);
    if (mapped && g_intInterchangeAction == kBatchXml) {
        if (!g_aryControlText.allocated() || g_aryControlText.ubound() < engine::kMinControlTexts)
            g_aryControlText.redim_preserve(1, engine::kMinControlTexts);
        // fault: a name left out became the bare folder, which is no file, and a full path was
        // put under the folder, which names no file either: the export failed. A name left out
        // leaves the print engine its default; a full path is taken as given (an outside program
        // names its result as it does for a PDF).
        const auto in_folder = [](const std::string& folder, const std::string& name) {
            return name.empty() ? std::string() : rt::is_rooted(name) ? name : folder + "\\" + name;
        };
        g_aryControlText(engine::ctl_text::XmlExportOutput) = in_folder(UserDir, g_udtInterchangeRun.output_file);
        g_aryControlText(engine::ctl_text::XmlExportTemplate) = in_folder(ProgDir, g_udtInterchangeRun.xml_template);
    }
    // A WIN engine kind gets a bridge file named after the session with ".Prt"; any other kind, or
    // control text too short to hold one, gets the disk base with ".asc".
    const bool win_kind = g_aryControlText.allocated() && g_aryControlText.ubound() >= engine::ctl_text::EngineKind &&
                          rt::UCase(rt::Left(g_aryControlText(engine::ctl_text::EngineKind), 3)) == "WIN";
    f.error_file = UserDir + "\\" + work_session() + ".err";
    f.error_record_file = UserDir + "\\" + work_session() + ".er2";
    f.bridge_file = UserDir + g_strCompanyDir + "\\" + (win_kind ? work_session() + ".Prt" : g_strDiskBase + ".asc");
    for (const std::string* old : {&f.error_file, &f.error_record_file})
        if (rt::file_exists(*old)) rt::kill(*old);
    // The action is the run kind by now. A calculation keeps the bridge file, but a calculate
    // request in a PDF batch has become 96 and deletes it.
    if (action != 5 && rt::file_exists(f.bridge_file)) rt::kill(f.bridge_file);
    // Must follow engine_client_file, which still needs the 1000 to pick the temporary client's
    // file, and precede the control file, which is to carry 0.
    if (g_intTempClient == 1000) g_intTempClient = 0;
    f.program = engine_program();
    write_control_file(action, testing);
    // The added dot makes InStr find one even in a name without an extension. "FolioOne.EXE" is
    // cut to "FolioOne", whose last letter is not W, so the flag stays 0.
    const std::string base = rt::Left(f.program, rt::InStr(f.program + ".", ".") - 1);
    f.windows_engine = rt::UCase(rt::Right(base, 1)) == "W" ? -1 : 0;
    // here: no program information files exist on Linux: the actuary keys run the engine by its
    // argument vector, with no file set aside.
}

// Puts the term table and the income plan name back to their built-in values as well; the control
// text and control values arrays are not touched.
void reset_run_preparation() {
    g_dblMinimumFace = g_dblMaximumFace = 0;
    g_intProductNumber = g_intDataChanged = 0;
    g_udtRunRequest = {};
    g_udtInterchangeRun = {};
    g_udtRunFiles = {};
    g_mapCarrierTermProducts = kTermProducts;
    g_strQuestralIncomePlan = "QUESTRAL INCOME PLAN";
}

}  // namespace desk
