#pragma once
// The presentation bridge file in its comma form, as the workbench's own ledgers read it:
// a first line of items, then each year's values one after the other.
#include <string>
#include <vector>

#include "runtime/basic_types.h"

namespace desk {

struct PresentationBridge {
    rt::Integer columns = 0;    // item 2: values per year
    rt::Integer years = 0;      // item 3, cut to the years the caller reads
    rt::Integer issue_age = 0;  // item 5
    std::string description;    // item 6: the product's description
    rt::Long face_amount = 0;   // item 10
    // The values as read, year after year; a file that ends early holds fewer.
    std::vector<double> values;

    // Value `position` (1 to columns) of `year` (1 to years); 0 where the file held none.
    double value(rt::Long year, rt::Long position) const;
};

// The file's path: <UserDir>\Bridge. under the work-file base name.
std::string presentation_bridge_path();

// Reads the header items and the values of at most `most_years` years. A missing file
// raises 53; a header item too large for its integer raises 6.
PresentationBridge ReadPresentationBridge(const std::string& path, rt::Integer most_years);

}  // namespace desk
