#pragma once
// The viewer control's own value table and its reading of a presentation bridge file.
// The table has fixed room (values 50 columns by 120 rows, 1500 keys); the keyword form
// skips blank lines and lines beginning with an apostrophe, the comma form keeps as many
// keys as its first line has items. Failures are logged (not raised) and give False; what
// was stored before a failure stays.
#include <string>
#include <vector>

#include "libs/util/error/cls_error.h"
#include "render/frames/value_table.h"
#include "runtime/basic_types.h"
#include "runtime/bounded_array.h"

namespace skyloom {

using rt::Integer;
using rt::Long;

inline constexpr Long kValueColumns = 50;
inline constexpr Long kValueRows = 120;
inline constexpr Long kKeyRoom = 1500;

// The table as the rendering library receives it, with the control's fixed room.
struct ViewerValueTable : KestBSKObject2::BridgeValueTable {
    ViewerValueTable() {
        ColValue.redim(0, kValueColumns, 0, kValueRows);
        KeyValue.redim(0, kKeyRoom);
        KeyID.redim(0, kKeyRoom);
        KeyOrder.redim(0, kKeyRoom);
    }
};

// How a build reports a failure: the routine prefix ("KestUISkyloom.OCX.") and the error
// object, or none for the build that logs nothing. The oldest build's bridge reading has no
// handler of its own: its failures reach the method that started it.
struct ViewerErrors {
    std::string prefix;
    KestError::clsError* error = nullptr;
    bool reading_raises = false;
    void log(const char* routine) const;
};

void ClearValueTable(ViewerValueTable& table);

// The items of a line as texts; a 1001st item is error 9: logged, nothing added, False.
bool ParseTextLine(const std::string& line, std::vector<std::string>& items, Long start, const ViewerErrors& errors);

// Clears the table, then fills it from the file. A missing file gives False, unlogged.
bool ReadBridgeFile(const std::string& file, ViewerValueTable& table, const ViewerErrors& errors);

}  // namespace skyloom
