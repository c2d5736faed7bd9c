#pragma once
// The demo carrier's rate files, generated from the parameters of rates.ini and the 2001
// CSO tables it names. Each file is a header (H2 on; H1 is the header's length) and the
// values in record order, ready for engine::rate_file_bytes.
#include <string>
#include <vector>

#include "runtime/basic_types.h"
#include "tools/demo_source_text.h"

namespace demo {

// Rate classes 1 Preferred, 2 Non-Tobacco, 3 Tobacco; block 0 repeats Tobacco.
inline constexpr int kClassBlocks = 4;
inline constexpr int kSexes = 3;  // 0 male, 1 female, 2 unisex

// Annual mortality by sex, smoking and age last birthday, ages 0 to 120.
class MortalityBasis {
public:
    MortalityBasis(const SourceSection& parameters, const std::string& source_dir);
    double q(int sex, bool smoker, int age) const;

private:
    std::vector<double> rates_[kSexes][2];
};

struct RateTable {
    std::string file_name;
    std::vector<rt::Single> header;  // H2, H3, ...
    std::vector<rt::Single> values;
};

// Every rate file of rates.ini in `source_dir`, in the order of its sections.
std::vector<RateTable> build_rate_tables(const std::string& source_dir);

// The monthly cost of insurance per 1000 for an annual rate q (q capped at 1).
double monthly_coi_per_1000(double q);

}  // namespace demo
