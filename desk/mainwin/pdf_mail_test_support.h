#pragma once
// For the window tests of the PDF ledgers: "Save PDF Ledger As" answered with a file name,
// and a mail program that notes what it was handed, first on PATH while it lives.
#include <QApplication>
#include <QLineEdit>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "engine/framework/output/pdf_save_as.h"
#include "runtime/paths.h"
#include "runtime/strings.h"

namespace desk::testing {

// The next "Save PDF Ledger As" takes `name` and its OK.
inline void answer_save_as(const std::string& name) {
    QTimer::singleShot(0, [name] {
        auto* dialog = dynamic_cast<engine::PDFLedgerSaveAs*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->file_name().setText(QString::fromStdString(name));
        dialog->cmdOK_Click();
    });
}

// An xdg-email in <folder>/bin that writes its arguments, one per NUL, into <folder>/bin/mailed.
class RecordingMailProgram {
public:
    explicit RecordingMailProgram(const std::string& folder) : bin_(folder + "/bin") {
        std::filesystem::create_directories(bin_);
        std::ofstream(bin_ + "/xdg-email") << "#!/bin/sh\nprintf '%s\\0' \"$@\" > \"$(dirname \"$0\")/mailed\"\n";
        std::filesystem::permissions(bin_ + "/xdg-email", std::filesystem::perms::owner_all);
        path_ = std::getenv("PATH") ? std::getenv("PATH") : "";
        ::setenv("PATH", (bin_ + ":" + path_).c_str(), 1);
    }
    ~RecordingMailProgram() { ::setenv("PATH", path_.c_str(), 1); }
    RecordingMailProgram(const RecordingMailProgram&) = delete;
    RecordingMailProgram& operator=(const RecordingMailProgram&) = delete;

    bool mailed() const { return rt::file_exists(bin_ + "/mailed"); }
    std::vector<std::string> arguments() const {
        std::vector<std::string> args = rt::Split(rt::read_file(bin_ + "/mailed"), std::string(1, '\0'));
        if (!args.empty() && args.back().empty()) args.pop_back();
        return args;
    }

private:
    std::string bin_, path_;
};

}  // namespace desk::testing
