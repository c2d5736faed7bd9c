#pragma once
// The tax-law premium limits of the case just calculated, as a small table of labels and
// amounts for the guideline window and the work area's tax view. Every amount comes from
// what the engine left among the control numbers, the client or its schedules.
#include <string>

#include "platform/class_factory.h"
#include "runtime/basic_types.h"
#include "runtime/bounded_array.h"

namespace desk {

inline constexpr int kGuidelineColumns = 8;

class clsGuidelines : public plat::ComObject {
public:
    std::string g_strRoutineName;
    rt::Long g_lngErrorNumber = 0;
    std::string g_strErrorSource;
    std::string g_strErrorDescription;

    std::string ErrorDescription() const { return g_strErrorDescription; }
    rt::Long ErrorNumber() const { return g_lngErrorNumber; }
    std::string ErrorSource() const { return g_strErrorSource; }

    // Rows 1 (labels) and 2 (amounts) by columns 1 to 8; a column without a label is not
    // shown. False after a failure: the error fields say why, the table keeps what it had.
    bool GetGuidelines(const rt::Array<double>& paryControlNumbers, const rt::Array<std::string>& paryData,
                       const rt::Array2<rt::Single>& paryValues, std::string pstrCompanyID,
                       std::string& pstrWindowCaption, rt::Array2<std::string>& paryGuidelines);
};

// The class name outside programs create it by.
inline constexpr const char* kGuidelinesClass = "VelorUSAV3730C.clsGuidelines";
void register_guidelines_class();

}  // namespace desk
