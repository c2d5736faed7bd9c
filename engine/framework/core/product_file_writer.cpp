#include "engine/framework/core/product_file_writer.h"

#include "engine/framework/core/state_file.h"

namespace engine {

namespace {
void stamp_header(RecordBytes& first, rt::Integer id, rt::Integer version, rt::Long length) {
    first.set_integer(0, id);
    first.set_integer(2, version);
    first.set_integer(4, static_cast<rt::Integer>(length));
}
}  // namespace

std::string products_file_bytes(std::vector<ProductFileRecord> records, rt::Integer version) {
    if (!records.empty()) stamp_header(records.front(), kProductFileId, version, kProductRecordSize);
    std::string out;
    for (const auto& r : records) out += r.bytes();
    return out;
}

std::string state_file_bytes(const std::vector<StateEntry>& states, rt::Integer version) {
    std::string out;
    for (std::size_t i = 0; i < states.size(); ++i) {
        RecordBytes r(kStateRecordSize);
        if (i == 0) stamp_header(r, kStateFileId, version, kStateRecordSize);
        r.set_text(6, 2, states[i].code);
        r.set_text(8, 20, states[i].name);
        r.set_text(53, 150, "");
        r.set_byte(52, states[i].number);
        out += r.bytes();
    }
    return out;
}

}  // namespace engine
