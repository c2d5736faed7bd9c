#include "desk/mainwin/policy_summary.h"

#include <QTableWidget>
#include <algorithm>

#include "desk/core/client_database.h"
#include "desk/core/desk_globals.h"
#include "desk/core/run_driver.h"
#include "desk/core/run_preparation.h"
#include "desk/core/startup_files.h"
#include "desk/mainwin/calc_request.h"
#include "desk/mainwin/grid_setup.h"
#include "desk/mainwin/main_window.h"
#include "desk/support/language_text.h"
#include "engine/framework/core/bridge_file.h"
#include "engine/framework/core/case_arrays.h"
#include "engine/framework/core/client_fields.h"
#include "engine/framework/core/engine_errors.h"
#include "engine/framework/core/ledger_columns.h"
#include "engine/framework/core/number_format.h"
#include "engine/framework/core/product_file.h"
#include "engine/framework/core/report_text_slots.h"
#include "platform/message_box.h"
#include "platform/qt/qt_message_handler.h"
#include "runtime/convert.h"
#include "runtime/strings.h"

namespace desk {

namespace {

constexpr rt::Integer kMinimumYears = 20;
constexpr rt::Integer kTempClientRun = 1000;

// The columns the summary reads, by their codes in the bridge file's column tables: the
// premium of the plan kind (0P, 1P or 4P), loans 1L and withdrawals 2L, the withdrawal
// adjustments 6L whose negative values are paid out, and the scenario's surrender value
// and death benefit (1S and 1X, or 3S and 3X for whole life).
struct SummaryColumns {
    rt::Integer age = 0, premium = 0, loan = 0, withdrawal = 0, further = 0, cash = 0, death = 0;
};

rt::Integer column(const std::string& code) {
    const rt::Integer* v = engine::column_variable(code);
    return v ? *v : 0;
}

SummaryColumns summary_columns() {
    const std::string plan = rt::UCase(g_aryData(cf::PlanType));
    const int kind = rt::Left(plan, 1) == "W" ? 0 : plan == "TERM" ? 1 : 4;
    const std::string s = engine::ProductRecord.ProductCode() == "WL" ? "3" : "1";
    return {column("11Z"), column(std::to_string(kind) + "P"), column("1L"), column("2L"),
            column("6L"),  column(s + "S"),                    column(s + "X")};
}

float at(rt::Integer col, rt::Integer age) {
    const auto& m = engine::LedgerMatrix;
    if (col == 0 || !m.allocated() || col < m.lbound(1) || col > m.ubound(1) || age < m.lbound(2) ||
        age > m.ubound(2))
        return 0;
    return m(col, age);
}

std::string text_of(const rt::Array<std::string>& texts, rt::Long i) {
    return texts.allocated() && i >= texts.lbound() && i <= texts.ubound() ? texts(i) : std::string();
}
rt::Integer issue_age() { return rt::CInt(rt::Val(text_of(engine::ReportText, engine::rpt::IssueAge))); }
rt::Integer year_offset() { return rt::CInt(rt::Val(text_of(engine::ClientData, 254))); }

std::string amount(double value) { return engine::FormatByCompany(value, "###,##0"); }

// The summary's run calculates a copy of the client (TEMPPROP.DAT) while this lives. The run
// clears the mark once its files are prepared. fault: a run refused before that left the mark,
// and the next Save wrote the copy and left the client's own file as it was; it is put back.
class SummaryRunCopy {
public:
    SummaryRunCopy() : own_(g_intTempClient == 0) {
        if (own_) g_intTempClient = kTempClientRun;
    }
    ~SummaryRunCopy() {
        if (own_ && g_intTempClient == kTempClientRun) g_intTempClient = 0;
    }
    SummaryRunCopy(const SummaryRunCopy&) = delete;
    SummaryRunCopy& operator=(const SummaryRunCopy&) = delete;

private:
    bool own_;
};

// Step 2: the case run for its bridge file, unless the calculation just made one.
bool make_bridge_file(MainMenu& window) {
    if (g_blnRefreshInProgress) return true;
    rt::Integer action = kActionBridge, failed = 0, save_mode = 0;
    RunIllustration(action, failed, save_mode, 0, 0, 0);
    if (failed != 0) {
        if (g_intDataChanged != 0) window.ShowRunData();
        g_intDataChanged = 0;
        return false;
    }
    if (rt::UCase(g_aryData(cf::Solve)) != "NONE" || g_intDataChanged != 0) {
        g_intTempClient = 1;
        rt::Integer mode = 0;
        LoadClientFile(mode);
        g_intTempClient = 0;
        if (g_Language) ApplyFieldOverrides(1);
        window.ShowRunData();
        g_intDataChanged = 0;
    }
    return true;
}

}  // namespace

SummaryYears summary_years() {
    const SummaryColumns c = summary_columns();
    const rt::Integer age = issue_age();
    const rt::Integer last_age = engine::ProductRecord.MaturityAge();
    rt::Integer n = std::max<rt::Integer>(static_cast<rt::Integer>(last_age - age + 1), kMinimumYears);
    if (last_age < n) n = last_age;
    // conflict: the summary would also stop at the scenario's projected years, but the bridge
    // file's layout carries no such count per scenario; the last year with a value below
    // stands in for it (a lapsed scenario stores 0 from its lapse on).
    SummaryYears years;
    years.first = static_cast<rt::Integer>(year_offset() + 1);
    years.last = n;
    rt::Integer last_with_value = 0;
    for (rt::Integer i = years.first; i <= n; ++i) {
        const rt::Integer a = static_cast<rt::Integer>(i + age - 1);
        if (at(c.loan, a) + at(c.withdrawal, a) != 0 || at(c.cash, a) != 0 || at(c.death, a) != 0) last_with_value = i;
    }
    if (last_with_value > 0) years.last = last_with_value;
    if (g_strCompanyID == "ORBANTE" && rt::UCase(g_aryData(cf::FundsOfTypeD)) == "YES")
        years.first = static_cast<rt::Integer>(rt::Val(g_aryData(cf::YearsInForce)) + 1);
    return years;
}

void fill_policy_summary(QTableWidget& grid) {
    if (g_strCompanyID == "BELTRANO" && grid.columnCount() > 5)
        grid.horizontalHeaderItem(5)->setText(
            rt::UCase(g_aryData(cf::PlanType)).find("ANNUITY") != std::string::npos ? "Cash Value" : "Death Benefit");
    grid.clearContents();
    const SummaryColumns c = summary_columns();
    const SummaryYears years = summary_years();
    const rt::Integer age = issue_age();
    if (grid.rowCount() < years.last - years.first + 1) grid.setRowCount(years.last - years.first + 1);
    for (rt::Integer i = years.first; i <= years.last; ++i) {
        // A year that cannot be read is skipped; the next one is filled.
        try {
            const rt::Integer a = static_cast<rt::Integer>(i + age - 1);
            double loans = at(c.loan, a) + at(c.withdrawal, a);
            // Paid-out adjustments count with the loans and leave 0 in the loaded ledger.
            if (at(c.further, a) < 0) {
                loans += -at(c.further, a);
                engine::LedgerMatrix(c.further, a) = 0;
            }
            const std::string cells[] = {rt::CStr(rt::Long(i)), rt::CStr(double(at(c.age, a))),
                                         amount(at(c.premium, a)), amount(loans), amount(at(c.cash, a)),
                                         amount(at(c.death, a))};
            for (int col = 0; col < 6; ++col)
                grid.setItem(i - years.first, col, column_cell(grid, col, cells[col]));
        } catch (const rt::Error&) {
        }
    }
}

void RecalcPolicySummary(MainMenu& window, QTableWidget& grid) {
    {
        const SummaryRunCopy copy;
        // A refused run leaves the grid as it was; the run said why.
        if (!make_bridge_file(window)) return;
    }
    engine::ReportText.redim(1, 450);
    engine::g_intEngineError = 0;
    engine::LoadBridgeFile(UserDir + g_strCompanyDir + "\\" + g_strSession + ".Prt");
    if (engine::g_intEngineError != 0) {
        plat::MsgBox(text_of(engine::ReportText, engine::rpt::MessageItem));
        engine::g_intEngineError = 0;
        return;
    }
    try {
        fill_policy_summary(grid);
    } catch (const rt::Error&) {
        // A case the summary cannot read shows what was filled.
    }
    set_mouse_pointer(kPointerDefault);
    g_intDataChanged = 0;
}

}  // namespace desk
