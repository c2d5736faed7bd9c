#include "engine/term/term_module.h"

#include "engine/framework/core/case_product.h"

namespace engine {

void TMCmpw::ReadProposalCE() { read_case_product(); }

}  // namespace engine
