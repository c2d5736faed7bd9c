#pragma once
// Graph definitions (GraphTemplate files), the column description file
// DESCRIBE.TXT and graph labels files, read for the graph drawing code.
//
// A definition is sequential text: the element count, the field count, one
// column number per element, then the text fields 1 to the field count. Fields
// 100 to 107 carry the element lists of the 2003 layout ("2003-Upgrade", the
// count, then column numbers, colours, styles, stack codes, explosions and names,
// each item followed by "/|/"); older files are converted on reading.
#include <string>

#include "runtime/basic_types.h"
#include "runtime/bounded_array.h"

namespace KestBSKRead {

using rt::Integer;

inline constexpr const char* kListSeparator = "/|/";
inline constexpr const char* kUpgradeMarker = "2003-Upgrade";

// Reads a definition in the 2003 layout. Raises 50001 "File not found: " with
// the path (fields 1 to the array's bound emptied first) and 50001 "More fields
// required to read graph template." for a field array bounded below 100.
bool ReadGraphFile(const std::string& p_strGraphTemplateFile, rt::Array<std::string>& p_astrGraphFields,
                   rt::Array<Integer>& p_aintColumnNumbers, Integer& p_intNumElements, Integer& p_intNumFields);
// Reads a definition as stored.
bool ReadGraphTemplate(const std::string& p_strGraphTemplateFile, rt::Array<std::string>& p_astrGraphFields,
                       rt::Array<Integer>& p_aintColumnNumbers, Integer& p_intNumElements, Integer& p_intNumFields);
// Names of the elements' columns from DESCRIBE.TXT (the program folder's, else the
// graph folder's, when the file name is empty); no file leaves the names alone.
bool ReadDefaultColumnNames(const std::string& p_strFileName, rt::Array<std::string>& p_astrColumnName,
                            Integer p_intNumElements, const rt::Array<Integer>& p_aintColumnNumber,
                            const std::string& p_strProgramDir = {}, const std::string& p_strGraphDir = {});
// Up to 100 labels, one item each; a missing file leaves the labels empty.
bool ReadGraphLabels(const std::string& p_strFileName, rt::Array<std::string>& p_astrFileLabel);

// The "/|/" list of a field, item i (from 1), or empty when the list has no such item.
std::string list_item(const std::string& list, int i);

}  // namespace KestBSKRead
