#include "desk/support/portfolio_file.h"

#include "desk/core/desk_globals.h"
#include "desk/support/setup_errors.h"
#include "desk/support/utility_routines.h"
#include "engine/framework/core/table_lookup.h"
#include "libs/util/fileio/fileio_classes.h"
#include "libs/util/inifile/cls_find.h"
#include "libs/util/inifile/inifile_classes.h"
#include "libs/util/registry/registry_classes.h"
#include "platform/message_box.h"
#include "runtime/convert.h"
#include "runtime/paths.h"
#include "runtime/strings.h"

namespace desk {

rt::Array<Portfolio> g_aryPortfolios(0, 20);
rt::Integer g_intPortfolioCount = 0;
rt::Array<AssetType> g_aryAssetTypes(0, 50);
rt::Integer g_intAssetTypeCount = 0;
rt::Array<TimeHorizon> g_aryTimeHorizons(0, 20);
rt::Integer g_intTimeHorizonCount = 0;
std::string g_strPortfolioTextRead;

namespace {

constexpr rt::Integer kMaxPortfolios = 20;
constexpr rt::Integer kMaxAssetTypes = 50;

// The steps of the read, named in a failure's description: the portfolio list is step 4,
// its portfolios 5, the asset type list 6, the asset types 7 and the time horizons 8.
enum Step { kPortfolioList = 4, kPortfolio = 5, kAssetTypeList = 6, kAssetType = 7, kHorizonCount = 8, kHorizon = 8 };

// One key of the file through the INI library; `step` says which part of the read runs.
class PortfolioReader {
public:
    PortfolioReader(KestBMSIniFile::clsFind& find, std::string path) : find_(find), path_(std::move(path)) {}

    std::string text(const std::string& section, const std::string& key) { return find_.Find(section, key, "", path_); }
    // A number the file must give: empty or not a number fails the read.
    rt::Integer required(const std::string& section, const std::string& key) { return rt::CInt(text(section, key)); }
    double required_double(const std::string& section, const std::string& key) { return rt::CDbl(text(section, key)); }
    // A count: its leading digits, 0 when empty.
    rt::Integer count(const std::string& section, const std::string& key) { return rt::CInt(rt::Val(text(section, key))); }

    // The trimmed names of a comma list; more than `most` fails the read.
    std::vector<std::string> names(const std::string& section, const std::string& key, rt::Integer most) {
        rt::Array<std::string> items;
        rt::Integer n = 0;
        engine::SplitList(text(section, key), items, n);
        if (n > most) rt::raise(rt::err::subscript);
        std::vector<std::string> out;
        for (rt::Integer k = 1; k <= n; ++k) out.push_back(rt::Trim(items(k)));
        return out;
    }

    Step step = kPortfolioList;

private:
    KestBMSIniFile::clsFind& find_;
    std::string path_;
};

void say_nothing_defined(const std::string& what, const std::string& path) {
    plat::MsgBox("There are not any " + what + " defined in the " + shown_path(path) + " file." + "\r" +
                     "Asset Allocation will not work correctly until the problem is fixed.",
                 plat::vbCritical);
}

// fault: a count kept past its table, with the read then failing at the first entry that
// does not fit, leaves the allocation tab walking entries past the table's end; the count
// is refused with the same subscript failure before it is kept, and no entry is read.
rt::Integer fitting(rt::Integer count, std::size_t table) {
    if (count > rt::Integer(table)) rt::raise(rt::err::subscript);
    return count;
}

void read_portfolio(PortfolioReader& in, Portfolio& p, const std::string& name) {
    in.step = kPortfolio;
    const std::string section = "PORTFOLIO: " + name;
    p.Name = name;
    p.Code = in.text(section, "CODE");
    p.Message = in.text(section, "MESSAGE");
    p.Index = in.required(section, "INDEX");
    p.AssetCount = fitting(in.count(section, "ASSET TYPES"), p.Assets.size());
    for (rt::Integer i = 0; i < p.AssetCount; ++i) {
        const std::string key = "ASSET TYPE" + std::to_string(i + 1);
        p.Assets[std::size_t(i)].TypeIndex = in.required(section, key + " INDEX");
        p.Assets[std::size_t(i)].Percent = in.required_double(section, key + " PERCENT");
    }
}

void read_horizon(PortfolioReader& in, TimeHorizon& h, int number) {
    in.step = kHorizon;
    const std::string section = "TIME HORIZON" + std::to_string(number);
    h.Min = in.count(section, "MIN");
    h.Max = in.count(section, "MAX");
    h.RangeCount = fitting(in.count(section, "Risk Point Ranges"), h.Ranges.size());
    for (rt::Integer r = 0; r < h.RangeCount; ++r) {
        const std::string key = "Risk Point Range" + std::to_string(r + 1);
        RiskPointRange& range = h.Ranges[std::size_t(r)];
        range.Min = in.count(section, key + " MIN");
        range.Max = in.count(section, key + " MAX");
        range.PortfolioIndex = in.count(section, key + " PORTFOLIO INDEX");
    }
}

// True when every step ran; an empty list has been said and ends the read early.
bool read_tables(PortfolioReader& in, const std::string& path) {
    const std::vector<std::string> portfolios = in.names("PORTFOLIOS", "PORTFOLIOS", kMaxPortfolios);
    if (portfolios.empty()) {
        say_nothing_defined("portfolios", path);
        return false;
    }
    g_intPortfolioCount = rt::Integer(portfolios.size());
    for (std::size_t k = 0; k < portfolios.size(); ++k) read_portfolio(in, g_aryPortfolios(rt::Long(k)), portfolios[k]);

    in.step = kAssetTypeList;
    const std::vector<std::string> types = in.names("ASSET TYPES", "ASSET TYPES", kMaxAssetTypes);
    if (types.empty()) {
        say_nothing_defined("asset types", path);
        return false;
    }
    g_intAssetTypeCount = rt::Integer(types.size());
    in.step = kAssetType;
    for (std::size_t k = 0; k < types.size(); ++k) {
        g_aryAssetTypes(rt::Long(k)).Name = types[k];
        g_aryAssetTypes(rt::Long(k)).Index = in.required("ASSET TYPE: " + types[k], "INDEX");
    }

    in.step = kHorizonCount;
    g_intTimeHorizonCount = fitting(in.count("TIME HORIZONS", "TIME HORIZONS"), std::size_t(g_aryTimeHorizons.ubound() + 1));
    for (int h = 1; h <= g_intTimeHorizonCount; ++h) read_horizon(in, g_aryTimeHorizons(h - 1), h);
    return true;
}

}  // namespace

std::string portfolio_file_path() { return ProgDir + g_strCompanyDir + "\\Portfolio.INI"; }

void ReadPortfoliosText() {
    g_strRoutineName = "ReadPortfoliosText";
    const std::string path = portfolio_file_path();
    if (!FileExistsFso(path)) return;
    // The same bytes give the same tables: every layout of the allocation tab reads the file,
    // and a read key by key parses it once a key. Only a read that ran every step is kept, so
    // a file that failed or showed a message is read, and says so, each time.
    std::string bytes;
    try {
        bytes = rt::read_file(path);
    } catch (const rt::Error&) {
        bytes.clear();
    }
    if (!bytes.empty() && bytes == g_strPortfolioTextRead) return;
    g_strPortfolioTextRead.clear();
    std::unique_ptr<plat::ComObject> object = CreateComponent("KestBMSIniFile.clsFind", "");
    auto* find = dynamic_cast<KestBMSIniFile::clsFind*>(object.get());
    if (!find) return;
    PortfolioReader in(*find, path);
    bool whole = false;
    try {
        whole = read_tables(in, path);
    } catch (const rt::Error& e) {
        record_setup_error(e, std::to_string(in.step));
        return;
    }
    if (whole) g_strPortfolioTextRead = bytes;
}

rt::Integer asset_type_index_of(const std::string& name) {
    const std::string wanted = rt::UCase(rt::Trim(name));
    for (rt::Integer k = 0; k < g_intAssetTypeCount; ++k)
        if (rt::UCase(g_aryAssetTypes(k).Name) == wanted) return g_aryAssetTypes(k).Index;
    return -1;
}

void register_ini_library() {
    KestBMSRegistry::RegisterClasses();
    KestBMSFileIO::RegisterClasses();
    KestBMSIniFile::RegisterClasses();
}

void reset_portfolio_tables() {
    g_aryPortfolios.clear();
    g_aryAssetTypes.clear();
    g_aryTimeHorizons.clear();
    g_intPortfolioCount = g_intAssetTypeCount = g_intTimeHorizonCount = 0;
    g_strPortfolioTextRead.clear();
}

}  // namespace desk
