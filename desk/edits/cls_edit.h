#pragma once
// The main program's own edit object: checks a case against the carrier's product, rider
// and state rules before it is calculated, and hands back the findings, the face limits
// and the product number.
#include "desk/core/run_components.h"
#include "desk/edits/edit_data.h"

namespace desk {

class clsEdit : public EditObject {
public:
    // The properties the caller may set before a run.
    void SetMinimumFaceAmount(rt::Single v) { outputs_.minimum_face = v; }
    void SetMaximumFaceAmount(rt::Single v) { outputs_.maximum_face = v; }

    rt::Single MinimumFaceAmount() const override { return static_cast<rt::Single>(outputs_.minimum_face); }
    rt::Single MaximumFaceAmount() const override { return static_cast<rt::Single>(outputs_.maximum_face); }
    rt::Integer ProductNumber() const override { return outputs_.product_number; }
    std::string GenericProductName() const { return outputs_.generic_product_name; }
    bool WasDataChanged() const override { return outputs_.data_changed; }
    // These read the program-wide error values, which the set-up readers also write.
    rt::Long ErrorNumber() const override;
    std::string ErrorDescription() const override;
    std::string ErrorBoxCaption() const override;
    std::string ErrorSource() const;
    std::string RoutineName() const;

    // Runs the edits on a copy of the client data and gives the copy back; true when no
    // error was found. The action code, rate files and internal-call flag are not used.
    bool Edit(const std::string& p_strAlmaDirectory, rt::Array<std::string>& p_aryData,
              rt::Array2<rt::Single>& p_aryValues, rt::Integer p_intCompanyNumber, bool p_Language,
              bool p_SkipInitRead, rt::Integer p_intActionCode, const std::string& p_strRateFiles,
              bool p_blnCallInternalClass) override;

private:
    EditOutputs outputs_;
};

}  // namespace desk
