/*
 * Decides how the yearly schedule grid looks and behaves for a given schedule kind, from the
 * current client, company, plan and product held in the desk globals. setup_schedule takes one
 * snapshot of the names, lets remap replace the kind and mode, then runs the one function that
 * fits the remapped kind. These functions write over the defaults in ScheduleSetup, so a later
 * assignment wins and the order of steps inside them matters. The column functions then turn the
 * finished set-up into the schedule columns to edit.
 */
#include "desk/mainwin/schedule_kinds.h"

#include <initializer_list>

#include "desk/core/desk_globals.h"
#include "desk/support/product_lists.h"
#include "engine/framework/core/client_fields.h"
#include "runtime/convert.h"
#include "runtime/strings.h"

namespace desk {

namespace {

// The names the rules compare, read once per set-up so that every rule sees the same values.
struct Names {
    std::string company, plan, product, listed;
    rt::Integer number = 0;
    bool deferred_annuity = false;
    // Exact match against a short list of company ids, case included; an empty list gives false.
    bool carrier(std::initializer_list<const char*> ids) const {
        for (const char* id : ids)
            if (company == id) return true;
        return false;
    }
};

}  // namespace

// Only trailing blanks are cut, so a leading blank would stay and defeat the exact comparisons
// with this name.
std::string listed_product_name() {
    return rt::UCase(rt::RTrim(GetGenInfo(g_aryData(cf::ProductName), g_aryProducts, 1)));
}

namespace {

Names current_names() {
    Names n;
    // The company id is taken as it stands, while plan, product and listed name are put in upper
    // case to match the literals. Plan and product keep their blanks, so an exact comparison fails
    // on a padded name unless the rule trims it first.
    n.company = g_strCompanyID;
    n.number = g_intCompanyNumber;
    n.plan = rt::UCase(g_aryData(cf::PlanType));
    n.product = rt::UCase(g_aryData(cf::ProductName));
    n.listed = listed_product_name();
    // Both words may stand anywhere and in either order: "DEFERRED ANNUITY" and "FIXED ANNUITY
    // DEFERRED" both count, "INDEXED ANNUITY" does not.
    n.deferred_annuity = rt::InStr(n.plan, "ANNUITY") > 0 && rt::InStr(n.plan, "DEFERRED") > 0;
    return n;
}

// rfind with position 0 can match only at the very start, so the rest of the text is not searched.
bool begins(const std::string& text, const std::string& start) { return text.rfind(start, 0) == 0; }
bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Also resets the second heading to "Amount", so a caller wanting another heading must set it
// after this call, as rider_kind does for MARLOWEN.
void second_only(ScheduleSetup& s) {
    s.first_shown = false;
    s.second_heading = "Amount";
}
// Marks the scroll bar as moved too; rules that clear second_shown directly leave scroll_moved
// false.
void first_only(ScheduleSetup& s) {
    s.second_shown = false;
    s.scroll_moved = true;
}
// Opens one row and locks the options. Rules that set open_rows to 1 on their own leave the
// options enabled.
void single_entry(ScheduleSetup& s) {
    s.open_rows = 1;
    s.options_disabled = true;
}

// Must run before the kind is acted on, because several kinds are edited as another one. The
// breaks for listed carriers leave the kind alone, so kind 8 survives only for three carriers and
// kind 9 for two; for the others both become kind 4.
void remap(ScheduleSetup& s, const Names& n) {
    switch (s.kind) {
    case 7:
        // The grid then pairs column 4 with column 7 instead of column 5; loan_kind and
        // second_schedule_column both look at the flag.
        if (n.company == "GRANTEN") s.kind = 4, s.column7 = true;
        break;
    case 8:
        if (n.carrier({"KIRVANEL", "GALVERN", "MARLOWEN"})) break;
        s.kind = 4;
        // Replaces the mode the caller passed. If the client's disbursement mode is empty,
        // withdrawal_notes skips its per-payment headings.
        s.mode = n.company == "ORBANTE" ? "Annual" : g_aryData(cf::DisbursementMode);
        s.withdrawals_only = true;
        break;
    case 9:
        if (n.carrier({"KIRVANEL", "GALVERN"})) break;
        s.kind = 4;
        s.mode = "Annual";
        break;
    case 10:
        s.kind = 1;
        s.first_shown = false;
        break;
    case 20: {
        s.kind = 2;
        const rt::Integer rows = rt::CInt(rt::Val(g_aryData(cf::WeeklyPremiumRows)));
        // A count outside 1 to 5 falls back to one row: 3 opens three rows, while 0 or 6 opens
        // one. This also keeps a 0 from being read as kOpenAllRows.
        s.open_rows = rows >= 1 && rows <= 5 ? rows : 1;
        s.mode = "Annual";
        s.options_disabled = true;
        break;
    }
    default:
        break;
    }
}

void face_kind(ScheduleSetup& s, const Names& n) {
    s.caption = n.carrier({"HOLVENT", "PADRIKO"}) ? "Change Death Benefit/Option" : "Change Face Amount/Option";
    s.first_heading = "Benefit";
    s.second_heading = "Option";
    const bool halverin = n.product == "HALVERIN" || n.product == "HALVERIN II";
    // The term period is compared as stored, without upper-casing, so only the exact text "10
    // YEARS" rules these products out.
    const bool briskal =
        (n.product == "BRISKAL II" || n.product == "BRISKAL-SP") && g_aryData(cf::TermPeriod) != "10 YEARS";
    if (n.company == "PADRIKO" && n.plan == "UL" && (halverin || briskal)) {
        s.caption = "Change Death Benefit";
        s.second_shown = false;
    }
    const bool face_alone = n.company == "SORVELD" ||
                            (n.company == "KIRVANEL" && (n.plan == "QUENDA" || n.plan == "SURVIVOR UL")) ||
                            (n.company == "GLENVA" && n.plan == "VESPARD LIFE") ||
                            (n.company == "BELTRANO" && n.plan == "CARVETH");
    if (face_alone) {
        s.caption = "Change Face Amount";
        first_only(s);
    }
    // Only the value at (1, 1) is tested; amounts elsewhere in the schedule do not affect this
    // flag.
    s.fill_face = g_aryValues(1, 1) == 0;
    if (n.company == "VONTRA2") s.note = "Choose the % Yearly Increase on the Policy Detail tab.";
}

void premium_kind(ScheduleSetup& s, const Names& n) {
    s.first_shown = false;
    s.note_shown = true;
    if (n.carrier({"TORVANE", "PANDOLE"}) || (n.company == "OVK" && (begins(n.plan, "J") || begins(n.plan, "U"))))
        s.status = "Press F8 to Display Guidelines";
    // Covers PADRIKO products other than the five named here. The names must match in full, so
    // "BRISKAL III" would still count as excess.
    const bool padriko_excess = n.company == "PADRIKO" &&
        !(n.product == "HALVERIN" || n.product == "HALVERIN II" || n.product == "BRISKAL" ||
          n.product == "BRISKAL II" || n.product == "BRISKAL-SP");
    if (padriko_excess || (n.company == "HOLVENT" && !contains(n.plan, "ANNUITY")))
        s.caption = "Excess Premiums";
    else if (n.company == "KESTWDEV" && n.deferred_annuity && n.number == 4)
        s.caption = "Scheduled Premiums";
    else
        s.caption = "Specified Premiums";
    s.second_heading = "Annual Premium";
    if ((begins(n.product, "SP") && (n.company == "BRENNICK" || (n.company == "ZELTRIVO" && n.plan == "ANNUITY"))) ||
        (n.company == "TORVANE" && (n.listed == "QVX" || n.listed == "ZVX")))
        s.open_rows = 1;
    if (n.company == "BRENNICK" && begins(n.plan, "D") && n.listed == "ASTRELLE S") {
        single_entry(s);
        // Filling the mode here also carries this case past the empty-mode return below, so it
        // gets the "Annual Premium" heading and a convert column.
        s.mode = "Annual";
    }
    if (n.carrier({"TANDELOR", "GLENVA"})) {
        if (n.number == 1) s.second_heading = "Premium";
        if ((n.number == 7 || n.number == 8) && rt::Trim(n.product) == "SINGLE PREMIUM") {
            single_entry(s);
            s.duplicate_label_disabled = true;
        }
    }
    // Without a mode the amounts stay annual, and the note asking for annual amounts stays on.
    // With one, such as "Monthly", the heading becomes "Monthly Premium", replacing any heading
    // set above, and column 3, the second column of kind 2, is shown per payment.
    if (s.mode.empty()) return;
    s.note_shown = false;
    s.second_heading = s.mode + " Premium";
    s.convert_column = 3;
    // Comes after the note was switched off, because this product needs its own note shown even
    // when a mode is set.
    if (n.company == "KIRVANEL" && rt::Trim(n.product) == "QUENDA GPT") {
        s.note = "Input for years 2 though 5 must equal zero for this product.";
        s.note_shown = true;
        s.year_option = 0;
    }
}

void withdrawal_notes(ScheduleSetup& s, const Names& n) {
    const char* percent = "Enter a number between 0 and 1.00 for percent-of-fund withdrawals.  "
                          "Other entries will be treated as dollar withdrawals.";
    const bool questral4 = n.company == "QUESTRAL" && n.number == 4 && n.plan == "INDEXED ANNUITY";
    // An empty mode rules out per-payment amounts whatever the carrier. The -1 entry is offered in
    // the note only for deferred annuities.
    const bool per_payment = !s.mode.empty() &&
        (n.company == "ZELTRIVO" || n.deferred_annuity || (n.company == "DRAVOLE" && n.plan == "INDEXED ANNUITY") || questral4);
    if (per_payment) {
        s.first_heading = s.mode + " Loan";
        s.second_heading = s.mode + " withdrawal";
        s.note_shown = false;
        // Column 5 is the second column of kind 4, the withdrawals.
        s.convert_column = 5;
        if (n.deferred_annuity) {
            s.note = std::string("Enter -1 for interest withdrawals.  ") + percent;
            s.note_shown = true;
        }
        // Runs after the deferred annuity note so that it replaces it, dropping the -1 choice for
        // these clients.
        if (n.company == "TEVANSKI" || questral4) {
            s.note = percent;
            s.note_shown = true;
        }
    }
    // Cannot meet the per-payment block above: BELTRANO enters that one only with a deferred
    // annuity, which is excluded here.
    if (n.company == "BELTRANO" && !n.deferred_annuity && !s.mode.empty()) {
        s.note_shown = true;
        s.note = n.listed == "SABLEWOOD 201" || n.listed == "DUNMERE 201"
            ? "For WITHDRAWALS, enter a number between .01 and 1.00 for percent-of-fund.  All other entries, "
              "including LOANS, will be treated as a dollar amount.  All income is assumed on an annual basis."
            : "All entries will be treated as a dollar amount.  All income is assumed on an annual basis.";
    }
}

// Works from general to particular: carrier rules set captions and headings, withdrawal_notes may
// replace the headings, and the withdrawals-only rule comes last.
void loan_kind(ScheduleSetup& s, const Names& n) {
    s.disbursement = n.company == "GALVERN" && n.number == 2 && n.plan != "SINGLE PREMIUM";
    s.caption = "Loans and Withdrawals";
    const bool granten_ul = n.company == "GRANTEN" &&
        (n.plan == "VARIABLE UL" || n.plan == "GATHERWELL" || n.plan == "FLEXIBLE UL");
    if ((n.company == "RODEVO" && n.plan == "FIXED ANNUITY DEFERRED")) s.first_shown = false;
    if (n.company == "BERGOL" && n.plan == "WHOLE LIFE") s.second_heading = "Surr of PUA";
    if (n.plan == "ANNUITY" || (n.company == "BRENNICK" && n.plan == "DEFERRED ANNUITY")) {
        s.first_shown = false;
        s.caption = "Withdrawals on the policy";
    }
    // The GRANTEN plans split on column7: reached as kind 4 they show withdrawals only, reached
    // through kind 7 they show loans and repayments.
    if ((n.company == "JWL" && n.plan == "VUL") || (granten_ul && !s.column7)) s.withdrawals_only = true;
    if (granten_ul && s.column7) {
        s.caption = "Loans and Repayments";
        s.second_heading = "Re-Payments";
    }
    if (n.company == "QUESTRAL") {
        s.second_heading = "Net Surrenders";
        s.caption = "Loans and Surrenders";
        if (n.product == "OSTREVA") s.second_shown = false;
    }
    if (n.carrier({"HOLVENT", "VONTRA"}) || (n.company == "DRAVOLE" && n.plan != "INDEXED ANNUITY")) {
        first_only(s);
        s.caption = "Loans";
    }
    if (n.company == "GLENVA" && n.number == 1)
        s.status = n.plan == "VESPARD LIFE" ? "Loan Repayments (Negative)    Max Distribution (1)    Loans (2 or larger)"
                                            : "Percentage Loans (0 to 1)     Other Loans (2 or larger)";
    withdrawal_notes(s, n);
    // Tested last because the flag may come from remap or from the rules above, and its caption
    // must win over theirs.
    if (s.withdrawals_only) {
        s.caption = "Withdrawals";
        s.first_shown = false;
    }
}

// With the first column hidden, kind 5 edits column 6 alone.
void interest_kind(ScheduleSetup& s, const Names& n) {
    s.caption = "Specified Interest";
    s.second_heading = "Interest";
    s.first_shown = false;
    if (n.company == "TEVANSKI") {
        s.caption = "Variable Rates";
        s.second_heading = "Variable Rates (-12% to 12%)";
        s.wide_second_heading = true;
    }
    if (n.carrier({"MERLACK", "KIRVANEL"})) {
        single_entry(s);
        s.duplicate_label_disabled = true;
    }
    if (n.company == "MARLOWEN") s.caption = "Interest Rates";
    // Unlike the carriers above, these keep the duplicate label enabled.
    if (n.carrier({"PADRIKO", "BELTRANO", "VELORUSA"}) || (n.company == "GALVERN" && (n.number == 2 || n.number == 16)))
        single_entry(s);
}

// GRANTEN does not get here, since remap has already turned its kind 7 into kind 4.
void rider_kind(ScheduleSetup& s, const Names& n) {
    if (n.company == "BERGOL") {
        s.caption = "Single Premium PUA";
        s.first_heading = "Inside Premium";
        s.second_heading = "Outside Premium";
    } else if (n.company == "MERLACK") {
        s.caption = "Term Rider";
        second_only(s);
        single_entry(s);
    } else if (n.carrier({"GALVERN", "MARLOWEN", "KIRVANEL", "MOSTRA"})) {
        s.caption = n.company == "GALVERN"    ? "Covered Insured Rider - Primary"
                    : n.company == "MARLOWEN" ? "COI Margin"
                                              : "Adjustable Term Rider";
        second_only(s);
        // Has to follow second_only, which would otherwise put "Amount" back.
        if (n.company == "MARLOWEN") s.second_heading = "Margin Percent";
    } else if (n.company == "BELTRANO") {
        s.caption = "Corvex Rider";
        s.first_heading = "Corvex Benefit";
        s.second_heading = "Converted Amount";
        if (n.listed == "PELLAM UL") {
            s.note = "For the Pellam UL only, the maximum issue age for the Corvex Rider is 75 and any Corvex amount "
                     "input after age 79 will automatically be converted to the base face amount.";
            s.note_shown = true;
        } else if (n.listed == "CORDANE 200") {
            s.note = "For the Cordane 200 only, the ratio of the base face amount and the Corvex Rider face amount "
                     "must be either 1:1/2 or 1:1.";
            s.note_shown = true;
        }
    } else {
        s.caption = n.company == "BRENNICK" ? "Drop in Premiums" : "Specified deposits";
        s.first_heading = n.company == "BRENNICK" ? "Annual Premium" : "Deposits";
        first_only(s);
    }
}

// Serves kinds 8 and 9, the first and second rider, for the carriers remap lets through. GALVERN
// captions are set last to replace the general ones; its kind 9 keeps "Single Rovo Term Rider 2"
// unless the plan is SURVIVOR UL.
void term_rider_kind(ScheduleSetup& s, const Names& n) {
    second_only(s);
    const bool survivor = n.plan == "SURVIVOR UL";
    if (s.kind == 8) {
        s.caption = survivor ? "Scheduled Base Term Rider 1"
                    : n.plan == "INDEXED UL" || n.plan == "UL" ? "Scheduled Base Term Rider"
                                                               : "Single Rovo Term Rider 1";
        if (n.company == "GALVERN") s.caption = survivor ? "Flexible Coverage Rider - First" : "Flexible Coverage Rider";
    } else {
        s.caption = survivor ? "Scheduled Base Term Rider 2" : "Single Rovo Term Rider 2";
        if (n.company == "GALVERN" && survivor) s.caption = "Flexible Coverage Rider - Second";
    }
}

// Only BELTRANO products with a bonus show a note; the plain return for other names leaves it
// hidden.
void transfer_kind(ScheduleSetup& s, const Names& n) {
    s.caption = "Transfers";
    s.first_heading = "Amount";
    s.second_shown = false;
    if (n.company != "BELTRANO") return;
    const auto bonus = [](const char* rate) {
        return std::string("A Premium Enhancement Bonus of ") + rate + " will be applied to all transfers in the first year";
    };
    if (n.listed == "OBRILLA") s.note = bonus("5.00%") + ".";
    else if (n.listed == "TESSARINE 600") s.note = bonus("1.00%") + ".";
    else if (n.listed == "TESSARINE 900") s.note = bonus("2.00%") + ".";
    else if (n.listed == "MORVANE PLUS") s.note = " " + bonus("2.00%") + ", 1.00% in years 2-5.";
    else return;
    s.note_shown = true;
}

void comparison_kind(ScheduleSetup& s) {
    static const char* const headings[] = {"Annual Premium", "Annual Loan", "Accum Value", "Cash Value", "Death Benefit"};
    s.caption = "Rovo Comparison";
    s.second_shown = false;
    // The kind indexes the table directly, so it must be 50 to 54: 52 gives "Accum Value".
    // setup_schedule calls this for those five only.
    s.first_heading = headings[s.kind - 50];
}

}  // namespace

// Kinds 50 to 60 are stored in columns 11 to 21, so 50 gives 11; other kinds use the column of
// their own number.
rt::Integer first_schedule_column(rt::Integer kind) { return kind >= 50 && kind <= 60 ? kind - 39 : kind; }

// Needs the remapped set-up, not the caller's kind. column7 is tested first, because such a set-up
// has kind 4 and would otherwise give column 5.
rt::Integer second_schedule_column(const ScheduleSetup& setup) {
    if (setup.column7) return 7;
    if (setup.kind == 23 || (setup.kind >= 50 && setup.kind <= 60)) return 0;
    return setup.kind + 1;
}

bool schedule_kind_supported(rt::Integer kind) {
    if (kind >= 50 && kind <= 60) return true;
    // An ordinary kind also needs the column after it, so 21 passes with columns 21 and 22 while
    // 22 is refused. Kinds 50 to 60 have no second column and skip this test.
    return kind >= 1 && kind + 1 <= 22;
}

// Does no remapping, so it matters which kind is passed: 20 gives 0, but the kind 2 it is edited
// as gives 2.
rt::Integer schedule_display_format(rt::Integer kind) {
    switch (kind) {
    case 2: case 6: case 7: case 8: case 9: case 23: return 2;
    case 4: return g_strCompanyID == "GLENVA" && g_intCompanyNumber == 1 ? 2 : 11;
    case 5: return 4;
    default: return 0;
    }
}

ScheduleSetup setup_schedule(rt::Integer caller_kind, const std::string& mode) {
    const Names n = current_names();
    ScheduleSetup s;
    s.kind = caller_kind;
    s.mode = mode;
    remap(s, n);
    // Switches on the remapped kind, not on caller_kind. A kind with no case, such as 3, keeps the
    // defaults of ScheduleSetup.
    switch (s.kind) {
    case 1: face_kind(s, n); break;
    case 2: premium_kind(s, n); break;
    case 4: loan_kind(s, n); break;
    case 5: interest_kind(s, n); break;
    case 6:
        // Other carriers keep the default caption and headings for kind 6.
        if (n.company == "MARLOWEN") s.caption = "Premium Load", s.second_heading = "Load Percent", s.first_shown = false;
        break;
    case 7: rider_kind(s, n); break;
    case 8: case 9: term_rider_kind(s, n); break;
    case 23: transfer_kind(s, n); break;
    case 50: case 51: case 52: case 53: case 54: comparison_kind(s); break;
    default: break;
    }
    return s;
}

}  // namespace desk
