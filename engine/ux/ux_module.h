#pragma once
// The UX product module of FolioOne: the product hooks the engine core calls. The hooks the
// UX line has nothing to do in (CalcBasePremium, GuidelineMecTest, SetPremiumByOption) and
// ReadProductRateFile, which leaves every rate read to the core's reader, keep the core's
// empty bodies.
#include "engine/framework/core/product_hooks.h"

namespace engine {

class UXCmpw : public ProductModule {
public:
    // The case from the client's input; the module's state starts fresh.
    void ReadProposalCE() override;
    // Scenarios, interest rates and the first rider pass.
    void PolicyCalc() override;
    // The case's edits by stage, and the rider amounts the projection uses.
    void EditInitial(Integer& stage) override;
    // The rider pass: surrender schedules, riders read per face band or at another
    // insured's age, the other insureds' charges, the segment rate list and the monthly
    // deductions by age.
    void LoadSegmentRates() override;
    void LoadRiderRates(Integer& rider, Integer& slot, Integer& handled) override;
    void CalcRiderColumns(Integer& rider, Integer& slot, Integer& first, Integer& last) override;
    void LoadRiderRateFiles() override;
    void CalcPremiumSchedule(Integer& issue_age) override;
    void CalcTargetMinimum(Integer& issue_age, Integer& end_age) override;
    // A joint plan's target and minimum premiums by segment.
    void CalcSegmentValues(Integer& pass) override;
    // The finished case against the product's and the carrier's rules.
    void EditFinal(Integer& kind) override;
    // The projection of the current scenario kind.
    void ProjectScenario() override;
    // The values and texts the reports print, and a solve's results back to the client file.
    void SetReportTextVariables() override;
    void UpdateClientFile() override;
};

}  // namespace engine
