#pragma once
// Two installed versions of the workbench compared over a set of test cases: each version
// runs the cases as an interchange batch with the action FILE, which prints every
// illustration as text into one output file; its batch log is put in front of that file
// and the clients the run added are deleted again. The testing window and the
// command-line regression tool share these steps.
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "runtime/basic_types.h"

namespace desk {

// The most cases one interchange file may hand a version.
inline constexpr std::size_t kMostTestCases = 250;
// Appended to a case's first name, so the clients a run adds can be found and deleted.
inline constexpr const char* kTestClientMark = ">>ZZ";

// One test case: the client's name as listed and its number in the client index, which
// is not its place in the list once a deleted entry comes before it.
struct TestCase {
    std::string name;
    rt::Integer client = 0;
};

// The clients of the client index in memory that are not "DELETED", in index order.
std::vector<TestCase> listed_test_cases();

// The names a case is handed over under: the entry trimmed and cut to 19 characters, the
// last name before its first comma and the first name after it (no comma: no first name).
struct TestCaseName {
    std::string first, last;
};
TestCaseName test_case_name(const std::string& entry);

// <the folder above the version's program folder>\kestapps.dat, and the log the version
// writes beside it.
std::string version_interchange_path(const std::string& program_folder);
std::string batch_log_of(const std::string& interchange_path);

// The interchange file of a version's run. Each case's client is read from the client
// folder in use (UserDir) into the client in memory. A positive calculation time-out is
// handed to the version as CALCULATIONTIMEOUT.
struct TestInterchange {
    std::string path;
    std::string output_file;
    rt::Integer company_number = 0;
    rt::Integer calculation_timeout = 0;
};
void WriteTestInterchange(const TestInterchange& file, const std::vector<TestCase>& cases);

// The output file anew: the log's lines, trimmed, then the ledgers' lines (those of
// `ledgers_file`, which goes, or else of the output file itself), each after an empty print
// field (14 blanks). Replaced in one step: a failure leaves the old file.
void MergeBatchLog(const std::string& output_file, const std::string& log_file, const std::string& ledgers_file = {});
// Where a version's run appends its ledgers until they are merged into the output file.
std::string ledgers_aside(const std::string& output_file);

// Deletes the clients whose names end in the test mark from the client folder the
// version's program added them to; returns how many.
int DeleteTestClients(const std::string& program_folder, const std::string& company_folder);

// One version's run over the cases.
struct VersionRun {
    std::string program_folder;
    std::string output_file;
    std::string company_folder;  // the company sub-folder of the clients, "\Larkspur"
    rt::Integer company_number = 0;
    rt::Integer calculation_timeout = 0;       // seconds for each engine; 0 none
    std::chrono::seconds run_limit{0};         // for the whole version; 0 none
    std::function<void()> pump;                // keeps a window responsive while it waits
};

// Deletes the test clients a killed run left, writes the interchange file, deletes the old
// output, starts the version's program and waits for it, merges the batch log with the
// ledgers it printed aside and deletes the test clients. Empty when it all went; otherwise
// what went wrong (the clean-up is done whatever happened).
std::string RunTestVersion(const VersionRun& run, const std::vector<TestCase>& cases);

// The text of an output file with the batch's date lines left empty, so that two runs
// at different times compare equal.
std::string blank_batch_dates(const std::string& text);

// What the comparison is asked to do; checked before anything is written.
struct CompareRequest {
    bool recreate_prior = false, recreate_current = false;
    std::size_t listed = 0, selected = 0;
    std::string prior_folder;            // the prior version's program folder
    std::string current_program_folder;  // this program's folder
    std::string current_output, prior_output;
    std::string compare_program;         // trimmed by the check
    int other_main_windows = 0;          // workbench windows besides this one
};

// The installation's file-comparison program.
std::string default_compare_program();

// The first check that refuses the request, as its message; empty when all pass.
std::string compare_refusal(CompareRequest& request);
// The checks of the selected cases alone (nothing listed, nothing selected, too many).
std::string case_selection_refusal(const CompareRequest& request);
// The check of an output file's folder; `which` is "Current" or "Prior".
std::string output_folder_refusal(const std::string& output_file, const std::string& which);

}  // namespace desk
