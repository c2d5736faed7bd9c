/*
 * Runs a case through the numbered edits and hands the outcome back through the return value, the
 * outputs and the global error fields. EditData sets up the directory, company and language,
 * clears the last run's errors, normalises the case and then runs the edits in number order, once
 * for each field in an edit's list. The findings travel in one EditContext, which report_finding
 * turns into the global error number and description after each call. An error stops the run once
 * its edit has finished; a warning is added to the description and the run goes on.
 */
#include "desk/edits/edit_data.h"

#include <vector>

#include "desk/core/company_options.h"
#include "desk/core/desk_globals.h"
#include "desk/core/run_preparation.h"
#include "desk/edits/additional_insured_edits.h"
#include "desk/edits/case_normalisation.h"
#include "desk/edits/charged_rider_edits.h"
#include "desk/edits/edit_context.h"
#include "desk/edits/edit_globals.h"
#include "desk/edits/di_edits.h"
#include "desk/edits/face_edits.h"
#include "desk/edits/premium_edits.h"
#include "desk/edits/product_edits.h"
#include "desk/edits/rating_edits.h"
#include "desk/edits/rider_edits.h"
#include "desk/edits/term_rider_edits.h"
#include "desk/edits/ul_rider_edits.h"
#include "desk/support/language_text.h"
#include "desk/support/product_lists.h"
#include "desk/support/setup_errors.h"
#include "desk/support/utility_routines.h"
#include "engine/framework/core/client_fields.h"
#include "engine/framework/core/engine_errors.h"
#include "runtime/convert.h"
#include "runtime/strings.h"

namespace desk {

namespace {

// The index is the edit number, so the empty entry at 0 keeps edit 1 at index 1. Field numbers are
// three digits wide with one space between them, because edit_fields cuts them out by position.
constexpr const char* kFieldLists[kEditCount + 1] = {
    "",
    "005", "007", "008", "006", "044", "026", "018", "025", "132 141 150 159 168", "461",
    "358", "369", "367", "029 062 134 143 152 170", "225", "020",
    "030 127 063 128 135 137 144 146 153 155 162 164 171 173", "368", "397", "002",
    "251", "469", "022", "362", "353", "175", "472", "124", "004", "466",
    "027", "351", "360", "475", "463", "376", "009", "378", "033", "037",
    "013", "396", "400", "421", "038"};

using EditBody = void (*)(EditContext&);

// Edit 21 checks nothing: its field is always "No" by the time the edits run.
EditBody edit_body(rt::Integer edit_number) {
    // A number here must agree with the same index in kFieldLists: edit 12 runs EditDiRiderOnAir
    // for field 369. The numbers also set the order in which the edits run.
    switch (edit_number) {
    case 1: return EditState;
    case 2: return EditPlanType;
    case 3: return EditProduct;
    case 4: return EditFaceAmount;
    case 5: return EditDeathBenefitOptions;
    case 6: return EditWaiver;
    case 7: return EditAccidentalDeath;
    case 8: return EditBaseInsuredRider;
    case 9: return EditAdditionalInsured;
    case 10: return EditOccupationClass;
    case 11: return EditIllustrativeRate;
    case 12: return EditDiRiderOnAir;
    case 13: return EditReturnOfPremiumRate;
    case 14: return EditTableRatings;
    case 15: return EditBenefitPeriod;
    case 16: return EditChildrensBenefit;
    case 17: return EditFlatExtras;
    case 18: return EditReturnOfPremiumPercent;
    case 19: return EditSecondMortgagePayment;
    case 20: return EditSurvivorAges;
    case 22: return EditSurrenderValueRider;
    case 23: return EditGuaranteedInsurability;
    case 24: return EditReturnOfPremium;
    case 25: return EditPremiumGuarantee;
    case 26: return EditFourYearTerm;
    case 27: return EditSocialInsurance;
    case 28: return EditFirstToDie;
    case 29: return EditRateClass;
    case 30: return EditFarmInjury;
    case 31: return EditWaiverOfDeduction;
    case 32: return EditTermDiRider;
    case 33: return EditMortgagePayment;
    case 34: return EditMonthlyBenefit;
    case 35: return EditDiAccidentalDeath;
    case 36: return EditCriticalIllness;
    case 37: return EditMinimumPremium;
    case 38: return EditSettlementOptions;
    case 39: return EditCashValueTarget;
    case 40: return EditAnnualPremiumTarget;
    case 41: return EditLoansAndWithdrawals;
    case 42: return EditBasePirTotal;
    case 43: return EditExcessPremium;
    case 44: return EditAllocations;
    case 45: return EditPayPremiumsTo;
    default: return nullptr;
    }
}

constexpr const char* kFindingCaption = "Error in Policy Information";

void report_finding(EditContext& c) {
    // With the edits switched off the finding is dropped here, level included, so it neither fails
    // the case nor stops the run.
    if (g_blnNoEdits) c.withdraw();
    if (c.message.empty()) return;
    if (c.level == kLevelError) {
        c.result = false;
        g_lngErrorNumber = kEditError;
        // Assigned, not appended: an error takes the place of warnings gathered earlier in the
        // run.
        g_strErrorDescription =
            c.message + ".\r" + rt::RTrim(c.text(cf::ProductName)) + " policy cannot be illustrated.";
    } else if (c.level == kLevelWarning) {
        g_lngErrorNumber = kEditNotice;
        g_strErrorDescription += c.message + ".\r";
        // Without this reset run_edits would stop after the warning. The message itself stays in
        // the context, but at level none later calls take neither branch, so it is not added
        // twice.
        c.level = kLevelNone;
        c.data_changed = true;
    }
    g_strErrorBoxCaption = kFindingCaption;
}

void run_edits(EditContext& c) {
    for (rt::Integer number = 1; number <= kEditCount; ++number) {
        const EditBody body = edit_body(number);
        c.edit_number = number;
        for (const rt::Integer field : edit_fields(kFieldLists[number])) {
            c.current_field = field;
            // A tail left by one check would otherwise end up in the messages of the next edit.
            c.tail.clear();
            if (body) body(c);
            report_finding(c);
        }
        // Tested after the whole field list, so an edit with several fields looks at all of them
        // even when the first one fails. If a later field fails too, its message replaces the
        // earlier one.
        if (c.level != kLevelNone) return;
    }
    // fault: a chosen rider that the product's engine has no charge for would be illustrated
    // as no rider at all, without a word; it is refused by name once every edit of the riders
    // themselves has passed the case, so their own findings come first.
    c.tail.clear();
    EditChargedRiders(c);
    report_finding(c);
}

// fault: a product number carried over from the last case would decide this case's state
// approval and reach its engine when this case's product sets none; each run starts
// without one. The face limits and the state carry over.
void forget_last_product() { g_intProductNumber = 0; }

// The step of the set-up that was running, for the error description: company options,
// product lists, language texts. A reader that fails keeps its error and the others run.
void read_setup_files(const char*& step) {
    // The step is the caller's own variable, so EditSetup still knows which reader was running
    // when an error is thrown.
    step = "140";
    ReadCompanyOptions();
    step = "150";
    ReadProductsCnt();
    step = "160";
    ReadLanguageText();
}

}  // namespace

std::string edit_field_list(rt::Integer edit_number) {
    return edit_number >= 1 && edit_number <= kEditCount ? kFieldLists[edit_number] : "";
}

std::vector<rt::Integer> edit_fields(const std::string& list) {
    std::vector<rt::Integer> fields;
    // Without this exit an empty list would count as one field, 0 / 4 + 1, and yield field number
    // 0.
    if (list.empty()) return fields;
    // Four characters per field, less the space the last one lacks: the six fields of edit 14 take
    // 23 characters, and 23 / 4 + 1 is 6. They start at 1, 5, 9 and so on.
    const rt::Long count = rt::Len(rt::Trim(list)) / 4 + 1;
    for (rt::Long j = 1; j <= count; ++j) fields.push_back(rt::CInt(rt::Val(rt::Mid(list + " ", 4 * j - 3, 3))));
    return fields;
}

bool EditSetup(const std::string& p_strDirectory, rt::Integer p_intCompanyNumber, rt::Integer p_Language,
               bool p_SkipInitRead) {
    g_strRoutineName = "EditSetup";
    const std::string directory = rt::Trim(p_strDirectory);
    // An unknown directory ends the set-up before the directory, company and language globals are
    // touched.
    if (!DirectoryExist(directory)) return false;
    ProgDir = directory;
    g_intCompanyNumber = p_intCompanyNumber;
    g_Language = p_Language != 0;
    const char* step = "130";
    try {
        if (!p_SkipInitRead) read_setup_files(step);
    } catch (const rt::Error& e) {
        record_setup_error(e, step);
        return false;
    }
    return true;
}

bool EditData(const std::string& p_strDirectory, rt::Array<std::string>& p_aryData,
              rt::Array2<rt::Single>& p_aryValues, EditOutputs& outputs, rt::Integer p_intCompanyNumber,
              bool p_Language, bool p_SkipInitRead) {
    if (!EditSetup(p_strDirectory, p_intCompanyNumber, p_Language ? -1 : 0, p_SkipInitRead)) return false;
    g_strRoutineName = "EditData";
    g_lngErrorNumber = 0;
    // Warnings are appended to this text, so the last run's notices would otherwise stand in front
    // of this run's.
    g_strErrorDescription.clear();
    g_strErrorSource.clear();
    outputs.generic_product_name.clear();
    forget_last_product();
    EditContext c(p_aryData, p_aryValues, p_intCompanyNumber);
    try {
        NormaliseCase(c);
        run_edits(c);
    } catch (const rt::Error& e) {
        // A runtime error such as a number overflow also fails the case, and its own number and
        // text replace the findings so far. The outputs below are still filled.
        c.result = false;
        g_lngErrorNumber = e.number;
        g_strErrorDescription = e.description;
        g_strErrorSource = e.source;
    }
    // With the edits off, these wide limits replace whatever face limits the run left behind.
    if (g_blnNoEdits) {
        g_dblMinimumFace = 1000;
        g_dblMaximumFace = 999999999;
    }
    outputs.minimum_face = g_dblMinimumFace;
    outputs.maximum_face = g_dblMaximumFace;
    outputs.generic_product_name = g_strGenericProductName;
    outputs.product_number = g_intProductNumber;
    // A flag the caller passed in as true stays true, and a warning sets it even when no field was
    // altered.
    outputs.data_changed = outputs.data_changed || c.data_changed;
    return c.result;
}

}  // namespace desk
