#include "desk/core/age_date_amount_entry.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>
#include <vector>

#include "desk/core/desk_globals.h"
#include "desk/support/utility_routines.h"
#include "engine/framework/core/client_fields.h"
#include "engine/framework/core/number_format.h"
#include "platform/message_box.h"
#include "runtime/convert.h"
#include "runtime/format.h"
#include "runtime/strings.h"

namespace desk {

bool g_blnPlanChangeAge = false;

namespace {

bool begins_with(const std::string& text, const std::string& start) {
    return text.compare(0, start.size(), start) == 0;
}

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

bool is_one_of(const std::string& text, std::initializer_list<const char*> names) {
    return std::any_of(names.begin(), names.end(), [&](const char* n) { return text == n; });
}

rt::Integer galvern_basis(rt::Integer n, const std::string& plan, const std::string& product,
                          rt::Integer fallback) {
    if (n == 2 && begins_with(plan, "S")) return plan == "SURVIVOR VUL" ? 1 : 0;
    if (n == 17 && is_one_of(plan, {"PAYROLL TERM", "VANTISK"})) return 0;
    if (n == 17 && plan == "PAYROLL UL" && product == "QUEBRAN UL - LTV") return 0;
    return fallback;
}

rt::Integer questral_basis(const std::string& plan, const std::string& product, rt::Integer fallback) {
    if (plan == "IMMEDIATE ANNUITY") return 0;
    if (contains(product, "PELLAVO") || contains(product, "TIRMAST")) return 1;
    return product == "LUNDRIC" ? fallback : 0;
}

bool all_digits(const std::string& text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); });
}

// An age is at most three characters, blanks trimmed; anything longer is a date.
// conflict: an example of the dated age entry gives 45.5 as the age 46; the steps of that
// routine and of this one take only three characters as an age, and the steps hold.
bool is_age_entry(const std::string& entry) { return rt::Len(rt::Trim(entry)) <= 3; }

void show_invalid_date(const std::string& entry) {
    plat::MsgBox("The date that you have entered for Age/DOB (" + entry +
                     ") is invalid.  Please enter a valid date in the MM/DD/YYYY format or enter "
                     "the age in years.",
                 plat::vbInformation, "Invalid Date");
}

// One operand or operator of an amount expression.
class AmountScanner {
public:
    explicit AmountScanner(const std::string& text) : s_(text) {}

    void skip_blanks() {
        while (i_ < s_.size() && s_[i_] == ' ') ++i_;
    }
    bool at_end() {
        skip_blanks();
        return i_ == s_.size();
    }
    std::optional<char> op() {
        skip_blanks();
        if (i_ < s_.size() && contains("+-*/", std::string(1, s_[i_]))) return s_[i_++];
        return std::nullopt;
    }
    // "$1,250.50", "2.5E+3": thousands separators only in groups of three.
    std::optional<double> number() {
        skip_blanks();
        if (i_ < s_.size() && s_[i_] == '$') ++i_;
        std::string digits = whole_part();
        if (digits.empty() && !(i_ < s_.size() && s_[i_] == '.')) return std::nullopt;
        if (i_ < s_.size() && s_[i_] == '.') {
            ++i_;
            const std::string fraction = run_of_digits();
            if (digits.empty() && fraction.empty()) return std::nullopt;
            digits += "." + fraction;
        }
        if (i_ < s_.size() && (s_[i_] == 'E' || s_[i_] == 'e')) {
            std::size_t j = i_ + 1;
            if (j < s_.size() && (s_[j] == '+' || s_[j] == '-')) ++j;
            const std::size_t start = j;
            while (j < s_.size() && std::isdigit(static_cast<unsigned char>(s_[j]))) ++j;
            if (j == start) return std::nullopt;
            digits += "E" + s_.substr(i_ + 1, j - i_ - 1);
            i_ = j;
        }
        return rt::Val(digits);
    }

private:
    std::string run_of_digits() {
        const std::size_t start = i_;
        while (i_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[i_]))) ++i_;
        return s_.substr(start, i_ - start);
    }
    std::string whole_part() {
        std::string digits = run_of_digits();
        if (digits.empty() || digits.size() > 3) {
            if (i_ < s_.size() && s_[i_] == ',') return {};  // a separator out of place
            return digits;
        }
        while (i_ < s_.size() && s_[i_] == ',') {
            ++i_;
            const std::string group = run_of_digits();
            if (group.size() != 3) return {};
            digits += group;
        }
        return digits;
    }

    const std::string& s_;
    std::size_t i_ = 0;
};

// The value of number (op number)..., with * and / before + and -; nothing when the text
// is not such a sum, holds no operator, or divides by zero.
// fault: one operator taken by a fixed order, with the leading number of each side, gives
// 105 for 100*12+5, 9 for 12-3-4 and 2 for 1,000+1 (an amount re-edited as the field shows
// it), and 0 for a division by zero: a wrong amount put in the field as if typed. A sum is
// worked out whole, and a text that is none stays as typed for the field's own check.
std::optional<double> evaluate_amount(const std::string& text) {
    AmountScanner scan(text);
    std::vector<double> terms;
    std::optional<double> first = scan.number();
    if (!first) return std::nullopt;
    terms.push_back(*first);
    bool any_operator = false;
    while (!scan.at_end()) {
        const std::optional<char> op = scan.op();
        const std::optional<double> value = op ? scan.number() : std::nullopt;
        if (!value) return std::nullopt;
        any_operator = true;
        switch (*op) {
            case '+': terms.push_back(*value); break;
            case '-': terms.push_back(-*value); break;
            case '*': terms.back() *= *value; break;
            default:
                if (*value == 0) return std::nullopt;
                terms.back() /= *value;
        }
    }
    if (!any_operator) return std::nullopt;
    double sum = 0;
    for (double t : terms) sum += t;
    if (!std::isfinite(sum)) return std::nullopt;
    return sum;
}

}  // namespace

rt::Integer UsesAgeNearest() {
    const std::string& company = g_strCompanyID;
    const rt::Integer n = g_intCompanyNumber;
    const std::string plan = rt::UCase(g_aryData(cf::PlanType));
    const std::string product = rt::UCase(g_aryData(cf::ProductName));
    const rt::Integer d = is_one_of(company, {"VONTRA", "PANDOLE", "PENRY"}) || g_blnPlanChangeAge ? 1 : 0;

    if (company == "GALVERN") return galvern_basis(n, plan, product, d);
    if (company == "VELORUSA") return plan == "TERM" && n == 1 ? 1 : d;
    if (company == "QUESTRAL") return questral_basis(plan, product, d);
    if (company == "BELTRANO") return contains(plan, "ANNUITY") && product != "TRAVISSE" ? 1 : 0;
    if (company == "QXT") return plan == "SINGLE LIFE VUL" && product == "OSMERA" ? 1 : 0;
    if (company == "TORVANE")
        return is_one_of(product, {"VOLANTRIX", "CASTELL ELITE BUILDER II", "VOLANTRIX FOCUS",
                                   "CASTELL ELITE BUILDER III"})
                   ? 0
                   : 1;
    if (company == "GRANTEN") return plan == "SORRELIN" ? 0 : 1;
    if (company == "BRENNICK") return plan == "TERM" ? 1 : d;
    return d;
}

void AgeAtDate(std::string& entry, const std::string& as_of_date, rt::Integer& age, rt::Integer basis, bool quiet,
               bool* invalid) {
    if (invalid) *invalid = false;
    if (is_age_entry(entry)) {
        const double value = rt::Round(rt::Val(entry));
        if (value >= -32768 && value <= 32767) {
            age = static_cast<rt::Integer>(value);
            return;
        }
        // fault: "9E9" and the like overflow the age's whole number, which would stop the
        // program with an overflow: they are no age at all, and said to be invalid.
        age = 0;
        if (invalid) *invalid = true;
        if (!quiet) show_invalid_date(entry);
        return;
    }
    const std::string as_of = g_strCompanyID == "QXT" ? g_aryData(cf::AsOfDate) : as_of_date;
    if (entry.size() == 8 && all_digits(entry))
        entry = entry.substr(0, 2) + "/" + entry.substr(2, 2) + "/" + entry.substr(4);
    const bool four_digit_year = entry.size() >= 4 && all_digits(entry.substr(entry.size() - 4));

    std::string copy = entry;
    rt::Integer month = 0, day = 0, year = 0, bad = 0;
    double exact = 0;
    DateTest(copy, as_of, month, day, year, bad, exact, rt::Integer(four_digit_year ? -1 : 0));
    const double nearest = static_cast<double>(0.500001f);
    const double whole = std::floor(basis == 1 ? exact + nearest : exact);
    age = whole < -32768 || whole > 32767 ? rt::Integer(-1) : static_cast<rt::Integer>(whole);

    if (age >= 0 && bad == 0) return;
    if (invalid) *invalid = true;
    if (quiet) return;
    age = 0;
    show_invalid_date(entry);
}

void ValidateAgeOrBirthDate(std::string& entry, rt::Integer& age, rt::Integer basis, bool quiet,
                            bool* invalid) {
    AgeAtDate(entry, rt::FormatDate(rt::Today(), "mm-dd-yyyy"), age, basis, quiet, invalid);
}

bool DOBInputNotAllowed(const std::string&) { return false; }

void EvaluateAmountExpression(std::string& text) {
    if (begins_with(text, "$-") || begins_with(text, "-")) return;
    const std::optional<double> result = evaluate_amount(text);
    if (result) text = rt::LTrim(rt::Str(*result));
}

void InsertDateStamp(std::string& text, rt::Long& sel_start, rt::Date now) {
    const std::string stamp = engine::FormatByCompany(now, "mmmm d, yyyy, h:mma/p", 1, 1) + "m";
    const std::string insert = g_strLineBreak + " ---------- " + stamp + " ---------- " + g_strLineBreak;
    const std::size_t at = std::clamp<rt::Long>(sel_start, 0, rt::Len(text));
    text.insert(at, insert);
    sel_start = static_cast<rt::Long>(at + insert.size());
}

}  // namespace desk
