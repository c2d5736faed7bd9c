#pragma once
// Values of the other cases of a report built from report codes: three tables of several
// cases ("DSP" client fields, "ODSP" report texts, "Calc" case values), each with its list
// of ids, filled by the print side's report-code set-up.
#include <string>

#include "runtime/bounded_array.h"

namespace engine {

using rt::Integer;
using rt::Long;

extern rt::Array2<std::string> DspTable;    // (index, position)
extern rt::Array<Integer> DspIds;           // id per position
extern rt::Array2<std::string> OdspTable;
extern rt::Array<Integer> OdspIds;
extern rt::Array2<double> CalcTable;
extern rt::Array<Integer> CalcIds;
// Its bounds give the valid index range; unallocated when no report-code set-up ran.
extern rt::Array<Integer> CaseTableReference;

inline constexpr Integer kNoCasePosition = -999;

// The first position whose id is `case_id`, while `index` lies within the reference
// table's range; kNoCasePosition otherwise.
Integer CaseTablePosition(const rt::Array<Integer>& ids, Long index, Long case_id);

// The value of a listed case by table name ("DSP", "ODSP", "CALC"; trimmed, any case):
// a text for DSP and ODSP, the number for CALC, the text "0" for any other name.
struct CaseTableResult {
    bool is_number = false;
    double number = 0;
    std::string text;
};
void CaseTableValue(CaseTableResult& result, const std::string& table, Long index, Long case_id);

std::string DspVar(Integer index, Integer case_id);
std::string OdspVar(Integer index, Integer case_id);
double CalcVar(Long index, Long case_id);

void reset_listed_cases();

}  // namespace engine
