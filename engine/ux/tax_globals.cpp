/*
 * Holds the state shared by the tax tests and gives it two resets: begin_tax_run clears the
 * running values but keeps the saved lump sums, while reset_tax_globals drops those and the
 * guideline work too.
 */
#include "engine/ux/tax_globals.h"

#include "engine/framework/core/case_arrays.h"
#include "engine/ux/guideline_premiums.h"

namespace engine::ux {

Integer SevenPayStartAge = 0, KeepPremiums = 0;
Single SevenPayFace = 0, PriorSevenPayFace = 0, SevenPayAmount = 0, PriorOptionAdjustment = 0;
double GuidelineLimit = 0;
Single SevenPayLimit = 0, SevenPayCounted = 0;
std::array<Single, 4> LumpSums{};
bool LumpSumsSaved = false;
GuidelineVectors GuidelineWork;

void GuidelineVectors::clear() {
    for (auto* v : {&Interest, &NetFactor, &Charges, &CoiRate, &MonthFactor, &Annuity, &Discount, &YearFactor}) v->clear();
}

namespace {

void reset_run_values() {
    SevenPayStartAge = KeepPremiums = 0;
    SevenPayFace = PriorSevenPayFace = SevenPayAmount = PriorOptionAdjustment = 0;
    GuidelineLimit = 0;
    SevenPayLimit = SevenPayCounted = 0;
}

}  // namespace

void begin_tax_run() {
    reset_run_values();
    // The lump sums are copied once and kept until the full reset, so later runs do not pick up
    // amounts changed since. If the array is not allocated yet, the flag stays false and a later
    // call can still make the copy.
    if (LumpSumsSaved || !ComponentAmounts.allocated()) return;
    for (std::size_t i = 0; i < LumpSums.size(); ++i) LumpSums[i] = ComponentAmounts(static_cast<rt::Long>(i));
    LumpSumsSaved = true;
}

void reset_tax_globals() {
    reset_run_values();
    LumpSums = {};
    LumpSumsSaved = false;
    GuidelineWork.clear();
    ForgetGuidelineBuilds();
}

}  // namespace engine::ux
