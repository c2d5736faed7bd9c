/*
 * Fills the trace tables for one projected year, shows them and turns the tester's key into flags
 * on the projection state. decide_detail_output switches the trace on or off, and both recorders
 * return at once while it is off. The monthly rows have to come before the yearly block, because
 * the start month empties the tables and the yearly totals use the net premiums summed month by
 * month. The year loop then reads the restart and end flags that the key has set.
 */
#include "engine/ul/projection_detail.h"

#include <cmath>
#include <string>

#include "engine/framework/core/case_access.h"
#include "engine/framework/core/case_value_slots.h"
#include "engine/framework/core/field_codes.h"
#include "engine/framework/core/number_format.h"
#include "engine/ul/ul_globals.h"

namespace engine::ul {

namespace {

// Borrowed, not owned; null selects the path without a window in show_and_wait.
TracePage* page_ = nullptr;

auto& DetailText = FootnoteTextTable;
auto& DetailValue = FootnoteValueTable;

void put(Integer column, Integer row, double value) { DetailValue(column, row) = value; }
void put_row(Integer row, std::initializer_list<std::pair<Integer, double>> cells) {
    for (const auto& [column, value] : cells) put(column, row, value);
}

void clear_tables() {
    DetailText.clear();
    DetailValue.clear();
}

// A value exactly equal to the surrender charge still counts as in force: 500 less 500 gives 1.
double in_force_mark(const ProjectionState& p) { return p.account_value - p.surrender_charge >= 0 ? 1 : 0; }

void record_totals(const ProjectionState& p) {
    CaseValues(cv::TraceAge) = p.row;
    put_row(13, {{1, p.year}, {2, 99}, {3, p.net_premiums}, {4, 0}, {5, p.total_coi}, {6, p.total_interest},
                 {7, p.total_loan_credit}, {8, p.total_charges}, {10, in_force_mark(p)}, {11, p.total_charges},
                 {12, 0}, {13, 0}, {14, p.account_value}, {15, p.total_loads}});
    put_row(14, {{5, p.loan_balance}, {7, 0}, {9, p.account_value - p.surrender_charge}});
}

void record_rates(const ProjectionState& p) {
    const double m = p.monthly_rate, b = p.bonus_rate;
    // Column 4 compounds the monthly and bonus factors together over twelve months, column 5 the
    // monthly factor alone, both in percent: 0.004 and 0.001 give about 6.17 and 4.91.
    put_row(20, {{1, p.kind}, {2, m * 100}, {3, b * 100}, {4, (std::pow((1 + m) * (1 + b), 12) - 1) * 100},
                 {5, (std::pow(1 + m, 12) - 1) * 100}, {9, p.corridor_death_benefit}, {10, p.face},
                 {11, p.option_change_amount}, {12, 0}, {13, p.option_change_amount}, {14, g_intDbOption},
                 {15, rider_rate(151, p.row)}});
    put_row(21, {{1, p.premium}, {2, ledger_at("1P", p.row)}, {3, ledger_at("2P", p.row)},
                 {4, ledger_at("2P", p.row) / 12}, {5, p.no_lapse_requirement}, {6, p.premium_basis},
                 {7, CaseValues(cv::NoLapseYears)}, {8, (1 - p.load_factor1) * 100}, {10, (1 - p.load_factor2) * 100}});
    // No product of this engine has a surrender charge schedule: its rate is 0.
    put_row(22, {{1, p.surrender_charge}, {2, 0}});
    DetailText(1, 2) = FormatByCompany(p.table_rate, "#0.00000", 1, 1);
    put(1, 23, p.table_rate);
}

void record_loans(const ProjectionState& p) {
    // Column 10 compounds the monthly credit over a year but stays a fraction, unlike the
    // percentages of row 20.
    put_row(24, {{1, p.year_loan}, {2, p.carried}, {3, p.preferred}, {4, p.carried + p.preferred}, {5, p.regular},
                 {6, p.year_loan}, {7, p.loan_interest}, {8, p.maximum_loan}, {9, p.monthly_loan_credit},
                 {10, std::pow(1 + p.monthly_loan_credit, 12) - 1}, {11, p.regular_rate}, {12, p.preferred_available}});
    put_row(25, {{1, p.year_withdrawal}, {2, p.face_reduction}, {3, p.withdrawal_charge}, {4, p.maximum_withdrawal}});
}

// Shows the page and turns the message loop until a key (or closing the window) ends the
// wait; the window is unloaded when the key switched the output or the testing mode off.
// Without a window the tester's key source, if any, answers in its place.
void show_and_wait() {
    if (!page_) {
        g_intTestKey = g_detailKeySource ? g_detailKeySource() : Integer{0};
        return;
    }
    // Cleared before the wait, since the value left by the page before would end the loop at once.
    g_blnTestKeyPressed = 0;
    g_blnTestWaiting = -1;
    page_->show();
    page_->compose();
    while (g_blnTestKeyPressed == 0) page_->process_events();
    // Lowered before the unload, so that detail_page_unloaded, should the unload call it, returns
    // early and keeps the key already pressed.
    g_blnTestWaiting = 0;
    if (g_blnDetail == 0 || g_blnTesting == 0) page_->unload();
}

void answer_key(ProjectionState& p, Integer key) {
    // Other keys, such as 0 or Escape, set no flag, and the projection goes on with the next year.
    if (key == kKeyRestart || (key == kKeyRestartAtIssue && p.row == g_intIssueAge)) p.restart = true;
    else if (key == kKeyEnd) p.end_now = true;
}

}  // namespace

void decide_detail_output(const ProjectionState& p) {
    g_blnDetail = 0;
    if (g_blnTesting != 0 && p.year >= 1 && p.kind == ScenarioTable(g_intTestScenario) && g_sngScenarioRateAdjust == 0)
        g_blnDetail = -1;
}

void record_monthly_detail(ProjectionState& p, Integer month, Single net_premium, Single cost, Single interest,
                           Single loan_credit) {
    if (g_blnDetail == 0) return;
    if (month == p.start_month) {
        p.net_premiums = 0;
        clear_tables();
    }
    p.net_premiums += net_premium;
    DetailText(1, 1) = "PSI " + FormatByCompany(static_cast<rt::Long>(p.kind), "#0", 1, 1) + " Age " +
                       FormatByCompany(static_cast<rt::Long>(p.row), "#0", 1, 1);
    put_row(month, {{1, p.year}, {2, month}, {3, net_premium}, {4, p.last_net_amount_at_risk}, {5, cost},
                    {6, interest}, {7, loan_credit}, {8, p.monthly_charge}, {9, p.account_value},
                    {10, in_force_mark(p)}, {11, 0}, {12, p.monthly_charge}, {13, 0}, {14, p.account_value}});
}

void record_yearly_detail(ProjectionState& p) {
    // Returning here also keeps answer_key from acting on a key left over from an earlier page.
    if (g_blnDetail == 0) return;
    record_totals(p);
    record_rates(p);
    record_loans(p);
    show_and_wait();
    answer_key(p, g_intTestKey);
}

void bind_trace_page(TracePage* page) { page_ = page; }

void detail_page_unloaded() {
    if (g_blnTestWaiting == 0) return;
    // Turning testing off keeps decide_detail_output from opening pages for later years, and the
    // pressed flag releases the loop in show_and_wait.
    g_intTestKey = kKeyEscape;
    g_blnDetail = 0;
    g_blnTesting = 0;
    g_blnTestKeyPressed = -1;
}

}  // namespace engine::ul
