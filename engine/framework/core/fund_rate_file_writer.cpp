#include "engine/framework/core/fund_rate_file_writer.h"

#include "runtime/record_file.h"

namespace engine {

std::string fund_rate_file_bytes(const std::vector<FundRateRecord>& records) {
    rt::ByteWriter w;
    for (const FundRateRecord& r : records) {
        w.put_fixed(r.Name, 20);
        w.put_fixed(r.Text, 8);
        w.put(r.Rate);
        w.put(r.Marker);
        w.put(r.Spare);
    }
    return w.take();
}

}  // namespace engine
