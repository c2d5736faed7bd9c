#include "engine/framework/core/field_codes.h"

#include <algorithm>
#include <cmath>

#include "engine/framework/core/case_arrays.h"
#include "engine/framework/core/control_file.h"
#include "engine/framework/core/engine_errors.h"
#include "engine/framework/core/field_sources.h"
#include "engine/framework/core/lookup_keys.h"
#include "engine/framework/core/number_format.h"
#include "engine/framework/core/rounding.h"
#include "runtime/convert.h"
#include "runtime/strings.h"

namespace engine {

rt::Array2<std::string> FootnoteTextTable(0, 35, 0, 35);
rt::Array2<double> FootnoteValueTable(0, 35, 0, 35);
FootnoteListState FootnoteList;
rt::Array2<std::string> ReportCodeTexts;
rt::Array2<double> ReportCodeNumbers;
bool (*fund_field_service)(Integer fund_number, Integer k, FieldValue& value) = nullptr;

namespace {

struct Mask {
    std::string text;
    double power;
};

Mask mask_of_lead(unsigned char lead) {
    if (lead == 175) return {"###########0.00", 100};
    if (lead == 177) return {"###,###,###,##0.00", 100};
    if (lead >= 201 && lead <= 208)
        return {"###########0." + std::string(lead - 200, '0'), std::pow(10.0, lead - 200)};
    // The grouped variant shows as many decimals as the plain one: 1 to 8.
    if (lead >= 211 && lead <= 218)
        return {"###,###,###,##0." + std::string(lead - 210, '0'), std::pow(10.0, lead - 210)};
    if (lead == 174) return {"###########0", 1};
    return {"###,###,###,##0", 1};
}

// The option letter's change to the number and the mask.
void apply_option(char option, double& x, Mask& mask) {
    switch (option) {
        case 'H': x = std::pow(x, 12) * 100 - 100; break;
        case 'I': x = x * 100 - 100; break;
        case 'J': x = x * 100; break;
        case 'K': x = x * 1000; break;
        case 'L': x = x * 0.001; break;
        case 'M': x = RoundSingle(static_cast<rt::Single>(x / 12 + 0.0001), 2, -0.5f); break;
        case 'P': x = x * 100; mask.text += "\\%"; break;
        case 'A': mask.text += "\\%"; break;
        case 'Q': x = x * 0.01; break;
        case 'R': x = x * 0.1; break;
        case 'S': x = x / 12; break;
        case 'T': x = x * 12; break;
        case 'X': mask = {"###,###,###,##0.000", 1000}; break;
        case 'Y': mask = {"###,###,###,##0.0000", 10000}; break;
        default: break;
    }
}

std::string format_number(unsigned char lead, char option, double x, double& value) {
    Mask mask = mask_of_lead(lead);
    apply_option(option, x, mask);
    value = x;
    if (x == 0 && (option == 'N' || option == 'A')) return "N/A";
    const double r = std::floor(mask.power * x + 0.5) / mask.power;
    return FormatByCompany(r, mask.text, 1, 1);
}

}  // namespace

std::string FormatMask(const std::string& code, Integer& length, double& value, Integer& status) {
    if (code.empty()) return {};
    value = 0;
    length = 4;
    status = kFieldText;
    if (code.size() >= 2 && code[1] == code[0]) {
        length = 1;
        return code.substr(0, 1);
    }
    const FieldCode parsed = parse_field_code(code);
    const FieldResult found = evaluate_field_code(parsed);
    length = static_cast<Integer>(found.chars - 1);
    switch (found.value.kind) {
        case FieldValue::Kind::none: status = kFieldNotFound; return {};
        case FieldValue::Kind::text: return found.value.text;
        case FieldValue::Kind::number: break;
    }
    status = kFieldNumber;
    return format_number(parsed.lead, found.option, found.value.number, value);
}

std::string ExpandFieldCodes(const std::string& text, Integer /*flag*/) {
    std::string out;
    std::size_t i = 0;
    while (i < text.size()) {
        if (std::find(std::begin(kFieldLeads), std::end(kFieldLeads), text[i]) == std::end(kFieldLeads)) {
            out += text[i++];
            continue;
        }
        Integer length = 0, status = 0;
        double value = 0;
        out += FormatMask(text.substr(i, 9), length, value, status);
        i += static_cast<std::size_t>(length) + 1;
    }
    return out;
}

void ClearColumnTables() {
    FootnoteList.First = FootnoteList.Last = FootnoteList.Count = FootnoteList.Current = 0;
    FootnoteList.Rows.clear();
    FootnoteList.Numbers.clear();
    FootnoteTextTable.clear();
    FootnoteValueTable.clear();
}

namespace {

std::string expand_for_messages(const std::string& text) { return ExpandFieldCodes(text, 0); }

}  // namespace

void install_field_code_services() {
    expand_field_codes_service = expand_for_messages;
    format_mask_service = FormatMask;
}

void reset_field_codes() {
    ClearColumnTables();
    ReportCodeTexts.erase();
    ReportCodeNumbers.erase();
    fund_field_service = nullptr;
}

}  // namespace engine
