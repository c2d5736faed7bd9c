// The expired interest-rate products: an interest-rate file's date record and the product
// file that names the expired entries, both from the input.
#include "desk/core/expired_rate_products.h"
#include "fuzz/desk_case.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::fresh_workbench();
    desk::register_expired_rate_classes();
    fuzz::Input in(data, size);
    const std::size_t split = in.byte() * 40u;
    const std::string_view bytes = in.rest();
    const std::string rates = fuzz::company_file("Rovo.rat"), products = fuzz::company_file("Products.dat");
    fuzz::put_file(rates, bytes.substr(0, std::min(split, bytes.size())));
    fuzz::put_file(products, bytes.substr(std::min(split, bytes.size())));
    desk::clsIntRates int_rates;
    rt::Array<std::string> expired(0, 0);
    rt::Long count = 0;
    std::string message;
    fuzz::desk_runs([&] { int_rates.GetExpiredProds(rates + ",", expired, count, message, products); });
    fuzz::require(count >= -1 && count <= expired.ubound(), "expired list within its bounds");
    return 0;
}
