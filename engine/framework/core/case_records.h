#pragma once
// The records of one case that the core, the product module and the bridge file share.
// Field order follows the bridge file, which stores them field by field; fields that no
// routine names yet carry their field-code number.
#include <string>

#include "runtime/basic_types.h"

namespace engine {

using rt::Currency;
using rt::Double;
using rt::Integer;
using rt::Single;

// One insured: the base insured, the other insureds and a joint second insured.
struct CoverageRecord {
    Integer IssueAge = 0;           // field 0
    Integer SexCode = 0;            // field 1
    std::string SexText;            // field 2, 9 characters
    std::string Field3;             // field 3, 1 character: the insured's kind
    Currency Amount;                // field 4, in thousands
    Integer TableRating = 0;        // field 5
    std::string TableCode;          // field 6, 2 characters
    Single MortalityMultiple = 0;   // field 7
    Currency PermanentFlatExtra;    // field 8
    Integer FlatExtraYears = 0;     // field 9
    Currency TemporaryFlatExtra;    // field 10
    Integer LastAge = 0;            // field 11
    Integer RateClass = 0;          // field 12
    std::string ClassText;          // field 13, 12 characters
    Integer RatedFlag = 0;          // field 14
    Integer Field20 = 0;
    Integer Field22 = 0;
    std::string Field21;            // 6 characters
    Single Field15 = 0, Field16 = 0, Field17 = 0, Field18 = 0;
};

// One benefit line of the reports.
struct BenefitRecord {
    std::string Field0;             // 9 characters: the benefit's name
    Single Amount = 0;              // field 1, in thousands
    Single Unprinted1 = 0;
    Integer Field2 = 0;             // end age
    std::string Field3;             // 25 characters
    std::string Field4;             // 3 characters
    Integer Field5 = 0;             // years
    std::string Unprinted2;         // 200 characters
};

// One rider of the case, by rider index.
struct RiderRecord {
    std::string RiderCode;          // field 0, 5 characters
    std::string Field1;             // 132 characters
    Integer ToAge = 0;              // field 2
    Single Field3 = 0;
    Single IssueRate = 0;           // field 4
    Single Field5 = 0;
    Integer RateKey = 0;            // field 6
    Single Amount = 0;              // field 7, in thousands
    Integer Active = 0;             // field 8, above 0 = on the case
    Integer Field9 = 0;
    Single BenefitAmount = 0;       // field 10
    Double Field11 = 0;
    Double Field12 = 0;
    Double Field13 = 0;
    Double Field14 = 0;
    Double Field15 = 0;
    Integer Field17 = 0;
    std::string Field16;            // 49 characters
};

// What the reports print per insured.
struct CoverageReportRecord {
    Integer Field51 = 0;
    std::string Field52, Field53, Field54, Field55, Field56;
    Single Field57 = 0;
    std::string Field58;
    Integer Field64 = 0;
    std::string Field65, Field66, Field67, Field68;
    Single Field59 = 0;
    Double Field60 = 0;
    Double Field62 = 0;
    std::string Unprinted;          // 180 characters
};

}  // namespace engine
