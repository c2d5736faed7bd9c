#include "engine/framework/core/rate_file_writer.h"

#include "runtime/record_file.h"

namespace engine {

std::string rate_file_bytes(const std::vector<rt::Single>& header, const std::vector<rt::Single>& values) {
    rt::ByteWriter w;
    w.put(static_cast<rt::Single>(header.size() + 1));
    for (rt::Single h : header) w.put(h);
    for (rt::Single v : values) w.put(v);
    return w.take();
}

std::string encode_rider_record(const RiderFileRecord& d) {
    rt::ByteWriter w;
    w.put_fixed(d.Description, 40);
    w.put_fixed(d.RiderCode, 5);
    w.put_fixed(d.Text45, 14);
    w.put(d.ReadOption);
    w.put(d.Years);
    w.put_fixed(d.DurationKind, 1);
    w.put(d.ControlValue);
    for (const auto& name : d.RateFileNames) w.put_fixed(name, 12);
    for (auto n : d.RepeatCounts) w.put(n);
    for (auto n : d.SegmentEnds) w.put(n);
    for (const auto& k : d.SegmentKinds) w.put_fixed(k, 1);
    for (auto n : d.Unread134) w.put(n);
    w.put_fixed(d.Text146, 38);
    return w.take();
}

std::string rider_file_bytes(const std::vector<RiderFileRecord>& records) {
    std::string out;
    for (const auto& r : records) out += encode_rider_record(r);
    return out;
}

}  // namespace engine
