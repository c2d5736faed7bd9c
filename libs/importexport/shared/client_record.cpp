/*
 * Builds the field list of a new client row from the caller's key and name parts, the numbered
 * data array and the values array. Fields that belong to another product are still added, with an
 * empty text or "0", so the names and their order are the same for each product. Defaults are
 * written back into the caller's data array, so an array stored after this call holds the repaired
 * fields.
 */
#include "libs/importexport/shared/client_record.h"

#include "runtime/convert.h"
#include "runtime/dates.h"
#include "runtime/format.h"

namespace importexport {
namespace {

constexpr rt::Long kDefaultAge = 35;

std::string date_or_today(rt::VarArray& data, rt::Long n) {
    // The default goes into the array first and is read back from there, so the record and the
    // array hold the same date.
    if (!rt::IsDate(data(n).text())) data.set({n}, rt::FormatDate(rt::Date(rt::Today())));
    return data(n).text();
}

}  // namespace

std::string values_field(const rt::Variant& values, rt::Long n) {
    const rt::VarArray& a = values.array();
    // The column index comes first in a table: field 21 is a(21, 1), while in a list it is a(21).
    return a.dimensions() == 2 ? a(n, 1).text() : a(n).text();
}

KestDBClient::Record client_record(const ApplicationFlags& flags, const ClientKey& key, const NameParts& name,
                                   rt::VarArray& data, const rt::Variant& values,
                                   const std::function<void(const std::string&)>& log) {
    KestDBClient::Record r = {{"COMPANY_ID", key.company}, {"AGENT_ID", key.agent},   {"CLIENT_ID", key.client},
                              {"NAME_PREFIX", name.prefix}, {"FIRST_NAME", name.first}, {"MIDDLE_NAME", name.middle},
                              {"LAST_NAME", name.last},    {"NAME_SUFFIX", name.suffix}, {"NOTES", name.notes}};
    for (const char* empty : {"ADDRESS_1", "ADDRESS_2", "ADDRESS_3", "CITY", "STATE_ID", "ZIP_CODE", "COUNTRY",
                              "BUSINESS_PHONE", "BUSINESS_FAX", "BUSINESS_EMAIL", "PHONE_2", "FAX_2", "EMAIL_2"})
        r.emplace_back(empty, "");
    const std::string age = data(2).text();
    r.emplace_back("AGE", age);
    r.emplace_back("SEX", data(3).text());
    double years = rt::IsNumeric(age) ? rt::Val(age) : static_cast<double>(kDefaultAge);
    if (!rt::IsNumeric(age)) {
        log("Setting client age to 35 since no age was found...");
        data.set({2}, kDefaultAge);
    }
    // The birth date is counted back from now: an age of 45 gives today's day and month 45 years
    // ago.
    r.emplace_back("DOB", rt::FormatDate(rt::DateAdd("yyyy", -years, rt::Now())));
    const bool alma = flags.g_blnAlma, wayfarn = flags.g_blnWayfarn;
    r.emplace_back("CLASS", alma ? data(4).text() : "");
    r.emplace_back("APP_STATE", alma ? data(5).text() : "");
    r.emplace_back("FACE_AMOUNT", alma ? data(6).text() : "0");
    r.emplace_back("PLAN_NAME", alma ? data(7).text() : "");
    r.emplace_back("PRODUCT_NAME", alma ? data(8).text() : "");
    // ALMA keeps the writing agent in field 65 and WAYFARN in field 45; for other products the
    // agent of the key stands in.
    r.emplace_back("WRITING_AGENT_ID", alma ? data(65).text() : wayfarn ? data(45).text() : key.agent);
    r.emplace_back("EMPLOYER", wayfarn ? data(32).text() : "");
    r.emplace_back("OCCUPATION", wayfarn ? data(33).text() : "");
    r.emplace_back("INFLATION_RATE", wayfarn ? values_field(values, 1) : "0");
    r.emplace_back("MONTHLY_SAVINGS", wayfarn ? values_field(values, 21) : "0");
    const std::string today = rt::FormatDate(rt::Date(rt::Today()));
    r.emplace_back("PLAN_DATE", wayfarn ? date_or_today(data, 58) : today);
    r.emplace_back("REVIEW_DATE", wayfarn ? date_or_today(data, 59) : today);
    r.emplace_back("SSN", wayfarn ? data(54).text() : "");
    return r;
}

}  // namespace importexport
