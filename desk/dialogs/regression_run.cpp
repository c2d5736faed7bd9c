/*
 * Runs a version of the workbench over chosen test cases and checks a comparison request before it
 * starts. RunTestVersion drives the order: old output goes, the interchange file is written from
 * the cases' clients, the program is started and waited for, its log is merged with its ledgers
 * and the marked clients are deleted. Cases pass through the global client arrays, so writing the
 * interchange overwrites the client in memory. The clean-up redirects the global folder names to
 * the version's own folders. Problems and refusals come back as message text, empty for success.
 */
#include "desk/dialogs/regression_run.h"

#include <unistd.h>

#include <algorithm>

#include "desk/core/batch_run.h"
#include "desk/core/client_database.h"
#include "desk/core/desk_globals.h"
#include "desk/core/interchange/interchange_lines.h"
#include "desk/core/interchange/link_file.h"
#include "desk/core/user_paths.h"
#include "desk/support/utility_routines.h"
#include "engine/framework/core/client_fields.h"
#include "platform/process.h"
#include "runtime/path_text.h"
#include "runtime/handover_file.h"
#include "runtime/paths.h"
#include "runtime/strings.h"
#include "runtime/text_lines.h"

namespace desk {

namespace {

constexpr std::size_t kCaseNameWidth = 19;
constexpr rt::Integer kDetailColumns = 10;
constexpr const char* kDetailKeys[kDetailColumns] = {
    "FACEAMOUNTDETAIL", "FACEOPTIONDETAIL", "PREMIUMDETAIL", "LOANDETAIL",     "WITHDRAWALDETAIL",
    "INTERESTRATEDETAIL", "COLUMN7DETAIL",  "COLUMN8DETAIL", "COLUMN9DETAIL", "COLUMN10DETAIL"};
constexpr const char* kBatchDateStart = "***** Batch processed on ";
const std::string kPrintField(14, ' ');

// Both paths are trimmed, stripped of an end separator, resolved and upper-cased before they are
// compared, so spellings such as "/new/Alma/" and "/new/alma" count as one folder.
bool same_folder(const std::string& a, const std::string& b) {
    return rt::UCase(rt::resolve_path(rt::without_trailing_separator(rt::Trim(a)))) ==
           rt::UCase(rt::resolve_path(rt::without_trailing_separator(rt::Trim(b))));
}

// The schedules hold years 0 to 120: a longer projection repeats nothing beyond them.
rt::Integer schedule_years() {
    // The age is held between 1 and the last year of the array: 0 becomes 1, and 130 becomes 120.
    const rt::Integer age = ProductMaturityAge(g_strCompanyID, g_aryData(cf::ProductName), g_aryData(cf::State));
    return std::clamp<rt::Integer>(age, 1, static_cast<rt::Integer>(g_aryValues.ubound(2)));
}

// A case's client read into the client in memory; one whose file is missing leaves the
// client empty rather than the case before it.
void load_case_client(const TestCase& c) {
    g_aryData.clear();
    g_aryValues.clear();
    g_intCurrentClient = c.client;
    rt::Integer mode = 0;
    LoadClientFile(mode);
}

// Puts one case's [CLIENT] block behind the lines already there: the two name lines, a line for
// each field and ten schedules. "Demo, Alice" goes out as first name "Alice>>ZZ" and last name
// "Demo"; the mark is what DeleteTestClients later looks for.
void add_case_lines(std::vector<std::string>& lines, const TestCase& c) {
    const TestCaseName name = test_case_name(c.name);
    lines.push_back("[CLIENT]");
    lines.push_back("ClientFirstName=" + name.first + kTestClientMark);
    lines.push_back("ClientLastName=" + name.last);
    // Must come before the field lines and schedule_years, which both read the client now in
    // memory.
    load_case_client(c);
    for (rt::Long k = 1; k <= g_aryData.ubound(); ++k) lines.push_back("Field(" + std::to_string(k) + ")=" + g_aryData(k));
    const rt::Integer years = schedule_years();
    for (rt::Integer column = 1; column <= kDetailColumns; ++column) {
        const auto value = [column](int year) { return g_aryValues(column, year); };
        lines.push_back(std::string(kDetailKeys[column - 1]) + "=" + schedule_run_list(value, years));
    }
}

// A missing file counts as one without lines, so a run that printed no ledgers can still have its
// log merged.
std::vector<std::string> text_lines(const std::string& path) {
    return rt::file_exists(path) ? rt::file_lines(path) : std::vector<std::string>{};
}

std::string program_path(const std::string& program_folder) {
    return rt::resolve_path(rt::without_trailing_separator(program_folder) + "\\AlmaDesk");
}

// Starts the version and waits for it; empty when its batch ran to its end.
std::string start_and_wait(const VersionRun& run) {
    const std::string program = program_path(run.program_folder);
    if (!rt::file_exists(program)) return "The program '" + program + "' does not exist.";
    plat::ChildProcess process;
    if (!process.start(program, {"almapath=" + std::to_string(run.company_number)}, rt::parent_path(program)))
        return "The program '" + program + "' could not be started: " + process.error_message();
    const auto result = process.wait(run.run_limit, run.pump);
    // A time-out is handled before the way the process ended is looked at, so a program stopped
    // here is reported as over its limit and not as ended by a signal.
    if (result == plat::ChildProcess::WaitResult::timed_out) {
        process.terminate();
        return "The program '" + program + "' did not end within " + std::to_string(run.run_limit.count()) +
               " seconds and was stopped.";
    }
    if (process.ended_abnormally())
        return "The program '" + program + "' ended abnormally (signal " + std::to_string(process.term_signal()) + ").";
    // A case the version could not print is a result to compare, not a failed run.
    if (process.exit_code() != 0 && process.exit_code() != kBatchClientsFailed)
        return "The program '" + program + "' ended with status " + std::to_string(process.exit_code()) + ".";
    return {};
}

}  // namespace

std::vector<TestCase> listed_test_cases() {
    std::vector<TestCase> cases;
    for (rt::Integer n = 1; n <= g_intClientCount; ++n)
        if (rt::Trim(g_aryClientNames(n)) != "DELETED") cases.push_back({g_aryClientNames(n), n});
    return cases;
}

TestCaseName test_case_name(const std::string& entry) {
    // The cut comes before the split, so a comma past the 19th character is lost and all that
    // remains is the last name.
    const std::string text = rt::Left(rt::Trim(entry), kCaseNameWidth);
    const std::size_t comma = text.find(',');
    if (comma == std::string::npos) return {"", text};
    return {rt::LTrim(text.substr(comma + 1)), text.substr(0, comma)};
}

std::string version_interchange_path(const std::string& program_folder) {
    // The end separator is removed first; otherwise folder_part would give the program folder
    // itself rather than the one above it.
    return rt::folder_part(rt::without_trailing_separator(program_folder)) + "kestapps.dat";
}

std::string batch_log_of(const std::string& interchange_path) {
    // Swaps the last three characters, so the path must end in a three-letter extension:
    // kestapps.dat becomes kestapps.log.
    return rt::Left(interchange_path, rt::Len(interchange_path) - 3) + "log";
}

void WriteTestInterchange(const TestInterchange& file, const std::vector<TestCase>& cases) {
    // The old log goes too: RunTestVersion takes a log found after the run as a sign that this run
    // wrote one.
    for (const std::string& old : {file.path, batch_log_of(file.path)})
        if (rt::file_exists(old)) rt::kill(old);
    std::vector<std::string> lines{"[SYSTEM]", "Action=FILE", "FileCreatedBy=TESTING",
                                   "SourceProgramName=" + source_program_name("AlmaDesk", file.company_number),
                                   "OutputFile=" + file.output_file};
    if (file.calculation_timeout > 0)
        lines.push_back("CalculationTimeout=" + std::to_string(file.calculation_timeout));
    for (const TestCase& c : cases) add_case_lines(lines, c);
    write_interchange_lines(file.path, lines);
}

void MergeBatchLog(const std::string& output_file, const std::string& log_file, const std::string& ledgers_file) {
    const std::string& ledgers = ledgers_file.empty() ? output_file : ledgers_file;
    // The whole text is built before the replacement, because the ledgers may be in the very
    // output file that is about to be replaced.
    std::string text;
    for (const std::string& line : text_lines(log_file)) text += kPrintField + rt::Trim(line) + "\r\n";
    // Ledger lines are not trimmed, so their indentation survives behind the 14 blanks.
    for (const std::string& line : text_lines(ledgers)) text += kPrintField + line + "\r\n";
    // The run can be made again: no flush to wait for.
    rt::replace_handover_file(output_file, text);
    if (ledgers != output_file && rt::file_exists(ledgers)) rt::kill(ledgers);
}

std::string ledgers_aside(const std::string& output_file) { return output_file + ".partial"; }

int DeleteTestClients(const std::string& program_folder, const std::string& company_folder) {
    UserFolderScope user_folder;
    UserDir = user_folder_of(program_folder);
    g_strCompanyDir = company_folder;
    LoadClientIndex();
    // The names are collected first, so that no index number is used after a deletion may have
    // shifted the entries.
    std::vector<std::string> marked;
    // The 4 is the length of kTestClientMark and must change with it. A name matches only when the
    // mark ends it, blanks aside.
    for (rt::Integer n = 1; n <= g_intClientCount; ++n)
        if (rt::Right(rt::RTrim(g_aryClientNames(n)), 4) == kTestClientMark) marked.push_back(g_aryClientNames(n));
    int deleted = 0;
    for (std::string name : marked) {
        DeleteClientFiles(name);
        ++deleted;
    }
    user_folder.restore();
    return deleted;
}

std::string RunTestVersion(const VersionRun& run, const std::vector<TestCase>& cases) {
    // A run with a time limit can be stopped: the clients of one killed before its clean-up
    // go first, or this run's clients would find their names taken, and it appends its
    // ledgers to a file aside, so that a stopped run leaves no output file that reads as a
    // whole run's. A run without a limit writes into the output file itself.
    const bool stoppable = run.run_limit.count() > 0;
    if (stoppable) DeleteTestClients(run.program_folder, run.company_folder);
    const std::string interchange = version_interchange_path(run.program_folder);
    const std::string ledgers = stoppable ? ledgers_aside(run.output_file) : run.output_file;
    for (const std::string& old : {run.output_file, ledgers})
        if (rt::file_exists(old)) rt::kill(old);
    WriteTestInterchange({interchange, ledgers, run.company_number, run.calculation_timeout}, cases);
    std::string problem = start_and_wait(run);
    const std::string log = batch_log_of(interchange);
    // The log is merged even when the run went wrong, so what it got done can be read. The empty
    // name makes MergeBatchLog take the ledgers from the output file itself. A missing log is
    // reported only when start_and_wait named no problem, so the first cause is kept.
    if (rt::file_exists(log)) MergeBatchLog(run.output_file, log, stoppable ? ledgers : std::string());
    else if (problem.empty()) problem = "The version wrote no batch log '" + rt::shown_path(log) + "'.";
    DeleteTestClients(run.program_folder, run.company_folder);
    return problem;
}

std::string blank_batch_dates(const std::string& text) {
    std::string out;
    for (const std::string& line : rt::split_lines(text)) {
        // Trimmed first, because the merge put 14 blanks before the date line. The line is emptied
        // and not dropped, so the number of lines does not change.
        const bool date_line = rt::Trim(line).rfind(kBatchDateStart, 0) == 0;
        out += (date_line ? std::string() : line) + "\r\n";
    }
    return out;
}

std::string default_compare_program() { return "/usr/bin/diff"; }

std::string case_selection_refusal(const CompareRequest& r) {
    // Two existing output files can be compared without cases, so the case checks apply only when
    // one is made anew.
    if (!r.recreate_prior && !r.recreate_current) return {};
    if (r.listed == 0)
        return "The Test Cases path you selected does not have any Test Cases.\rPlease select a path that has at least "
               "one Test Case.";
    if (r.selected == 0) return "No Test Cases were selected.\rPlease select at least one Test Case to compare.";
    if (r.selected > kMostTestCases) return "More than 250 clients cannot be selected.\rPlease select 250 clients or less.";
    return {};
}

std::string output_folder_refusal(const std::string& output_file, const std::string& which) {
    const std::string folder = rt::folder_part(output_file);
    if (!folder.empty() && rt::dir_exists(folder)) return {};
    return which == "Prior" ? "Direcotry does not exist for the Prior Output File."
                            : "Directory does not exist for the " + which + " Output File.";
}

// The order decides which message is shown when several checks would fail. The request is changed
// on the way: compare_program is trimmed only once the earlier checks have passed.
std::string compare_refusal(CompareRequest& r) {
    if (r.other_main_windows > 0) return "Please close all other Alma applications before using this compare feature.";
    if (std::string refusal = case_selection_refusal(r); !refusal.empty()) return refusal;
    if (!rt::dir_exists(rt::Trim(r.prior_folder))) return "Path does not exist for the Prior Version to Compare.";
    // here: an installation's program folder is named as it was installed, not always by the
    // carrier's one name: the prior version's folder must carry the current one's name, which
    // the message names.
    const std::string name = rt::file_name(rt::without_trailing_separator(r.current_program_folder));
    if (rt::UCase(rt::file_name(rt::without_trailing_separator(rt::Trim(r.prior_folder)))) != rt::UCase(name))
        return "Prior Version to Compare path must end in '\\" + name + "'.\r\nPlease select a '\\" + name +
               "' path to compare.";
    // Only the last folder names were compared above; this catches the same whole path, also when
    // it is spelled differently.
    if (same_folder(r.prior_folder, r.current_program_folder))
        return "The Prior Version's path cannot be the same as the current version's path";
    if (std::string refusal = output_folder_refusal(r.current_output, "Current"); !refusal.empty()) return refusal;
    if (std::string refusal = output_folder_refusal(r.prior_output, "Prior"); !refusal.empty()) return refusal;
    r.compare_program = rt::Trim(r.compare_program);
    const std::string program = rt::resolve_path(r.compare_program);
    if (r.compare_program.empty() || !rt::file_exists(program)) return "Specified Compare Utility does not exist.";
    // here: a Linux program is a file that may be run, whatever its name ends in.
    if (::access(program.c_str(), X_OK) != 0)
        return "Compare Utility must be an EXE file type (i.e. " + default_compare_program() + ").";
    return {};
}

}  // namespace desk
