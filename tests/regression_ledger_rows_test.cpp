// The years a ledger prints, over every client of the regression run (the three demo clients
// and the cases of data/demo/regression/cases.ini) as the batch prints their text ledgers: a
// year in which the premium outlay changes has a row of its own. The reference is the same
// run with every client's ledger years set to "Every Year", which prints each year's outlay;
// the clients' own choice ("Standard": 1 to 20 and every fifth year) must print each year whose
// outlay differs from the year before.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "platform/output/tool_run.h"
#include "runtime/dates.h"
#include "runtime/paths.h"
#include "runtime/strings.h"
#include "runtime/text_lines.h"
#include "tests/support/tree_copy.h"

namespace {

namespace fs = std::filesystem;

struct Ledger {
    std::string client;
    std::vector<std::pair<int, std::string>> rows;  // year, premium outlay as printed
};

// The ledger rows of the run (year, age, then the premium outlay first), one list for each
// ledger: a year not above the one before starts the next ledger.
std::vector<Ledger> printed_ledgers(const std::vector<std::string>& lines) {
    std::vector<Ledger> ledgers;
    const std::regex prepared(R"(^\s*Prepared for: (.*)$)");
    const std::regex row(R"(^\s*(\d+)\s+\d+\s+(\$[0-9,]+)(\s.*)?$)");
    std::string client;
    for (const std::string& line : lines) {
        std::smatch m;
        if (std::regex_match(line, m, prepared)) client = rt::Trim(m[1].str());
        if (!std::regex_match(line, m, row)) continue;
        const int year = std::stoi(m[1]);
        if (ledgers.empty() || ledgers.back().rows.back().first >= year) ledgers.push_back({client, {}});
        ledgers.back().rows.emplace_back(year, m[2].str());
    }
    return ledgers;
}

class RegressionLedgerRows : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::current_path() / "regression_ledger_rows";
        fs::remove_all(root);
    }
    void TearDown() override {
        if (!HasFailure()) fs::remove_all(root);
    }

    // The run's ledgers, with the clients' ledger years (field 15) as given.
    std::vector<Ledger> run(const std::string& name, const std::string& ledger_years) const {
        const std::string source = KEST_SOURCE_DIR, build = KEST_BUILD_DIR, dir = (root / name).string();
        fs::create_directories(dir);
        std::vector<std::string> sources;
        for (const char* ini : {"/data/demo/carrier/clients.ini", "/data/demo/regression/cases.ini"}) {
            const std::string copy = dir + "/" + fs::path(ini).filename().string();
            std::string text;
            for (const std::string& line : rt::file_lines(source + ini))
                text += (rt::Trim(line).rfind("15 =", 0) == 0 ? "15 = " + ledger_years : line) + "\n";
            rt::write_file(copy, text);
            sources.push_back(copy);
        }
        const std::string cases = dir + "/cases", output = dir + "/ledgers.txt";
        const plat::ToolRun compiled =
            plat::run_tool(build + "/tools/regress_cases '" + cases + "' '" + sources[0] + "' '" + sources[1] + "'");
        EXPECT_EQ(compiled.rc, 0) << compiled.out;
        // Each run in a copy of the tree of its own: a run adds its clients there.
        const std::string tree = dir + "/tree";
        kest_testing::copy_runnable_tree(KEST_BASE_DIR, tree);
        for (const char* stale : {"/KestApps.dat", "/KestApps.log"}) fs::remove(tree + stale);
        const plat::ToolRun ran = plat::run_tool(
            "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u KEST " + std::string(rt::kFixedClockVariable) +
            "='2025-01-15 09:30:00' '" + build + "/tools/alma_regress' --cases '" + cases + "' --current '" + tree +
            "/Alma' --current-output '" + output +
            "' --company 9 --company-code LARKSPUR --company-folder Larkspur --calculation-timeout 60 --run-limit 600");
        EXPECT_EQ(ran.rc, 0) << ran.out;
        return printed_ledgers(rt::file_lines(output));
    }

    fs::path root;
};

TEST_F(RegressionLedgerRows, EveryYearThePremiumOutlayChangesHasItsRow) {
    const std::vector<Ledger> every = run("every_year", "Every Year"), standard = run("standard", "Standard");
    ASSERT_GE(standard.size(), 44u) << "the three demo clients and the regression cases";
    ASSERT_EQ(every.size(), standard.size());
    ASSERT_GT(every[0].rows.size(), standard[0].rows.size()) << "the reference prints every year";
    for (std::size_t n = 0; n < standard.size(); ++n) {
        SCOPED_TRACE(standard[n].client + ", ledger " + std::to_string(n + 1));
        ASSERT_EQ(every[n].client, standard[n].client);
        std::set<int> printed;
        for (const auto& [year, outlay] : standard[n].rows) printed.insert(year);
        for (std::size_t k = 1; k < every[n].rows.size(); ++k) {
            const auto& [year, outlay] = every[n].rows[k];
            if (outlay != every[n].rows[k - 1].second)
                EXPECT_TRUE(printed.count(year)) << "the outlay changes to " << outlay << " in year " << year
                                                 << ", which the ledger leaves out";
        }
    }
}

}  // namespace
