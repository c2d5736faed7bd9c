#pragma once
// A product module for tests of the core: it records every hook call ("EditInitial(2)"),
// can fail any call with an error number, and can run a test's own action in any hook.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/framework/core/engine_errors.h"
#include "engine/framework/core/product_hooks.h"

namespace engine::testing {

class RecordingProductModule : public ProductModule {
public:
    std::vector<std::string> calls;
    std::map<std::string, Integer> fail;                       // call -> error number to set
    std::map<std::string, std::function<void()>> action;       // call -> what it also does

    void ReadProposalCE() override { hook("ReadProposalCE"); }
    void PolicyCalc() override { hook("PolicyCalc"); }
    void EditInitial(Integer& kind) override { hook("EditInitial", kind); }
    void CalcBasePremium(Integer& age) override { hook("CalcBasePremium", age); }
    void GuidelineMecTest(Integer& kind) override { hook("GuidelineMecTest", kind); }
    void EditFinal(Integer& kind) override { hook("EditFinal", kind); }
    void SetReportTextVariables() override { hook("SetReportTextVariables"); }
    void ProjectScenario() override { hook("ProjectScenario"); }
    void LoadSegmentRates() override { hook("LoadSegmentRates"); }
    void LoadRiderRates(Integer& rider, Integer&, Integer& handled) override {
        handled = 0;
        hook("LoadRiderRates", rider);
    }
    void CalcRiderColumns(Integer& rider, Integer&, Integer&, Integer&) override { hook("CalcRiderColumns", rider); }
    void LoadRiderRateFiles() override { hook("LoadRiderRateFiles"); }
    void SetPremiumByOption(Integer& age, double, double, double) override { hook("SetPremiumByOption", age); }
    void CalcPremiumSchedule(Integer& age) override { hook("CalcPremiumSchedule", age); }
    void CalcTargetMinimum(Integer& age, Integer&) override { hook("CalcTargetMinimum", age); }
    void CalcSegmentValues(Integer& kind) override { hook("CalcSegmentValues", kind); }
    void ReadProductRateFile(Integer& handled, RateReadArguments) override {
        handled = 0;
        hook("ReadProductRateFile");
    }
    void UpdateClientFile() override { hook("UpdateClientFile"); }
    void CreateLinkFile() override { hook("CreateLinkFile"); }
    void BeforeOutput() override { hook("BeforeOutput"); }

private:
    void hook(const std::string& name) { run(name); }
    void hook(const std::string& name, Integer argument) { run(name + "(" + std::to_string(argument) + ")"); }
    void run(const std::string& call) {
        calls.push_back(call);
        if (auto a = action.find(call); a != action.end()) a->second();
        if (auto f = fail.find(call); f != fail.end()) g_intEngineError = f->second;
    }
};

}  // namespace engine::testing
