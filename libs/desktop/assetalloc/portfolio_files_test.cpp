/*
 * Writes small questionnaire and portfolio INI files to a scratch folder, has clsAssetAlloc read
 * them and checks the variants it fills and the Basic errors it raises. One fixture holds the
 * object and the result variants. These keep their contents between reads within a test, so a
 * second read starts from filled arrays, and the list routines work on the portfolios and horizons
 * an earlier read left behind.
 */
#include "libs/desktop/assetalloc/cls_asset_alloc.h"

#include <gtest/gtest.h>

#include "libs/util/fileio/fileio_classes.h"
#include "libs/util/inifile/inifile_classes.h"
#include "libs/util/registry/registry_classes.h"
#include "platform/test_scratch.h"
#include "runtime/expect_error.h"
#include "runtime/paths.h"

namespace KestBMSAssetAlloc {
namespace {

using rt::Variant;
using rt::VarArray;
using rt::VarType;

class AssetFiles : public ::testing::Test {
protected:
    AssetFiles() {
        plat::RegisterClasses();
        KestBMSRegistry::RegisterClasses();
        KestBMSFileIO::RegisterClasses();
        KestBMSIniFile::RegisterClasses();
    }
    // Tests write the same name again with new text and count on the earlier contents being
    // replaced.
    std::string write(const std::string& name, const std::string& text) {
        rt::write_file(dir.file(name), text);
        return dir.file(name);
    }
    bool read_questions(const std::string& file) {
        return alloc.ReadAllRiskProfileQuestions(file, total, questions, pictures, scores, answers);
    }
    bool read_portfolios(const std::string& file) {
        return alloc.ReadPortfolioINIFile(file, total, portfolios, asset_total, asset_types, horizon_total, horizons);
    }

    plat::testing::ScratchFolder dir;
    clsAssetAlloc alloc;
    Variant total, questions, pictures, scores, answers;
    Variant portfolios, asset_total, asset_types, horizon_total, horizons;
};

// A line starting with * opens a question and names its picture, the next line is the question,
// and the lines after it hold points, a slash and the answer text. The tables are as wide as the
// longest question: the first has three answers, so the second gets an empty third one.
TEST_F(AssetFiles, QuestionnaireGivesQuestionsPicturesPointsAndTexts) {
    read_questions(write("q.cnt",
                         "*Horizon.bmp\r\nWhen will you need this money?\r\n1/Within 3 years\r\n3/In 3 to 10 years\r\n"
                         "5/After 10 years\r\n*Mix.bmp\r\nWhich mix?\r\n3.5/Sometimes\r\n2/50/50 mix\r\nno slash here\r\n*\r\n"));
    EXPECT_EQ(total.number(), 2);
    EXPECT_EQ(questions.array()(1).text(), "When will you need this money?");
    EXPECT_EQ(pictures.array()(1).text(), "Horizon.bmp");
    EXPECT_EQ(scores.array().ubound(2), 3);
    EXPECT_EQ(scores.array()(1, 1).number(), 1);
    EXPECT_EQ(scores.array()(1, 2).number(), 3);
    EXPECT_EQ(scores.array()(1, 3).number(), 5);
    EXPECT_EQ(answers.array()(1, 3).text(), "After 10 years");
    EXPECT_FLOAT_EQ(static_cast<float>(scores.array()(2, 1).number()), 3.5f);
    EXPECT_EQ(answers.array()(2, 1).text(), "Sometimes");
    // The split is at the first slash, so later slashes stay in the text. The line without a slash
    // adds no answer.
    EXPECT_EQ(scores.array()(2, 2).number(), 2);
    EXPECT_EQ(answers.array()(2, 2).text(), "50/50 mix");
    EXPECT_EQ(answers.array()(2, 3).text(), "") << "no third answer";
}

// A closing * is not counted: three * lines give two questions. Question 2 still counts when the
// file stops inside it, while a * with a name but no line after it is an end mark all the same.
TEST_F(AssetFiles, QuestionnaireEndMarkAndQuestionZero) {
    const struct {
        const char* name;
        const char* text;
        double n;
    } rows[] = {
        {"end mark", "*a\r\nQ1\r\n1/x\r\n*b\r\nQ2\r\n1/y\r\n*\r\n", 2},
        {"no end mark", "*a\r\nQ1\r\n1/x\r\n*b\r\nQ2\r\n", 2},
        {"named end mark", "*a\r\nQ1\r\n1/x\r\n*last.bmp", 1},
        {"end mark only", "*\r\n", 0},
    };
    // Each row passes in the arrays of the row before, so the counts 2, 2, 1 and 0 also check that
    // arrays shrink on a new read.
    for (const auto& r : rows) {
        ASSERT_TRUE(read_questions(write("q.cnt", r.text))) << r.name;
        EXPECT_EQ(total.number(), r.n) << r.name;
        EXPECT_EQ(questions.array().ubound(1), static_cast<rt::Long>(r.n)) << r.name;
    }
    // An answer ahead of the first * belongs to no question and lands in row 0.
    read_questions(write("q.cnt", "4/before any question\r\n*a\r\nQ1\r\n1/x\r\n*\r\n"));
    EXPECT_EQ(answers.array()(0, 1).text(), "before any question");
    EXPECT_EQ(scores.array()(0, 1).number(), 4);
}

TEST_F(AssetFiles, QuestionnaireRefusals) {
    EXPECT_BASIC_ERROR(50022, read_questions("  "));
    const rt::Error missing = rt::testing::error_of([&] { read_questions(dir.file("nowhere.cnt")); });
    EXPECT_EQ(missing.number, 50023);
    EXPECT_EQ(missing.description, "The file name was not found. - " + dir.file("nowhere.cnt"));
    EXPECT_EQ(missing.source, "KestBALRoutines.clsAssetAlloc.ReadAllRiskProfileQuestions()");

    const std::string file = write("q.cnt", "*a\r\nQ1\r\n1/x\r\n*\r\n");
    // The file itself is readable, so the error comes from this two-dimensional array. It has to
    // be reset before the next read, which would otherwise be refused for the same reason.
    questions = VarArray(VarType::String, {{0, 1}, {0, 1}});
    const rt::Error shape = rt::testing::error_of([&] { read_questions(file); });
    EXPECT_EQ(shape.number, 50097);
    EXPECT_EQ(shape.description, "The input array has incorrect dimensions. The input array (p_astrQuestions) has 2 "
                                 "dimensions and should have either -1 or 1.");
    // A last question without end mark and with more answers than any other overruns.
    questions = Variant();
    // Question 1 has one answer and the open question 2 has two, so the second answer of question
    // 2 falls outside the array.
    EXPECT_BASIC_ERROR(9, read_questions(write("q.cnt", "*a\r\nQ1\r\n1/x\r\n*b\r\nQ2\r\n1/x\r\n2/y\r\n")));
    // The question count is 16-bit: 32,767 "*" lines are read, the next one overflows.
    std::string many;
    // Gives 32,766 lines with *. One more closes the last question; the failing file has two more,
    // and number 32,768 no longer fits.
    for (int k = 0; k < 32766; ++k) many += "*\r\nQ\r\n";
    ASSERT_TRUE(read_questions(write("q.cnt", many + "*\r\n")));
    EXPECT_EQ(total.number(), 32766);
    EXPECT_BASIC_ERROR(6, read_questions(write("q.cnt", many + "*\r\nQ\r\n*\r\n")));
}

// Tests append their own time horizons to this text. Its irregular spots matter to the checks: the
// spaces around Middle, the count 2.5, the lower-case header for Bold and the comma after the last
// asset type, which must not add a third type.
const char* const kPortfolioIni =
    "[PORTFOLIOS]\r\nPORTFOLIOS=Safe, Middle ,Bold\r\n"
    "[PORTFOLIO: Safe]\r\nCODE=A\r\nINDEX=1\r\nASSET TYPES=2.5\r\nASSET TYPE1 INDEX=1\r\nASSET TYPE1 PERCENT=80\r\n"
    "ASSET TYPE2 INDEX=2\r\nASSET TYPE2 PERCENT=20\r\nMESSAGE=Keep it safe.\r\n"
    "[PORTFOLIO: Middle]\r\nCODE=B\r\nASSET TYPES=0\r\n"
    "[portfolio: bold]\r\nCODE=C\r\nASSET TYPES=1\r\nASSET TYPE1 INDEX=2\r\nASSET TYPE1 PERCENT=100\r\n"
    "[ASSET TYPES]\r\nASSET TYPES=Fixed,Index,\r\n[ASSET TYPE: Fixed]\r\nINDEX=1\r\n[ASSET TYPE: Index]\r\nINDEX=2\r\n";

TEST_F(AssetFiles, PortfolioFileGivesEntriesAndLists) {
    ASSERT_TRUE(read_portfolios(write("p.ini", std::string(kPortfolioIni) +
                                                   "[TIME HORIZONS]\r\nTIME HORIZONS=1\r\n[TIME HORIZON1]\r\nMIN=0\r\n"
                                                   "MAX=10\r\nRisk Point Ranges=2\r\nRisk Point Range1 MIN=0\r\n"
                                                   "Risk Point Range1 MAX=19\r\nRisk Point Range1 PORTFOLIO INDEX=1\r\n"
                                                   "Risk Point Range2 MIN=20\r\nRisk Point Range2 MAX=99\r\n"
                                                   "Risk Point Range2 PORTFOLIO INDEX=3\r\n")));
    EXPECT_EQ(total.number(), 3);
    const VarArray& safe = portfolios.array()(1).array();
    EXPECT_EQ(safe(1).text(), "Safe");
    EXPECT_EQ(safe(2).text(), "A");
    // Field 4 keeps the 2.5 of the file, while field 5 is 2, the number of index and percent pairs
    // that field 6 holds.
    EXPECT_EQ(safe(4).number(), 2.5);
    EXPECT_EQ(safe(5).number(), 2);
    EXPECT_EQ(safe(6).array()(2).array()(2).text(), "20");
    EXPECT_EQ(safe(7).text(), "Keep it safe.");
    EXPECT_EQ(portfolios.array()(2).array()(1).text(), "Middle");
    EXPECT_EQ(portfolios.array()(3).array()(2).text(), "C") << "sections match in any case";
    EXPECT_EQ(asset_total.number(), 2);
    EXPECT_EQ(asset_types.array()(2).array()(1).text(), "Index");
    EXPECT_EQ(asset_types.array()(2).array()(2).number(), 2);
    EXPECT_EQ(horizon_total.number(), 1);

    Variant count, pairs;
    ASSERT_TRUE(alloc.ListAssetTypesForPortfolio(1, portfolios, count, pairs));
    EXPECT_EQ(count.number(), 2);
    EXPECT_EQ(pairs.array()(1).array()(1).number(), 1);
    EXPECT_EQ(pairs.array()(1).array()(2).number(), 80);
    // Refills pairs, which still holds the asset types, with minimum, maximum and portfolio index:
    // 20, 99 and 3 for the second range.
    ASSERT_TRUE(alloc.ListRiskPointRangesForTimeHorizon(1, horizons, count, pairs));
    EXPECT_EQ(count.number(), 2);
    EXPECT_EQ(pairs.array()(2).array()(1).number(), 20);
    EXPECT_EQ(pairs.array()(2).array()(3).number(), 3);
    EXPECT_BASIC_ERROR(9, alloc.ListAssetTypesForPortfolio(4, portfolios, count, pairs));
}

// A horizon count with a fraction sizes the array to the whole number and builds the
// horizons up to the count as it stands.
TEST_F(AssetFiles, AFractionalHorizonCountBuildsTheWholeHorizonsBelowIt) {
    std::string ini = std::string(kPortfolioIni) + "[TIME HORIZONS]\r\nTIME HORIZONS=3.5\r\n";
    // All four sections exist, so the empty fourth entry is due to the count alone: 3.5 rounds to
    // 4 for the array bound, but 4 is above 3.5, so building stops after 3.
    for (int h = 1; h <= 4; ++h)
        ini += "[TIME HORIZON" + std::to_string(h) + "]\r\nMIN=" + std::to_string(h) + "\r\nMAX=9\r\nRisk Point Ranges=0\r\n";
    ASSERT_TRUE(read_portfolios(write("p.ini", ini)));
    ASSERT_EQ(horizons.array().ubound(1), 4);
    EXPECT_EQ(horizons.array()(3).array()(1).number(), 3);
    EXPECT_TRUE(horizons.array()(4).is_empty()) << "a fourth horizon is beyond 3.5";
}

TEST_F(AssetFiles, PortfolioFileRefusals) {
    const rt::Error no_horizons = rt::testing::error_of([&] { read_portfolios(write("p.ini", std::string(kPortfolioIni) + "[TIME HORIZONS]\r\nTIME HORIZONS=0\r\n")); });
    EXPECT_EQ(no_horizons.number, 60003);
    EXPECT_EQ(no_horizons.description, "There are no time horizons defined in the " + dir.file("p.ini") + " file.");
    EXPECT_EQ(total.number(), 3) << "what was read before the failure stays";

    const rt::Error no_portfolios = rt::testing::error_of([&] { read_portfolios(write("p.ini", "[PORTFOLIOS]\r\nPORTFOLIOS= \r\n")); });
    EXPECT_EQ(no_portfolios.number, 60001);
    EXPECT_EQ(no_portfolios.description, "There are no portfolios defined in the file - " + dir.file("p.ini"));
    // Portfolio A has no section of its own, yet the read gets past it. Time horizons are lacking
    // too, so the error number shows that asset types are checked first.
    const rt::Error no_types = rt::testing::error_of([&] { read_portfolios(write("p.ini", "[PORTFOLIOS]\r\nPORTFOLIOS=A\r\n")); });
    EXPECT_EQ(no_types.number, 60002);
}

}  // namespace
}  // namespace KestBMSAssetAlloc
