// The solve kinds the demo clients' own choices never reach, each on a copy of Alice: the
// premiums at a guideline amount and the switch to the solved kind 4, the faces by premium
// option, the faces for a guideline premium, the face that keeps the premiums within the
// guideline limits, the face limits those face solves check, and a face solve followed by
// an income solve. Each solved value meets its target and the rewritten client runs again
// to the same ledger.
#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/framework/core/case_value_slots.h"
#include "engine/framework/core/report_text_slots.h"
#include "engine/ux/solve_demo_fixture.h"
#include "engine/ux/solve_face_kinds.h"
#include "engine/ux/final_edits.h"
#include "engine/ux/solve_globals.h"
#include "engine/ux/tax_test_fixture.h"

namespace engine::ux::testing {
namespace {

// Client field 14 texts of the kinds the demo's lookup table does not name.
constexpr const char* kFurtherSolves = R"(row: BASE PIR PLUS        | 0021 0000
row: GUIDELINE 40         | 0040 0000
row: GUIDELINE 44         | 0044 0000
row: GUIDELINE 45         | 0045 0000
row: GUIDELINE 47         | 0047 0000
row: GUIDELINE 48         | 0048 0000
row: GUIDELINE 49         | 0049 0000
)";

class SolveKindsTest : public SolveDemoTest {
protected:
    void SetUp() override {
        SolveDemoTest::SetUp();
        std::ifstream in(std::string(DEMO_CARRIER_SOURCE) + "/table.txt");
        std::stringstream source;
        source << in.rdbuf();
        std::string text = source.str();
        const std::string last_row = "row: MIN FACE/MAX INCOME  | 0043 0009\n";
        const auto at = text.find(last_row);
        ASSERT_NE(at, std::string::npos);
        text.insert(at + last_row.size(), kFurtherSolves);
        table(text);
    }
    static double reference(const std::string& row) { return read_tax_reference().at({row, "premium", 45}); }
    static bool premium_cut() { return CaseValues(cv::PremiumCutYear) != 0; }
    // A face solve's rerun without the solve: the premium option back and the face changed.
    static Change with_face(double face) {
        return Change{{{183, "Premium"}, {6, LongText(rt::CLng(face))}}, [face](rt::Array2<Single>& s) {
                          for (int y = 1; y <= 100; ++y) s(1, y) = static_cast<Single>(face);
                      }};
    }
};

// Kinds 40 to 49 pay a guideline amount in the first year and switch to the solved kind 4
// (49, a face kind, to 6): 41 the guideline single premium less the lump sum, 42 the level
// premium rounded down to the cent less a tenth of a cent, 43 the 7-pay premium (each from
// guideline_reference.py). The others pay the rounded amount of their case value, which
// nothing fills before the solve for a new case: they pay 0, and the final edits refuse the
// case for a premium below the mode's minimum. Kind 45 pays to 65 at most.
TEST_F(SolveKindsTest, GuidelinePremiumKindsPayTheirAmountAndSwitchToKind4) {
    const double single = reference("demo_alice_1"), level = reference("demo_alice_2");
    struct Row {
        const char* solve;
        Integer kind;
        double premium;
        Integer solved_kind;
    };
    const Row rows[] = {
        {"GSP", 41, std::round((single - 3000) * 100) / 100, 4},
        {"GAP", 42, std::floor(level * 100) / 100 - 0.001, 4},
        {"TLP", 43, reference("demo_alice_3"), 4},
        {"GUIDELINE 40", 40, 0, 4},
        {"GUIDELINE 44", 44, 0, 4},
        {"GUIDELINE 45", 45, 0, 4},
        {"GUIDELINE 47", 47, 0, 4},
        {"GUIDELINE 48", 48, 0, 4},
        {"GUIDELINE 49", 49, 0, 6},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.solve);
        write_alice({{14, r.solve}, {38, "A100"}}, 3000, 55);
        const std::string label = run_case(kSolved);
        EXPECT_EQ(EntrySolveCode, r.kind);
        EXPECT_EQ(g_intClientUpdateCode, r.solved_kind);
        EXPECT_NEAR(ledger_at("0P", 45), r.premium, 0.005);
        if (r.kind == 45) EXPECT_EQ(PremiumYears, 20);
        if (r.premium == 0) {
            EXPECT_EQ(label, "Edit Final(1)");
            EXPECT_EQ(g_intEngineError, kErrModalMinimum);
            continue;
        }
        ASSERT_EQ(g_intEngineError, 0) << label;
        WriteCaseResults("", 0);
        const Ledger solved = ledger();
        run(kSolved);  // the rewritten client, its solve still asked for
        EXPECT_EQ(ledger(), solved);
    }
}

// Kind 46 searches down from the rounded case value 396, which nothing fills before the
// solve for a new case: it pays nothing, and the final edits refuse the case.
TEST_F(SolveKindsTest, LevelPremiumWithTheLumpSumSearchesFromItsCaseValue) {
    write_alice({{14, "GAP WITH LUMP SUM"}, {38, "A100"}}, 3000, 55);
    EXPECT_EQ(run_case(kSolved), "Edit Final(1)");
    EXPECT_EQ(g_intEngineError, kErrModalMinimum);
    EXPECT_EQ(g_intClientUpdateCode, 46);
    EXPECT_EQ(ReportText(rpt::SolveTitle), "GAP W/ LUMPSUM");
    EXPECT_EQ(ledger_at("0P", 45), 0);
}

// Kinds 21 and 36 search the largest face whose premium limit the planned premium covers:
// the minimum premium (21, the base of a total of 2,000,000 whose rest, at least 25,000,
// the coverage rider would carry) or the larger of the target and the minimum (36). Kind
// 36 ends as the face kind 6; 21 keeps its kind.
TEST_F(SolveKindsTest, FaceByPremiumOption) {
    struct Row {
        const char* solve;
        const char* title;
        const char* limit;
        Integer solved_kind;
    };
    for (const Row& r : {Row{"BASE PIR PLUS", "Base/PIR PLUS", "2P", 21}, Row{"TARGET & EXCESS", "TARGET & EXCESS FACE", "1P", 6}}) {
        SCOPED_TRACE(r.solve);
        write_alice({{14, r.solve}, {308, "0"}, {355, "2000000"}});
        solve(r.title);
        const double face = FaceAmountCy.to_double();
        EXPECT_GT(face, 20000);
        EXPECT_LE(face, 2000000 - 25000);
        EXPECT_EQ(face, rt::Int(face / 1000) * 1000);
        EXPECT_LE(ledger_at(r.limit, 45), 3000);
        EXPECT_EQ(ledger_at("0P", 45), 3000);
        EXPECT_EQ(g_intClientUpdateCode, r.solved_kind);
        EXPECT_EQ(PremiumOption, "Face SOLVES");
        EXPECT_EQ(ClientData(6), LongText(rt::CLng(face)));
        const Ledger solved = ledger();
        rerun_without_solve();
        EXPECT_EQ(ledger(), solved);
        rerun_without_solve({{{6, LongText(rt::CLng(face) + 2000)}}, {}});
        EXPECT_GT(ledger_at(r.limit, 45), 3000);
    }
}

// Kinds 51 to 53 (a guideline premium option solved for the face): the smallest face whose
// guideline single (a premium of 10,000 paid once), level or 7-pay premium (3,000 a year)
// reaches the planned premium; two face units less falls short of it.
TEST_F(SolveKindsTest, FaceForAGuidelinePremium) {
    struct Row {
        const char* solve;
        const char* title;
        Integer kind;
        Single premium;
        int years;
        const char* column;
    };
    const Row rows[] = {
        {"GSP", "GSP Solve", 51, 10000, 1, "1G"},
        {"GAP", "GAP Solve", 52, 3000, 20, "2G"},
        {"TLP", "7PAY Solve", 53, 3000, 20, "3G"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.solve);
        write_alice({{14, r.solve}, {183, "Face"}, {37, LongText(rt::CLng(r.premium))}}, r.premium, r.years);
        solve(r.title);
        EXPECT_EQ(EntrySolveCode, r.kind);
        EXPECT_EQ(g_intClientUpdateCode, 6);
        EXPECT_EQ(PremiumYears, r.years);
        const double face = FaceAmountCy.to_double();
        EXPECT_EQ(face, rt::Int(face));
        const Ledger solved = ledger();
        rerun_without_solve(with_face(face));
        EXPECT_EQ(ledger(), solved);
        EXPECT_GE(ledger_at(r.column, 45), r.premium);
        rerun_without_solve(with_face(face - 2));
        EXPECT_LT(ledger_at(r.column, 45), r.premium);
    }
}

// Kind 56: the smallest face whose guideline limits take the premiums of 3,000 a year and
// the lump sum without a cut; two units less is cut.
TEST_F(SolveKindsTest, FaceThatKeepsThePremiumsWithinTheGuidelineLimits) {
    write_alice({{14, "GAP WITH LUMP SUM"}, {183, "Face"}});
    solve("GAP with Lump Sum Solve");
    EXPECT_EQ(EntrySolveCode, 56);
    EXPECT_EQ(g_intClientUpdateCode, 6);
    EXPECT_EQ(PremiumOption, "Face SOLVES");
    const double face = FaceAmountCy.to_double();
    EXPECT_FALSE(premium_cut());
    const Ledger solved = ledger();
    rerun_without_solve(with_face(face));
    EXPECT_EQ(ledger(), solved);
    EXPECT_FALSE(premium_cut());
    rerun_without_solve(with_face(face - 2));
    EXPECT_TRUE(premium_cut());
}

// A control file's maximum face of 150,000.50 below every face the premiums need: the face
// solves that search up end at the bound and round it up past the maximum. Kinds 51 to 53
// check both limits and name the face at issue (form B), kind 56 only the maximum (form
// C); client field 298 lets the face stand.
TEST_F(SolveKindsTest, FaceAboveTheControlFilesMaximum) {
    maximum_face = 150000.5;
    struct Row {
        const char* solve;
        bool names_the_face;
    };
    for (const Row& r : {Row{"GAP", true}, Row{"GAP WITH LUMP SUM", false}}) {
        SCOPED_TRACE(r.solve);
        write_alice({{14, r.solve}, {183, "Face"}});
        EXPECT_EQ(run_case(kSolved), "Policy Calc");
        EXPECT_EQ(g_intEngineError, kErrSolvedFaceLimits);
        EXPECT_EQ(g_sngMessageValue1, 150000.5f);
        EXPECT_EQ(g_sngMessageValue2, 20000);
        EXPECT_EQ(g_sngMessageValue3, 150000.5f);
        if (r.names_the_face) EXPECT_EQ(g_sngMessageValue4, FaceByAge(45));
        write_alice({{14, r.solve}, {183, "Face"}, {298, "Yes"}});
        calculate(kSolved);
        EXPECT_EQ(FaceAmountCy.to_double(), 150001);
    }
}

// The face for the 7-pay premium of 3,000, then the largest yearly loan from 65 for 10
// years that leaves more than the target at 90: the face solve made its premium the target,
// so the income solve keeps 3,000 of surrender value at 89. The follow-on income's yearly
// increase (client field 352) is read, though this carrier's income stays level.
TEST_F(SolveKindsTest, FollowOnIncomeSolveAfterTheFace) {
    write_alice({{14, "MIN FACE/MAX INCOME"}, {11, "Loan"}, {13, "Yes"}, {34, "A90"}, {40, "0"}, {41, "65"}, {42, "10"},
                 {352, "3"}});
    solve("INCOME STREAM");
    EXPECT_EQ(EntrySolveCode, 53);
    EXPECT_NEAR(CaseValues(cv::IncomeGrowth), 0.03, 1e-12);
    EXPECT_EQ(Amount33Cy.to_double(), 3000);
    const auto meets_the_target = [] {
        const Integer lapse = ScenarioLapseYear(1);
        return (lapse == 0 || lapse > 90 - 45) && ledger_at("1S", 89) > 3000;
    };
    EXPECT_TRUE(meets_the_target());
    EXPECT_GT(g_lngIncomeAmount, 0);
    EXPECT_EQ(ledger_at("1L", 65), g_lngIncomeAmount);
    EXPECT_EQ(ledger_at("1L", 74), g_lngIncomeAmount);
    EXPECT_EQ(ledger_at("1L", 75), 0);
    const double face = FaceAmountCy.to_double();
    EXPECT_GE(ledger_at("3G", 45), 3000);
    const Ledger solved = ledger();
    rerun_without_solve(with_face(face));
    EXPECT_EQ(ledger(), solved);
    EXPECT_TRUE(meets_the_target());
}


// The same kinds with their case values filled (nothing of this product fills 393, 397,
// 398, 401 or 402 for a new case, so the module sets them as the proposal is read): each
// year pays the value rounded down to the cent, 45 to age 65 at most. The solved kind 4
// writes no premiums back (only a premium solve does), so the rewritten client keeps its
// solve and runs again to the same ledger.
TEST_F(SolveKindsTest, GuidelineAmountKindsPayTheirCaseValueRoundedDown) {
    struct WithAmounts : UXCmpw {
        void ReadProposalCE() override {
            UXCmpw::ReadProposalCE();
            for (Long v : {393, 397, 398, 401, 402}) CaseValues(v) = 3000 + v + 0.019;
        }
    } module;
    bind_product_module(&module);
    struct Row {
        const char* solve;
        Integer kind;
        double premium;  // from the case value kind + 353
        Integer last_age;
        Integer solved_kind;
    };
    const Row rows[] = {
        {"GUIDELINE 40", 40, 3393.01, 99, 4}, {"GUIDELINE 44", 44, 3397.01, 99, 4},
        {"GUIDELINE 45", 45, 3398.01, 64, 4}, {"GUIDELINE 48", 48, 3401.01, 99, 4},
        {"GUIDELINE 49", 49, 3402.01, 99, 6},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.solve);
        write_alice({{14, r.solve}, {38, "A100"}}, 3000, 55);
        run(kSolved);
        EXPECT_EQ(EntrySolveCode, r.kind);
        EXPECT_EQ(g_intClientUpdateCode, r.solved_kind);
        for (Integer a : {45, 50, 64}) EXPECT_NEAR(ledger_at("0P", a), r.premium, 1e-3) << a;
        EXPECT_NEAR(ledger_at("0P", r.last_age), r.premium, 1e-3);
        if (r.last_age < 99) EXPECT_EQ(ledger_at("0P", r.last_age + 1), 0);
        const Ledger solved = ledger();
        run(kSolved);
        EXPECT_EQ(ledger(), solved);
    }
    bind_product_module(&module_);
}

// Kind 46 with its bound filled (case value 396, which the report values set only after the
// solve): the search comes down from 20,000 to the largest premium, within its tolerance of
// 1, that the guideline limit takes beside the lump sum of 3,000 paid at issue. By hand,
// from guideline_reference.py's single premium S and level premium L: the premiums of n
// years and the lump sum may reach max(S, n x L), so the premium is at most the least over
// n of (max(S, n x L) - 3,000) / n (year 12 binds: 3,562.10). One unit more is cut.
TEST_F(SolveKindsTest, LevelPremiumWithTheLumpSumComesDownToTheGuidelineLimit) {
    const double single = reference("demo_alice_1"), level = reference("demo_alice_2");
    double most = single;
    for (int n = 1; n <= 55; ++n) most = std::min(most, (std::max(single, n * level) - 3000) / n);
    ASSERT_NEAR(most, 3562.10, 0.01);
    struct WithBound : UXCmpw {
        void ReadProposalCE() override {
            UXCmpw::ReadProposalCE();
            CaseValues(cv::MonthlyMinimum) = 20000;
        }
    } module;
    bind_product_module(&module);
    write_alice({{14, "GAP WITH LUMP SUM"}, {38, "A100"}}, 3000, 55);
    run(kSolved);
    EXPECT_EQ(g_intClientUpdateCode, 46);
    const double premium = ledger_at("0P", 45);
    EXPECT_LE(premium, most + 0.005);
    EXPECT_GT(premium, most - 1);
    EXPECT_EQ(ledger_at("0P", 99), premium);
    EXPECT_FALSE(premium_cut());
    const Ledger solved = ledger();
    run(kSolved);  // the rewritten client, its solve still asked for
    EXPECT_EQ(ledger(), solved);
    bind_product_module(&module_);
    for (const auto& [paid, cut] : {std::pair{premium, false}, {premium + 1, true}}) {
        write_alice({{38, "A100"}}, static_cast<Single>(paid), 55);
        run(kSolved);
        EXPECT_EQ(premium_cut(), cut) << paid;
    }
}

// The maximum face for the premium with a company that rounds faces to no unit, and with a
// premium schedule that leaves no premium rate per 1000: whole units, and a search from the
// band's lowest face without an estimate.
TEST_F(SolveKindsTest, MaximumFaceWithoutAFaceUnitOrAPremiumRate) {
    struct Without : UXCmpw {
        bool unit = false, rate = false;
        void ReadProposalCE() override {
            UXCmpw::ReadProposalCE();
            if (unit) CompanyOptions.EngineOptions(8) = 0;
        }
        void CalcPremiumSchedule(Integer& issue_age) override {
            UXCmpw::CalcPremiumSchedule(issue_age);
            if (rate) SolvePremiumRate = 0;
        }
    } module;
    bind_product_module(&module);
    for (const bool no_unit : {true, false}) {
        SCOPED_TRACE(no_unit ? "no face unit" : "no premium rate");
        module.unit = no_unit;
        module.rate = !no_unit;
        write_alice({{14, "MAX FACE"}, {308, "0"}});
        run(kSolved);
        const double face = FaceAmountCy.to_double();
        EXPECT_GE(face, 20000);
        EXPECT_EQ(face, rt::Int(face));
        EXPECT_LE(ledger_at("2P", 45), 3000);
    }
    bind_product_module(&module_);
}

}  // namespace
}  // namespace engine::ux::testing
