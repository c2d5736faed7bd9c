// The solves on the demo carrier's clients, as FolioOne runs them: each solved value meets
// the target (in force to age 100 with a surrender value above 1), the value moved by twice
// the solve's tolerance against the search misses it, and the client file the solve
// rewrites, run again without the solve, gives the same ledger.
#include "engine/framework/core/case_value_slots.h"
#include "engine/ux/solve_globals.h"
#include "engine/ux/solve_demo_fixture.h"

namespace engine::ux::testing {
namespace {

TEST_F(SolveDemoTest, NumberOfPremiumPayments) {
    write_alice({{14, "# OF PAYMENTS"}, {38, "A100"}}, 4000, 55);
    check_solve("# OF PAYMENTS", [] {
        EXPECT_GT(PremiumYears, 1);
        EXPECT_LT(PremiumYears, 55);
        EXPECT_EQ(ClientData(38), "A" + LongText(45 + PremiumYears));  // written back as entered
        return Change{{{38, "Y" + LongText(PremiumYears - 1)}}, {}};
    });
}

// The face as the search found it; the client file keeps it in whole units, which meet the
// target too, and 200 more miss it.
TEST_F(SolveDemoTest, FaceAmount) {
    write_alice({{14, "FACE"}});
    solve("FACE");
    EXPECT_TRUE(meets_target());
    const double face = FaceAmountCy.to_double();
    EXPECT_EQ(FaceAmount, SolveBest);
    EXPECT_EQ(face, rt::CCur(SolveBest).to_double());
    EXPECT_GT(face, 20000);
    EXPECT_LT(face, 5000000);
    EXPECT_EQ(FaceByAge(45), FaceAmount);
    EXPECT_EQ(FaceByAge(99), FaceAmount);
    EXPECT_EQ(SegmentAmount(1), FaceAmount);
    EXPECT_EQ(ClientData(6), LongText(rt::CLng(face)));
    rerun_without_solve();
    EXPECT_TRUE(meets_target());
    EXPECT_EQ(FaceAmountCy.to_double(), rt::CLng(face));
    rerun_without_solve({{{6, LongText(rt::CLng(face) + 200)}}, {}});
    EXPECT_FALSE(meets_target());
}

// On the specified basis the solve projects the client's own rates (4% here), the scenario
// the illustration runs first.
TEST_F(SolveDemoTest, FaceOnTheClientsRates) {
    edit_client("Prop1.ACD", {{14, "FACE"}, {32, "Specified"}}, [](rt::Array2<Single>& s) {
        for (int y = 1; y <= 100; ++y) s(6, y) = 4;
    });
    solve("FACE");
    EXPECT_EQ(ScenarioTable(1), 2);
    EXPECT_FLOAT_EQ(ledger_at("2M", 1), 1.04f);
    EXPECT_EQ(ScenarioLapseYear(2), 0);
    EXPECT_GT(ledger_at("2S", 99), 1);
    EXPECT_GT(FaceAmountCy.to_double(), 20000);
}

// Brian takes his loans of policy years 21 to 25 as an income, and his monthly premiums stay
// within his guideline level premium: the largest yearly loan that keeps him in force to 100
// (his own 10,000 lapse him in his eighties).
TEST_F(SolveDemoTest, IncomeAmount) {
    edit_client("Prop2.ACD", {{14, "INCOME"}, {40, "0"}, {41, "60"}, {42, "5"}});
    check_solve("INCOME STREAM", [] {
        EXPECT_EQ(CaseValues(cv::PremiumCutYear), 0);  // no premium cut to the guideline limit
        EXPECT_GE(g_lngIncomeAmount, CompanyOptions.MinimumIncome());
        EXPECT_LT(g_lngIncomeAmount, 10000);
        for (Long a = 60; a <= 64; ++a) EXPECT_EQ(ledger_at("1L", a), g_lngIncomeAmount) << a;
        EXPECT_EQ(ledger_at("1L", 59), 0);
        EXPECT_EQ(ledger_at("1L", 65), 0);
        EXPECT_EQ(ClientData(40), LongText(g_lngIncomeAmount));
        const Single raised = static_cast<Single>(g_lngIncomeAmount + 2);
        return Change{{}, [raised](rt::Array2<Single>& s) {
                          for (int y = 21; y <= 25; ++y) s(4, y) = raised;
                      }};
    });
}

TEST_F(SolveDemoTest, IncomeDuration) {
    write_alice({{11, "Withdrawal"}, {13, "Yes"}, {14, "INCOME DURATION"}, {40, "1000"}, {41, "65"}, {42, "35"},
                 {38, "A100"}},
                3000, 55);
    check_solve("INCOME DURATION", [] {
        EXPECT_GT(g_lngIncomeYears, 1);
        EXPECT_LT(g_lngIncomeYears, 35);
        EXPECT_EQ(ClientData(42), LongText(g_lngIncomeYears));
        const int last_year = static_cast<int>(65 - 45 + g_lngIncomeYears);  // the policy year of the last income
        return Change{{}, [last_year](rt::Array2<Single>& s) { s(5, last_year + 1) = 1000; }};
    });
}

// The face whose minimum premium the premium pays: the rewritten client runs the same
// ledger, and two face units more would need a minimum premium above it.
TEST_F(SolveDemoTest, MaximumFaceForThePremium) {
    write_alice({{14, "MAX FACE"}, {308, "0"}});
    solve("MAX FACE");
    const double face = FaceAmountCy.to_double();
    EXPECT_GT(face, 20000);
    EXPECT_EQ(face, rt::Int(face / 1000) * 1000);  // whole face units
    EXPECT_LE(ledger_at("2P", 45), 3000);
    EXPECT_EQ(ledger_at("0P", 45), 3000);
    EXPECT_EQ(g_intClientUpdateCode, 6);
    EXPECT_EQ(ClientData(6), LongText(rt::CLng(face)));
    const Ledger solved = ledger();
    rerun_without_solve();
    EXPECT_EQ(ledger(), solved);
    rerun_without_solve({{{6, LongText(rt::CLng(face) + 2000)}}, {}});
    EXPECT_GT(ledger_at("2P", 45), 3000);
}

// Her level premium to 100 with her lump sum at issue: its search runs up to her guideline
// level premium, and the premium it finds stays within the guideline limit.
TEST_F(SolveDemoTest, LevelPremiumCarriesThePolicyTo100) {
    write_alice({{14, "PREMIUM"}, {38, "A100"}}, 0, 0);
    check_solve("PREMIUM", [] {
        const double premium = PremiumAmountCy.to_double();
        EXPECT_GT(premium, 100);
        EXPECT_LT(premium, ledger_at("2G", 45));
        EXPECT_EQ(CaseValues(cv::PremiumCutYear), 0);  // no premium cut to the guideline limit, so no warning
        EXPECT_FALSE(rt::file_exists(session_file(".ERR")));
        EXPECT_EQ(ClientData(37), rt::LTrim(rt::Str(rt::CLng(premium * 100) / 100.0)));  // whole cents
        EXPECT_NEAR(ledger_at("0P", 99), premium, 0.001);
        const Single lowered = static_cast<Single>(premium - 2);
        return Change{{}, [lowered](rt::Array2<Single>& s) {
                          for (int y = 1; y <= 55; ++y) s(3, y) = lowered;
                      }};
    });
}

// The lump sum she pays at issue is what the solve finds, with her premium paid to 100. The
// search tries no lump sum, then her guideline single premium, then halves between them;
// with the single premium paid her premiums wait until the guideline level premiums catch
// up, which carries her to 100 only with premiums to 100 (hers stop at 65, and then even
// the single premium lapses her before 100).
TEST_F(SolveDemoTest, LumpSumCarriesThePolicyTo100) {
    write_alice({{14, "LUMP SUM"}, {101, "0"}, {38, "A100"}}, 3000, 55);
    check_solve("LUMPSUM", [] {
        const Single lump_sum = ComponentAmounts(2);
        EXPECT_GE(lump_sum, 10);
        EXPECT_LT(lump_sum, ledger_at("1G", 45));
        EXPECT_EQ(lump_sum, rt::Int(lump_sum));  // whole units
        EXPECT_EQ(ClientData(102), rt::LTrim(rt::Str(lump_sum)) + ".00");
        return Change{{{102, LongText(rt::CLng(lump_sum) - 2)}}, {}};
    });
}

// A target no value of the solve can reach ends the case with its reason, unless client
// field 298 lets the bound stand.
TEST_F(SolveDemoTest, UnreachableTargetEndsWithItsError) {
    struct Row {
        const char* name;
        Fields fields;
        Single premium;
        Integer error;
    };
    const Row rows[] = {
        {"payments of 300 a year", {{14, "# OF PAYMENTS"}, {38, "A100"}, {101, "0"}}, 300, kErrTargetNotMet},
        {"a face for 100 a year", {{14, "FACE"}, {101, "0"}}, 100, kErrNoFaceForPremium},
        {"a face without premium or lump sum", {{14, "FACE"}, {17, "No"}, {37, "0"}}, 0, kErrNothingToSolve},
        {"a maximum face for 10 a year", {{14, "MAX FACE"}, {37, "10"}, {308, "0"}}, 10, kErrPremiumBelowMinimum},
        {"a lump sum alone: her guideline single premium lapses her at 86", {{14, "LUMP SUM"}, {101, "0"}}, 0,
         kErrTargetNotMet},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        write_alice(r.fields, r.premium, 55);
        EXPECT_EQ(run_case(kSolved), "Policy Calc");
        EXPECT_EQ(g_intEngineError, r.error);
    }
    Fields waived = rows[0].fields;
    waived.emplace_back(298, "YES");
    write_alice(waived, 300, 55);
    calculate(kSolved);
    EXPECT_EQ(PremiumYears, 55);  // the bound stands
}

}  // namespace
}  // namespace engine::ux::testing
