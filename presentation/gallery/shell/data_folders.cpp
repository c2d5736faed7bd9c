#include "presentation/gallery/shell/data_folders.h"

#include <algorithm>
#include <cstdlib>

#include "platform/message_box.h"
#include "presentation/gallery/shell/binary_fields.h"
#include "presentation/gallery/shell/shared_routines.h"
#include "presentation/gallery/shell/start_up.h"
#include "runtime/paths.h"
#include "runtime/strings.h"

namespace gallery {

std::string DataDir;
Integer NetworkMode = 0;
std::string NetworkRoot;
Integer DataWindowPresent = 0;
std::string DataWinApplication;
std::string DataWinTopic;
Integer DataWinCount = 0;
rt::Array<std::string> DataWinItemCaption(0, 10);
rt::Array<Integer> DataWinItemFlag(0, 10);
std::function<void(Integer)> ShowDataWindowItems;

namespace {

constexpr rt::Long kCountPosition = 42, kCaptionPosition = 44, kFlagPosition = 319, kCaptionWidth = 25;

std::string without_trailing_separator(std::string folder) {
    while (!folder.empty() && (folder.back() == '\\' || folder.back() == '/')) folder.pop_back();
    return folder;
}

void copy_missing_defaults(const std::string& folder) {
    for (const char* name : kDefaultDataFiles) {
        const std::string from = ProgramDir + "\\" + name, to = folder + "\\" + name;
        if (CheckFileExists(to) || !CheckFileExists(from)) continue;
        try {
            rt::file_copy(from, to);
        } catch (const rt::Error&) {
            // A default that cannot be copied leaves the user without it, as a missing one does.
        }
    }
}

// 1 - n when the flags of items 1..count add up to -1 (n the first item flagged -1),
// else the count.
Integer data_window_count(Integer count) {
    rt::Long sum = 0;
    Integer first = 0;
    for (Integer i = 1; i <= count; ++i) {
        sum += DataWinItemFlag(i);
        if (first == 0 && DataWinItemFlag(i) == -1) first = i;
    }
    return sum == -1 ? static_cast<Integer>(1 - first) : count;
}

}  // namespace

void SetupDataPath(Integer /*kind*/) {
    DataDir = ProgramDir;
    NetworkMode = 0;
    const char* kest = std::getenv("KEST");
    NetworkRoot = rt::RTrim(kest ? kest : "");
    if (NetworkRoot.empty()) return;
    if (!CheckDirExists(NetworkRoot)) {
        plat::MsgBox("Invalid network path." + LineBreak + "System will operate as single user system.",
                     plat::vbExclamation);
        return;
    }
    NetworkMode = -1;
    const std::string folder = without_trailing_separator(NetworkRoot) + "\\Concepts";
    if (!CheckDirExists(folder)) rt::mkdir_all(folder);
    copy_missing_defaults(folder);
    DataDir = folder;
}

void ReadDataWin() {
    const std::string path = DataDir + "\\DataWin.txt";
    if (!CheckFileExists(path)) return;
    DataWindowPresent = -1;
    const BinaryFields f = BinaryFields::of_file(path);
    DataWinApplication = f.text_at(1, 8);
    DataWinTopic = f.text_at(9, kCaptionWidth);
    const Integer count = f.integer_at(kCountPosition);
    for (Integer i = 0; i <= 10; ++i) {
        DataWinItemCaption(i) = f.text_at(kCaptionPosition + kCaptionWidth * i, kCaptionWidth);
        DataWinItemFlag(i) = f.integer_at(kFlagPosition + 2 * i);
    }
    // The menu has six items: a count past them shows the six. A count of 0 or less shows
    // none and stays as the file gives it, for the Revise button to send at once.
    const Integer shown = std::clamp<Integer>(count, 0, kDataWindowItems);
    if (ShowDataWindowItems) ShowDataWindowItems(shown);
    DataWinCount = count <= 0 ? count : data_window_count(shown);
}

void reset_data_folders_state() {
    DataDir.clear();
    NetworkMode = 0;
    NetworkRoot.clear();
    DataWindowPresent = 0;
    DataWinApplication.clear();
    DataWinTopic.clear();
    DataWinCount = 0;
    DataWinItemCaption.clear();
    DataWinItemFlag.clear();
}

}  // namespace gallery
