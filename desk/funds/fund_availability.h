#pragma once
// Which funds of the premium allocation file a carrier offers with a plan: fund positions
// withheld by product for some carriers, a state approval table for one. The products the
// rules name are the deployment's configuration, not code.
#include <map>
#include <string>
#include <vector>

#include "runtime/basic_types.h"
#include "runtime/bounded_array.h"

namespace desk {

// By company code (upper case): the products (upper case) its fund rules name, the
// carrier's first configured product first. No product name of these carriers is given
// anywhere this build could read it from, so the tables start empty (no product meets a
// rule, no plan has an approval column) until the deployment fills them.
extern std::map<std::string, std::vector<std::string>> g_mapFundRuleProducts;

// The state approval column of a plan and product (both upper case), for the carrier whose
// funds follow the state approval file.
struct ApprovalColumn {
    std::string plan;
    std::string product;
    rt::Integer column = 0;
};
extern std::vector<ApprovalColumn> g_aryApprovalColumns;

// The record (203 bytes) of `state` in the state file's bytes, found among the records' state
// codes; an empty state, or one no record holds, takes the record of "AL". Raises when
// neither is there.
std::string client_state_record(const std::string& bytes, const std::string& state);

// True when the carrier offers the fund at `position` (1 to N of the fund table) with the
// plan; any failure on the way leaves the fund not offered.
bool IsFundAvailable(rt::Integer position, const std::string& company, const std::string& plan,
                     const std::string& state_file, const rt::Array<std::string>& data);

void reset_fund_availability();

}  // namespace desk
