// Fund and premium allocation header values by their field-code number.
#include "engine/framework/core/field_codes.h"
#include "engine/framework/core/premium_allocation.h"
#include "runtime/strings.h"

namespace engine {

namespace {

FieldValue num(double v) { return FieldValue::of(v); }
FieldValue text(std::string t) { return FieldValue::of_text(std::move(t)); }
FieldValue trimmed(const std::string& t) { return text(rt::Trim(t)); }

template <class A>
bool within(const A& a, Integer i) {
    return i >= 0 && static_cast<std::size_t>(i) < a.size();
}

FieldValue header_field(Integer k) {
    const FundFileHeader& h = FundHeader;
    if (k >= 4 && k <= 23) return trimmed(h.ModelNames[k - 4]);
    if (k >= 54 && k <= 73) return trimmed(h.SortTexts[k - 54]);
    switch (k) {
        case 1: return num(h.FundCount);
        case 2: return num(h.ModelCount);
        case 3: return num(h.SortCount);
        case 104: return num(h.Value11);
        case 105: return num(g_intLastFundPosition);
        case 106: return num(h.Number13);
        case 107: return num(h.Number14);
        case 108: return trimmed(h.Fixed15);
        default: return {};
    }
}

// Lists of the record by the first code number that reads them.
template <class A>
FieldValue list_value(const A& a, Integer k, Integer first) {
    const Integer i = k - first;
    if (!within(a, i)) return {};
    if constexpr (std::is_same_v<typename A::value_type, std::string>) return text(a[i]);
    else return num(a[i]);
}

FieldValue fund_numbers(const FundRecord& f, Integer k) {
    if (k >= 126 && k <= 132) return list_value(f.Values7, k, 126);
    if (k >= 133 && k <= 135) return list_value(f.Values14, k, 133);
    if (k >= 139 && k <= 141) return list_value(f.Values18, k, 139);
    if (k >= 200 && k <= 204) return list_value(f.Values26, k, 200);
    if (k >= 205 && k <= 209) return list_value(f.Values27, k, 205);
    if (k >= 230 && k <= 232) return list_value(f.Values34, k, 230);
    if (k >= 233 && k <= 235) return list_value(f.Values35, k, 233);
    if (k >= 236 && k <= 238) return list_value(f.Values36, k, 236);
    if (k >= 301 && k <= 351) return list_value(f.Values41, k, 301);
    if (k >= 401 && k <= 420) return list_value(f.ModelPercents, k, 401);
    switch (k) {
        case 120: return num(f.FundNumber);
        case 125: return num(f.Value6);
        case 136: return num(f.Total15);
        case 137: return num(f.Number16);
        case 215: return num(f.Value33);
        case 300: return num(f.Number40);
        case 400: return num(f.AllocationPercent);
        default: return {};
    }
}

FieldValue fund_texts(const FundRecord& f, Integer k) {
    if (k >= 143 && k <= 145) return list_value(f.Texts22, k, 143);
    if (k >= 210 && k <= 214) return trimmed(f.Texts32[k - 210]);
    switch (k) {
        case 121: return trimmed(f.Code);
        case 122: return trimmed(f.Text3);
        case 123: return trimmed(f.FundName);
        case 124: return trimmed(f.Text5);
        case 138: return text(f.Text17);
        case 142: return text(f.DisplayName);
        default: return fund_numbers(f, k);
    }
}

const FundRecord* find_fund(Integer fund_number) {
    if (fund_number < 1 || !FundTable.allocated()) return nullptr;
    for (Long i = std::max<Long>(1, FundTable.lbound()); i <= FundTable.ubound(); ++i)
        if (FundTable(i).FundNumber == fund_number) return &FundTable(i);
    return nullptr;
}

bool fund_field(Integer fund_number, Integer k, FieldValue& value) {
    const FundRecord* f = find_fund(fund_number);
    if (!f) return false;
    value = k < 120 ? header_field(k) : fund_texts(*f, k);
    return true;
}

}  // namespace

void install_fund_field_service() { fund_field_service = &fund_field; }

}  // namespace engine
