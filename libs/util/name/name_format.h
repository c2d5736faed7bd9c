#pragma once
// KestBMSName.clsFormat: takes a person's name apart and puts it together again.
#include <memory>
#include <string>

#include "libs/util/error/cls_error.h"
#include "platform/class_factory.h"

namespace KestBMSName {

enum NameFormat : int {
    formatNoFormatting = 0,
    formatLastFirstMiddle = 1,
    formatFirstMiddleLast = 2,
    formatLastMiddleFirst = 3,
};

class clsFormat : public plat::ComObject {
public:
    std::string Join(const std::string& p_strPrefix, const std::string& p_strFirstName,
                     const std::string& p_strMiddleName, const std::string& p_strLastName,
                     const std::string& p_strSuffix, const std::string& p_strNotes,
                     int p_intFormat = formatLastFirstMiddle);

    bool Split(const std::string& p_strFullName, std::string& p_strPrefix,
               std::string& p_strFirstName, std::string& p_strMiddleName,
               std::string& p_strLastName, std::string& p_strSuffix, std::string& p_strNotes);

    bool ProperCase(std::string& p_strPrefix, std::string& p_strFirstName,
                    std::string& p_strMiddleName, std::string& p_strLastName,
                    std::string& p_strSuffix);

private:
    std::string CheckTheName(const std::string& name);
    KestError::clsError& error_object();

    std::unique_ptr<KestError::clsError> m_error;
};

}  // namespace KestBMSName

namespace KestBMSName {

// Registers "KestBMSName.clsFormat".
void RegisterClasses();

}  // namespace KestBMSName
