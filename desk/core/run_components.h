#pragma once
// The objects the run driver creates for every request: the product edits (the main
// program's own edit object, or with the internal-edit switch off the carrier's, by the
// class name "KESTBAL" + company code + "edit.clsedit") and, for engine kind WIN4, the
// carrier's own calculation and print components, which their libraries register.
#include <memory>
#include <string>

#include "platform/class_factory.h"
#include "runtime/basic_types.h"
#include "runtime/bounded_array.h"

namespace desk {

class EditObject : public plat::ComObject {
public:
    // Checks the case; the findings are in the properties afterwards.
    virtual bool Edit(const std::string& p_strAlmaDirectory, rt::Array<std::string>& p_aryData,
                      rt::Array2<rt::Single>& p_aryValues, rt::Integer p_intCompanyNumber, bool p_Language,
                      bool p_SkipInitRead, rt::Integer p_intActionCode, const std::string& p_strRateFiles,
                      bool p_blnCallInternalClass) = 0;
    virtual rt::Long ErrorNumber() const = 0;  // 0 none, 50002 a notice
    virtual std::string ErrorDescription() const = 0;
    virtual std::string ErrorBoxCaption() const = 0;
    virtual rt::Single MinimumFaceAmount() const = 0;
    virtual rt::Single MaximumFaceAmount() const = 0;
    virtual rt::Integer ProductNumber() const = 0;
    virtual bool WasDataChanged() const = 0;
};

// A new in-process edit object (the main program's own edits).
std::unique_ptr<EditObject> CreateEditObject();

// "KestBAL" + company code + "Calc" + two letters of the engine name + ".clsCalc".
class CarrierCalcComponent : public plat::ComObject {
public:
    // Fills the control strings and numbers and the bridge file as an engine would.
    virtual void Calculate(std::string& program_folder, rt::Integer& action, rt::Integer& company_number,
                           std::string& session, bool flag, rt::Array<std::string>& data,
                           rt::Array2<rt::Single>& values, rt::Array<std::string>& agent,
                           rt::Array<std::string>& control_text, rt::Array<double>& control_values,
                           double& minimum_face, double& maximum_face) = 0;
};

// "KestBAL" + company code + "Print.clsPrint".
class CarrierPrintComponent : public plat::ComObject {
public:
    virtual void PrintLedger(std::string& program_folder, rt::Integer& action, std::string& output_file,
                             rt::Integer& company_number, std::string& session,
                             rt::Array<std::string>& control_text, rt::Array<double>& control_values,
                             bool actuary_keys) = 0;
};

}  // namespace desk
