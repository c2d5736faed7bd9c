// Rider.dat: a rider's rates read segment by segment as a record picked by the input
// describes them, and each record's write reading back the same.
#include "engine/framework/core/case_arrays.h"
#include "engine/framework/core/engine_globals.h"
#include "engine/framework/core/rate_file_writer.h"
#include "engine/framework/core/rate_files.h"
#include "fuzz/engine_case.h"
#include "fuzz/fuzz_support.h"

namespace {

// The input's bytes become Rider.dat, one rider's rates are read from it, and the same bytes are
// then taken record by record through the decoder and encoder. The round trip does not depend on
// how the rate read ended. A tail shorter than one record is left out of it.
void records_round_trip(std::string_view file) {
    for (std::size_t at = 0; at + engine::kRiderFileRecordSize <= file.size(); at += engine::kRiderFileRecordSize) {
        const std::string written = engine::encode_rider_record(
            engine::decode_rider_record(file.substr(at, engine::kRiderFileRecordSize)));
        // Compares two encodings, not the raw input, so bytes the first decode does not keep
        // cannot fail the check.
        fuzz::require_same(written, engine::encode_rider_record(engine::decode_rider_record(written)),
                           "Rider.dat record");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::fresh_engine();
    fuzz::Input in(data, size);
    const rt::Integer record = static_cast<rt::Integer>(in.byte() % 16);
    const rt::Integer start_age = static_cast<rt::Integer>(in.byte() % 100);
    const rt::Integer offset = static_cast<rt::Integer>(in.byte() % 5);
    const rt::Integer selector1 = in.byte() % 4;
    const rt::Integer selector2 = in.byte() % 4;
    // Gives 95 to 120: a byte of 30 leaves 4, so the maturity age is 99.
    engine::g_intMaturityAge = static_cast<rt::Integer>(95 + in.byte() % 26);
    engine::RiderRecords.redim(0, 3);
    engine::RiderRateMatrix.redim(0, 3, 0, engine::kLedgerAgeLast);
    fuzz::put_file(engine::RatesDir + "Rider.dat", in.rest());

    rt::Single rate = 0;
    fuzz::runs([&] { engine::GetRiderRates(1, record, start_age, rate, selector1, offset, selector2); });
    records_round_trip(in.rest());
    return 0;
}
