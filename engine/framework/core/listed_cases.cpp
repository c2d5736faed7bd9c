#include "engine/framework/core/listed_cases.h"

#include "runtime/strings.h"

namespace engine {

rt::Array2<std::string> DspTable;
rt::Array<Integer> DspIds;
rt::Array2<std::string> OdspTable;
rt::Array<Integer> OdspIds;
rt::Array2<double> CalcTable;
rt::Array<Integer> CalcIds;
rt::Array<Integer> CaseTableReference;

namespace {

template <class T>
bool holds(const rt::Array2<T>& table, Long i, Long j) {
    return table.allocated() && i >= table.lbound(1) && i <= table.ubound(1) && j >= table.lbound(2) &&
           j <= table.ubound(2);
}

template <class T>
T element_or(const rt::Array2<T>& table, Long index, Integer position, T fallback) {
    if (position == kNoCasePosition || !holds(table, index, position)) return fallback;
    return table(index, position);
}

}  // namespace

Integer CaseTablePosition(const rt::Array<Integer>& ids, Long index, Long case_id) {
    if (!CaseTableReference.allocated() || !ids.allocated()) return kNoCasePosition;
    if (index < CaseTableReference.lbound() || index > CaseTableReference.ubound()) return kNoCasePosition;
    for (Long i = ids.lbound(); i <= ids.ubound(); ++i)
        if (ids(i) == case_id) return static_cast<Integer>(i);
    return kNoCasePosition;
}

void CaseTableValue(CaseTableResult& result, const std::string& table, Long index, Long case_id) {
    const std::string name = rt::UCase(rt::Trim(table));
    result = CaseTableResult{};
    if (name == "DSP") {
        result.text = element_or(DspTable, index, CaseTablePosition(DspIds, index, case_id), std::string());
    } else if (name == "ODSP") {
        result.text = element_or(OdspTable, index, CaseTablePosition(OdspIds, index, case_id), std::string());
    } else if (name == "CALC") {
        result.is_number = true;
        result.number = element_or(CalcTable, index, CaseTablePosition(CalcIds, index, case_id), 0.0);
    } else {
        result.text = "0";
    }
}

std::string DspVar(Integer index, Integer case_id) {
    CaseTableResult r;
    CaseTableValue(r, "DSP", index, case_id);
    return r.text;
}

std::string OdspVar(Integer index, Integer case_id) {
    CaseTableResult r;
    CaseTableValue(r, "ODSP", index, case_id);
    return r.text;
}

double CalcVar(Long index, Long case_id) {
    CaseTableResult r;
    CaseTableValue(r, "Calc", index, case_id);
    return r.number;
}

void reset_listed_cases() {
    DspTable.erase();
    DspIds.erase();
    OdspTable.erase();
    OdspIds.erase();
    CalcTable.erase();
    CalcIds.erase();
    CaseTableReference.erase();
}

}  // namespace engine
