#pragma once
// Pages of older concept folders, kept in CHARTS.PIK: read and turned into the frame
// tables LoadFrame fills, with the old codes of colours, alignments and variables
// converted to current ones.
#include <string>

#include "runtime/basic_types.h"

namespace gallery {

void LoadChartPage();
void ConvertOldTextItem(rt::Integer& item, std::string& text, rt::Integer& rank);
void ConvertOldVariableItem(rt::Integer item);
// The field an old variable code stands for, without its row argument.
std::string old_variable_field(rt::Integer code, rt::Integer row);

}  // namespace gallery
