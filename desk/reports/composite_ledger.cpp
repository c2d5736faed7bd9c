// The composite ledger: the clients of a composite run, one line each, then their premiums,
// cash values and death benefits added up policy year by policy year.
#include "desk/core/client_database.h"
#include "desk/core/desk_globals.h"
#include "desk/reports/fixed_report.h"
#include "desk/reports/report_state.h"
#include "desk/support/language_text.h"
#include "engine/framework/core/number_format.h"
#include "platform/qt/qt_message_handler.h"
#include "runtime/convert.h"

namespace desk {

namespace {

// The report's texts: built in, or from the "Fixed Ledger" language section.
struct CompositeTexts {
    std::string title = "Composite Ledger";
    std::string count_word = " policies";
    std::string prefix = "Policy ";
    std::string headings[10] = {"Policy", "Year", "Annual", "Premium", "Cash",
                                "Value",  "Increase", "In CV", "Death", "Benefit"};
};

CompositeTexts composite_texts() {
    CompositeTexts t;
    const bool zev = g_strCompanyID == "ZEV";
    if (zev) {
        t.count_word = " certificates";
        t.prefix = "Certificate ";
        t.headings[0] = "Certificate";
    }
    rt::Integer s = 0;
    if (!g_Language || !FindTextSection("Fixed Ledger", s) || s <= 0) return t;
    auto text = [s](rt::Integer n) {
        return s + n <= g_aryLanguageLines.ubound() ? g_aryLanguageLines(s + n) : std::string();
    };
    t.title = text(17);
    t.count_word = text(23);
    t.prefix = text(19) + " ";
    static constexpr rt::Integer kHeadingTexts[10] = {5, 18, 9, 20, 11, 12, 21, 22, 13, 14};
    for (int i = 0; i < 10; ++i) t.headings[i] = text(kHeadingTexts[i]);
    return t;
}

std::string client_name(rt::Integer number) {
    return number >= 1 && number <= g_intClientCount ? g_aryClientNames(number) : std::string();
}

std::string amount(rt::Single value) { return engine::FormatByCompany(value, "#,##0"); }

}  // namespace

void FixedReport::DrawCompositeLedger() {
    const CompositeTexts t = composite_texts();
    const bool zev = g_strCompanyID == "ZEV";
    if (g_Language) setWindowTitle(plat::qt::to_q(t.title));
    SetupReportDevice();
    PrintReportTitle(t.title, engine::FormatByCompany(rt::Long(g_intRunCount), "") + t.count_word);
    static constexpr double kColumns[] = {0.1, 0.3, 0.5, 0.7, 0.9};
    for (int c = 1; c <= 5; ++c) g_aryColumnX(c) = rt::to_integer(m_intPageWidth * kColumns[c - 1]);
    SetFontSize(10);

    // fault: the current client number stays as the selection left it, naming the client in
    // memory: set to each listed client, it would name the last one while the user's client is
    // in memory, and a save would write that client over the other's record.
    for (rt::Integer k = 1; k <= g_intRunCount; ++k) {
        rt::Integer x = g_aryColumnX(1);
        PrintTextAt(t.prefix + engine::FormatByCompany(rt::Long(k), "") + ":  " + client_name(g_aryRunClients(k)), x,
                    kAlignLeft);
        x = zev && !on_printer() ? rt::to_integer(m_intPageWidth * 0.6) : g_aryColumnX(3);
        PrintTextAt(g_aryRunLabels(k), x, kAlignLeft);
        NewLine();
    }
    NewLine();
    NewLine();
    for (int line = 0; line < 2; ++line) {
        for (int c = 1; c <= 5; ++c) {
            rt::Integer x = g_aryColumnX(c);
            PrintTextAt(t.headings[2 * (c - 1) + line], x, c == 1 ? kAlignLeft : kAlignRight);
        }
        NewLine();
    }
    DrawLine(g_aryColumnX(1), g_aryColumnX(5), 0, true);
    SetFontSize(10);

    const rt::Integer years = zev ? 30 : 25;
    for (rt::Integer y = 1; y <= years; ++y) {
        rt::Integer x = g_aryColumnX(1);
        PrintTextAt(engine::FormatByCompany(rt::Long(y), ""), x, kAlignLeft);
        const rt::Single increase = g_aryCashValues(y) - g_aryCashValues(y - 1);
        const rt::Single sums[] = {g_aryPremiumValues(y), g_aryCashValues(y), increase, g_aryDeathBenefits(y)};
        for (int c = 2; c <= 5; ++c) {
            x = g_aryColumnX(c);
            PrintTextAt(amount(sums[c - 2]), x, kAlignRight);
        }
        if (y % 5 == 0) NewLine();
        NewLine();
    }
    PrintReportFootnotes("COMPOSITE", g_aryColumnX);
}

}  // namespace desk
