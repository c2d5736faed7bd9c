#pragma once
// The names of the folders a process looks into, kept as listed, so that finding a name spelled
// in another case (or learning that there is none) costs the same in a folder of a thousand
// files as in one of ten. A folder listed a second time is followed from then on through the
// kernel's notices of its changes (inotify): a batch changes its folders between nearly all of
// its look-ups and would otherwise list them again for each. Where notices cannot be had, a
// listing is current while the folder's time stamp is the one it was listed under.
#include <string>
#include <vector>

namespace rt {

// The name in `dir` that is `comp` in any case, the first in sort order when there are
// several; empty when there is none (or no such folder).
std::string find_folded(const std::string& dir, const std::string& comp);

// The names in `dir` that match `mask` (* and ?, case-insensitive, as wildcard_match), sorted.
std::vector<std::string> matching_names(const std::string& dir, const std::string& mask);

}  // namespace rt
