/*
 * Forms, writes and reads the one-line job. Writer and reader agree by position alone: item 4 is
 * the action, 5 the bridge file, 6 the concept directory, 7 the count, and the list starts at item
 * 8. A change to the order in FormJobLine must be matched in ReadJobFile.
 */
#include "presentation/components/read/job_file.h"

#include <algorithm>

#include "presentation/components/read/item_line.h"
#include "runtime/convert.h"
#include "runtime/seq_file.h"

namespace KestBSKRead {
namespace {

bool carries_list(Integer action) { return action == -5 || action == -10 || action == -30; }

std::string plain(rt::Double v) { return rt::CStr(v); }

std::string item(const rt::Array<std::string>& items, Long i) { return items(i); }

rt::Double number(const rt::Array<std::string>& items, Long i) { return rt::Val(item(items, i)); }

}  // namespace

std::string FormJobLine(const JobLine& job) {
    std::string line = rt::print_item(Long{job.view}) + "," + rt::print_item(job.start_frame != nullptr ? *job.start_frame : 0.0) + ",\"\"," +
                       rt::print_item(Long{job.action}) + ",\"" + job.bridge_file + "\",\"" + job.concept_directory +
                       "\"";
    if (job.count) {
        // A count of 2 with concepts 4, 7 and bridge numbers 1, 2 adds ",2,4,1,7,2".
        line += "," + rt::CStr(*job.count);
        if (job.concepts != nullptr)
            for (Long i = 1; i <= *job.count; ++i) {
                line += "," + plain((*job.concepts)(i));
                if (job.bridge_numbers != nullptr) line += "," + plain((*job.bridge_numbers)(i));
            }
    }
    return line + "\r\n";
}

void WriteJobFile(const std::string& file, const JobLine& job) {
    // The file is opened for output first: a job that fails to form leaves it empty, never
    // the previous job to be read as this one.
    rt::SeqOutput out(file);
    // This must come before the line is formed, because FormJobLine reads the frame through the
    // same pointer.
    if ((job.view == 2 || job.view == 5) && job.start_frame != nullptr) *job.start_frame = 0;
    // A list without its count fails here, once the older job is gone.
    if (job.concepts != nullptr && !job.count) rt::raise(rt::err::type_mismatch);
    out.raw(FormJobLine(job));
    out.close();
}

void ReadJobFile(const std::string& file, const JobReadOutputs& out) {
    std::string line;
    {
        rt::SeqInput in(file);
        line = in.line_input_to_cr();
    }
    rt::Array<std::string> items;
    ParseTextLine(line, items, 1);
    const Integer action = rt::to_integer(number(items, 4));
    // Leaving here keeps every output as the caller had it.
    if (!carries_list(action)) return;
    if (out.bridge_file != nullptr) *out.bridge_file = item(items, 5);
    if (out.concept_directory != nullptr) *out.concept_directory = item(items, 6);
    const Long count = std::min<Long>(rt::to_long(number(items, 7)), kJobListLimit);
    if (out.concepts != nullptr) out.concepts->redim(0, count);
    if (out.bridge_numbers != nullptr) out.bridge_numbers->redim(0, count);
    Long at = 8;
    for (Long i = 1; i <= count; ++i) {
        if (out.concepts != nullptr) (*out.concepts)(i) = number(items, at);
        ++at;
        // Pairs take two items each: concept 1 is item 8 with its bridge number in item 9, concept
        // 2 is item 10.
        if (action != -10) continue;
        if (out.bridge_numbers != nullptr) (*out.bridge_numbers)(i) = number(items, at);
        ++at;
    }
    if (action != -10) return;
    if (out.bridge_file != nullptr) *out.bridge_file = "";
    // The flag is set for pairs and never cleared, so the caller gives it its starting value.
    if (out.multiple_bridge_files != nullptr) *out.multiple_bridge_files = true;
}

}  // namespace KestBSKRead
