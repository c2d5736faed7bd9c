#pragma once
// clsGrid: the service behind the fund grids. It reads a carrier's grid layout from
// premalloc.ini, the funds offered to a client from the premium allocation file, and
// writes such funds into a flexible grid (or as rows of an HTML table).
#include <string>
#include <vector>

#include "desk/funds/fund_records.h"
#include "runtime/bounded_array.h"

namespace desk {

class FlexGrid;

class clsGrid : public plat::ComObject {
public:
    // The column definitions of the section of `p_strCompanyID`, in file order, and its
    // caption. A missing file or section gives no columns and leaves the caption alone;
    // false for a column count or an alignment that is no number.
    bool ReadGridLayout(std::vector<clsColumn>& p_colGridDescription, std::string p_strCompanyID,
                        std::string p_strINIFile, std::string& p_strFormCaption, bool p_blnCashValue = false);

    // The funds of the premium allocation file offered for the client, each with the
    // client's allocation in DSP. False when the file is missing (the collection as it
    // was) or cannot be read (the records added so far stay).
    bool ReadGridData(const std::string& p_strPremAllocFileName, const std::string& p_strCompanyID,
                      const std::string& p_strGenericPlanName, const rt::Array<std::string>& p_astrData,
                      FundCollection& p_colPremAllocData, const std::string& p_strStateFileName,
                      bool p_blnByPassFilters = false, bool p_blnSortOrder = true, rt::Integer p_blnSortIndex = 1,
                      bool p_blnShowFundsByType = false, rt::Integer p_intAssetTypeIndex = -1);

    // One grid row per record from row 1 and one cell per column definition. With
    // `p_strHTML` the rows are appended to it as empty table rows instead. Errors (a
    // property or colour the layout names wrongly) reach the caller; rows written stay.
    bool PopulateGrid(const FundCollection& p_colGridData, const std::vector<clsColumn>& p_colGridLayout,
                      FlexGrid* p_objGrid = nullptr, std::string* p_strHTML = nullptr);

private:
    // The key's value in the section; true when the section exists. An error leaves
    // `value` as it was and gives false.
    bool GetIniValue(const std::string& file, const std::string& section, const std::string& key,
                     std::string& value) const;
};

// The funds offered for the client's company, plan (the listed name of the product in
// field 8) and state, in the fund list (stored order) FundListVariant chooses, each with the
// client's allocation in DSP; with funds shown by type (g_blnFundsByModel) an asset type
// other than -1 keeps the funds of that type; a file that cannot be read fills nothing.
// Always 0.
rt::Integer LoadFundData(FlexGrid* grid, FundCollection& records, const rt::Array<std::string>& data,
                         rt::Integer asset_type);

// The fund list of the client: 1 unless the carrier keeps a table of lists in the section
// "<company> FUND LISTS" of its premalloc.ini, by the name its rule reads (KESTWDEV company 4
// the plan type, lists 2 or 3; PADRIKO (1-7) and TEVANSKI (1-3) the product; OSPERDAN (1-9)
// and TORVANE (1-6) the general plan name). An entry holds the list, and for OSPERDAN (ME,
// NH, NY, VT) and TEVANSKI (FL, MN, NY, PA, WA) after a comma the list of a client in those
// states. A number outside the carrier's lists is list 1.
rt::Integer FundListVariant(const rt::Array<std::string>& data, const std::string& general_plan);

void register_fund_grid_classes();

}  // namespace desk
