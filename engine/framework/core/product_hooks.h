#pragma once
// The contract between the engine core and a product line: the twenty hooks a product
// module provides. The core calls them in a fixed order and reads what they leave in the
// engine globals and case arrays; a hook reports failure only by setting g_intEngineError
// above 0 and returning. Every hook here is empty, so a module overrides the ones its
// product line fills and the rest stay empty, as the core expects.
#include <string>

#include "runtime/basic_types.h"

namespace engine {

using rt::Integer;
using rt::Single;

// The nine arguments of ReadRateFile, which ReadProductRateFile may read and change.
struct RateReadArguments {
    std::string& file_name;
    Single& value;
    Integer& option;
    Integer& repeat;
    Integer& start_index;
    Integer& end_index;
    Integer& last_index;
    Integer& selector1;
    Integer& selector2;
};

class ProductModule {
public:
    virtual ~ProductModule() = default;

    // The driver, in this order (see CalculateCase).
    virtual void ReadProposalCE() {}
    virtual void PolicyCalc() {}
    virtual void EditInitial(Integer& /*kind: 1, 2, or -1 from the rider pass*/) {}
    virtual void CalcBasePremium(Integer& /*issue_age*/) {}
    virtual void GuidelineMecTest(Integer& /*kind: 1, 2 or 3*/) {}
    virtual void EditFinal(Integer& /*kind*/) {}
    virtual void SetReportTextVariables() {}
    virtual void ProjectScenario() {}

    // The rider pass.
    virtual void LoadSegmentRates() {}
    // Sets `handled` non-zero when the module has read the rider's rates itself.
    virtual void LoadRiderRates(Integer& /*rider*/, Integer& /*slot*/, Integer& handled) { handled = 0; }
    virtual void CalcRiderColumns(Integer& /*rider*/, Integer& /*slot*/, Integer& /*first*/, Integer& /*last*/) {}
    virtual void LoadRiderRateFiles() {}
    virtual void SetPremiumByOption(Integer& /*issue_age*/, double /*unused*/, double /*unused*/, double /*unused*/) {}
    virtual void CalcPremiumSchedule(Integer& /*issue_age*/) {}
    virtual void CalcTargetMinimum(Integer& /*issue_age*/, Integer& /*end_age*/) {}
    virtual void CalcSegmentValues(Integer& /*kind: 0, then -1*/) {}

    // ReadRateFile, first thing on every call: `handled` non-zero means the module's result
    // stands and the core reads nothing.
    virtual void ReadProductRateFile(Integer& handled, RateReadArguments /*args*/) { handled = 0; }

    // End of the run, when the client-update code is above 3.
    virtual void UpdateClientFile() {}
    // The report side.
    virtual void CreateLinkFile() {}
    virtual void BeforeOutput() {}
};

// Every engine binds exactly one module for the process. Until one is bound, an empty
// module answers (every hook returns at once, rate reads are not handled).
void bind_product_module(ProductModule* module);
ProductModule& product_module();

}  // namespace engine
