#include "engine/framework/core/premium_mode.h"

#include "engine/framework/core/case_arrays.h"
#include "engine/framework/core/engine_globals.h"
#include "runtime/convert.h"
#include "runtime/strings.h"

namespace engine {

std::string g_strPremiumMode;
Integer g_intModeIndex = 0;
Integer g_intPaymentsPerYear = 0;

namespace {

// Two characters per mode index, from position 2 x index.
Integer table_entry(const char* table, Integer mode_index) {
    if (mode_index < 1 || mode_index > 8) return 0;
    return rt::to_integer(rt::Val(rt::Mid(table, 2 * mode_index, 2)));
}

Integer index_of_letter(const std::string& letter, const std::string& mode_upper) {
    if (g_strCompanyID != "GALVERN") return rt::to_integer(rt::InStr("ASQM", letter));
    if (mode_upper == "SEMI-MONTHLY") return 6;  // its first letter alone reads semi-annual
    return rt::to_integer(rt::InStr("ASQMT BW", letter));
}

// One carrier's plan series numbers its direct-billed modes apart.
void direct_billing_index(const std::string& letter, const std::string& mode_upper) {
    const bool direct = rt::InStr(mode_upper, "DIRECT") > 0;
    if (letter == "A") g_intModeIndex = 1;
    else if (letter == "S") g_intModeIndex = direct ? 3 : 2;
    else if (letter == "Q") g_intModeIndex = direct ? 5 : 4;
    else if (letter == "M" && !direct) g_intModeIndex = 6;
}

}  // namespace

void SetPremiumMode() {
    for (rt::Long m = 2; m <= 12; ++m) PaymentMonths(m) = 0;
    const std::string mode_upper = rt::UCase(g_strPremiumMode);
    const std::string letter = rt::Left(mode_upper, 1);
    g_intModeIndex = index_of_letter(letter, mode_upper);
    if (g_intModeIndex == 0) {
        g_intModeIndex = 4;
        g_strPremiumMode = "Monthly";
    }
    g_intPaymentsPerYear = table_entry(" 1 2 4 1212121212", g_intModeIndex);
    const Integer step = rt::CInt(12.0 / g_intPaymentsPerYear);
    for (Integer m = 1; m <= 12; m += step) PaymentMonths(m) = 1;
    if (g_strCompanyID == "VELORUSA" && g_strPlanSeries == "UDI") direct_billing_index(letter, mode_upper);
}

Integer annual_payments(Integer mode_index) { return table_entry(" 1 2 4 1213242652", mode_index); }

void reset_premium_mode() {
    g_strPremiumMode.clear();
    g_intModeIndex = 0;
    g_intPaymentsPerYear = 0;
}

}  // namespace engine
