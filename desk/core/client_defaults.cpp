#include "desk/core/client_defaults.h"

#include <algorithm>

#include "desk/core/desk_globals.h"
#include "desk/core/startup_files.h"
#include "engine/framework/core/client_fields.h"
#include "runtime/convert.h"
#include "runtime/dates.h"
#include "runtime/format.h"

namespace desk {

namespace {

std::string date_text(rt::Date d) { return rt::FormatDate(d, "mm/dd/yyyy"); }

void set_carrier_dates() {
    const rt::Date today = rt::Today();
    if (g_strCompanyID == "PADRIKO") {
        g_aryData(cf::AnnuityFirstPayment) = date_text(today);
        g_aryData(cf::AnnuityNextPayment) = date_text(rt::DateAdd("m", 1, today));
    } else if (g_strCompanyID == "QXT") {
        g_aryData(cf::AsOfDate) = date_text(today);
    } else if (g_strCompanyID == "BRENNICK") {
        g_aryData(cf::PlanDate) = date_text(today);
        g_aryData(cf::PlanDateNextYear) = date_text(rt::DateAdd("yyyy", 1, rt::CDate(g_aryData(cf::PlanDate))));
    } else if (g_strCompanyID == "BELTRANO") {
        g_aryData(cf::DisabilityDate) = date_text(today);
        g_aryData(cf::AccidentalDeathRider) = date_text(rt::DateAdd("m", 1, rt::CDate(g_aryData(cf::DisabilityDate))));
        g_aryData(cf::SocialInsuranceAmount) = g_aryData(cf::DisabilityDate);
    }
}

bool any_default_schedule() {
    for (rt::Long c = 1; c <= 15; ++c)
        for (rt::Long y = 1; y <= 120; ++y)
            if (g_aryDefaultValues(c, y) > 0) return true;
    return false;
}

}  // namespace

void ResetClientFields() {
    const rt::Integer last = g_intFieldCount > cf::LastField ? cf::LastField : g_intFieldCount;
    for (rt::Integer i = 1; i <= last; ++i) g_aryData(i) = g_aryDefaultData(i);
    set_carrier_dates();
    for (rt::Long c = 1; c <= 15; ++c)
        for (rt::Long y = 1; y <= 120; ++y) g_aryValues(c, y) = g_aryDefaultValues(c, y);
    // fault: the defaults hold no later columns (the fund slot table among them); left as they
    // were, a new client would carry the schedules of the client in memory before and save
    // them as its own. They start empty.
    for (rt::Long c = 16; c <= g_aryValues.ubound(1); ++c)
        for (rt::Long y = 1; y <= std::min<rt::Long>(120, g_aryValues.ubound(2)); ++y) g_aryValues(c, y) = 0;
    if (any_default_schedule() || g_strCompanyID == "VELORUSA") return;
    const rt::Single face = static_cast<rt::Single>(rt::Val(g_aryData(cf::FaceAmount)));
    for (rt::Long c = 1; c <= 22; ++c)
        for (rt::Long y = 1; y <= 120; ++y) g_aryValues(c, y) = c == 1 ? face : c == 2 ? 1.0f : 0.0f;
}

}  // namespace desk
