#include "engine/framework/core/bridge_file_listing.h"

#include <cstdio>
#include <sstream>

#include "engine/framework/core/bridge_file.h"
#include "engine/framework/core/case_arrays.h"
#include "engine/framework/core/engine_errors.h"
#include "engine/framework/core/ledger_columns.h"
#include "engine/framework/core/product_file.h"
#include "engine/framework/core/report_text_slots.h"
#include "engine/framework/core/rider_order.h"
#include "runtime/cp1252.h"
#include "runtime/paths.h"
#include "runtime/record_file.h"
#include "runtime/strings.h"

namespace engine {

namespace {

std::string number(double v) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.9g", v);
    return buf;
}

// Texts are Windows-1252 in the file; the listing is read on a UTF-8 terminal.
std::string quoted(const std::string& s) { return "\"" + rt::cp1252_to_utf8(s) + "\""; }

// Header, title and first bounds as the bytes hold them, whatever the reader makes of them.
void list_head(std::ostringstream& out, const std::string& bytes) {
    rt::ByteReader in(bytes);
    try {
        out << "file id " << in.read<Integer>() << ", version " << in.read<Integer>() << ", least length "
            << in.read<Integer>() << "\n";
        out << "title " << quoted(in.get_fixed(kBridgeTitleWidth)) << "\n";
        out << "bounds 1:";
        for (int i = 0; i < 12; ++i) out << " " << in.read<Integer>();
        out << "\n";
    } catch (const rt::Error&) {
        out << "(the file ends inside its header)\n";
    }
}

void list_texts(std::ostringstream& out, const char* name, const Array<std::string>& a) {
    if (!a.allocated()) return;
    out << name << " " << a.lbound() << " to " << a.ubound() << "\n";
    for (Long i = a.lbound(); i <= a.ubound(); ++i)
        if (!a(i).empty()) out << "  " << name << "(" << i << ") = " << quoted(a(i)) << "\n";
}

template <class T>
void list_numbers(std::ostringstream& out, const char* name, const Array<T>& a) {
    if (!a.allocated()) return;
    out << name << " " << a.lbound() << " to " << a.ubound() << "\n";
    for (Long i = a.lbound(); i <= a.ubound(); ++i)
        if (a(i) != 0) out << "  " << name << "(" << i << ") = " << number(a(i)) << "\n";
}

// One line per first index that holds anything: "name(i): j=v j=v ...".
void list_matrix(std::ostringstream& out, const char* name, const Array2<Single>& a) {
    if (!a.allocated()) return;
    out << name << " " << a.lbound(1) << " to " << a.ubound(1) << " by " << a.lbound(2) << " to " << a.ubound(2)
        << "\n";
    for (Long i = a.lbound(1); i <= a.ubound(1); ++i) {
        std::string line;
        for (Long j = a.lbound(2); j <= a.ubound(2); ++j)
            if (a(i, j) != 0) line += " " + std::to_string(j) + "=" + number(a(i, j));
        if (!line.empty()) out << "  " << name << "(" << i << "):" << line << "\n";
    }
}

void list_records(std::ostringstream& out) {
    if (CoverageRecords.allocated())
        for (Long i = CoverageRecords.lbound(); i <= CoverageRecords.ubound(); ++i) {
            const CoverageRecord& r = CoverageRecords(i);
            out << "CoverageRecords(" << i << "): age " << r.IssueAge << ", sex " << r.SexCode << " "
                << quoted(r.SexText) << ", amount " << number(r.Amount.to_double()) << ", table " << r.TableRating
                << " " << quoted(r.TableCode) << ", multiple " << number(r.MortalityMultiple) << ", flat extras "
                << number(r.TemporaryFlatExtra.to_double()) << " for " << r.FlatExtraYears << " years and "
                << number(r.PermanentFlatExtra.to_double()) << ", last age " << r.LastAge << ", class "
                << r.RateClass << " " << quoted(r.ClassText) << ", rated " << r.RatedFlag << "\n";
        }
    if (BenefitRecords.allocated())
        for (Long i = BenefitRecords.lbound(); i <= BenefitRecords.ubound(); ++i) {
            const BenefitRecord& r = BenefitRecords(i);
            out << "BenefitRecords(" << i << "): " << quoted(r.Field0) << ", amount " << number(r.Amount)
                << ", end age " << r.Field2 << ", years " << r.Field5 << "\n";
        }
    if (RiderRecords.allocated())
        for (Long i = RiderRecords.lbound(); i <= RiderRecords.ubound(); ++i) {
            const RiderRecord& r = RiderRecords(i);
            out << "RiderRecords(" << i << "): " << quoted(r.RiderCode) << ", to age " << r.ToAge << ", rate key "
                << r.RateKey << ", amount " << number(r.Amount) << ", active " << r.Active << ", issue rate "
                << number(r.IssueRate) << "\n";
        }
    if (CoverageReportRecords.allocated())
        for (Long i = CoverageReportRecords.lbound(); i <= CoverageReportRecords.ubound(); ++i) {
            const CoverageReportRecord& r = CoverageReportRecords(i);
            out << "CoverageReportRecords(" << i << "): years " << r.Field51 << ", face " << number(r.Field57)
                << ", texts " << quoted(r.Field52) << " " << quoted(r.Field53) << " " << quoted(r.Field54) << " "
                << quoted(r.Field55) << " " << quoted(r.Field56) << " " << quoted(r.Field58) << "\n";
        }
}

void list_case(std::ostringstream& out) {
    list_texts(out, "ReportText", ReportText);
    list_matrix(out, "LedgerMatrix", LedgerMatrix);
    list_numbers(out, "CaseValues", CaseValues);
    list_records(out);
    list_matrix(out, "RiderRateMatrix", RiderRateMatrix);
    list_numbers(out, "RiderType", RiderType);
    list_numbers(out, "ColumnTables", ColumnTables);
    out << "ProductRecord: code " << quoted(ProductRecord.ProductCode()) << ", series "
        << quoted(ProductRecord.PlanSeries()) << ", name " << quoted(rt::RTrim(ProductRecord.ProductName())) << "\n";
    list_texts(out, "ClientData", ClientData);
    list_texts(out, "AgentData", AgentData);
    list_matrix(out, "ClientSchedules", ClientSchedules);
}

}  // namespace

std::string bridge_file_listing(const std::string& path) {
    std::ostringstream out;
    out << "bridge file " << path << "\n";
    try {
        list_head(out, rt::read_file(path));
    } catch (const rt::Error& e) {
        return out.str() + "cannot be read: " + e.description + "\n";
    }
    g_intEngineError = 0;
    LoadBridgeFile(path);
    if (g_intEngineError != 0)
        out << "refused: error " << g_intEngineError << " "
            << quoted(ReportText.allocated() && ReportText.ubound() >= rpt::MessageItem ? ReportText(rpt::MessageItem)
                                                                                        : std::string())
            << ", values " << number(g_sngMessageValue3) << " " << number(g_sngMessageValue4) << "\n";
    list_case(out);
    return out.str();
}

}  // namespace engine
