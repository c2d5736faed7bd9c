#include "engine/framework/core/array_helpers.h"

namespace engine {

rt::Single SumArray(const rt::Array<rt::Single>& values) {
    if (!values.allocated() || values.ubound() < 0) return 0;
    rt::Single sum = 0;
    for (rt::Long i = std::max<rt::Long>(0, values.lbound()); i <= values.ubound(); ++i) {
        sum += values(i);
        if (std::isinf(sum)) rt::raise(rt::err::overflow, "SumArray");
    }
    return sum;
}

}  // namespace engine
