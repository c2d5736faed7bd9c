#include "engine/allprint/trace/trace_report.h"

#include "engine/allprint/test_reports.h"
#include "engine/framework/core/engine_errors.h"
#include "engine/framework/core/engine_globals.h"
#include "engine/framework/core/report_text_slots.h"
#include "engine/framework/reports/field_lists.h"
#include "engine/framework/reports/footnote_file.h"
#include "engine/framework/reports/page_composer.h"
#include "engine/framework/reports/report_state.h"
#include "engine/framework/reports/report_table.h"
#include "runtime/convert.h"
#include "runtime/strings.h"

namespace engine {

namespace {

const std::string kTraceTitle = "0250";

// The run's error number and the report texts the report module leaves its detail in,
// restored when the trace page is done with them.
class KeptErrorState {
public:
 KeptErrorState()
     : error_(g_intEngineError),
       path_(report_text_or_empty(rpt::MissingFile)),
       detail_(report_text_or_empty(rpt::MessageDetail)) {
     g_intEngineError = 0;
 }
    ~KeptErrorState() {
        g_intEngineError = error_;
        keep_report_text(rpt::MissingFile, path_);
        keep_report_text(rpt::MessageDetail, detail_);
    }
    KeptErrorState(const KeptErrorState&) = delete;
    KeptErrorState& operator=(const KeptErrorState&) = delete;

    // What the report module left, empty when it set no error.
    static std::string fault() {
        if (g_intEngineError <= 0) return {};
        return "Error " + std::to_string(g_intEngineError) + ": " +
               rt::Trim(report_text_or_empty(rpt::MessageItem) + " " + report_text_or_empty(rpt::MessageDetail));
    }

private:
    Integer error_;
    std::string path_, detail_;
};

// The trace page's entry of the report table; 0 when it has none. The first rate ledger of the
// test reports has the same code: the kind tells them apart.
Integer trace_report_index() {
    for (Integer r = 1; r <= ReportCount; ++r)
        if (ReportTable(r).Kind == kFieldList && ReportTable(r).Title == kTraceTitle) return r;
    return 0;
}

// A field list with no page header or footer notes, its one field the trace footnote.
void add_trace_report() {
    AddReport(kFieldList, kTraceTitle, 0, "Projection Detail", 0, -1, 0, 9.0f, 0, "", 0, -99, 0, -1, "");
    AddReportField(kTracePageFootnote);
    CurrentReport = ReportCount;
}

}  // namespace

std::string make_trace_report_current() {
    if (const Integer r = trace_report_index()) {
        CurrentReport = r;
        return {};
    }
    KeptErrorState kept;
    ProductFootnotePath = ProgDir + "\\" + rt::Left(g_strProductCode, 2) + "FOOTW.ITF";
    OpenFootnoteFile(ProductFootnotePath, kProductFootnotes);
    if (g_intEngineError <= 0 && ReportCount < kMaxReports) add_trace_report();
    return KeptErrorState::fault();
}

std::string compose_trace_page() {
    KeptErrorState kept;
    ComposeLedgerPages();
    return KeptErrorState::fault();
}

std::string list_test_reports() {
    // The ledgers run over the case's years, as a print run of the case sets them.
    if (DefaultLastYear <= 0) DefaultLastYear = static_cast<Integer>(g_intMaturityAge - g_intIssueAge + 1);
    std::string fault;
    {
        KeptErrorState kept;
        TestReports();
        fault = KeptErrorState::fault();
    }
    const std::string page = make_trace_report_current();
    return fault.empty() ? page : fault;
}

}  // namespace engine
