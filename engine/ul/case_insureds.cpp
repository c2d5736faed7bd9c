// The insureds of a UL case: the base insured, in a joint case the second insured, and the
// rating values of the life the rates are read for.
#include "engine/framework/core/case_value_slots.h"
#include "engine/ul/case_input.h"
#include "engine/ul/coverage_setup.h"
#include "engine/ul/ul_globals.h"

namespace engine::ul {

namespace {

// Montana rates both sexes alike; an empty state code counts as Montana for the base insured.
bool unisex_state(const std::string& code) { return std::string("MT").find(code) != std::string::npos; }

// CaseValues first to first + 5: class, table, second flat extra, flat extra, its years,
// rating value; then the age and the sex code.
void report_coverage(const CoverageRecord& c, Long first, Long age_entry, Long sex_entry) {
    CaseValues(first) = c.RateClass;
    CaseValues(first + 1) = c.TableRating;
    CaseValues(first + 2) = c.PermanentFlatExtra.to_double();
    CaseValues(first + 3) = c.TemporaryFlatExtra.to_double();
    CaseValues(first + 4) = c.FlatExtraYears;
    CaseValues(first + 5) = c.RatedFlag;
    CaseValues(age_entry) = c.IssueAge;
    CaseValues(sex_entry) = c.SexCode;
}

// The younger insured's record: the joint insured's when younger than the base insured.
Integer set_up_joint_insured() {
    SetupRider(-4, 0, g_intIssueAge, g_intYearsToMaturity);
    CoverageRecord& joint = CoverageRecords(5);
    if (g_strStateCode == "MT") joint.SexCode = 0;
    report_coverage(joint, cv::JointRatingFirst, cv::SecondLifeAge, cv::JointSexCode);
    if (joint.IssueAge >= CoverageRecords(0).IssueAge) return 0;
    g_intIssueAge = joint.IssueAge;
    return 5;
}

void take_base_rating(const CoverageRecord& base) {
    g_intRatingFlag = base.RatedFlag;
    g_intFlatExtraYears = base.FlatExtraYears;
    g_sngFlatExtra = static_cast<Single>(base.TemporaryFlatExtra.to_double());
    g_sngSecondFlatExtra = static_cast<Single>(base.PermanentFlatExtra.to_double());
    g_intTableRating = base.TableRating;
    g_sngRatingMultiplier = base.MortalityMultiple;
}

}  // namespace

void set_up_insureds() {
    // The projection years are not known yet: the coverages are set up with the years the
    // case starts with.
    SetupRider(-1, 0, 99, g_intYearsToMaturity);
    CoverageRecord& base = CoverageRecords(0);
    if (unisex_state(g_strStateCode)) base.SexCode = 0;
    const bool joint = ProductRecord.PlanKind() == "J";
    const Integer younger = joint ? set_up_joint_insured() : Integer{0};
    g_intClassCode = CoverageRecords(younger).RateClass;
    g_intSexCode = CoverageRecords(younger).SexCode;
    if (joint) {
        if (g_strCompanyID == "VELORUSA" && (CoverageRecords(younger).RatedFlag != 0 || CoverageRecords(5).RatedFlag != 0))
            g_intRatingFlag = -1;
    } else {
        take_base_rating(base);
    }
    g_intSecondIssueAge = g_intIssueAge;
    report_coverage(base, cv::BaseRatingFirst, cv::FirstLifeAge, cv::BaseSexCode);
}

}  // namespace engine::ul
