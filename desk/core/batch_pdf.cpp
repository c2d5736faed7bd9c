#include "desk/core/batch_pdf.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "desk/core/batch_log.h"
#include "desk/core/batch_run.h"
#include "desk/core/control_file_load.h"
#include "desk/core/desk_globals.h"
#include "desk/core/interchange_file.h"
#include "desk/core/run_preparation.h"
#include "engine/framework/core/control_file.h"
#include "libs/pdf/merge/merge_program.h"
#include "platform/output/pdf_join.h"
#include "platform/process.h"
#include "runtime/format.h"
#include "runtime/paths.h"
#include "runtime/strings.h"

namespace desk {
namespace {

namespace fs = std::filesystem;

// A PDF that could not be written, named as the file system spells it, with the reason.
std::string access_error(const std::string& path, const std::string& why) {
    return "PDF file access error: '" + shown_path(path) + "': " + why + ".";
}

// The result line of a client whose pages are not in the document.
std::string not_printed() { return "**ERROR** - " + ledger_result_text(kBatchPdf, false); }

bool has_content(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec) && fs::file_size(path, ec) > 0;
}

// The merge program of the program folder, so that only a batch that joins documents loads
// the PDF library. False with the reason it gave (or why it did not run) when it failed.
bool run_merge(const std::vector<std::string>& args, std::string& reason) {
    const std::string program = rt::app_path() + "/" + KestBMSMergePDF::kMergeProgram;
    const std::string said = UserDir + "\\" + work_session() + ".mrg";
    plat::ChildProcess merge;
    bool done = merge.spawn(program, args, {}, rt::resolve_path(said));
    int exit_code = 0;
    if (!done) {
        reason = merge.error_message();
    } else {
        done = merge.wait() == plat::ChildProcess::WaitResult::exited && merge.exit_code() == 0;
        exit_code = merge.exit_code();
    }
    if (!done && reason.empty() && rt::file_exists(said)) {
        reason = rt::Trim(rt::read_file(said));
        if (reason.rfind(KestBMSMergePDF::kReasonPrefix, 0) == 0) reason.erase(0, std::string(KestBMSMergePDF::kReasonPrefix).size());
    }
    if (!done && reason.empty())
        reason = access_error(args.back(), "the PDF merge program ended with exit status " + std::to_string(exit_code));
    std::remove(rt::resolve_path(said).c_str());
    return done;
}

// What the print engine would join the clients' pages to: a document it can read whole. Any
// other file is left to the print engine, which refuses it for every client.
bool joinable(const std::string& path) {
    if (!has_content(path)) return true;
    std::ifstream in(path, std::ios::binary);
    std::string head(1024, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<std::size_t>(in.gcount()));
    if (head.find("%PDF-") == std::string::npos) return false;
    std::string reason;
    return run_merge({KestBMSMergePDF::kCheckSwitch, path}, reason);
}

bool parts_wanted() {
    const InterchangeRunValues& r = g_udtInterchangeRun;
    return g_intInterchangeAction == kBatchPdf && !r.output_file.empty() && !r.internet && !g_blnTestOptions &&
           g_udtRunRequest.pdf_output.empty();
}

void note_failure(const std::string& text) {
    std::string line = text;
    WriteBatchLog(-1, kLogClient, line);
}

// The session's control file names the batch's PDF, as after a client printed into it, not
// the part that is gone with the batch: a print run again from the session's files prints there.
void name_output_in_control_file(const std::string& parts) {
    const std::string path = control_file_path();
    engine::ControlFileData d;
    if (!rt::file_exists(path) || engine::read_control_data(path, d) != 0) return;
    if (d.text.ubound() < 6 || d.text(6).rfind(parts + "/", 0) != 0) return;
    d.text(6) = g_udtInterchangeRun.output_file;
    engine::write_control_data(path, d);
}

}  // namespace

BatchPdf::BatchPdf() {
    if (!parts_wanted()) return;
    std::string output = rt::resolve_path(engine::pdf_output_name(g_udtInterchangeRun.output_file));
    // The print engine runs in the program folder: a name without a folder is one there.
    if (output.front() != '/') output = rt::resolve_path(ExeDir) + "/" + output;
    if (!joinable(output)) return;
    const std::string parts = output + ".parts~";
    std::error_code ec;
    fs::remove_all(parts, ec);  // what a batch that was stopped left
    if (!fs::create_directory(parts, ec)) return;
    output_ = output;
    parts_ = parts;
    hold_batch_log();
}

BatchPdf::~BatchPdf() {
    std::error_code ec;
    if (in_parts()) fs::remove_all(parts_, ec);
}

void BatchPdf::release_log() const {
    // A batch that ended before its document was made printed none of its clients.
    if (batch_log_held())
        g_intBatchFailures += release_batch_log(not_printed());
}

std::string BatchPdf::part(rt::Integer position) const {
    return in_parts() ? parts_ + "/" + rt::Format(rt::Long{position}, "000") + ".pdf" : std::string();
}

void BatchPdf::drop_part(rt::Integer position) const {
    if (in_parts()) std::remove(part(position).c_str());
}

void BatchPdf::assemble(rt::Integer positions) {
    if (!in_parts()) return;
    name_output_in_control_file(parts_);
    const bool kept = join(positions);
    // The clients printed into the parts are printed only when the document holds their pages.
    const int clients = release_batch_log(kept ? ledger_result_text(kBatchPdf, true) : not_printed());
    if (!kept) g_intBatchFailures += clients;
}

bool BatchPdf::join(rt::Integer positions) const {
    std::vector<std::string> inputs;
    if (has_content(output_)) inputs.push_back(output_);
    for (rt::Integer i = 1; i <= positions; ++i)
        if (has_content(part(i))) inputs.push_back(part(i));
    const bool nothing_new = inputs.empty() || (inputs.size() == 1 && inputs.front() == output_);
    if (nothing_new) return true;
    // One client's document alone is the one its print wrote, outline and all.
    if (inputs.size() == 1) {
        if (std::rename(inputs.front().c_str(), output_.c_str()) == 0) return true;
        note_failure(access_error(output_, std::strerror(errno)));
        return false;
    }
    // Documents the print engine wrote join at once; another program's go through the PDF library.
    try {
        if (plat::join_own_pdfs(inputs, output_)) return true;
    } catch (const rt::Error& e) {
        note_failure(e.description);
        return false;
    }
    inputs.push_back(output_);
    std::string reason;
    if (run_merge(inputs, reason)) return true;
    note_failure(reason);
    return false;
}

}  // namespace desk
