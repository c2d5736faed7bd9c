#pragma once
// What the input fields share when the user types an age or a date of birth, an amount
// or a note: the age basis, the age from an "Age/DOB" entry, amount arithmetic and the
// date stamp of the notes box.
#include <string>

#include "runtime/basic_types.h"
#include "runtime/dates.h"

namespace desk {

// Set by the main window's plan list: true when a plan change made it recalculate the
// age as the age last birthday.
extern bool g_blnPlanChangeAge;

// 1 for the age nearest birthday, 0 for the age last birthday, by carrier, company number,
// plan (field 7) and product (field 8).
rt::Integer UsesAgeNearest();

// Turns an "Age/DOB" entry (an age, or a date of birth) into an age on `basis`. An
// eight-digit date is rewritten as "MM/DD/YYYY" in `entry`. An invalid or future date
// shows "Invalid Date" and gives 0 unless `quiet`; quiet callers test `invalid`.
void ValidateAgeOrBirthDate(std::string& entry, rt::Integer& age, rt::Integer basis, bool quiet,
                            bool* invalid = nullptr);
// The same at `as_of_date` ("MM/DD/YYYY"; carrier QXT takes client field 405 instead).
// A quiet caller gets the age as computed, also for an invalid date.
void AgeAtDate(std::string& entry, const std::string& as_of_date, rt::Integer& age, rt::Integer basis, bool quiet,
               bool* invalid = nullptr);

bool DOBInputNotAllowed(const std::string& entry);

// Replaces an amount such as "1000*12" or "250,000+5000" by its result (".5" style, no
// thousands separators). Text with no operator, a leading minus, anything that is not a
// clean sum of numbers, or a division by zero stays as typed, for the field's own check.
void EvaluateAmountExpression(std::string& text);

// " ---------- March 5, 2026, 3:07pm ---------- " between line breaks, inserted at
// `sel_start` (0-based, as a text box counts); the cursor then stands after it.
void InsertDateStamp(std::string& text, rt::Long& sel_start, rt::Date now);

}  // namespace desk
