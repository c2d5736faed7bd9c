/*
 * Loads the UL settings file into two shared structures, one for the carrier and one for the
 * product being run. ReadULProductSettings reads each section into a SettingsSection, whose typed
 * readers convert the text and report a missing or malformed value through g_intEngineError.
 * Reading goes on after a fault with 0 or empty text in the gap, so the error code must be checked
 * before the settings are used. The functions near the end take further product values from
 * ProductRecord instead.
 */
#include "engine/ul/ul_product_settings.h"

#include <algorithm>
#include <map>
#include <optional>
#include <type_traits>

#include "engine/framework/core/data_file_checks.h"
#include "engine/framework/core/engine_errors.h"
#include "engine/framework/core/engine_globals.h"
#include "engine/framework/core/premium_mode.h"
#include "engine/framework/core/product_file.h"
#include "engine/framework/core/report_text_slots.h"
#include "platform/profile.h"
#include "runtime/convert.h"
#include "runtime/paths.h"
#include "runtime/strings.h"

namespace engine::ul {

// The names in ul_globals.h are references to members of this object, so new settings are assigned
// into it and the names stay valid.
ULProductSettings ProductSettings;
ULCarrierSettings CarrierSettings;

namespace {

// One section's entries by upper-cased key; a key written with an empty value is present.
class SettingsSection {
public:
    SettingsSection(const std::string& name, const std::string& path) : name_(name) {
        const std::string entries = plat::GetPrivateProfileSection(name, path, 1 << 16);
        // The section arrives as key=value entries parted by NUL characters. The separator is
        // built by count because a plain literal holding a NUL would be taken as an empty string.
        for (const std::string& e : rt::Split(entries, std::string(1, '\0'))) {
            const auto eq = e.find('=');
            // The split is at the first equals sign, so "A=B=C" stores "B=C" under "A". An entry
            // without one is skipped, and a repeated key keeps its last value.
            if (eq != std::string::npos) values_[rt::UCase(rt::Trim(e.substr(0, eq)))] = rt::Trim(e.substr(eq + 1));
        }
    }

    // The text of `key`; a missing key sets the error once and reads as "".
    std::string text(const char* key) {
        const auto it = values_.find(rt::UCase(key));
        if (it != values_.end()) return it->second;
        refuse(key);
        return {};
    }
    // Unlike text(), this leaves the error alone when the key is missing, so a caller can test for
    // presence; a key with an empty value still counts as present.
    std::optional<std::string> optional_text(const char* key) const {
        const auto it = values_.find(rt::UCase(key));
        if (it == values_.end()) return std::nullopt;
        return it->second;
    }
    // A missing key is refused inside text(), and any second refusal by number() on the empty text
    // changes nothing because the first error stands.
    Integer integer(const char* key) { return rt::CInt(number(key, text(key))); }
    Single single(const char* key) { return rt::CSng(number(key, text(key))); }
    // A list of N numbers; fewer items, or an item that is no number, stops the case as a
    // missing value would: a product is never run on a 0 it was not given.
    template <class T, std::size_t N>
    void list(const char* key, T (&out)[N]) {
        const std::vector<std::string> items = rt::Split(text(key), ",");
        // The loop still runs after a refusal so that the whole array is set: "5,7" read into
        // three places gives 5, 7, 0 with the error raised. Items beyond N are ignored.
        if (items.size() < N) refuse(key);
        for (std::size_t i = 0; i < N; ++i) {
            const double v = i < items.size() ? number(key, items[i]) : 0.0;
            if constexpr (std::is_same_v<T, Integer>) out[i] = rt::CInt(v);
            else out[i] = rt::CSng(v);
        }
    }
    template <std::size_t N>
    void integers(const char* key, Integer (&out)[N]) { list(key, out); }
    template <std::size_t N>
    void singles(const char* key, Single (&out)[N]) { list(key, out); }
    // Blank items are dropped, so "ab, ,cd" gives AB and CD. A key with an empty value gives an
    // empty list without an error, while a missing key is refused.
    std::vector<std::string> names(const char* key) {
        std::vector<std::string> out;
        for (const std::string& item : rt::Split(text(key), ","))
            if (!rt::Trim(item).empty()) out.push_back(rt::UCase(rt::Trim(item)));
        return out;
    }

private:
    // The value of `key` read as a number; text that is none stops the case naming the key.
    double number(const char* key, const std::string& value) {
        if (rt::IsNumeric(value)) return rt::CDbl(value);
        refuse(key);
        return 0;
    }
    // The first fault found names its key in ReportText(rpt::MessageItem).
    void refuse(const char* key) {
        // Any earlier code is kept, even one set outside this class, so a setting missing after
        // another error is not reported.
        if (g_intEngineError != 0) return;
        g_intEngineError = kErrSettingMissing;
        set_report_text(rpt::MessageItem, name_ + ": " + key);
    }

    std::string name_;
    // Keys are stored upper-cased, so each lookup has to upper-case its key too.
    std::map<std::string, std::string> values_;
};

void read_interest_and_charges(SettingsSection& s, ULProductSettings& p) {
    p.CurrentInterestRate = s.single("CurrentInterestRate");
    p.GuaranteedInterestRate = s.single("GuaranteedInterestRate");
    p.InterestBonus = s.single("InterestBonus");
    p.BonusThreshold = s.single("BonusThreshold");
    p.TierThreshold = s.integer("TierThreshold");
    p.RateShiftYears = s.integer("RateShiftYears");
    p.CorridorAgeShift = s.integer("CorridorAgeShift");
    s.singles("MonthlyPolicyFee", p.MonthlyPolicyFee);
    p.AnnualPolicyFee = s.single("AnnualPolicyFee");
    s.integers("DbOptionChangeFlags", p.DbOptionChangeFlags);
    p.SurrenderCharges = s.integer("SurrenderCharges");
}

void read_loans(SettingsSection& s, ULProductSettings& p) {
    p.WithdrawalFee = s.integer("WithdrawalFee");
    p.MaxLoanPercent = s.single("MaxLoanPercent");
    p.MinimumWithdrawal = s.integer("MinimumWithdrawal");
    p.LoanType = s.integer("LoanType");
    p.LoanCreditRate = s.single("LoanCreditRate");
    p.RegularLoanRate = s.single("RegularLoanRate");
    p.PreferredLoanRate = s.single("PreferredLoanRate");
    p.LoanInterestInAdvance = s.integer("LoanInterestInAdvance");
    p.GuidelineDigits = s.integer("GuidelineDigits");
    p.RatingMethodFlag = s.integer("RatingMethodFlag");
}

void read_product_section(SettingsSection& s) {
    // Starts from the structure's defaults, so a product without CoiMultiple gets the default and
    // not the multiple of the product read before it.
    ULProductSettings p;
    p.YearBlockFlag = s.integer("YearBlockFlag");
    p.YearBlockLength = s.integer("YearBlockLength");
    s.integers("BandRateTables", p.BandRateTables);
    p.BandRiderSwitch = s.integer("BandRiderSwitch");
    s.integers("RiderSwitches", p.RiderSwitches);
    s.integers("RiderFlags", p.RiderFlags);
    p.NoLapseFlag = s.integer("NoLapseFlag");
    // A product that names no multiple charges the table as it stands.
    if (s.optional_text("CoiMultiple")) p.CoiMultiple = s.single("CoiMultiple");
    p.ProductSwitch = s.integer("ProductSwitch");
    p.UnitChargeMode = s.integer("UnitChargeMode");
    p.UnitCharge = s.single("UnitCharge");
    p.EarlyUnitCharge = s.single("EarlyUnitCharge");
    p.EarlyChargeYears = s.integer("EarlyChargeYears");
    read_interest_and_charges(s, p);
    read_loans(s, p);
    // Published in one assignment after the last read, whether or not a key was refused on the
    // way.
    ProductSettings = p;
}

void read_carrier_section(SettingsSection& s) {
    CarrierSettings.BandLimit2Products = s.names("BandLimit2Products");
    // Read as a list for its trimming and upper-casing; only the first name is used, and an empty
    // value gives an empty name.
    const std::vector<std::string> state = s.names("StateCoverageProduct");
    CarrierSettings.StateCoverageProduct = state.empty() ? std::string() : state.front();
}

}  // namespace

void ReadULProductSettings(const std::string& product_name) {
    // No separator is added between the two parts, so the path relies on one being in them
    // already.
    const std::string path = RatesDir + kSettingsFile;
    // Without the file the error is set and both structures keep what they held.
    if (!FileFound(path)) {
        set_file_error(kErrFileMissing, rt::resolve_path(path));
        return;
    }
    // The carrier section goes first, so its fault is the one named when both sections have one.
    SettingsSection carrier(kCarrierSection, path);
    read_carrier_section(carrier);
    // An unknown product yields an empty section, so its first key is the one reported: " ab1 "
    // gives "AB1: YearBlockFlag" if no error was set before.
    SettingsSection product(rt::UCase(rt::Trim(product_name)), path);
    read_product_section(product);
}

Integer product_last_increase_age() { return ProductRecord.integer_at(337); }
Integer product_rate_source() { return ProductRecord.integer_at(730); }
// k counts from 1 and the positions lie two apart: k = 1 reads 356, k = 2 reads 358. k is not
// checked here.
Integer product_coi_record(int k) { return ProductRecord.integer_at(356 + 2 * (k - 1)); }

double minimum_annual_premium() {
    // Keeps the lookup within modes 1 to 8: a mode index of 0 uses 1, and 9 uses 8.
    const Integer mode = std::clamp<Integer>(g_intModeIndex, 1, 8);
    // The cast comes before the multiplication so that it is carried out in double.
    return static_cast<double>(ProductRecord.MinModalPremiumEarly(mode)) * ProductRecord.integer_at(1288);
}

void reset_ul_product_settings() {
    ProductSettings = ULProductSettings{};
    CarrierSettings = ULCarrierSettings{};
}

}  // namespace engine::ul
