#pragma once
// The data folder (the program's own folder, or <KEST>\Concepts for a user of a shared
// installation) and the caller file DataWin.txt in it.
#include <functional>
#include <string>

#include "runtime/basic_types.h"
#include "runtime/bounded_array.h"

namespace gallery {

using rt::Integer;

extern std::string DataDir;
extern Integer NetworkMode;
extern std::string NetworkRoot;
extern Integer DataWindowPresent;
extern std::string DataWinApplication;  // 8 characters
extern std::string DataWinTopic;        // 25 characters
extern Integer DataWinCount;
extern rt::Array<std::string> DataWinItemCaption;  // 0..10
extern rt::Array<Integer> DataWinItemFlag;         // 0..10

// The default files a user's data folder gets from the program folder, in copy order.
inline constexpr const char* kDefaultDataFiles[] = {"Bridge.", "Chprint.txt", "Drive.gra", "Prefsk.dat",
                                                     "Colstat.gra"};
inline constexpr Integer kDataWindowItems = 6;

// Shows items 1..count of the caller file in the viewer's DataWindow menu (captions,
// enabled when the flag is not 0) and hides the rest; the viewer installs it.
extern std::function<void(Integer count)> ShowDataWindowItems;

void SetupDataPath(Integer kind);
void ReadDataWin();

void reset_data_folders_state();

}  // namespace gallery
