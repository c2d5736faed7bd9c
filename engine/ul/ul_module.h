#pragma once
// The UL product module of FolioTwo: the twenty product hooks the engine core calls.
#include "engine/framework/core/product_hooks.h"

namespace engine {

class ULCmpw : public ProductModule {
public:
    // The product record and state of the case, and the ages they give.
    void ReadProposalCE() override;
};

}  // namespace engine
