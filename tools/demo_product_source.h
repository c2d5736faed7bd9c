#pragma once
// Products.dat from products.ini and back: one "[Product n]" section per record with its
// fields by name, and "Slot k = n" for entry k of the rider block.
#include <string>
#include <string_view>
#include <vector>

#include "engine/framework/core/product_file.h"

namespace demo {

std::vector<engine::ProductFileRecord> compile_products(std::string_view text, const std::string& source);
// The bytes of Products.dat for products.ini.
std::string products_file_from_source(std::string_view text, const std::string& source);
// products.ini for a Products.dat; compiling it gives the same bytes back.
std::string products_source_text(std::string_view products_file);

}  // namespace demo
