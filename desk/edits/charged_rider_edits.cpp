#include "desk/edits/charged_rider_edits.h"

#include <optional>

#include "desk/core/desk_globals.h"
#include "desk/edits/edit_globals.h"
#include "engine/framework/core/client_fields.h"
#include "engine/framework/core/product_file.h"
#include "engine/framework/core/rider_order.h"
#include "runtime/paths.h"
#include "runtime/strings.h"

namespace desk {

namespace {

namespace rider = engine::rider;

constexpr rt::Integer kEngineRefuses = -2;

// A rider of the insured: its switch, its name as its own edit words it, and the rider
// block entry whose five slots hold its charge in each engine, or kEngineRefuses. The UX
// engine charges every rider whose slots the product fills; the UL engine charges only the
// other insured rider and the waiver of monthly deduction (through the cost of insurance),
// and stops a case that chooses any other of them with its own error, so those go on to it.
struct InsuredRider {
    rt::Long field;
    const char* name;
    rt::Integer ux_entry, ul_entry;
};

constexpr InsuredRider kInsuredRiders[] = {
    {26, "Waiver of Premium", rider::Wp, kEngineRefuses},
    {18, "Accidental Death Benefit", rider::ADB, kEngineRefuses},
    {25, "Base Insured Rider", rider::PIR, kEngineRefuses},
    {20, "Children's Benefit Rider", rider::CIR, kEngineRefuses},
    {22, "Guaranteed Insurability Rider", rider::GIR, kEngineRefuses},
    {23, "Additional Insured Rider", rider::OIR, rider::OIR},
    {27, "Waiver of Monthly Deduction", rider::DIS, rider::Wp},
};

constexpr rt::Integer kSlotsPerRider = 5;

bool fills_any_slot(const engine::ProductFileRecord& product, rt::Integer entry) {
    for (rt::Integer k = 0; k < kSlotsPerRider; ++k)
        if (product.RiderSlot(entry + k) > 0) return true;
    return false;
}

// The rider entry of the product's engine; nullopt for an engine whose charges this check
// does not know, whose riders it passes.
std::optional<rt::Integer> charge_entry(const std::string& product_code, const InsuredRider& r) {
    if (product_code == "UX") return r.ux_entry;
    if (product_code == "UL") return r.ul_entry;
    return std::nullopt;
}

bool read_product(const EditContext& c, engine::ProductFileRecord& product) {
    const std::string file = ProgDir + "\\RATES\\Products.dat";
    if (!rt::file_exists(file)) return false;
    try {
        return engine::find_product_record(rt::resolve_path(file), g_strGenericProductName, c.text(cf::State),
                                           product) > 0;
    } catch (const rt::Error&) {
        return false;  // a damaged file is the engine's to report
    }
}

}  // namespace

void EditChargedRiders(EditContext& c) {
    engine::ProductFileRecord product;
    if (!read_product(c, product)) return;
    const std::string code = rt::UCase(rt::Trim(product.ProductCode()));
    for (const InsuredRider& r : kInsuredRiders) {
        if (!c.rider_chosen(r.field)) continue;
        const std::optional<rt::Integer> entry = charge_entry(code, r);
        if (!entry) return;
        if (*entry == kEngineRefuses) continue;
        if (fills_any_slot(product, *entry)) continue;
        c.current_field = static_cast<rt::Integer>(r.field);
        c.error(std::string(r.name) + " not available with this product");
        return;
    }
}

}  // namespace desk
