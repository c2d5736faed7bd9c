#include "libs/util/guid/cls_guid.h"

#include "libs/util/error/error_constants.h"

namespace KestBMSGuid {

namespace {
constexpr const char* kCreate = "Create()";
}

clsGuid::clsGuid(Source source) : source_(std::move(source)), m_objError(KestError::Version::one) {}

std::string clsGuid::Create(bool p_blnFormatGuid) {
    m_objError.InitializeErrorFields();
    try {
        const std::int32_t result = source_(m_udtGuid);
        if (result != 0)
            KestError::raise_table_error(KestError::modErrorConstants::GUID_CREATE_FAILED, kCreate,
                                         " - " + std::to_string(result));
        const std::string digits = guid_digits(m_udtGuid);
        return p_blnFormatGuid ? braced_guid(digits) : digits;
    } catch (...) {
        KestError::log_and_raise_current(m_objError, kCreate);
    }
}

void RegisterClasses() { plat::RegisterClassOf<clsGuid>("KestBMSGuid.clsGuid"); }

}  // namespace KestBMSGuid
