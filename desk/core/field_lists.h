#pragma once
// The company's choice lists of the input fields (.NUM and .STR files): list texts, the
// first and last text of each list, and per field its kind and its list.
#include <string>
#include <vector>

#include "runtime/basic_types.h"
#include "runtime/bounded_array.h"

namespace desk {

extern rt::Array<std::string> g_aryListTexts;  // 0 to 999 (also the plan-name list)
extern rt::Array<rt::Integer> g_aryListFirst;  // 1 to 100
extern rt::Array<rt::Integer> g_aryListLast;   // 1 to 100
extern rt::Integer g_intListCount;
extern rt::Integer g_intListBase;
extern rt::Array<rt::Integer> g_aryFieldKind;  // 0 to 999: character code, 83 ("S") a text field
extern rt::Array<rt::Integer> g_aryFieldList;  // 0 to 999

// Reads ProgDir & company folder & "\" & prefix & ".NUM" and ".STR". A missing .NUM gives
// no lists. Run-time failures (a missing .STR, more than 100 lists, 999 texts or 999
// fields) raise.
void ReadFieldLists();

// The texts of field `field`'s list, first to last.
std::vector<std::string> field_choices(rt::Integer field);

void reset_field_lists();

}  // namespace desk
