#pragma once
// Text fields of frame and graph texts: "<v12,A65,2>" a value by column and year,
// "<c3,5>" a cumulative total, "<b7>" a key value, "<calc1,2>" a calculation and
// "<name,2>" a keyword, each replaced by its value from the value table with its
// format code. The controller's public InsertVariables runs these under its
// error handler.
#include <functional>
#include <string>
#include <string_view>

#include "render/frames/value_table.h"

namespace KestBSKObject2 {

// Runs a body under the controller's error convention by the name of the member it stands
// for: the failure is logged under that member and raised again.
class MemberGuard {
public:
    virtual ~MemberGuard() = default;
    virtual void run(std::string_view member, const std::function<void()>& body) const = 0;
};

// Fills every field of `text` in place. `client_age` serves year arguments written
// as an age ("A65"); `age_flag` is the status file's age offset. With a guard, the year
// arguments are read under the members GetYear and CheckYear.
void fill_text_fields(std::string& text, const BridgeValueTable& table, Integer age_flag, Integer client_age,
                      const MemberGuard* guard = nullptr);

// The artwork name held at key position n (or under the keyword "BridgePos(n)"),
// without its extension; empty for n = 0.
std::string variable_artwork_name(Integer n, const BridgeValueTable& table);

}  // namespace KestBSKObject2
