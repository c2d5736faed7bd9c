#pragma once
// KestBMSGuid.clsGuid: new GUIDs as text.
#include <cstdint>
#include <functional>
#include <string>

#include "libs/util/error/cls_error.h"
#include "libs/util/guid/guid_source.h"
#include "platform/class_factory.h"

namespace KestBMSGuid {

class clsGuid : public plat::ComObject {
public:
    using Source = std::function<std::int32_t(GUID&)>;

    // `source` stands in for CoCreateGuid (tests make it fail).
    explicit clsGuid(Source source = CoCreateGuid);

    // 32 upper-case hexadecimal digits, or the 38-character braced form.
    // A failing source raises 50044 "CoCreateGuid API call failed. - <code>".
    std::string Create(bool p_blnFormatGuid = false);

    const KestError::clsError& error_object() const { return m_objError; }

private:
    Source source_;
    GUID m_udtGuid;
    KestError::clsError m_objError;
};

// Registers "KestBMSGuid.clsGuid".
void RegisterClasses();

}  // namespace KestBMSGuid
