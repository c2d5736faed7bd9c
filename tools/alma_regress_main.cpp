// alma_regress: the testing window's comparison from the command line. Every client of the
// test-case folder runs through the current version (and the prior one, when named) as an
// interchange batch with the action FILE; each version's text ledgers and batch log land in
// its output file, and the clients the run added are deleted again. With two versions the
// compare program is started on the two output files and its status is the tool's.
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "desk/core/client_database.h"
#include "desk/core/desk_globals.h"
#include "desk/dialogs/regression_run.h"
#include "desk/support/utility_routines.h"
#include "platform/process.h"
#include "runtime/handover_file.h"
#include "runtime/paths.h"
#include "runtime/strings.h"

namespace {

// Turns the command line into one or two version runs over the same list of cases, and their
// results into one exit status. parse collects the options, run checks the numbers, and load_cases
// fills the desk globals before the cases are listed. Nothing is run until the request has passed
// the refusal checks. The prior version then runs before the current one, and compare starts only
// when both runs reported no problem. A bad command line ends with 2, a refusal, a failed run or
// an rt::Error with 1.
constexpr const char* kUsage =
    "usage: alma_regress --cases FOLDER --current PROGRAM_FOLDER --current-output FILE\n"
    "                    [--prior PROGRAM_FOLDER --prior-output FILE] [--compare PROGRAM]\n"
    "                    [--company NUMBER] [--company-code CODE] [--company-folder NAME]\n"
    "                    [--calculation-timeout SECONDS] [--run-limit SECONDS] [--blank-batch-dates]\n";

// Values are kept as raw text under the option's full name, dashes included; run converts them.
struct Options {
    std::map<std::string, std::string> values;
    bool blank_dates = false;

    // The fallback stands in only for an option that was not given. One given as an empty text
    // comes back empty, so an empty --company reaches whole_number and is refused there.
    std::string get(const std::string& key, const std::string& fallback = {}) const {
        const auto it = values.find(key);
        return it == values.end() ? fallback : it->second;
    }
};

bool parse(int argc, char** argv, Options& o) {
    static const char* kValued[] = {"--cases",   "--current",      "--current-output",      "--prior",
                                    "--prior-output", "--compare", "--company",             "--company-code",
                                    "--company-folder", "--calculation-timeout", "--run-limit"};
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--blank-batch-dates") {
            o.blank_dates = true;
            continue;
        }
        bool known = false;
        for (const char* k : kValued) known = known || a == k;
        // An unknown word and a valued option at the very end, with nothing after it, are both
        // refused.
        if (!known || i + 1 >= argc) return false;
        // Steps over the value as well, so the loop goes on at the next option. An option given
        // twice keeps its last value.
        o.values[a] = argv[++i];
    }
    // The prior version needs both its folder and its output file; one without the other is
    // refused.
    const bool prior = !o.get("--prior").empty(), prior_output = !o.get("--prior-output").empty();
    return !o.get("--cases").empty() && !o.get("--current").empty() && !o.get("--current-output").empty() &&
           prior == prior_output;
}

// A whole number of at least `least`, or nothing.
bool whole_number(const std::string& text, long least, long& out) {
    char* end = nullptr;
    out = std::strtol(text.c_str(), &end, 10);
    // The end check refuses trailing characters, as in "9x". A number too large for a long comes
    // back from strtol as the largest long and so fails the upper limit.
    return !text.empty() && *end == '\0' && out >= least && out <= 32767;
}

// Relative to the current folder: a bare file name has a folder the checks can find.
std::string absolute(const std::string& path) {
    // An empty path stays empty, so an option that was not given can still be told apart in the
    // request.
    return path.empty() ? path : rt::resolve_path(std::filesystem::absolute(path).lexically_normal().string());
}

// Sets the folder, company code and arrays in the desk globals first; the client index is loaded
// last, with all of them in place.
void load_cases(const std::string& folder, const Options& o) {
    desk::set_work_file_base_names();
    desk::UserDir = absolute(folder);
    desk::g_strCompanyDir.clear();
    desk::g_strCompanyID = o.get("--company-code");
    desk::g_intMaturityAge = 100;
    desk::g_aryData.redim(0, 999);
    desk::g_aryValues.redim(0, 22, 0, 120);
    desk::LoadClientIndex();
}

// A program that cannot be started or ends abnormally counts as 1; otherwise its own exit code is
// passed on unchanged.
int compare(const std::string& program, const std::string& prior, const std::string& current) {
    plat::ChildProcess p;
    if (!p.start(program, {prior, current})) {
        std::cerr << "alma_regress: " << p.error_message() << "\n";
        return 1;
    }
    p.wait();
    return p.ended_abnormally() ? 1 : p.exit_code();
}

int run(const Options& o) {
    long company = 9, timeout = 0, limit = 0;
    if (!whole_number(o.get("--company", "9"), 1, company) ||
        !whole_number(o.get("--calculation-timeout", "0"), 0, timeout) ||
        !whole_number(o.get("--run-limit", "0"), 0, limit)) {
        std::cerr << kUsage;
        return 2;
    }
    load_cases(o.get("--cases"), o);
    // Listed once, so that both versions run exactly the same cases.
    const std::vector<desk::TestCase> cases = desk::listed_test_cases();
    const bool two = !o.get("--prior").empty();
    // The command line offers no choice among the cases, so as many are selected as are listed.
    desk::CompareRequest request{.recreate_prior = two,
                                 .recreate_current = true,
                                 .listed = cases.size(),
                                 .selected = cases.size(),
                                 .prior_folder = absolute(o.get("--prior")),
                                 .current_program_folder = absolute(o.get("--current")),
                                 .current_output = absolute(o.get("--current-output")),
                                 .prior_output = absolute(o.get("--prior-output")),
                                 .compare_program = o.get("--compare", desk::default_compare_program())};
    std::string refusal = two ? desk::compare_refusal(request) : desk::case_selection_refusal(request);
    // With one version the output folder is checked separately, and only if the case selection was
    // not refused already.
    if (refusal.empty() && !two) refusal = desk::output_folder_refusal(request.current_output, "Current");
    if (!refusal.empty()) {
        // Puts the refusal on one line. The pair has to go first: replacing "\r" first would break
        // up each "\r\n" and leave its "\n" in the message.
        std::cerr << "alma_regress: " << rt::Replace(rt::Replace(refusal, "\r\n", " "), "\r", " ") << "\n";
        return 1;
    }
    const std::string company_folder = o.get("--company-folder");
    desk::VersionRun version;
    // A given folder name gets a leading backslash, so DEMO becomes \DEMO; without one the field
    // stays empty rather than a lone backslash.
    version.company_folder = company_folder.empty() ? "" : "\\" + company_folder;
    version.company_number = static_cast<rt::Integer>(company);
    version.calculation_timeout = static_cast<rt::Integer>(timeout);
    version.run_limit = std::chrono::seconds(limit);
    std::vector<std::pair<std::string, std::string>> runs;
    if (two) runs.emplace_back(request.prior_folder, request.prior_output);
    runs.emplace_back(request.current_program_folder, request.current_output);
    int status = 0;
    // One VersionRun serves both passes; only the program folder and the output file change
    // between them.
    for (const auto& [folder, output] : runs) {
        version.program_folder = folder;
        version.output_file = output;
        // A problem is reported but does not end the loop, so the current version still runs after
        // the prior one failed.
        if (const std::string problem = desk::RunTestVersion(version, cases); !problem.empty()) {
            std::cerr << "alma_regress: " << problem << "\n";
            status = 1;
        }
        // This step does not depend on the run's success, only on the output file being there.
        if (o.blank_dates && rt::file_exists(output))
            rt::replace_handover_file(output, desk::blank_batch_dates(rt::read_file(output)));
    }
    if (status != 0 || !two) return status;
    return compare(request.compare_program, request.prior_output, request.current_output);
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parse(argc, argv, options)) {
        std::cerr << kUsage;
        return 2;
    }
    try {
        return run(options);
    } catch (const rt::Error& e) {
        std::cerr << "alma_regress: " << e.description << " (error " << e.number << ")\n";
    }
    // Reached only after an rt::Error was reported; otherwise run's status has been returned.
    return 1;
}
