// Number texts as the files and the input fields carry them: Val, the C-conversions and the
// comma-separated items, whose shortest written form reads back as the same double.
#include <cmath>

#include "engine/framework/core/text_items.h"
#include "fuzz/fuzz_support.h"
#include "runtime/convert.h"

namespace {

void conversions(std::string_view text) {
    fuzz::runs([&] { rt::Val(text); });
    fuzz::runs([&] { rt::IsNumeric(text); });
    fuzz::runs([&] { rt::CDbl(text); });
    fuzz::runs([&] { rt::CSng(text); });
    fuzz::runs([&] { rt::CInt(text); });
    fuzz::runs([&] { rt::CLng(text); });
    fuzz::runs([&] { rt::CCur(text); });
    engine::val_integer(text);
}

// Each item of the text as a number; a finite one written as an item reads back the same.
void items_round_trip(std::string_view text) {
    engine::ItemReader items{std::string(text)};
    for (int n = 0; n < 64; ++n) {
        double v = 0;
        try {
            if (items.at_end()) return;
            v = items.number();
        } catch (const engine::MalformedFile&) {
            return;
        }
        if (!std::isfinite(v)) continue;
        engine::ItemReader back{engine::number_item(v)};
        const double read = back.number();
        fuzz::require(read == v && std::signbit(read) == std::signbit(v), "number item");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    conversions(text);
    fuzz::runs([&] { items_round_trip(text); });
    return 0;
}
