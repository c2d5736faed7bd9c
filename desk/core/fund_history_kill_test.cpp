// Killed at any moment, the histories that must agree still agree: the payout pair holds the
// same months in both files, and a unit-value history's XML copy the months of the history,
// once a reader has finished what a kill left committed but not yet in place.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <random>

#include "desk/core/desk_globals.h"
#include "desk/core/fund_history.h"
#include "desk/core/premium_allocation_file.h"
#include "platform/xml/dom_document.h"
#include "runtime/dates.h"
#include "runtime/paths.h"
#include "tests/support/kill_test.h"

namespace desk {
namespace {

namespace fs = std::filesystem;

// A history of `months` month-ends of fund 7.
FundHistory history(int months) {
    FundHistory h;
    h.Header.SlotCount = 1;
    h.Header.FundNumbers[1] = 7;
    for (int m = 0; m < months; ++m) {
        FundMonthEnd e;
        e.Date = rt::DateSerial(2020 + m / 12, 1 + m % 12, 28);
        e.Values[1] = 10 + m;
        h.Records.push_back(e);
    }
    h.Header.RecordCount = months;
    return h;
}

class KilledHistories : public ::testing::Test {
protected:
    void SetUp() override {
        fs::remove_all(dir);
        fs::create_directories(dir + "/Larkspur");
        saved_prog = ProgDir;
        saved_company = g_strCompanyDir;
        ProgDir = dir + "/";
        g_strCompanyDir = "Larkspur";
        g_aryFunds.clear();
        engine::FundRecord fund;
        fund.FundNumber = 7;
        fund.FundName = "Growth";
        fund.Text5 = "N/A";
        g_aryFunds.push_back(fund);
    }
    void TearDown() override {
        ProgDir = saved_prog;
        g_strCompanyDir = saved_company;
        g_aryFunds.clear();
        reset_fund_history();
        if (!HasFailure()) fs::remove_all(dir);
    }
    // Writes the two versions (a month apart) one after the other until killed.
    template <class Write>
    void kill_while_writing(const char* what, Write write) {
        std::mt19937 random(85);
        std::uniform_int_distribution<int> moment(200, 20000);
        const int rounds = kest::testing::kill_rounds(100);
        int finished = 0;
        for (int k = 1; k <= rounds; ++k) {
            SCOPED_TRACE(std::string(what) + ", kill " + std::to_string(k));
            ASSERT_TRUE(kest::testing::kill_after(std::chrono::microseconds(moment(random)), [&] {
                for (int months = 12;; months = months == 12 ? 13 : 12) write(months);
            }));
            finished += rt::file_exists(fund_history_journal(dir + "/Larkspur/x")) ? 1 : 0;
            check();
            if (HasFatalFailure()) return;
        }
        std::cout << "[ kills    ] " << what << ": " << rounds << " kills, " << finished
                  << " left a committed write for the reader to finish\n";
    }
    std::function<void()> check;
    const std::string dir = fs::current_path().string() + "/killed_histories";
    std::string saved_prog, saved_company;
};

TEST_F(KilledHistories, ThePayoutPairAlwaysHoldsTheSameMonths) {
    check = [&] {
        const FundHistory first = read_fund_history(payout_history_path(1));
        const FundHistory second = read_fund_history(payout_history_path(2));
        ASSERT_EQ(first.Records.size(), second.Records.size()) << "the 3.5% file and the 5.0% file are apart";
        ASSERT_TRUE(first.Records.size() == 12 || first.Records.size() == 13);
    };
    g_History1 = g_History2 = history(12);
    WritePayoutHistories();
    kill_while_writing("payout pair", [](int months) {
        g_History1 = g_History2 = history(months);
        WritePayoutHistories();
    });
}

TEST_F(KilledHistories, TheXmlCopyIsNeverAMonthBehindItsHistory) {
    const std::string path = dir + "/Larkspur/SM1NAV.hst";
    check = [&] {
        const std::size_t months = read_fund_history(path).Records.size();
        msxml::DOMDocument copy;
        ASSERT_TRUE(copy.Load(fund_history_xml_path(path))) << "the copy is whole";
        ASSERT_EQ(copy.documentElement().selectNodes("//MonthEnd").size(), months);
    };
    g_History1 = history(12);
    WriteFundHistoryXml(path);
    kill_while_writing("unit values and their copy", [&](int months) {
        g_History1 = history(months);
        WriteFundHistoryXml(path);
    });
}

}  // namespace
}  // namespace desk
