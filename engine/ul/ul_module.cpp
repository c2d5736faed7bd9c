#include "engine/ul/ul_module.h"

#include "engine/framework/core/case_product.h"

namespace engine {

void ULCmpw::ReadProposalCE() { read_case_product(); }

}  // namespace engine
