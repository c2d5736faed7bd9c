// Products.dat and State.Nam: the case's product and state found by the names the input's
// first records carry, and the product record written back reading the same.
#include "engine/framework/core/case_arrays.h"
#include "engine/framework/core/engine_errors.h"
#include "engine/framework/core/engine_globals.h"
#include "engine/framework/core/product_file.h"
#include "engine/framework/core/product_file_writer.h"
#include "engine/framework/core/report_text_slots.h"
#include "engine/framework/core/state_file.h"
#include "fuzz/engine_case.h"
#include "fuzz/fuzz_support.h"
#include "runtime/strings.h"

namespace {

// The text at `offset` of the file's first record, where the product name and the state
// code lie, so that seeds find their own records.
std::string first_record_text(std::string_view file, std::size_t offset, std::size_t width) {
    if (file.size() <= offset) return {};
    return rt::Trim(std::string(file.substr(offset, width)));
}

void find_product(std::string_view file) {
    const std::string name = first_record_text(file, 196, 30);
    fuzz::put_file(engine::RatesDir + "Products.dat", file);
    rt::Integer record = 0;
    if (!fuzz::runs([&] { engine::FindProduct("Products.dat", name, record); }) || engine::g_intEngineError != 0)
        return;
    const std::string chosen = engine::ProductRecord.bytes();
    fuzz::put_file(engine::RatesDir + "Products.dat", engine::products_file_bytes({engine::ProductRecord}));
    engine::FindProduct("Products.dat", rt::Trim(engine::ProductRecord.ProductName()), record);
    fuzz::require(engine::g_intEngineError == 0 && record == 1, "Products.dat: written record not found");
    // The writer stamps the header into the record's first bytes.
    fuzz::require_same(chosen.substr(6), engine::ProductRecord.bytes().substr(6), "Products.dat record");
}

void find_state(std::string_view file) {
    fuzz::put_file(engine::ProgDir + "\\State.Nam", file);
    rt::Integer number = 0;
    engine::g_intEngineError = 0;
    fuzz::runs([&] { engine::FindState(first_record_text(file, engine::kStateRecordSize + 6, 2), number); });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::fresh_engine();
    fuzz::Input in(data, size);
    engine::ReportText(engine::rpt::State) = in.byte() % 2 ? "TX" : "";
    find_product(in.rest());
    engine::g_intEngineError = 0;
    find_state(in.rest());
    return 0;
}
