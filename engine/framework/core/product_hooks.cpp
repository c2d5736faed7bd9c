#include "engine/framework/core/product_hooks.h"

namespace engine {

namespace {
ProductModule g_emptyModule;
ProductModule* g_boundModule = nullptr;
}  // namespace

void bind_product_module(ProductModule* module) { g_boundModule = module; }

ProductModule& product_module() { return g_boundModule ? *g_boundModule : g_emptyModule; }

}  // namespace engine
