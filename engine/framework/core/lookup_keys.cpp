#include "engine/framework/core/lookup_keys.h"

#include "engine/framework/core/case_arrays.h"
#include "engine/framework/core/control_file.h"
#include "engine/framework/core/control_slots.h"
#include "engine/framework/core/engine_errors.h"
#include "engine/framework/core/engine_globals.h"
#include "engine/framework/core/lookup_trace.h"
#include "engine/framework/core/report_text_slots.h"
#include "engine/framework/core/text_items.h"
#include "runtime/convert.h"
#include "runtime/format.h"
#include "runtime/strings.h"

namespace engine {

Integer KeyCount = 0;
rt::Array<Integer> KeyCode(0, kMaxKeys);
rt::Array<std::string> KeyText(0, kMaxKeys);
rt::Array<Integer> KeyWidth(0, kMaxKeys);
rt::Array<Integer> KeyType(0, kMaxKeys);
rt::Array<Integer> KeyStart(0, kMaxKeys);
rt::Array<std::string> KeyValue(0, kMaxKeys);
std::string (*format_mask_service)(const std::string& code, Integer& length, double& value,
                                   Integer& status) = nullptr;

namespace {
constexpr Integer kFieldKeyFirst = 600, kFieldKeyLast = 615;

std::string item_or_empty(const rt::Array<std::string>& items, rt::Long n) {
    return items.allocated() && n >= items.lbound() && n <= items.ubound() ? items(n) : std::string();
}

// A key's value from the case, with its trace label. `known` is false for a code that names
// no value (1402); `evaluated` is false for a report field that gives none.
struct KeyForm {
    bool known = true;
    bool evaluated = true;
    std::string value;
    std::string label;  // the trace's label, the value follows it
};

std::string numeric_mask(bool two_decimals, Integer width, bool negative) {
    const rt::Long n = std::max<rt::Long>(0, width - (negative ? 1 : 0));
    return two_decimals ? rt::Right("000000000000.00", n) : rt::Left("000000000000", n);
}

std::string left_justified(const std::string& s, Integer width) {
    return rt::pad_right(s, std::size_t(std::max<Integer>(0, width)));
}

template <class Array>
bool in_bounds(const Array& a, rt::Long n) {
    return a.allocated() && n >= a.lbound() && n <= a.ubound();
}

KeyForm unknown_key() {
    KeyForm f;
    f.known = false;
    return f;
}

KeyForm number_key(double v, const char* mask, std::string label) {
    return KeyForm{true, true, rt::Format(v, mask), std::move(label)};
}

KeyForm report_field_key(Integer i) {
    KeyForm f;
    const std::string code = rt::Mid(KeyText(i), 4);
    f.label = rt::CStr(rt::Long(KeyType(i))) + " = " + code + " = ";
    Integer length = 0, status = 1;
    double value = 0;
    std::string text;
    if (format_mask_service) text = format_mask_service(code, length, value, status);
    if (status == 1) {
        f.evaluated = false;
    } else if (status == -1) {
        const unsigned char lead = code.empty() ? 0 : static_cast<unsigned char>(code[0]);
        f.value = rt::Format(value, numeric_mask(lead == 177 || lead == 172, KeyWidth(i), value < 0));
    } else {
        f.value = left_justified(text, KeyWidth(i));
    }
    return f;
}

KeyForm case_value_key(Integer i, bool two_decimals) {
    const Integer code = KeyCode(i);
    const rt::Long n = code % 1000;
    if (!in_bounds(CaseValues, n)) return unknown_key();
    const double v = CaseValues(n);
    return KeyForm{true, true, rt::Format(v, numeric_mask(two_decimals, KeyWidth(i), v < 0)),
                   "Calc#(" + rt::CStr(rt::Long(code)) + (two_decimals ? ") 2 dec. = " : ") No dec. = ")};
}

KeyForm form_key(Integer i) {
    const Integer code = KeyCode(i);
    const Integer width = KeyWidth(i);
    switch (code) {
    case 2: return number_key(g_intIssueAge, "000", "Age = ");
    case 5: return number_key(g_intRateClass, "00", "Class = ");
    case 6: return number_key(g_intSexCode, "0", "Sex = ");
    case 7: return number_key(g_intBand, "00", "BandI = ");
    case 9: return number_key(g_intRateLookupKey, "000", "Offset9 = ");
    case 10:
        return number_key(
            in_bounds(ControlValues, ctl_value::ProductNumber) ? ControlValues(ctl_value::ProductNumber) : 0.0, "000",
            "Product = ");
    case 11: return number_key(g_intStateNumber, "00", "State Number = ");
    case 13: return number_key(g_intCompanyNumber, "00", "Company = ");
    case 14: return number_key(g_intTableRating, "00", "Table = ");
    case 15: return number_key(0, "000", "Rider Index # = ");
    case 111: return KeyForm{true, true, rt::pad_right(rt::Left(g_strStateCode, 2), 2), "State = "};
    case 115: {
        // The rider index is 0 throughout a case.
        const std::string abbr = in_bounds(RiderRecords, 0) ? rt::Left(RiderRecords(0).RiderCode, 5) : "";
        return KeyForm{true, true, left_justified(abbr, width), "Rider Abbr. = "};
    }
    default: break;
    }
    if (code >= kFieldKeyFirst && code <= kFieldKeyLast) return report_field_key(i);
    if (code >= 1000 && code <= 1999) {
        if (!in_bounds(ReportText, code - 1000)) return unknown_key();
        return KeyForm{true, true, left_justified(ReportText(code - 1000), width),
                       "ODSP$(" + rt::CStr(rt::Long(code)) + ") = "};
    }
    if (code >= 2000 && code <= 2999) return case_value_key(i, true);
    if (code >= 3000 && code <= 3999) return case_value_key(i, false);
    if (code >= 4000 && code <= 4999) {
        const rt::Long n = code - 4000;
        const std::string field = in_bounds(ClientData, n) ? ClientData(n) : std::string();
        return KeyForm{true, true, left_justified(field, width), "DSP" + rt::CStr(n) + " = "};
    }
    return unknown_key();
}

const char* type_label(Integer type) {
    switch (type) {
    case 0: return "Exact Match -> ";
    case 1: return "Default or Exact Match -> ";
    case 2: return "'From' (next key should be 3=to) -> ";
    case 3: return " 'To' (or <=)... -> ";
    case 4: return "Greater Than or equal to... -> ";
    default: return "";
    }
}

void trace_key(Integer i, const KeyForm& f) {
    if (!trace_active()) return;
    trace_line("Check the record on the key (in the form section) using the following criteria.");
    trace_line("These are in relation to the current case values shown on the right");
    const std::string described = KeyType(i) == 9 ? "None" : type_label(KeyType(i)) + f.label + f.value;
    trace_line("Test " + rt::CStr(rt::Long(i)) + ": Using range " + rt::Str(rt::Long(KeyType(i))) +
               " = " + described);
}

void fail_key(Integer number, const std::string& detail, bool& failed) {
    set_report_text(rpt::MessageDetail, detail);
    g_intEngineError = number;
    failed = true;
}

bool valid_type(Integer type) { return (type >= 1 && type <= 4) || type == 9; }
bool is_blank(const std::string& s) { return s.find_first_not_of(' ') == std::string::npos; }
std::string quoted_pair(const std::string& column, const std::string& value) {
    return "('" + column + "','" + value + "')";
}
}  // namespace

void ReadKeyColumns(const rt::Array<std::string>& items) {
    KeyCount = std::clamp<Integer>(val_integer(item_or_empty(items, 1)), 0, kMaxKeys);
    for (Integer i = 1; i <= KeyCount; ++i) {
        const std::string code_item = item_or_empty(items, 3 * i - 1);
        KeyCode(i) = val_integer(code_item);
        KeyText(i) = rt::Trim(code_item);
        if (!KeyText(i).empty() && KeyText(i)[0] == '@') {
            KeyCode(i) = kFieldKeyFirst;
            KeyText(i) = "600" + KeyText(i).substr(1);
        }
        const Integer own_type = val_integer(item_or_empty(items, 3 * i + 1));
        if (i > 1 && KeyCode(i) == KeyCode(i - 1) && KeyCode(i - 1) >= kFieldKeyFirst &&
            KeyCode(i - 1) <= kFieldKeyLast) {
            // Consecutive report-field keys get their own codes, except a From-To pair.
            const bool pair = KeyText(i) == KeyText(i - 1) && KeyType(i - 1) == 2 && own_type == 3;
            if (!pair) KeyCode(i) = KeyCode(i - 1) + 1 > kFieldKeyLast ? kFieldKeyFirst : KeyCode(i - 1) + 1;
        }
        KeyWidth(i) = val_integer(item_or_empty(items, 3 * i));
        KeyType(i) = own_type;
    }
}

void BuildCaseKey(const std::string& section_text, bool& failed, Integer& total_width) {
    failed = false;
    KeyStart(0) = 1;
    KeyWidth(0) = 0;
    KeyValue(0).clear();
    for (Integer i = 1; i <= KeyCount; ++i) {
        const std::string number = rt::Str(rt::Long(i));
        KeyForm f = KeyType(i) == 9 ? KeyForm{} : form_key(i);
        if (KeyType(i) == 9) f.value = std::string(std::size_t(std::max<Integer>(0, KeyWidth(i))), ' ');
        trace_key(i, f);
        if (!valid_type(KeyType(i)))
            return fail_key(kErrKeyRange,
                            number + " Invalid key range: " + rt::Str(rt::Long(KeyType(i))) + " " + section_text,
                            failed);
        if (!f.known)
            return fail_key(kErrInvalidKey,
                            number + " Invalid Key: (value=" + rt::Str(rt::Long(KeyCode(i))) + ") " + section_text,
                            failed);
        if (!f.evaluated) {
            failed = true;
            return;
        }
        KeyValue(i) = rt::UCase(f.value);
        const rt::Long length = rt::Len(KeyValue(i));
        if (length != KeyWidth(i) || rt::Long(KeyWidth(0)) + length > 32767)
            return fail_key(kErrKeyLength,
                            number + " Invalid Length: " + rt::Str(length) + "<>" +
                                rt::CStr(rt::Long(KeyWidth(i))) + " " + section_text,
                            failed);
        KeyStart(i) = Integer(KeyStart(i - 1) + KeyWidth(i - 1));
        KeyWidth(0) = Integer(KeyWidth(0) + KeyWidth(i));
        KeyValue(0) += KeyValue(i);
    }
    total_width = KeyWidth(0);
    trace_line("Entire Key: \"" + KeyValue(0) + "\"");
}

namespace {
// A From key followed by its To: the same key code on the next key.
bool is_paired_from(Integer i) { return KeyType(i) == 2 && i < KeyCount && KeyCode(i + 1) == KeyCode(i); }

std::string row_column(const std::string& row, Integer k) {
    std::string c = rt::Mid(row, KeyStart(k), KeyWidth(k));
    return KeyType(k) == 4 ? c : rt::UCase(c);
}

struct ColumnVerdict {
    bool pass = false;
    bool soft = false;
};

ColumnVerdict test_column(const std::string& row, Integer i, const std::string& col) {
    const std::string& value = KeyValue(i);
    switch (KeyType(i)) {
    case 1: return {col == value || is_blank(col), col != value};
    case 2:
        if (is_paired_from(i)) return {col <= value && KeyValue(i + 1) <= row_column(row, i + 1), false};
        return {value >= col, true};
    case 3: return {is_blank(col) || value <= col, true};
    case 4: return {is_blank(col) || value >= col, true};
    case 9: return {true, false};
    default: return {};
    }
}
}  // namespace

Integer MatchKeyRow(const std::string& row) {
    const Integer w = KeyWidth(0);
    trace_line("Testing     \"" + rt::Left(row, w) + "\" (" + rt::Mid(row, w + 1) + ")...");
    if (rt::Len(row) < w) return 0;
    if (row.compare(0, std::size_t(w), KeyValue(0)) == 0) return 1;
    Integer result = 1;
    bool first_noted = true;
    for (Integer i = 1; i <= KeyCount; ++i) {
        const std::string col = row_column(row, i);
        const ColumnVerdict verdict = test_column(row, i, col);
        const std::string seen = quoted_pair(col, KeyValue(i));
        if (!verdict.pass) {
            trace_end_line();
            trace_line("    Test " + rt::CStr(rt::Long(i)) + " failed " + seen);
            return 0;
        }
        if (verdict.soft) result = -1;
        // Passes are noted once the match has gone soft: they tell why a default row won.
        if (result == -1) {
            trace_part((first_noted ? "    Test " : "Test ") + rt::CStr(rt::Long(i)) + " passed " + seen + ", ");
            first_noted = false;
        }
        if (is_paired_from(i)) ++i;  // its To was tested with it
    }
    trace_end_line();
    return result;
}

void reset_lookup_keys() {
    KeyCount = 0;
    for (auto* a : {&KeyCode, &KeyWidth, &KeyType, &KeyStart}) a->clear();
    KeyText.clear();
    KeyValue.clear();
    format_mask_service = nullptr;
}

}  // namespace engine
