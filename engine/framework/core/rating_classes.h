#pragma once
// Rating classes and bands: the proposal's class, table and flat-extra texts turned into an
// insured's coverage record, the printed class descriptions, and the face-amount band.
#include <optional>
#include <string>

#include "runtime/basic_types.h"

namespace engine {

using rt::Integer;

extern std::string g_strClassCode;   // class description of the last rating conversion

// Fills the rating fields of CoverageRecords(coverage) from the proposal's texts; the class
// comes from lookup section 601 ("00 0" when the text has no row).
void SetRatingClass(const std::string& class_text, Integer coverage, const std::string& table_text,
                    const std::string& flat_extra_years_text, const std::string& flat_extra_text,
                    const std::string& permanent_flat_extra_text);

// The class description of section `section` (600 when not given) for the class values,
// which it leaves in CaseValues 231 to 235 and ReportText(rpt::ClassCode) for the row's keys.
std::string LookupClassText(Integer rate_class, const std::string& class_text, Integer rated_flag,
                            Integer kind, std::optional<double> value1 = std::nullopt,
                            std::optional<double> value2 = std::nullopt,
                            std::optional<Integer> section = std::nullopt,
                            const std::optional<std::string>& fallback = std::nullopt);

// The band of the product's band limits that `amount` falls in, 1 when below them all.
void FindBand(double amount, Integer& band);

void reset_rating_classes();

}  // namespace engine
