#include "platform/log_writer.h"

#include "runtime/seq_file.h"

namespace KestUIMSLog {

void clsLog::WriteToLog(const std::string& text, const std::string& log_file) {
    rt::SeqOutput out(log_file, rt::SeqMode::append);
    out.raw(text + "\r\n");
}

void RegisterClasses() { plat::RegisterClassOf<clsLog>(kLogClass); }

}  // namespace KestUIMSLog
