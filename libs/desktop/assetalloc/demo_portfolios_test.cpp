// The demo carrier's model portfolios and questionnaire, as the installation tree holds them,
// read and graded through the library.
#include <gtest/gtest.h>

#include "libs/desktop/assetalloc/cls_asset_alloc.h"
#include "libs/util/fileio/fileio_classes.h"
#include "libs/util/inifile/inifile_classes.h"
#include "libs/util/registry/registry_classes.h"
#include "platform/test_scratch.h"

namespace KestBMSAssetAlloc {
namespace {

using rt::Variant;

// Gives each test a fresh alloc and the libraries it depends on. Members are built before the
// constructor body runs, so alloc exists before the classes are registered; that order works
// because the INI finder is created by name later, when a portfolio file is read.
class DemoPortfolios : public ::testing::Test {
protected:
    DemoPortfolios() {
        plat::RegisterClasses();
        KestBMSRegistry::RegisterClasses();
        KestBMSFileIO::RegisterClasses();
        KestBMSIniFile::RegisterClasses();
    }
    plat::testing::ScratchFolder dir;
    clsAssetAlloc alloc;
};

// Reads the portfolio file, then feeds the resulting array back into ListAssetTypesForPortfolio,
// so both halves must agree on the cell layout.
TEST_F(DemoPortfolios, FiveModelsOfFixedAndIndex) {
    Variant count, portfolios, type_count, types, horizon_count, horizons;
    ASSERT_TRUE(alloc.ReadPortfolioINIFile(std::string(KEST_PROG_DIR) + "/Larkspur/Portfolio.INI", count, portfolios,
                                           type_count, types, horizon_count, horizons));
    // Expected rows in file order; the two percentages of a row add up to 100.
    const struct {
        const char *name, *code;
        int fixed, index;
    } models[] = {{"Conservative", "A", 80, 20},
                  {"Moderately Conservative", "B", 65, 35},
                  {"Moderate", "C", 50, 50},
                  {"Moderately Aggressive", "D", 35, 65},
                  {"Aggressive", "E", 20, 80}};
    ASSERT_EQ(count.number(), 5);
    // The portfolio list counts from 1 and the C++ table from 0, hence models[i - 1].
    for (rt::Integer i = 1; i <= 5; ++i) {
        const auto& m = models[i - 1];
        const rt::VarArray& entry = portfolios.array()(i).array();
        EXPECT_EQ(entry(1).text(), m.name);
        EXPECT_EQ(entry(2).text(), m.code);
        EXPECT_FALSE(entry(7).text().empty()) << m.name << " has a message";
        Variant mix_count, mix;
        ASSERT_TRUE(alloc.ListAssetTypesForPortfolio(i, portfolios, mix_count, mix));
        ASSERT_EQ(mix_count.number(), 2);
        // The first cell of a pair is an asset type index, not a name; the checks after the loop
        // tie index 1 to "Fixed".
        EXPECT_EQ(mix.array()(1).array()(1).number(), 1) << "Fixed first";
        EXPECT_EQ(mix.array()(1).array()(2).number(), m.fixed) << m.name;
        EXPECT_EQ(mix.array()(2).array()(1).number(), 2);
        EXPECT_EQ(mix.array()(2).array()(2).number(), m.index) << m.name;
    }
    EXPECT_EQ(types.array()(1).array()(1).text(), "Fixed");
    EXPECT_EQ(types.array()(2).array()(2).number(), 2);
}

TEST_F(DemoPortfolios, TheSampleAnswersGradeModerate) {
    Variant n, questions, pictures, scores, answers;
    ASSERT_TRUE(alloc.ReadAllRiskProfileQuestions(std::string(KEST_PROG_DIR) + "/QUEST.CNT", n, questions, pictures,
                                                  scores, answers));
    ASSERT_EQ(n.number(), 6);
    // Bounds 0 to 999 cover the answer fields 536 to 541 and the model name field 561.
    Variant data = rt::make_array(rt::VarType::String, 0, 999), unused, points, code, name;
    // Answers are held as text: "3" for question 1 goes to field 536, "2" for question 6 to field
    // 541.
    const char* chosen[] = {"3", "3", "2", "2", "3", "2"};
    for (rt::Long q = 1; q <= 6; ++q) data.array().set({kAnswerField + q}, chosen[q - 1]);
    // The same empty variant can stand for both time horizons and portfolios, as grading ignores
    // these two parameters.
    ASSERT_TRUE(alloc.GradeRiskProfileQuestions("LARKSPUR", 6, data, scores, unused, unused, points, code, name));
    EXPECT_EQ(name.text(), "Moderate");
    EXPECT_EQ(code.text(), "C");
    EXPECT_EQ(data.array()(kModelNameField).text(), "Moderate");
}

}  // namespace
}  // namespace KestBMSAssetAlloc
