#pragma once
// Our stand-in for the maker's log writer "KestUIMSLog.clsLog": one line appended to a file.
#include <string>

#include "platform/class_factory.h"

namespace KestUIMSLog {

inline constexpr const char* kLogClass = "KestUIMSLog.clsLog";

class clsLog : public plat::ComObject {
public:
    // Appends the text and a line end to the file; a file that cannot be written raises 75.
    void WriteToLog(const std::string& text, const std::string& log_file);
};

void RegisterClasses();

}  // namespace KestUIMSLog
