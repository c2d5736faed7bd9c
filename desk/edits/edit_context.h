#pragma once
// The values one run of the edits shares between its edits and the checks they call, and
// how an edit reads the client data: upper-cased texts and the leading number of a field.
#include <string>
#include <vector>

#include "engine/framework/core/client_fields.h"
#include "runtime/basic_types.h"
#include "runtime/bounded_array.h"

namespace desk {

inline constexpr rt::Integer kLevelNone = 0;
inline constexpr rt::Integer kLevelError = 1;
inline constexpr rt::Integer kLevelWarning = 99;

inline constexpr const char* kNumberMask = "###,###,###,##0";
inline constexpr const char* kDollarMask = "$###,###,###,##0";
inline constexpr const char* kPercentMask = "#0.00%";

// The leading number of a text, 0 when it has none; a number too large for a Double raises
// the overflow, which ends the run through its error trap.
double leading_number(const std::string& text);
// The leading number taken to the nearest Integer (halves to even); outside the Integer
// range it raises the overflow.
rt::Integer leading_integer(const std::string& text);

// What the edits read of a fund record: its number and its status ("D" no longer offered).
struct FundEntry {
    rt::Long Index = 0;
    std::string Status;
};

// The fund records of the company's premium allocation file, records 0 to N. A missing or
// damaged file offers no funds.
std::vector<FundEntry> read_fund_entries();

struct EditContext {
    EditContext(rt::Array<std::string>& data, rt::Array2<rt::Single>& schedule_argument, rt::Integer company)
        : data(data), schedule_argument(schedule_argument), company_number(company) {}

    rt::Array<std::string>& data;
    rt::Array2<rt::Single>& schedule_argument;  // the schedules the caller passed
    rt::Integer company_number;

    rt::Integer edit_number = 0;
    rt::Integer current_field = 0;
    std::string message;
    rt::Integer level = kLevelNone;
    std::string subject;
    std::string tail;

    rt::Integer tested_age = 0, minimum_age = 0, maximum_age = 0;
    double tested_amount = 0, minimum_amount = 0, maximum_amount = 0;

    rt::Integer issue_age = 0;
    double face_amount = 0;
    double rider_face_minimum = 0;
    bool ul_feature = false;
    bool actuary = false;

    rt::Integer class_field = 0, rating_field = 0, rating_limit = 0, table_rating = 0;
    std::string rating_letter;
    bool rated = false;

    rt::Integer insured_index = 0;  // 1 while the second insured of a survivor case is examined
    bool face_solved = false;       // the case solves for the face amount (edit 4)
    std::vector<FundEntry> funds;   // the fund records of the premium allocation file

    std::string product_name;
    bool data_changed = false;
    bool result = true;

    // Field n as typed, and upper-cased.
    const std::string& text(rt::Long field) const { return data(field); }
    std::string upper(rt::Long field) const;
    double number(rt::Long field) const { return leading_number(data(field)); }

    // Sets a field to a default; the run reports changed data when it differs.
    void set_field(rt::Long field, const std::string& value);

    void error(const std::string& text) { level = kLevelError, message = text; }
    void warning(const std::string& text) { level = kLevelWarning, message = text; }
    void withdraw() { level = kLevelNone, message.clear(); }

    // Riders are chosen with the riders switch and their own switch.
    bool rider_chosen(rt::Long field) const { return upper(cf::RidersChosen) == "YES" && upper(field) == "YES"; }
    // The ZENTRA HOME products, known by the product name as typed.
    bool zentra_home() const;

    // Companies 5 to 7 write table ratings as letters.
    bool letter_ratings() const { return company_number >= 5 && company_number <= 7; }
};

// True when `part` occurs in `text`.
bool contains(const std::string& text, const char* part);
// True when `value` is one of `list` (texts already upper case).
bool is_one_of(const std::string& value, std::initializer_list<const char*> list);

}  // namespace desk
