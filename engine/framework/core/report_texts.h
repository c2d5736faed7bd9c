#pragma once
// The report texts and case values every product's reports share: printed years, the total
// face amount, per-insured coverage texts with their rating wording, the carrier's product
// and company wording from the lookup table, the run's date and the reported policy date.
#include <string>

#include "engine/framework/core/case_records.h"
#include "runtime/basic_types.h"

namespace engine {

using rt::Integer;

// The years shown for coverage ending at `end_age`: to the end age, capped by
// CaseValues(cv::CoverageYearsCap) and by the first segment's years.
Integer CoverageYears(Integer end_age);

// After the product module's own report texts, before the final run.
void SetCommonReportTexts();

// The rating wording of a rated insured, e.g. " Table B,  $5.00 per $1000 for  10 years";
// empty when the insured is not rated.
std::string rating_description(const CoverageRecord& coverage);

// ReportText(rpt::RunDate), the run's date and time, and ReportText(rpt::PolicyDate), the policy date of the
// reported year, for the moment `now` (a serial date).
void set_report_date_texts(double now);

}  // namespace engine
