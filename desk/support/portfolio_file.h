#pragma once
// The carrier's model portfolios, asset types and time horizons from Portfolio.INI in the
// company folder, as the asset allocation functions read them.
#include <array>
#include <string>

#include "runtime/basic_types.h"
#include "runtime/bounded_array.h"

namespace desk {

struct PortfolioAsset {
    rt::Integer TypeIndex = 0;  // the asset type's INDEX
    double Percent = 0;
};

struct Portfolio {
    std::string Name, Code, Message;
    rt::Integer Index = 0;
    rt::Integer AssetCount = 0;
    std::array<PortfolioAsset, 51> Assets{};
};

struct AssetType {
    std::string Name;
    rt::Integer Index = 0;
};

struct RiskPointRange {
    rt::Integer Min = 0, Max = 0, PortfolioIndex = 0;
};

struct TimeHorizon {
    rt::Integer Min = 0, Max = 0, RangeCount = 0;
    std::array<RiskPointRange, 21> Ranges{};
};

// Entry k comes from the file's (k + 1)-th name or number; entries past the counts keep
// what an earlier read left.
extern rt::Array<Portfolio> g_aryPortfolios;      // 0 to 20
extern rt::Integer g_intPortfolioCount;
extern rt::Array<AssetType> g_aryAssetTypes;      // 0 to 50
extern rt::Integer g_intAssetTypeCount;
extern rt::Array<TimeHorizon> g_aryTimeHorizons;  // 0 to 20
extern rt::Integer g_intTimeHorizonCount;
// The file's bytes that the tables were last read from whole; "" when none was.
extern std::string g_strPortfolioTextRead;

std::string portfolio_file_path();

// Reloads the tables when the file exists. An empty portfolio or asset type list is said in
// a message; any other failure stops the read and stays in the set-up error globals, the
// description ending in ":" and the step that failed.
void ReadPortfoliosText();

// The INDEX of the asset type of that name (any case, blanks around ignored); none: -1.
rt::Integer asset_type_index_of(const std::string& name);

// The INI library the read creates by class name, and the file and registry libraries it
// creates in turn.
void register_ini_library();

void reset_portfolio_tables();

}  // namespace desk
