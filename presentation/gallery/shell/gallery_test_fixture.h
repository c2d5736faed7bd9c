#pragma once
// A presentation program in a scratch installation: the program folder "concepts" with a
// concept library "Library" beside its settings, state reset before each test, messages
// answered by a script. Files are built from readable sources, as the kit is.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

#include "platform/message_box.h"
#include "presentation/gallery/shell/gallery_state.h"
#include "presentation/gallery/shell/program_end.h"
#include "presentation/gallery/shell/data_folders.h"
#include "presentation/gallery/shell/start_up.h"
#include "runtime/paths.h"
#include "runtime/strings.h"
#include "runtime/test_scratch.h"
#include "tools/presentation_kit_source.h"

namespace gallery::testing {

// A DataWin.txt record: the caller's application and topic, the item count, and the flags
// of items 1, 2, ... (captions "Item 1", ...).
inline std::string data_win_record(const std::string& application, const std::string& topic, int count,
                                   std::initializer_list<int> flags) {
    std::string b(340, ' ');
    b.replace(0, 8, rt::pad_right(application, 8));
    b.replace(8, 25, rt::pad_right(topic, 25));
    b[41] = static_cast<char>(count & 0xFF);
    b[42] = static_cast<char>((count >> 8) & 0xFF);
    int i = 1;
    for (int f : flags) {
        b.replace(43 + 25 * i, 25, rt::pad_right("Item " + std::to_string(i), 25));
        b[318 + 2 * i] = static_cast<char>(f & 0xFF);
        b[319 + 2 * i] = static_cast<char>((f >> 8) & 0xFF);
        ++i;
    }
    for (; i <= 10; ++i) b[318 + 2 * i] = b[319 + 2 * i] = 0;
    b[318] = b[319] = 0;
    return b;
}

class GalleryTest : public ScratchFolder {
protected:
    void SetUp() override {
        // The start makes the program's folder the current one: each test gets its own back.
        start_folder = std::filesystem::current_path();
        ScratchFolder::SetUp();
        reset_gallery_state();
        unsetenv("KEST");
        prog = dir + "/concepts";
        library = prog + "/Library";
        std::filesystem::create_directories(library);
        messages = plat::use_scripted_messages();
        ProgramDir = prog;
        ParentDir = dir;
        DataDir = prog;
    }
    void TearDown() override {
        plat::set_message_handler(nullptr);
        unsetenv("KEST");
        reset_gallery_state();
        std::error_code ec;
        std::filesystem::current_path(start_folder, ec);
        ScratchFolder::TearDown();
    }
    void put(const std::string& path, const std::string& bytes) const {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        rt::write_file(path, bytes);
    }
    void put_colstat(const std::string& source = "CompanyRecord = 1\nCompany = Larkspur Mutual Life\n") const {
        put(prog + "/Colstat.gra", tools::compile_colstat_source(source));
    }
    void put_job(const std::string& line) const { put(prog + "/Chprint.txt", line + "\r\n"); }
    // Runs the step; the exit code of the program's end, or -1 when it did not end.
    static int ends_with(const std::function<void()>& step) {
        try {
            step();
        } catch (const ProgramEnd& end) {
            return end.exit_code;
        }
        return -1;
    }
    std::string last_message() const { return messages->shown().empty() ? std::string() : messages->shown().back().prompt; }

    std::filesystem::path start_folder;
    std::string prog, library;
    std::shared_ptr<plat::ScriptedMessageHandler> messages;
};

}  // namespace gallery::testing
