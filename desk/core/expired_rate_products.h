#pragma once
// Which products' interest rates have run out: outside programs create the two classes by
// name and ask for the product names whose rate file date lies before today.
#include <string>

#include "platform/class_factory.h"
#include "runtime/basic_types.h"
#include "runtime/bounded_array.h"

namespace desk {

inline constexpr const char* kIntRatesClass = "VelorUSAV3730C.clsIntRates";
inline constexpr const char* kProductsClass = "VelorUSAV3730C.clsProducts";

class clsProducts : public plat::ComObject {
public:
    // Entries 0 to max_products become the product names whose interest-rate entry equals
    // (first pass) or is found in (second pass) the entry. A missing product file raises
    // 53; nothing is created.
    void GetProducts(const std::string& file_name, rt::Array<std::string>& products, rt::Long max_products);
};

class clsIntRates : public plat::ComObject {
public:
    // `file_names` lists paths, each followed by a comma. The entries of every file whose
    // date record lies before today, named by product where the product file knows them.
    void GetExpiredProds(const std::string& file_names, rt::Array<std::string>& expired, rt::Long& max_expired,
                         std::string& error_message, const std::string& product_file_name);
    bool CreateProductObj(std::unique_ptr<clsProducts>& created);
};

void register_expired_rate_classes();

}  // namespace desk
