/*
 * Turns one footnote text line at a time into what prints. ApplyFieldCodes first tries it as a
 * control line, which is split into LoadedReportFile.FieldArgs, may change the print state and is
 * emptied; a line that keeps its text and is switched on then has its inline fields and page count
 * filled in. The state lives in the caller's print_flag, so lines must come in printing order.
 * Each control line overwrites the shared FieldArgs, which evaluate_condition reads.
 */
#include "engine/framework/reports/field_code_lines.h"

#include <algorithm>

#include "engine/framework/core/case_arrays.h"
#include "engine/framework/core/case_value_slots.h"
#include "engine/framework/core/client_fields.h"
#include "engine/framework/core/field_codes.h"
#include "engine/framework/core/number_format.h"
#include "engine/framework/core/table_lookup.h"
#include "engine/framework/core/text_items.h"
#include "engine/framework/output/text_sections.h"
#include "engine/framework/reports/footnote_file.h"
#include "platform/output/output_device.h"
#include "runtime/convert.h"
#include "runtime/strings.h"

namespace engine {
namespace {

// Each value is the code's position in control_code's list divided by 4, so a new code needs the
// matching four-character slot there.
enum ControlCode : Integer { kIf = 1, kAnd = 2, kElse = 3, kEnd = 4, kSignature = 7 };

rt::Array<std::string>& args() { return LoadedReportFile.FieldArgs; }

// The line's code by where its first three characters stand in the code list.
Integer control_code(const std::string& text) {
    // A bare "@EL" has no room for arguments and stays text, while "@EL," is a code.
    if (text.find('@') == std::string::npos || rt::Len(rt::Trim(text)) <= 3) return 0;
    const rt::Long at = rt::InStr("@@,@FI,@AN,@EL,@EN,   ,   ,@SI", rt::UCase(rt::Left(text, 3)));
    // Entries are four characters apart: "@EL" stands at 12, and 12 / 4 gives 3, kElse. Not found
    // gives 0.
    return Integer(at / 4);
}

// Splits the control line into FieldArgs; arguments past the line keep earlier values.
void split_arguments(const std::string& text) {
    thread_local rt::Array<std::string> items;  // kept between lines: see SplitList
    Integer count = 0;
    SplitList(text, items, count);
    args()(1) = "";
    for (Integer i = 1; i <= std::min<Integer>(count, Integer(args().ubound())); ++i) args()(i) = items(i);
    LoadedReportFile.FieldArgCount = count;
}

struct ConditionValue {
    bool known = false;
    bool numeric = false;
    double number = 0;
    std::string text;
};

// Argument 2 picks the source, argument 3 the slot or format field. An unknown letter or a field
// not found leaves known false, which makes the condition false even for "<>".
ConditionValue condition_value() {
    ConditionValue v;
    const char letter = args()(2).empty() ? '\0' : rt::ucase_char(args()(2)[0]);
    const rt::Long n = rt::CLng(rt::Val(args()(3)));
    v.known = true;
    switch (letter) {
        case 'C': v.numeric = true; v.number = CaseValues(n); return v;
        case 'O': v.text = ReportText(n); break;
        case 'A': v.text = AgentData(n); break;
        case 'D':
        case 'I': v.text = ClientData(n); break;
        default: {
            if (letter == '\0' || std::string("VRGHTUEFNPQMW#").find(letter) == std::string::npos) return {};
            Integer length = 0, status = 0;
            double value = 0;
            v.text = FormatMask(args()(3), length, value, status);
            if (status == kFieldNotFound) return {};
        }
    }
    v.text = rt::UCase(v.text);
    return v;
}

// -1 less, 0 equal, 1 greater.
int compare(const ConditionValue& v, const std::string& argument) {
    const std::string against = rt::UCase(argument);
    // Numbers compare by the argument's leading value, so "3 three" equals 3; texts compare
    // character by character, so "10" is less than "9".
    if (v.numeric) {
        const double c = rt::Val(against);
        return v.number < c ? -1 : v.number > c ? 1 : 0;
    }
    return v.text < against ? -1 : v.text > against ? 1 : 0;
}

void append_signature(Integer item, Long band_top, Long block_top) {
    const FootnoteItem& it = FootnoteItems(item);
    Long y = it.Y2 + band_top - block_top;
    // PDF output counts y from the opposite page edge: with a page height of 1000, 350 becomes
    // 650.
    if (PdfOutput == -1) y = OutputDevice->PageHeight() - y;
    std::string& field = ClientData(cf::SignatureEntries);
    if (!field.empty()) field += ",";
    field += number_item(CaseValues(cv::CurrentPage)) + "," + args()(2) + "," + std::to_string(it.X1) + "," +
             std::to_string(y);
}

void apply_control_line(std::string& text, Integer& print_flag, Integer& anchor, Integer& shift, Integer item,
                        Long band_top, Long block_top) {
    const Integer code = control_code(text);
    if (code <= 0) return;
    split_arguments(text);
    switch (code) {
        case kIf:
        case kAnd: {
            // Kept because evaluate_condition replaces it: "@AN" can only narrow the state, while
            // "@FI" ignores it, so a second "@FI" starts afresh instead of nesting.
            const Integer before = print_flag;
            print_flag = evaluate_condition();
            if (code == kAnd && before == 0) print_flag = 0;
            anchor = -1;
            if (print_flag == 1) shift = -1;
            break;
        }
        case kElse:
            anchor = -1;
            // Tested before the flip: shift is set when the following lines are about to print.
            if (print_flag == 0) shift = -1;
            print_flag = print_flag == 1 ? 0 : 1;
            break;
        case kEnd:
            anchor = shift = -1;
            print_flag = 1;
            break;
        case kSignature:
            if (print_flag == 1) append_signature(item, band_top, block_top);
            break;
        default: break;
    }
    // Emptied even for a signature in a switched-off block, so that ApplyFieldCodes stops here and
    // the code itself does not print.
    text.clear();
}

bool is_field_lead(char c) { return std::find(std::begin(kFieldLeads), std::end(kFieldLeads), c) != std::end(kFieldLeads); }

void expand_inline_fields(std::string& text) {
    std::size_t pos = 0;
    while ((pos = text.find('@', pos)) != std::string::npos) {
        const char next = pos + 1 < text.size() ? text[pos + 1] : '\0';
        if (next == '@') {
            text.erase(pos + 1, 1);
            pos += 1;
        } else if (next != '\0' && is_field_lead(next)) {
            Integer n = 0, status = 0;
            double value = 0;
            const std::string shown = FormatMask(text.substr(pos + 1, 9), n, value, status);
            // The 2 covers the "@" and the lead character: for "@{022}" n is 4 and six characters
            // go. The limit keeps substr inside a text that ends early.
            const std::size_t end = std::min(text.size(), pos + std::size_t(n) + 2);
            text = text.substr(0, pos) + shown + text.substr(end);
            // The scan resumes after the inserted value, so an "@" inside it is not taken for a
            // field.
            pos += shown.size();
        } else {
            pos += 1;
        }
    }
}

void replace_page_count(std::string& text) {
    const double pages = CaseValues(cv::PageCount);
    ReplaceEvery("@P", pages == 0 ? std::string("xx") : FormatByCompany(pages, "#,##0", 1, 1), text);
}

}  // namespace

Integer evaluate_condition() {
    const ConditionValue v = condition_value();
    if (!v.known) return 0;
    const std::string op = args()(4);
    // "<>" starts true and a match clears it, "=" starts false and a match sets it: with value 3,
    // the list 1,2 passes "<>" and 1,3 fails. Other operators look at argument 5 alone.
    Integer flag = op == "<>" ? 1 : 0;
    const Integer last = op == "=" || op == "<>" ? std::max<Integer>(5, LoadedReportFile.FieldArgCount) : 5;
    for (Integer i = 5; i <= std::min<Integer>(last, Integer(args().ubound())); ++i) {
        const int c = compare(v, args()(i));
        if (op == "=") {
            if (c == 0) flag = 1;
        } else if (op == "<>") {
            if (c == 0) flag = 0;
        } else if (op == ">") {
            if (c > 0) flag = 1;
        } else if (op == "<") {
            if (c < 0) flag = 1;
        } else if (op == ">=" || op == "=>") {
            if (c >= 0) flag = 1;
        } else if (op == "<=" || op == "=<") {
            if (c <= 0) flag = 1;
        }
    }
    return flag;
}

void ApplyFieldCodes(std::string& text, Integer& print_flag, Integer& anchor, Integer& shift, Integer styles,
                     Integer item, Long band_top, Long block_top) {
    if (styles & kApplyControlLines) apply_control_line(text, print_flag, anchor, shift, item, band_top, block_top);
    // A switched-off line keeps its text, so the caller must test print_flag as well as an empty
    // text.
    if (text.empty() || print_flag == 0) return;
    if (styles & kExpandInlineFields) expand_inline_fields(text);
    if (styles & kReplacePageCount) replace_page_count(text);
}

}  // namespace engine
