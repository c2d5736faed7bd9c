#include "engine/ltc/ltc_module.h"

#include "engine/framework/core/case_product.h"

namespace engine {

void LTCmpw::ReadProposalCE() { read_case_product(); }

}  // namespace engine
