#pragma once
// The long-term-care product module of FolioFour: the twenty product hooks the engine core calls.
#include "engine/framework/core/product_hooks.h"

namespace engine {

class LTCmpw : public ProductModule {
public:
    // The product record and state of the case, and the ages they give.
    void ReadProposalCE() override;
};

}  // namespace engine
