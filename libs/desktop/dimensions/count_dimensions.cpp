/*
 * Counts the dimensions of an array held in a variant; CountDimensions adds the clearing and
 * logging of the calling thread's error object around dimension_count.
 */
#include "libs/desktop/dimensions/count_dimensions.h"

#include "libs/util/error/error_constants.h"

namespace modCountDimensions {

rt::Integer dimension_count(const rt::Variant& value) {
    // The refusal comes first, so value.array() is reached only with an array.
    if (!value.is_array())
        KestError::raise_table_error(KestError::modErrorConstants::NOT_AN_ARRAY, kRoutine);
    const int n = value.array().dimensions();
    return n == 0 ? rt::Integer{-1} : static_cast<rt::Integer>(n);
}

rt::Integer CountDimensions(const rt::Variant& p_astrArray) {
    m_objError.InitializeErrorFields();
    try {
        return dimension_count(p_astrArray);
    } catch (...) {
        KestError::log_and_raise_current(m_objError, kRoutine);
    }
}

void reset_module_state() { m_objError = KestError::clsError(); }

}  // namespace modCountDimensions
