/*
 * Holds the state a UL run shares between its hooks, puts it back to start values, and gives
 * guarded reads of the core's rider and client arrays. Some of that state is a second name in the
 * header for a core variable or a product setting, so a write under one name shows under the
 * other. reset_ul_globals has to run before the proposal reader fills the values, or it would wipe
 * them. The lookups at the end answer a missing rider, row or field with null, 0 or empty text and
 * raise no error.
 */
#include "engine/ul/ul_globals.h"

#include "engine/framework/core/case_access.h"
#include "engine/framework/core/rider_order.h"
#include "engine/ul/ul_product_settings.h"
#include "runtime/strings.h"

namespace engine::ul {

std::string g_strInsuredName, g_strAgentName, g_strSexText;
Single g_sngFaceAmount = 0;
std::string g_strPlanName, g_strClientProduct, g_strProductName;
std::string g_strRiderSwitch, g_strPremiumPeriod, g_strFaceScheduleSwitch;
Single g_sngRatingMultiplier = 1;
Integer g_intFlatExtraYears = 0;
Single g_sngFlatExtra = 0, g_sngSecondFlatExtra = 0;
Integer g_intRatingFlag = 0;
Integer g_intSecondIssueAge = 0;
Integer g_intSolveType = 0, g_intSolveSubcode = 0;
std::string g_strSolveBasis;
Integer g_blnFaceSolve = 0;
Integer g_intLoanSwitch = 0;
Integer g_intPremiumYears = 0;
Integer g_intYearsInForce = 0;
Currency g_curSolveTarget, g_curSolvePremium, g_curSolveFace;
Integer g_intSolveToAge = 0;
// Array bounds are stated here and again in reset_ul_globals; changed in one place only, the array
// would change its size at the first reset.
rt::Array<Integer> FaceOptionByAge(kLedgerAgeFirst, kLedgerAgeLast);
Integer g_intSegmentCount = 0;
Integer g_intDbOption = 0;
Integer g_blnOtherInsuredApplied = 0;
Integer g_intLoanInterestCharged = 0;
Integer g_intBasisLimitOption = 0;
std::string g_strExtraScenario;
Integer g_intExtraScenario = 0;

rt::Array<Single> IncreaseChargeRates(0, 500);
rt::Array2<Long> RateFileTable(0, 3, -1, 50);
Integer g_intSegmentOption = 0;

rt::Array<Integer> LapseYear(0, 9);
Integer g_intSolvePremiumYears = 0;
Single g_sngFirstPremium = 0, g_sngSecondPremium = 0;
Double g_dblSolveMeasure = 0;
Integer g_intCurrentAge = 0;
Single g_sngYearLoan = 0, g_sngYearWithdrawal = 0;
Integer g_blnDetail = 0, g_blnLapsed = 0;
Integer g_intTestSwitches = 0;
rt::Array<Single> AgeChargeTable(0, 375);
rt::Array<Single> RiderChargeTable(0, 375);
Integer g_intTestKey = 0, g_blnTestKeyPressed = 0, g_blnTestWaiting = 0;
Integer (*g_detailKeySource)() = nullptr;
rt::Array<Single> MinimumLayers(0, 120), FaceLayers(0, 120);
Single g_sngFaceSolveRate = 0;
Currency g_curFaceSolveLimit;
rt::Array2<Double> JointQTable(0, 155, 1, 2);
rt::Array<Integer> JointStartAges(1, 2), JointEndAges(1, 2);
rt::Array<Double> JointRateVector(0, 155);
rt::Array<Single> GuidelineWork(0, 240);
Integer g_intMecStatus = 0, g_intGuidelineStatus = 0;

void reset_ul_globals() {
    g_strInsuredName.clear();
    g_strAgentName.clear();
    g_strSexText.clear();
    g_sngFaceAmount = 0;
    g_strPlanName.clear();
    g_strClientProduct.clear();
    g_strProductName.clear();
    g_strRiderSwitch.clear();
    g_strPremiumPeriod.clear();
    g_strFaceScheduleSwitch.clear();
    // The one number here that starts at 1 and not 0, so it cannot join a blanket zeroing.
    g_sngRatingMultiplier = 1;
    g_intFlatExtraYears = 0;
    g_sngFlatExtra = g_sngSecondFlatExtra = 0;
    g_intRatingFlag = 0;
    g_intSecondIssueAge = 0;
    g_intSolveType = g_intSolveSubcode = 0;
    g_strSolveBasis.clear();
    g_blnFaceSolve = 0;
    g_intLoanSwitch = 0;
    g_intPremiumYears = 0;
    g_intYearsInForce = 0;
    g_curSolveTarget = g_curSolvePremium = g_curSolveFace = Currency{};
    g_intSolveToAge = 0;
    FaceOptionByAge.redim(kLedgerAgeFirst, kLedgerAgeLast);
    g_intSegmentCount = 0;
    g_intDbOption = 0;
    g_blnOtherInsuredApplied = 0;
    g_intLoanInterestCharged = 0;
    g_intBasisLimitOption = 0;
    g_strExtraScenario.clear();
    g_intExtraScenario = 0;
    IncreaseChargeRates.redim(0, 500);
    RateFileTable.redim(0, 3, -1, 50);
    g_intSegmentOption = 0;
    LapseYear.redim(0, 9);
    g_intSolvePremiumYears = 0;
    g_sngFirstPremium = g_sngSecondPremium = 0;
    g_dblSolveMeasure = 0;
    g_intCurrentAge = 0;
    g_sngYearLoan = g_sngYearWithdrawal = 0;
    g_blnDetail = g_blnLapsed = 0;
    g_intTestSwitches = 0;
    AgeChargeTable.redim(0, 375);
    RiderChargeTable.redim(0, 375);
    g_intTestKey = g_blnTestKeyPressed = g_blnTestWaiting = 0;
    // A key source installed earlier is dropped here, so it has to be set after the reset that
    // ULCmpw::ReadProposalCE runs.
    g_detailKeySource = nullptr;
    MinimumLayers.redim(0, 120);
    FaceLayers.redim(0, 120);
    g_sngFaceSolveRate = 0;
    g_curFaceSolveLimit = Currency{};
    JointQTable.redim(0, 155, 1, 2);
    JointStartAges.redim(1, 2);
    JointEndAges.redim(1, 2);
    JointRateVector.redim(0, 155);
    GuidelineWork.redim(0, 240);
    g_intMecStatus = g_intGuidelineStatus = 0;
    // Names such as g_sngCoiMultiple refer into ProductSettings, so they fall back to their
    // defaults here as well.
    reset_ul_product_settings();
}

// Index 0 is no rider: every entry the product does not offer holds it.
RiderRecord* ul_rider(Integer entry) {
    // The index only decides whether the rider is there; the record is found by the element
    // number. Entry 3 tests RiderType(2) and, if that is above 0, asks for rider_of_kind(2).
    return ul_rider_index(entry) > 0 ? rider_of_kind(static_cast<Integer>(entry - 1)) : nullptr;
}

Integer ul_rider_index(Integer entry) {
    const Integer element = static_cast<Integer>(entry - 1);
    // Entry 0 gives element -1 and so reads as no rider. The upper limit is rider::kLastEntry and
    // not the array's own bound, so RiderType must reach that far once allocated.
    if (element < 0 || element > rider::kLastEntry || !RiderType.allocated()) return 0;
    return RiderType(element);
}

Single rider_rate(Integer entry, Long row) {
    const Integer rider = ul_rider_index(entry);
    // The rider index is the first subscript of the matrix, not the entry number. allocated() is
    // tested before the bounds are asked for.
    if (rider <= 0 || !RiderRateMatrix.allocated() || rider > RiderRateMatrix.ubound(1) || row < RiderRateMatrix.lbound(2) ||
        row > RiderRateMatrix.ubound(2))
        return 0;
    return RiderRateMatrix(rider, row);
}

const std::string& client_field(Long n) {
    // Static because a reference is returned: a local string would be gone by the time the caller
    // read it.
    static const std::string empty;
    if (!ClientData.allocated() || n < ClientData.lbound() || n > ClientData.ubound()) return empty;
    return ClientData(n);
}

// Only the field is upper-cased, so upper_text must already be in capitals: "Yes" matches "YES"
// but not "Yes". A field outside the client data matches "".
bool client_field_is(Long n, const char* upper_text) { return rt::UCase(client_field(n)) == upper_text; }

}  // namespace engine::ul
