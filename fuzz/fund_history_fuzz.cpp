// Fund histories (".hst"): the payout-factor pair and the unit-value files the fund rates
// window reads. What is read writes back as the same bytes.
#include "desk/core/fund_history.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    desk::FundHistory history;
    if (!fuzz::runs([&] { history = desk::parse_fund_history(bytes); })) return 0;
    fuzz::require(history.Records.size() == std::size_t(history.Header.RecordCount), "records and count differ");
    const std::string written = desk::fund_history_bytes(history);
    fuzz::require_same(written, bytes.substr(0, written.size()), "a history written back");
    return 0;
}
