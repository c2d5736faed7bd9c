#pragma once
// The case records as the bridge file stores them: field by field, no padding, fixed texts
// blank-padded to their width, variable texts with a 16-bit count.
#include "engine/framework/core/case_records.h"
#include "runtime/record_file.h"

namespace engine {

// Least bytes a coverage report record takes (all its texts empty).
inline constexpr std::size_t kCoverageReportRecordMinBytes = 228;

void put_record(rt::ByteWriter& w, const CoverageRecord& r);
void put_record(rt::ByteWriter& w, const BenefitRecord& r);
void put_record(rt::ByteWriter& w, const RiderRecord& r);
void put_record(rt::ByteWriter& w, const CoverageReportRecord& r);

void get_record(rt::ByteReader& in, CoverageRecord& r);
void get_record(rt::ByteReader& in, BenefitRecord& r);
void get_record(rt::ByteReader& in, RiderRecord& r);
void get_record(rt::ByteReader& in, CoverageReportRecord& r);

}  // namespace engine
