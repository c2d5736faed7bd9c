/*
 * Carries a finished solve from the engine's globals into the client fields and schedules, then
 * saves them. The fields and the face schedule are written on every call, while the premium, loan
 * and withdrawal columns change only when the solve touched them.
 */
#include "engine/ux/client_update.h"

#include <algorithm>

#include "engine/framework/core/array_helpers.h"
#include "engine/framework/core/case_access.h"
#include "engine/framework/core/case_arrays.h"
#include "engine/framework/core/client_fields.h"
#include "engine/framework/core/client_file.h"
#include "engine/framework/core/company_options.h"
#include "engine/framework/core/control_file.h"
#include "engine/framework/core/control_slots.h"
#include "engine/framework/core/engine_globals.h"
#include "engine/framework/core/framework_routines.h"
#include "engine/framework/core/number_format.h"
#include "engine/ux/case_inputs.h"
#include "engine/ux/ux_globals.h"
#include "runtime/convert.h"
#include "runtime/strings.h"

namespace engine::ux {

namespace {

inline constexpr Integer kScheduleAgeAtLeast = 100;

// Only the first letter of the entered text counts; the number comes from PremiumYears. Issue age
// 45 with 20 years and no offset gives A65, even if a70 was entered; an offset of 1 gives A64.
std::string premium_period_text() {
    const std::string first = rt::UCase(rt::Left(PremiumPeriodText, 1));
    if (first == "A") return "A" + LongText(g_intIssueAge + PremiumYears - CompanyOptions.AgeOffset());
    if (first == "Y") return "Y" + LongText(PremiumYears);
    return LongText(PremiumYears);
}

void write_solved_fields() {
    set_client_text(cf::SolveToAge, LongText(Age34));
    // Rounds to whole cents before formatting: 2534.567 becomes 253457 cents and is written as
    // 2534.57.
    const double cents = rt::CLng(PremiumAmountCy.to_double() * 100);
    set_client_text(cf::AnnualPremium, rt::LTrim(rt::Str(cents / 100)));
    set_client_text(cf::PayPremiumsTo, premium_period_text());
    for (Long k = 0; k <= 3; ++k)
        set_client_text(cf::LumpSumFirst + k, rt::LTrim(FormatByCompany(ComponentAmounts(k), "##0.00", 1, 1)));
    set_client_text(cf::FaceAmount, LongText(rt::CLng(FaceAmountCy.to_double())));
    set_client_text(cf::IncomeAmount, LongText(g_lngIncomeAmount));
    set_client_text(cf::IncomeStartAge, LongText(g_lngIncomeStartAge));
    set_client_text(cf::IncomeYears, LongText(g_lngIncomeYears));
}

// Under any other code, such as 6 for a face solve, the client's own premium schedule stays.
bool premium_solved() { return g_intClientUpdateCode == 8 || g_intClientUpdateCode > 50; }

// The years past the maturity age repeat its premium, loan and withdrawal.
void write_solved_schedules() {
    const Long last_age = std::max<Long>(g_intMaturityAge, kScheduleAgeAtLeast);
    // Elapsed years are skipped: issue age 45 with 3 years in force starts at age 48, policy year
    // 4.
    for (Long a = g_intIssueAge + InforceYears; a <= last_age; ++a) {
        const Long y = a - g_intIssueAge + 1;
        if (y > kScheduleYearLast) break;
        const Long b = std::min<Long>(a, g_intMaturityAge);
        if (premium_solved()) set_schedule_value(3, y, static_cast<Single>(ledger_at("0P", b)));
        if (LoanWithdrawalIndicator > 0) {
            set_schedule_value(4, y, static_cast<Single>(ledger_at("1L", b)));
            // Nets 6L out of the withdrawal, so 800 less 300 stores 500.
            set_schedule_value(5, y, static_cast<Single>(ledger_at("2L", b) - ledger_at("6L", b)));
        }
        // Face is read at the actual age a, not the capped b, so it may still change after
        // maturity.
        set_schedule_value(1, y, static_cast<Single>(element_or_zero(FaceByAge, a)));
    }
}

}  // namespace

void UpdateClientFile() {
    write_solved_fields();
    write_solved_schedules();
    // Runs last so that the file holds the values just set.
    WriteClientFile(UserDir + "\\" + ControlText(ctl_text::ClientFile));
}

}  // namespace engine::ux
