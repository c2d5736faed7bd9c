#pragma once
// The UL product module of FolioTwo: the product hooks the engine core calls.
#include "engine/framework/core/product_hooks.h"

namespace engine {

class ULCmpw : public ProductModule {
public:
    void ReadProposalCE() override;
    void PolicyCalc() override;
    void ProjectScenario() override;
    void GuidelineMecTest(Integer& kind) override;
    void EditInitial(Integer& kind) override;
    void EditFinal(Integer& kind) override;
    void CalcSegmentValues(Integer& kind) override;
    void CalcBasePremium(Integer& issue_age) override;
    void CalcPremiumSchedule(Integer& issue_age) override;
    void SetPremiumByOption(Integer& issue_age, double, double, double) override;
    void CalcTargetMinimum(Integer& first_row, Integer& last_row) override;
    void CalcRiderColumns(Integer& rider, Integer& slot, Integer& first, Integer& last) override;
    // Writing solved values back into the client file is not carried: the run says so.
    void UpdateClientFile() override;
    void LoadRiderRates(Integer& rider, Integer& slot, Integer& handled) override;
    void LoadRiderRateFiles() override;
    void ReadProductRateFile(Integer& handled, RateReadArguments args) override;
    void SetReportTextVariables() override;
};

}  // namespace engine
