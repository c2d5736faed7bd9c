#include "engine/ux/ux_module.h"

#include "engine/framework/core/case_product.h"

namespace engine {

void UXCmpw::ReadProposalCE() { read_case_product(); }

}  // namespace engine
