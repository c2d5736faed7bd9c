#pragma once
// The state of one UL projection run, shared by its steps: the account value and what the
// policy has paid, withdrawn and borrowed so far, the face and segments of the year, and
// the rates and totals of the year. Amounts are single precision except the account value.
#include <array>

#include "runtime/basic_types.h"

namespace engine::ul {

using rt::Integer;
using rt::Single;

struct ProjectionState {
    Integer kind = 0;
    bool first_kind = false;        // the kind at the driver's first scenario index
    bool extra_kind = false;        // the averaging scenario
    double account_value = 0;
    Integer year = 1, row = 0;
    Integer start_month = 1;
    Integer no_lapse_years = 0;
    Single first_month_premium = 0;
    Single total_premium = 0;
    Single premium_basis = 0;
    Single no_lapse_requirement = 0;
    Single withdrawals_so_far = 0;
    Single face_reduction = 0;
    Single net_withdrawals = 0;
    Single carried = 0, regular = 0, preferred = 0;   // loan parts
    Single loan_balance = 0;
    Single surrender_charge = 0;
    Single cash_value = 0;
    Single death_benefit = 0;
    Single face = 0;
    Integer previous_option = 0;
    Single option_change_amount = 0;
    Single option_change_base = 0;
    Single corridor_excess = 0;
    Single corridor_death_benefit = 0;
    Integer first_segment = 1, last_segment = 0;
    std::array<Single, 16> segment_amounts{};
    Integer charge_offset = 0;
    Single premium_accumulation = 0;
    Single gain = 0;

    // The year.
    Single premium = 0;             // premium of the year
    Single modal_premium = 0;
    Single target_break = 0;
    double monthly_rate = 0, bonus_rate = 0;
    Single tier_threshold = 0, bonus_threshold = 0;
    Single load_factor1 = 1, load_factor2 = 1;
    Single premiums_this_year = 0;
    double rate_of_year = 0;
    Single table_rate = 0;
    Single monthly_charge = 0;
    Single year_loan = 0, year_withdrawal = 0;
    Single withdrawal_charge = 0, maximum_withdrawal = 0, maximum_loan = 0;
    Single loan_credit_rate = 0, regular_rate = 0, preferred_rate = 0;
    double monthly_loan_credit = 0, monthly_preferred = 0;
    Single preferred_available = 0;
    Single loan_interest = 0;
    Single total_loads = 0, total_coi = 0, total_charges = 0, total_interest = 0, total_loan_credit = 0;
    Single last_net_amount_at_risk = 0;     // all segments, last month
    Single last_segment_net_amount_at_risk = 0;  // the last segment charged, last month
    Single net_premiums = 0;        // for the detail output

    bool end_after_year = false;    // the pass ending stops the loop after this year
    bool end_now = false;           // a testing key ended the projection
    bool restart = false;           // a testing key asked for the projection again
};

// The steps of a projection year, in the files of their concepts.
void update_segments(ProjectionState& p, bool elapsed_year);
void set_segment_amounts(ProjectionState& p);
void start_year_charges(ProjectionState& p);
void end_year_values(ProjectionState& p);
void take_loans_and_withdrawals(ProjectionState& p);
void set_up_loans(ProjectionState& p);
void set_interest_of_year(ProjectionState& p);
void run_monthly_steps(ProjectionState& p);

// The net premium of `premium` when `paid_this_year` (including it) have been paid: load
// factor 1 up to the target break, load factor 2 above it, rounded to cents.
Single NetPremium(Single premium, Single paid_this_year, Single target_break, Single load_factor1, Single load_factor2);

// The loan of the year into the carried, regular and preferred parts by the loan type.
void SplitLoan(Integer loan_type, Single balance, Single loan, Single fixed_part, Single preferred_available,
               Single& carried, Single& regular, Single& preferred);

// Interest factor of a kind's M column at a policy year; 0 without the column.
double interest_factor(Integer kind, Integer policy_year);

}  // namespace engine::ul
