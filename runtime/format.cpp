/*
 * Turns numbers, dates, amounts, booleans and text into strings as a Basic-style mask asks. The
 * public overloads settle empty masks and how many digits a type can vouch for, then hand over to
 * one of three engines: number sections, date codes or text placeholders. For numbers the mask
 * text is first turned into a plan, which is kept in a table shared by all threads under a mutex;
 * the value is then split into decimal digit strings, scaled, rounded and poured into the mask's
 * placeholders. Rounding works on those decimal digits and not on the binary value, so what is
 * printed agrees with what a person would round by hand. The date and text engines walk their mask
 * anew on each call and keep nothing between calls.
 */
#include "runtime/format.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "runtime/convert.h"
#include "runtime/dates.h"
#include "runtime/strings.h"

namespace rt {

namespace {

// ---- masks in general -------------------------------------------------------------------

// Splits a mask at ';' outside quotes and escapes.
std::vector<std::string> sections(std::string_view mask) {
    // Starting with one empty section means the result is never empty, so format_number can use
    // the first section without a check. A trailing ';' adds an empty section: "0.00;" gives
    // "0.00" and "".
    std::vector<std::string> out(1);
    bool quoted = false;
    for (std::size_t i = 0; i < mask.size(); ++i) {
        char c = mask[i];
        // Escapes and quotes are copied with their marks, because analyse and render read them
        // again. Inside quotes a backslash is an ordinary character.
        if (c == '\\' && i + 1 < mask.size() && !quoted) {
            out.back() += c;
            out.back() += mask[++i];
            continue;
        }
        if (c == '"') quoted = !quoted;
        if (c == ';' && !quoted) out.emplace_back();
        else out.back() += c;
    }
    return out;
}

bool iequals(std::string_view a, std::string_view b) { return StrComp(a, b, Compare::text) == 0; }

// Needs i <= s.size(): the subtraction is unsigned and would wrap to a huge number beyond that.
// The loops that call it stay below the size.
bool starts_with_ci(std::string_view s, std::size_t i, std::string_view what) {
    return s.size() - i >= what.size() && iequals(s.substr(i, what.size()), what);
}

// Does the mask hold date or time codes (outside quotes and escapes)?
bool is_date_mask(std::string_view mask) {
    static const char* named[] = {"General Date", "Long Date", "Medium Date", "Short Date",
                                  "Long Time",    "Medium Time", "Short Time"};
    // The names are compared as a whole before the scan for single letters.
    for (const char* n : named)
        if (iequals(mask, n)) return true;
    bool quoted = false;
    for (std::size_t i = 0; i < mask.size(); ++i) {
        char c = mask[i];
        if (c == '"') quoted = !quoted;
        if (quoted) continue;
        if (c == '\\') { ++i; continue; }
        // One bare code letter is enough, so a unit after a number has to be quoted: 0 "pcs" is a
        // number mask, while 0 pcs counts as a date mask because of its c and s.
        switch (lcase_char(c)) {
        case 'd': case 'm': case 'y': case 'h': case 'n': case 's': case 'w': case 'q': case 'c': case 't':
            return true;
        default: break;
        }
        // "A/P" holds none of the letters above, so it has to be looked for by itself.
        if (starts_with_ci(mask, i, "AM/PM") || starts_with_ci(mask, i, "A/P")) return true;
    }
    return false;
}

// Does the mask hold text placeholders (@ & < >) outside quotes and escapes?
bool has_text_codes(std::string_view mask) {
    bool quoted = false;
    for (std::size_t i = 0; i < mask.size(); ++i) {
        char c = mask[i];
        if (c == '"') quoted = !quoted;
        else if (quoted) continue;
        else if (c == '\\') ++i;
        else if (c == '@' || c == '&' || c == '<' || c == '>') return true;
    }
    return false;
}

// Declared ahead of its body because format_number passes numbers with a text mask to it.
std::string format_text(std::string_view text, std::string_view mask);

// ---- numbers ---------------------------------------------------------------------------

// The decimal digits of |v| with `sig` significant digits: integer digits and fraction digits.
struct Digits {
    // An empty whole part lets the mask decide about a leading zero: render adds only the zeros
    // the mask requires.
    std::string whole;  // no leading zeros; "" for zero
    std::string frac;
};

// The `sig` significant digits of |v| (finite, not zero) and the power of ten of the first one.
std::string significant_digits(double v, int sig, int& exp10) {
    // As printf's %.*e writes them, exactly rounded.
    char buf[64];
    // One digit stands before the point, hence sig - 1 after it. For 1234.5 and sig 7 the buffer
    // holds 1.234500e+03, which gives the digits "1234500" and exp10 = 3.
    const std::to_chars_result r = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific, sig - 1);
    const std::string_view s(buf, static_cast<std::size_t>(r.ptr - buf));
    const std::size_t e = s.find('e');
    exp10 = std::atoi(std::string(s.substr(e + 1)).c_str());
    std::string all;
    all.reserve(e);
    for (std::size_t i = 0; i < e; ++i)
        if (s[i] != '.') all += s[i];
    return all;
}

// Places the point among the significant digits according to the exponent, then drops trailing
// zeros of the fraction. With sig 15, 1234.5 gives "1234" and "5", and 0.00125 gives "" and
// "00125".
Digits decimal_digits(double v, int sig) {
    Digits d;
    if (v == 0) return d;
    int exp10;
    std::string all = significant_digits(v, sig, exp10);
    int int_digits = exp10 + 1;
    if (int_digits <= 0) {
        // Below 0.1 the zeros between the point and the first digit must be put back: 0.00125 has
        // exp10 = -3, so int_digits is -2 and two zeros go in front.
        d.frac = std::string(static_cast<std::size_t>(-int_digits), '0') + all;
    } else if (static_cast<std::size_t>(int_digits) >= all.size()) {
        // The number reaches further left than the digits asked for, so zeros fill up to the
        // point: 1e20 with 15 digits gets 6 of them.
        d.whole = all + std::string(int_digits - all.size(), '0');
    } else {
        d.whole = all.substr(0, int_digits);
        d.frac = all.substr(int_digits);
    }
    while (!d.frac.empty() && d.frac.back() == '0') d.frac.pop_back();
    return d;
}

// Rounds to `decimals` fraction digits, half away from zero on the decimal digits.
void round_digits(Digits& d, std::size_t decimals) {
    // A fraction that is already short enough is left as it is and not padded; render supplies the
    // zeros the mask requires.
    if (d.frac.size() <= decimals) return;
    bool up = d.frac[decimals] >= '5';
    d.frac.resize(decimals);
    if (!up) return;
    // Whole and fraction are joined so that a carry can run across the point. For "9" and "995" at
    // 2 decimals, "999" turns to "000", a 1 goes in front, and the split two places from the end
    // gives "10" and "00".
    std::string all = d.whole + d.frac;
    int i = static_cast<int>(all.size()) - 1;
    for (; i >= 0; --i) {
        if (all[i] == '9') all[i] = '0';
        else { ++all[i]; break; }
    }
    // Every digit was a 9, or there was none at all: 0.5 at 0 decimals has an empty string here
    // and becomes "1".
    if (i < 0) all.insert(all.begin(), '1');
    std::size_t wl = all.size() - decimals;
    d.whole = all.substr(0, wl);
    d.frac = all.substr(wl);
}

// One section of a number mask, analysed.
struct NumberMask {
    std::string text;
    std::size_t int_places = 0;     // '0' and '#' before the point
    // Once a '0' has been met, later '#' places count too: "#00" requires 2 digits and "0##"
    // requires 3.
    std::size_t int_required = 0;   // places from the first '0' on
    std::size_t dec_places = 0;     // placeholders after the point
    std::size_t dec_required = 0;   // up to the last '0' after the point
    bool point = false;
    bool grouping = false;
    // Each comma directly before the point, or after the last digit place when there is no point,
    // divides by 1000.
    int scale_commas = 0;
    int percents = 0;
    bool scientific = false;
    bool exp_plus = false;          // "E+" shows the sign of positive exponents
    std::size_t exp_digits = 0;
};

// Gathers everything about a section that must be known before the first character is printed:
// scaling and rounding depend on commas, percent signs and places that may stand anywhere in it.
// It has to skip quotes and escapes just as render does, or the counts would not fit the places
// render fills.
NumberMask analyse(std::string_view s) {
    NumberMask m;
    m.text = std::string(s);
    bool quoted = false, first_zero_seen = false, after_point = false, in_exp = false;
    int pending_commas = 0;
    std::size_t last_int_placeholder = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        char c = s[i];
        if (c == '"') { quoted = !quoted; continue; }
        if (quoted) continue;
        if (c == '\\') { ++i; continue; }
        // From the exponent mark on, digit places count only for the exponent, not for the whole
        // part or the fraction.
        if (in_exp) {
            if (c == '0' || c == '#') ++m.exp_digits;
            continue;
        }
        if ((c == 'E' || c == 'e') && i + 1 < s.size() && (s[i + 1] == '+' || s[i + 1] == '-')) {
            m.scientific = true;
            m.exp_plus = s[i + 1] == '+';
            in_exp = true;
            ++i;
            continue;
        }
        if (c == '0' || c == '#') {
            if (after_point) {
                ++m.dec_places;
                // Takes the position of the latest '0', so a '#' between zeros is required as
                // well: ".0#0#" requires 3 decimals.
                if (c == '0') m.dec_required = m.dec_places;
            } else {
                // Commas wait until it is known what follows them. A further digit place makes
                // them a grouping sign, the point or the end makes them scaling: "#,##0," does
                // both, grouping and dividing by 1000 once.
                if (pending_commas && m.int_places) m.grouping = true;
                pending_commas = 0;
                ++m.int_places;
                if (c == '0') first_zero_seen = true;
                if (first_zero_seen) ++m.int_required;
                last_int_placeholder = i;
            }
        } else if (c == ',' && !after_point) {
            ++pending_commas;
        } else if (c == '.' && !after_point) {
            after_point = true;
            m.point = true;
            m.scale_commas = pending_commas;
            pending_commas = 0;
        } else if (c == '%') {
            ++m.percents;
        }
    }
    if (!after_point) m.scale_commas = pending_commas;
    (void)last_int_placeholder;
    return m;
}

// Fills the placeholders of the mask with the digits.
std::string render(const NumberMask& m, const Digits& d, const std::string& exponent) {
    std::string whole = d.whole;
    // With the mask "000" a whole part of "7" becomes "007" here, so the loop below only has to
    // copy digits.
    if (whole.size() < m.int_required) whole.insert(0, m.int_required - whole.size(), '0');
    std::string out;
    std::size_t places = m.int_places, placeholder = 0, dec_index = 0;
    // Digits beyond the placeholders all go to the first one.
    std::ptrdiff_t offset = static_cast<std::ptrdiff_t>(whole.size()) - static_cast<std::ptrdiff_t>(places);
    // Commas are placed by the number of digits still to come and not where the mask has them:
    // 1234567 in "#,##0" prints as 1,234,567.
    auto emit_digit = [&](std::size_t i) {
        out += whole[i];
        std::size_t left = whole.size() - 1 - i;
        if (m.grouping && left > 0 && left % 3 == 0) out += ',';
    };
    bool quoted = false, after_point = false, in_exp = false, exp_done = false;
    const std::string& s = m.text;
    for (std::size_t i = 0; i < s.size(); ++i) {
        char c = s[i];
        if (c == '"') { quoted = !quoted; continue; }
        if (quoted) { out += c; continue; }
        if (c == '\\') {
            if (i + 1 < s.size()) out += s[++i];
            continue;
        }
        if (in_exp) {
            if (c == '0' || c == '#') {
                // The exponent goes out complete at its first place and the other places print
                // nothing; format_section has already padded it to the width of the mask.
                if (!exp_done) out += exponent;
                exp_done = true;
                continue;
            }
            in_exp = false;
        }
        if (m.scientific && (c == 'E' || c == 'e') && i + 1 < s.size() && (s[i + 1] == '+' || s[i + 1] == '-')) {
            out += c;
            in_exp = true;
            ++i;
            // The sign goes with the exponent digits, which carry it.
            continue;
        }
        if (c == '0' || c == '#') {
            if (!after_point) {
                // For 1234 in "##0" the offset is 1: the first place prints the extra digit 1 and
                // then its own 2, and the other places print 3 and 4.
                if (placeholder == 0)
                    for (std::ptrdiff_t k = 0; k < offset; ++k) emit_digit(static_cast<std::size_t>(k));
                std::ptrdiff_t idx = static_cast<std::ptrdiff_t>(placeholder) + offset;
                // A negative index is a place left of the number, which prints nothing: 5 in "##0"
                // leaves both '#' empty.
                if (idx >= 0) emit_digit(static_cast<std::size_t>(idx));
                ++placeholder;
            } else {
                // A '#' with no digit left prints nothing, but the point before it has already
                // been printed: 5 in "0.##" gives "5.".
                if (dec_index < d.frac.size()) out += d.frac[dec_index];
                else if (dec_index < m.dec_required) out += '0';
                ++dec_index;
            }
        } else if (c == '.' && !after_point) {
            after_point = true;
            if (places == 0 && !whole.empty()) out += whole;  // ".00" still shows the whole part
            out += '.';
        } else if (c == ',' && !after_point) {
            // grouping or scaling, never printed
        } else {
            out += c;
        }
    }
    // A mask without digit places or a point still shows the number, in front of its text: 0.5 in
    // "%" gives "50%".
    if (places == 0 && !m.point && !whole.empty()) out = whole + out;
    return out;
}

// The digits multiplied by 10^by: the decimal point moves, nothing is rounded.
Digits shift_point(const Digits& d, int by) {
    std::string all = d.whole + d.frac;
    std::ptrdiff_t point = static_cast<std::ptrdiff_t>(d.whole.size()) + by;
    if (point < 0) {
        all.insert(0, static_cast<std::size_t>(-point), '0');
        point = 0;
    }
    if (static_cast<std::size_t>(point) > all.size()) all.append(static_cast<std::size_t>(point) - all.size(), '0');
    Digits out{all.substr(0, static_cast<std::size_t>(point)), all.substr(static_cast<std::size_t>(point))};
    // With nothing but zeros the search returns npos, and the min makes that the whole string, so
    // zero ends with an empty whole part.
    out.whole.erase(0, std::min(out.whole.find_first_not_of('0'), out.whole.size()));
    while (!out.frac.empty() && out.frac.back() == '0') out.frac.pop_back();
    return out;
}

// `exact` holds the decimal digits of |v| when the value has more than a double shows
// (Currency); else the digits come from v with `sig` significant digits.
std::string format_section(double v, const NumberMask& m, int sig, bool& is_zero, const Digits* exact = nullptr) {
    double x = std::fabs(v);
    // Percent signs add up, so "0%%" multiplies by 10000.
    for (int k = 0; k < m.percents; ++k) x *= 100;
    for (int k = 0; k < m.scale_commas; ++k) x /= 1000;
    if (!std::isfinite(x)) raise(err::overflow);  // a percent of the largest doubles
    // Two places to the right for each percent sign, three to the left for each scaling comma, the
    // same scaling as for x above.
    const Digits scaled = exact ? shift_point(*exact, 2 * m.percents - 3 * m.scale_commas) : Digits{};
    std::string exponent;
    Digits d;
    if (m.scientific && x != 0) {
        // The mantissa is the decimal digits with the point moved, never a quotient that
        // could lose digits or overflow for the smallest doubles.
        std::size_t int_digits = std::max<std::size_t>(m.int_places, 1);
        int exp10;
        std::string all;
        if (exact) {
            all = scaled.whole + scaled.frac;
            std::size_t lead = all.find_first_not_of('0');
            // x is not zero here, so there is a digit other than 0 to find. For 0.05 the whole
            // part is empty and lead is 1, which gives -1 - 1 = -2.
            exp10 = static_cast<int>(scaled.whole.size()) - 1 - static_cast<int>(lead);
            all.erase(0, lead);
        } else {
            all = significant_digits(x, sig, exp10);
        }
        // Exact digits can be fewer than the whole places: 5 in "000E+0" needs "500", which goes
        // with exponent -2.
        if (all.size() < int_digits) all.append(int_digits - all.size(), '0');
        d.whole = all.substr(0, int_digits);
        d.frac = all.substr(int_digits);
        round_digits(d, m.dec_places);
        int e = exp10 - static_cast<int>(int_digits - 1);
        if (d.whole.size() > int_digits) {  // 9.999 rounded up to 10.00
            ++e;
            d.frac.insert(0, 1, d.whole.back());
            d.whole.pop_back();
            d.frac.resize(std::min(d.frac.size(), m.dec_places));
        }
        std::string digits = std::to_string(std::abs(e));
        if (digits.size() < m.exp_digits) digits.insert(0, m.exp_digits - digits.size(), '0');
        exponent = (e < 0 ? "-" : (m.exp_plus ? "+" : "")) + digits;
    } else {
        // Zero has no first digit to take a power of ten from, so its exponent is written as
        // zeros: "0.00E+00".
        if (m.scientific)
            exponent = (m.exp_plus ? "+" : "") + std::string(std::max<std::size_t>(m.exp_digits, 1), '0');
        // Cutting to sig digits first removes the binary remainder. The double nearest to 2.675
        // lies slightly below it, but its 15 digits are 2.67500000000000, so two decimals give
        // 2.68.
        d = exact ? scaled : decimal_digits(x, sig);
        round_digits(d, m.dec_places);
    }
    while (d.frac.size() > m.dec_required && d.frac.back() == '0') d.frac.pop_back();
    // Asked after rounding: 0.001 in "0.00" counts as zero.
    is_zero = d.whole.find_first_not_of('0') == std::string::npos && d.frac.find_first_not_of('0') == std::string::npos;
    if (d.whole.find_first_not_of('0') == std::string::npos) d.whole.clear();
    return render(m, d, exponent);
}

// Any other mask comes back unchanged, and plan_mask relies on that to tell whether the mask was
// one of these names.
std::string named_number_mask(std::string_view mask) {
    if (iequals(mask, "Currency")) return "$#,##0.00;($#,##0.00)";
    if (iequals(mask, "Fixed")) return "0.00";
    if (iequals(mask, "Standard")) return "#,##0.00";
    if (iequals(mask, "Percent")) return "0.00%";
    if (iequals(mask, "Scientific")) return "0.00E+00";
    return std::string(mask);
}

// What a mask asks of a number, worked out once for each mask text: a ledger prints
// thousands of cells through a handful of masks.
struct MaskPlan {
    enum class Kind { general, yes_no, true_false, on_off, text, date, number } kind = Kind::number;
    std::vector<NumberMask> sections;  // a number mask's sections, analysed
};

// The order of the tests matters. The fixed names contain letters that are date codes, such as the
// y of "Yes/No", so they are compared first; text placeholders win over date codes.
MaskPlan plan_mask(std::string_view mask) {
    using Kind = MaskPlan::Kind;
    MaskPlan p;
    if (mask.empty() || iequals(mask, "General Number")) p.kind = Kind::general;
    else if (iequals(mask, "Yes/No")) p.kind = Kind::yes_no;
    else if (iequals(mask, "True/False")) p.kind = Kind::true_false;
    else if (iequals(mask, "On/Off")) p.kind = Kind::on_off;
    else if (has_text_codes(mask)) p.kind = Kind::text;
    if (p.kind != Kind::number) return p;
    const std::string named = named_number_mask(mask);
    // A name that was replaced must not be tested for date codes: "Fixed" has a d and "Currency" a
    // c, and both would be taken for dates.
    if (named == mask && is_date_mask(mask)) {
        p.kind = Kind::date;
        return p;
    }
    for (const std::string& s : sections(named)) p.sections.push_back(analyse(s));
    return p;
}

std::mutex g_plans_mutex;
// std::less<> lets a string_view be looked up without building a string. Plans are const and
// shared, so a caller can go on reading one after the lock is released.
std::map<std::string, std::shared_ptr<const MaskPlan>, std::less<>> g_plans;
constexpr std::size_t kMostPlans = 512;  // masks made up on the fly are planned every time

std::shared_ptr<const MaskPlan> mask_plan(std::string_view mask) {
    {
        std::lock_guard lock(g_plans_mutex);
        const auto hit = g_plans.find(mask);
        if (hit != g_plans.end()) return hit->second;
    }
    // Planned without the lock, so a slow mask holds nobody up. Two threads may plan the same mask
    // at once; emplace keeps the first plan, and both are equal.
    auto plan = std::make_shared<const MaskPlan>(plan_mask(mask));
    std::lock_guard lock(g_plans_mutex);
    if (g_plans.size() < kMostPlans) g_plans.emplace(std::string(mask), plan);
    return plan;
}

// Picks the section by the sign of v. The value of sig also says where v came from: 7 stands for a
// Single, which is converted back so that CStr writes it as one.
std::string format_number(double v, std::string_view mask, int sig, const Digits* exact = nullptr) {
    using Kind = MaskPlan::Kind;
    const std::shared_ptr<const MaskPlan> held = mask_plan(mask);
    const MaskPlan& plan = *held;
    // Comes before the check for infinity and NaN, so those reach CStr when there is no mask.
    if (plan.kind == Kind::general) return sig == 7 ? CStr(static_cast<float>(v)) : CStr(v);
    // Infinity and NaN have no digits; Basic arithmetic would have raised Overflow already.
    if (!std::isfinite(v)) raise(err::overflow);
    switch (plan.kind) {
    case Kind::yes_no: return v != 0 ? "Yes" : "No";
    case Kind::true_false: return v != 0 ? "True" : "False";
    case Kind::on_off: return v != 0 ? "On" : "Off";
    case Kind::text: return format_text(sig == 7 ? CStr(static_cast<float>(v)) : CStr(v), mask);
    case Kind::date: return FormatDate(v, mask);
    default: break;
    }
    const std::vector<NumberMask>& secs = plan.sections;
    bool zero;
    // A negative that rounds to nothing prints as zero: "-0.00" or "(0.00)" is no amount.
    if (v < 0) {
        // A section for negatives has to show the sign itself, as the brackets in "0.00;(0.00)"
        // do. If it is absent or empty, the first one is used with a minus before everything: -5
        // in "$0.00" gives "-$5.00".
        bool own = secs.size() >= 2 && !secs[1].text.empty();
        std::string body = format_section(v, secs[own ? 1 : 0], sig, zero, exact);
        if (!zero) return own ? body : "-" + body;
        // From here on the value is treated as a real zero, so -0.001 in "0.00;(0.00);none" takes
        // the third section.
        v = 0;
    }
    if (v == 0 && secs.size() >= 3 && !secs[2].text.empty()) return format_section(0, secs[2], sig, zero);
    // For zero the exact digits are left out, since they may still be those of a small negative
    // amount that was rounded away.
    return format_section(v, secs[0], sig, zero, v == 0 ? nullptr : exact);
}

// ---- dates -----------------------------------------------------------------------------

std::string pad2(int v) {
    char b[8];
    std::snprintf(b, sizeof b, "%02d", v);
    return b;
}

// "General Date" depends on the value: a serial without whole days shows only the time, one
// without a fraction only the date, others both. The masks returned hold no named format or 'c'
// code, which is why the calls format_date makes to itself come to an end.
std::string named_date_mask(std::string_view mask, Date d) {
    if (iequals(mask, "General Date") || iequals(mask, "c")) {
        double whole = std::trunc(d);
        if (whole == 0) return "h:mm:ss AM/PM";
        if (whole == d) return "m/d/yyyy";
        return "m/d/yyyy h:mm:ss AM/PM";
    }
    if (iequals(mask, "Long Date")) return "dddd, mmmm d, yyyy";
    if (iequals(mask, "Medium Date")) return "dd-mmm-yy";
    if (iequals(mask, "Short Date")) return "m/d/yyyy";
    if (iequals(mask, "Long Time")) return "h:mm:ss AM/PM";
    if (iequals(mask, "Medium Time")) return "hh:mm AM/PM";
    if (iequals(mask, "Short Time")) return "hh:mm";
    return std::string(mask);
}

// The AM/PM designator at s[i], if any: its length and whether the clock is 12-hour.
std::size_t ampm_at(std::string_view s, std::size_t i) {
    if (starts_with_ci(s, i, "AM/PM")) return 5;
    if (starts_with_ci(s, i, "A/P")) return 3;
    if (starts_with_ci(s, i, "AMPM")) return 4;
    return 0;
}

// The whole mask is searched beforehand because the designator usually follows the hour, which
// must already be written on the 12-hour clock: 0 shows as 12 and 13 as 1.
bool has_ampm(std::string_view s) {
    for (std::size_t i = 0; i < s.size(); ++i)
        if (ampm_at(s, i)) return true;
    return false;
}

std::string format_date(Date d, std::string_view mask_in) {
    std::string mask = named_date_mask(mask_in.empty() ? "General Date" : mask_in, d);
    CivilDate c = civil_date(d);
    int h = Hour(d), mi = Minute(d), se = Second(d);
    bool twelve = has_ampm(mask);
    int h12 = h % 12 == 0 ? 12 : h % 12;
    int hour_shown = twelve ? h12 : h;
    std::string out;
    char last_code = 0;  // m right after an hour is the minute
    const std::string& s = mask;
    for (std::size_t i = 0; i < s.size();) {
        char c0 = s[i];
        if (c0 == '"') {
            std::size_t e = s.find('"', i + 1);
            // A quote that is not closed takes the rest of the mask as literal text.
            if (e == std::string::npos) e = s.size();
            out.append(s, i + 1, e - i - 1);
            i = std::min(e + 1, s.size());
            continue;
        }
        if (c0 == '\\') {
            if (i + 1 < s.size()) out += s[i + 1];
            i += 2;
            continue;
        }
        // Must be tried before the single letters, or the m of "AM/PM" would be printed as a month
        // or minute.
        if (std::size_t n = ampm_at(s, i)) {
            bool pm = h >= 12;
            if (n == 5 || n == 4) {
                std::string t = pm ? "PM" : "AM";
                bool lower = s[i] == 'a' || s[i] == 'p';
                out += lower ? LCase(t) : t;
            } else {
                char t = pm ? 'P' : 'A';
                out += s[i] == 'a' || s[i] == 'p' ? lcase_char(t) : t;
            }
            i += n;
            continue;
        }
        char lc = lcase_char(c0);
        // The length of a run chooses the form of a code, whatever its case: "Mm" is a run of two.
        std::size_t run = 1;
        while (i + run < s.size() && lcase_char(s[i + run]) == lc) ++run;
        switch (lc) {
        case 'd':
            if (run == 1) out += std::to_string(c.day);
            else if (run == 2) out += pad2(c.day);
            else if (run == 3) out += WeekdayName(Weekday(d), true);
            else if (run == 4) out += WeekdayName(Weekday(d));
            else if (run == 5) out += format_date(d, "m/d/yyyy");
            else out += format_date(d, "dddd, mmmm d, yyyy");
            break;
        case 'm':
            // Separators leave last_code alone, so the mm of "hh:mm" is the minute. After it
            // last_code is 'm', and a second mm is the month again.
            if (last_code == 'h' && run <= 2) out += run == 1 ? std::to_string(mi) : pad2(mi);
            else if (run == 1) out += std::to_string(c.month);
            else if (run == 2) out += pad2(c.month);
            else if (run == 3) out += MonthName(c.month, true);
            else out += MonthName(c.month);
            break;
        case 'y':
            // A single y is the day of the year: February 1 is 31 days after January 1, so it
            // prints 32.
            if (run == 1) out += std::to_string(static_cast<int>(std::trunc(d) - DateSerial(c.year, 1, 1)) + 1);
            else if (run <= 3) out += pad2(c.year % 100);
            else out += std::to_string(c.year);
            break;
        case 'h': out += run == 1 ? std::to_string(hour_shown) : pad2(hour_shown); break;
        case 'n': out += run == 1 ? std::to_string(mi) : pad2(mi); break;
        case 's': out += run == 1 ? std::to_string(se) : pad2(se); break;
        case 'w':
            // One w is the number of the weekday; more give the week of the year, counted from the
            // week of January 1 as 1.
            if (run == 1) out += std::to_string(Weekday(d));
            else out += std::to_string(DateDiff("ww", DateSerial(c.year, 1, 1), d) + 1);
            break;
        // Integer division groups the months by three: May gives (5 - 1) / 3 + 1 = 2.
        case 'q': out += std::to_string((c.month - 1) / 3 + 1); break;
        case 't':
            if (run == 5) out += format_date(d, "h:mm:ss AM/PM");
            else out.append(run, c0);
            break;
        case 'c': out += format_date(d, "General Date"); break;
        default: out.append(s, i, run); break;
        }
        // Only code letters are remembered; colons, blanks and other literal text between an hour
        // and its minutes must not break the link.
        if (std::string_view("dmyhnswqtc").find(lc) != std::string_view::npos) last_code = lc;
        i += run;
    }
    return out;
}

// ---- text masks ------------------------------------------------------------------------

// One piece of a text mask: a placeholder ('@' or '&') or literal text.
struct TextPiece {
    char holder = 0;
    std::string literal;
};

// What a text mask asks for besides its pieces.
struct TextFlags {
    bool upper = false, lower = false;
    bool left_fill = false;  // '!': placeholders take the characters from the left
};

// Splits a text mask into placeholders and literals ("quoted" and \-escaped characters are
// literals); notes the flags it sets.
std::vector<TextPiece> text_pieces(std::string_view mask, TextFlags& flags) {
    std::vector<TextPiece> out;
    auto literal = [&](std::string_view lit) {
        // Neighbouring literals are joined into one piece, while each placeholder stays a piece of
        // its own, so that format_text can count them.
        if (out.empty() || out.back().holder) out.emplace_back();
        out.back().literal += lit;
    };
    for (std::size_t i = 0; i < mask.size(); ++i) {
        char c = mask[i];
        if (c == '"') {
            std::size_t e = std::min(mask.find('"', i + 1), mask.size());
            literal(mask.substr(i + 1, e - i - 1));
            i = e;
        } else if (c == '\\') {
            if (i + 1 < mask.size()) literal(mask.substr(++i, 1));
        } else if (c == '@' || c == '&') {
            out.push_back({c, {}});
        } else if (c == '>') {
            flags.upper = true;
        } else if (c == '<') {
            flags.lower = true;
        } else if (c == '!') {
            flags.left_fill = true;
        } else {
            literal(mask.substr(i, 1));
        }
    }
    return out;
}

std::string format_text(std::string_view text, std::string_view mask) {
    TextFlags flags;
    const std::vector<TextPiece> pieces = text_pieces(mask, flags);
    std::string t(text);
    if (flags.upper) t = UCase(t);
    if (flags.lower) t = LCase(t);
    std::size_t holders = 0;
    for (const TextPiece& p : pieces) holders += p.holder != 0;
    // Without placeholders the literals replace the text; if there are none either, as in ">", the
    // whole text is shown with its case changed.
    if (holders == 0) {
        std::string out;
        for (const TextPiece& p : pieces) out += p.literal;
        return out.empty() ? t : out;
    }
    // Placeholders take the characters from the right, extra characters going to the first
    // one; filled from the left, the extra characters follow the last one instead.
    std::string out;
    // Negative when the text is shorter than the places. "12" in "@@@@" has extra = -2, so the
    // first two places find no character and print blanks; '&' would print nothing there.
    const std::ptrdiff_t extra = static_cast<std::ptrdiff_t>(t.size()) - static_cast<std::ptrdiff_t>(holders);
    const std::ptrdiff_t offset = flags.left_fill ? 0 : extra;
    std::size_t k = 0;
    for (const TextPiece& p : pieces) {
        if (!p.holder) {
            out += p.literal;
            continue;
        }
        // "12345" in "@@@" has offset 2: the first place prints "12" and then its own 3, and the
        // others print 4 and 5.
        if (k == 0 && offset > 0) out.append(t, 0, static_cast<std::size_t>(offset));
        std::ptrdiff_t idx = static_cast<std::ptrdiff_t>(k) + offset;
        if (idx >= 0 && idx < static_cast<std::ptrdiff_t>(t.size())) out += t[static_cast<std::size_t>(idx)];
        else if (p.holder == '@') out += ' ';
        // The surplus follows the last placeholder directly, before any literal text that comes
        // after it.
        if (++k == holders && flags.left_fill && extra > 0) out.append(t, holders);
    }
    return out;
}

}  // namespace

std::string Format(double v, std::string_view mask) { return format_number(v, mask, 15); }
// Seven digits are what a float can vouch for: 0.1f widened to double would show as
// 0.100000001490116 with fifteen.
std::string Format(float v, std::string_view mask) { return format_number(v, mask, 7); }
std::string Format(Long v, std::string_view mask) {
    return mask.empty() ? CStr(v) : format_number(v, mask, 15);
}
std::string Format(std::int64_t v, std::string_view mask) {
    return mask.empty() ? CStr(v) : format_number(static_cast<double>(v), mask, 15);
}
std::string Format(Currency v, std::string_view mask) {
    if (mask.empty() || iequals(mask, "General Number")) return CStr(v);
    if (has_text_codes(mask)) return format_text(CStr(v), mask);
    // All 19 digits of a Currency, not the 15 a Double would keep.
    std::uint64_t u = v.scaled < 0 ? 0 - static_cast<std::uint64_t>(v.scaled) : static_cast<std::uint64_t>(v.scaled);
    std::string frac = std::to_string(u % 10000);
    // The remainder needs its leading zeros back: 1.05 is 10500 ten-thousandths, the remainder 500
    // becomes "0500", and shift_point then drops the zeros at the end.
    frac.insert(0, 4 - frac.size(), '0');
    Digits exact = shift_point(Digits{std::to_string(u / 10000), frac}, 0);
    // The double supplies the sign and the tests for zero; the digits of a number mask come from
    // exact.
    return format_number(v.to_double(), mask, 15, &exact);
}

std::string Format(bool v, std::string_view mask) {
    // True counts as -1, so the mask "0" prints "-1" and "Yes/No" prints "Yes".
    return mask.empty() ? CStr(v) : format_number(v ? -1 : 0, mask, 15);
}

std::string Format(std::string_view text, std::string_view mask) {
    if (mask.empty()) return std::string(text);
    if (has_text_codes(mask)) return format_text(text, mask);
    // Text that is no date goes on to the number test, so a numeric string with a date mask is
    // still printed as a date, through the Double overload.
    if (is_date_mask(mask) && IsDate(text)) return format_date(CDate(text), mask);
    if (IsNumeric(text)) return Format(CDbl(text), mask);
    return std::string(text);  // no number for a number mask: the text as it is
}

// Without this overload a string literal would choose the bool one, since C++ prefers the built-in
// conversion from pointer to bool over building a string_view. A null pointer counts as empty
// text.
std::string Format(const char* text, std::string_view mask) { return Format(std::string_view(text ? text : ""), mask); }

std::string FormatDate(double serial, std::string_view mask) { return format_date(serial, mask); }

namespace {
std::string decimals_mask(int digits) {
    if (digits < 0) raise(err::invalid_call);
    // Zero digits leave out the point as well, because render prints a point whenever the mask has
    // one.
    return digits ? "." + std::string(static_cast<std::size_t>(digits), '0') : "";
}
}  // namespace

std::string FormatNumber(double v, int digits) { return Format(v, "#,##0" + decimals_mask(digits)); }
std::string FormatCurrency(double v, int digits) {
    std::string m = "$#,##0" + decimals_mask(digits);
    // The second section puts negatives in brackets without a minus: -1234.5 with 2 digits gives
    // ($1,234.50).
    return Format(v, m + ";(" + m + ")");
}
std::string FormatPercent(double v, int digits) { return Format(v, "#,##0" + decimals_mask(digits) + "%"); }

}  // namespace rt
