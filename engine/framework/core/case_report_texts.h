#pragma once
// Report texts that every calculation engine takes from the same sources: the control file,
// the case's product record, the company options, the state record and the clock. Each
// product module adds the texts of its own case (names, options, riders) beside them.
#include <string>

#include "runtime/basic_types.h"
#include "runtime/dates.h"

namespace engine {

// ReportText 1 (the client file) and 101 on: the control file's texts.
void set_control_report_texts();

// The case's own names as its product module reads them.
struct CaseNames {
    std::string scenario_marker;  // not empty when the midpoint basis is projected
    std::string plan, product;    // client fields 7 and 8
    std::string agent;            // "First Last"
    std::string insured;          // "First Last"
    std::string sex, rate_class;  // as entered
};

// 4 the scenario-set marker, 6 the product code, 7 the plan, 8 the product, 10 the premium
// mode, 65 the agent, 80 the product's insured kind, 152 the class, 183 the sex, 190 the
// insured.
void set_case_report_texts(const CaseNames& names);

// The carrier's and the product's texts: policy form 140, company 142, distributor 143, the
// illustration's title 144, its disclaimer 145, company code 150, state name 151, product
// name 159, company name 192, illustration form 322, product line 323 and 324.
void set_carrier_report_texts();

// The time (181, hh:nn:ss) and date (185, mm-dd-yyyy) the run stamps on the reports.
void set_run_time_report_texts(rt::Date now);

// "Yes" in 184 for the increasing death benefit (option 2), and the option's letter in 189
// as the company numbers its options.
void set_face_option_report_texts(rt::Integer option);

// The policy wording: 353 the tax test ("CVAT" or "GL"), 370 to 378 owner and policy words.
void set_wording_report_texts(bool cvat);

// ReportText 187: each rider code of the rider records once, in record order, a code
// matching only as a whole code; "None" when the case has no rider. True when it has one.
bool list_rider_codes();

}  // namespace engine
