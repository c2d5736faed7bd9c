#include "engine/framework/core/premium_allocation_writer.h"

namespace engine {

std::string premium_allocation_file_bytes(FundFileHeader header, const std::vector<FundRecord>& funds,
                                          const std::vector<FundIndexRecord>& index) {
    header.FileId = kPremAlFileId;
    if (header.Version == 0) header.Version = 1;
    header.FundCount = rt::to_integer(static_cast<Long>(funds.size()) - 1);
    rt::ByteWriter body;
    for (const FundRecord& f : funds) put_record(body, f);
    for (std::size_t i = 0; i < funds.size(); ++i) put_record(body, i < index.size() ? index[i] : FundIndexRecord{});
    rt::ByteWriter head;
    put_record(head, header);
    header.Length = rt::to_integer(static_cast<std::int64_t>(std::min<std::size_t>(head.size() + body.size(), 32767)));
    rt::ByteWriter out;
    put_record(out, header);
    out.put_bytes(body.bytes());
    return out.take();
}

}  // namespace engine
