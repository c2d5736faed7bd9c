// CMP.OPT: the engines' and the workbench's read of a company record, and each record's
// write reading back the same.
#include "desk/core/company_options.h"
#include "desk/core/desk_globals.h"
#include "engine/framework/core/company_options.h"
#include "engine/framework/core/control_file.h"
#include "engine/framework/core/engine_globals.h"
#include "fuzz/desk_case.h"
#include "fuzz/engine_case.h"

namespace {

void records_round_trip(std::string_view file) {
    // Steps by the full record size but asks only for the used bytes, so a last record without its
    // padding is still checked and a shorter tail is skipped.
    for (std::size_t at = 0; at + engine::kCompanyRecordUsed <= file.size(); at += engine::kCompanyRecordSize) {
        // The first encoding is the reference, not the input, so bytes that decoding drops or
        // normalises cause no mismatch.
        const std::string written = engine::encode_company_options(engine::decode_company_options(file.substr(at)));
        fuzz::require_same(written, engine::encode_company_options(engine::decode_company_options(written)),
                           "company options record");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Input in(data, size);
    // Gives 0 to 11 (a byte of 25 gives 1), the same company for both reads.
    const rt::Integer company = static_cast<rt::Integer>(in.byte() % 12);
    const std::string_view file = in.rest();

    fuzz::fresh_engine();
    engine::g_intCompanyNumber = company;
    fuzz::put_file(engine::ProgDir + "\\CMP.OPT", file);
    fuzz::runs([] { engine::load_engine_company_options(); });

    fuzz::fresh_workbench();
    desk::g_intCompanyNumber = company;
    fuzz::put_file(desk::ProgDir + "\\CMP.OPT", file);
    fuzz::desk_runs([] { desk::ReadCompanyOptions(); });

    // Runs outside fuzz::runs, so an exception here is not absorbed as in the reads above.
    records_round_trip(file);
    return 0;
}
