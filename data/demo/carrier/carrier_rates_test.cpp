// The generated rate files against their outside references: the 2001 CSO tables as
// published (the CSV files), the corridor of IRC 7702(d), and the carrier's stated prices,
// each read through the engines' rate reader.
#include <cmath>
#include <map>

#include "data/demo/carrier/carrier_test_fixture.h"
#include "runtime/strings.h"

namespace demo::testing {
namespace {

using namespace engine;

std::map<int, double> cso(const std::string& file) {
    std::map<int, double> q;
    for (const std::string& line : rt::Split(rt::read_file(carrier_source("mortality/" + file)), "\n"))
        if (!line.empty() && std::isdigit(static_cast<unsigned char>(line[0])))
            q[std::stoi(line)] = std::stod(line.substr(line.find(',') + 1));
    return q;
}

double coi(double q) { return 1000 * (1 - std::pow(1 - q, 1.0 / 12)); }
double round5(double v) { return std::round(v * 1e5) / 1e5; }

class CarrierRateTest : public CarrierTest {
protected:
    // The value of `file` for the case keys at `index` (option 3, or 4 for durational files).
    Single read(const std::string& file, Integer sex, Integer cls, Integer index, Integer option = 3) {
        g_intSexCode = sex;
        g_intRateClass = cls;
        Single v = -1;
        Integer end = g_intMaturityAge;
        ReadRateFile(file, v, option, 1, index, end, g_intMaturityAge, 1, 1);
        EXPECT_EQ(g_intEngineError, 0) << file;
        return v;
    }
};

TEST_F(CarrierRateTest, GuaranteedCoiIsTheFullCsoTable) {
    const auto male = cso("cso2001_malbnonsmoker.csv"), female = cso("cso2001_falbnonsmoker.csv");
    const auto male_smoker = cso("cso2001_manbsmoker.csv");
    struct Case {
        Integer sex, cls, age;
        double q;
    };
    const Case cases[] = {
        {0, 2, 45, male.at(45)},
        {1, 1, 60, female.at(60)},
        {0, 2, 99, male.at(99)},
        // smokers age last birthday: the mean of the age-nearest rates at x and x + 1
        {0, 3, 50, round5((male_smoker.at(50) + male_smoker.at(51)) / 2)},
        {0, 0, 50, round5((male_smoker.at(50) + male_smoker.at(51)) / 2)},  // an unknown class is Tobacco
        {2, 2, 70, round5(0.6 * male.at(70) + 0.4 * female.at(70))},
        {0, 2, 25, male.at(25)},
        {1, 2, 0, 0.0006},  // invented below the table
        {0, 3, 16, 0.0006 + (male.at(25) - 0.0006) / 10},  // a child smoker takes the nonsmoker rate
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "sex " << c.sex << " class " << c.cls << " age " << c.age);
        EXPECT_NEAR(read("LFXCOIG.RAT", c.sex, c.cls, c.age), coi(round5(c.q)), 6e-6);
        EXPECT_NEAR(read("LIXCOIG.RAT", c.sex, c.cls, c.age), coi(round5(c.q)), 6e-6);
    }
}

TEST_F(CarrierRateTest, CurrentCoiIsAMultipleGradedToTheFullTableFrom70To95) {
    const auto male = cso("cso2001_malbnonsmoker.csv");
    struct Case {
        const char* file;
        Integer cls, age;
        double multiple;
    };
    for (const Case& c : {Case{"LFXCOIC.RAT", 1, 45, 0.6}, Case{"LFXCOIC.RAT", 2, 70, 0.75}, Case{"LFXCOIC.RAT", 2, 80, 0.85},
                          Case{"LFXCOIC.RAT", 2, 95, 1.0}, Case{"LIXCOIU.RAT", 2, 45, 0.7}, Case{"LIXCOIU.RAT", 1, 90, 0.91}}) {
        SCOPED_TRACE(::testing::Message() << c.file << " class " << c.cls << " age " << c.age);
        EXPECT_NEAR(read(c.file, 0, c.cls, c.age), coi(male.at(c.age) * c.multiple), 6e-6);
    }
}

TEST_F(CarrierRateTest, IndexUlSelectYearsScaleTheMultipleAndEndAfterFifteen) {
    const auto female = cso("cso2001_falbnonsmoker.csv");
    read("LIXCOIS.RAT", 1, 2, 55, 4);
    EXPECT_EQ(RateFileHeader(4), 15);
    for (Integer year = 1; year <= 15; ++year)
        EXPECT_NEAR(RateValues(54 + year), coi(female.at(54 + year) * 0.7 * (0.7 + 0.02 * (year - 1))), 6e-6) << year;
    EXPECT_EQ(read("LIXCOIS.RAT", 1, 2, 86, 4), 0);  // past the last issue age nothing is read
}

// IRC 7702(d)(2): 250% to 40, then down by a ratable portion each year to 185% at 50, 150%
// at 55, 130% at 60, 120% at 65, 115% at 70, 105% at 75, level to 90, 100% at 95.
TEST_F(CarrierRateTest, CorridorIsTheStatutoryTable) {
    const std::pair<Integer, double> statute[] = {
        {0, 2.50}, {40, 2.50}, {41, 2.43}, {45, 2.15}, {47, 2.03}, {50, 1.85}, {52, 1.71}, {55, 1.50}, {57, 1.42},
        {60, 1.30}, {62, 1.26}, {65, 1.20}, {67, 1.18}, {70, 1.15}, {72, 1.11}, {75, 1.05}, {90, 1.05}, {91, 1.04},
        {95, 1.00}, {100, 1.00}, {120, 1.00}};
    for (const auto& [age, factor] : statute) EXPECT_NEAR(read("CORR7702.RAT", 0, 0, age), factor, 1e-6) << age;
}

TEST_F(CarrierRateTest, PremiumsAndChargesAreTheStatedPrices) {
    struct Case {
        const char* file;
        Integer sex, cls, age, option;
        double value;
    };
    const Case cases[] = {
        {"LFXTGT.RAT", 0, 2, 45, 3, 12.10},   // the listed Non-Tobacco male rate
        {"LFXTGT.RAT", 0, 2, 47, 3, 13.50},   // 2/5 of the way from 12.10 to 15.60
        {"LFXTGT.RAT", 0, 1, 40, 3, 8.46},    // Preferred 90%
        {"LFXTGT.RAT", 1, 3, 50, 3, 19.23},   // Tobacco 145%, female 85%
        {"LFXTGT.RAT", 0, 2, 95, 3, 130.00},
        {"LFXMIN.RAT", 0, 2, 45, 3, 6.05},    // half the target
        {"LFXSCR.RAT", 1, 1, 45, 4, 14.52},   // 1.2 x the Non-Tobacco male target, any class or sex
        {"LFXSCR.RAT", 0, 2, 70, 4, 45.00},   // capped
        {"LFXSCF.RAT", 0, 2, 30, 4, 1.00},
        {"LFXWPR.RAT", 0, 0, 14, 3, 0},
        {"LFXWPR.RAT", 0, 0, 15, 3, 0.40},
        {"LFXWPR.RAT", 0, 0, 55, 3, 1.00},
        {"LFXWPR.RAT", 0, 0, 56, 3, 0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(read(c.file, c.sex, c.cls, c.age, c.option), c.value, 1e-5) << c.file << " age " << c.age;
    read("LFXSCF.RAT", 0, 2, 30, 4);
    const double grading[] = {1, 0.95, 0.9, 0.8, 0.7, 0.6, 0.5, 0.35, 0.2, 0.1};
    for (Integer d = 0; d < 10; ++d) EXPECT_NEAR(RateValues(30 + d), grading[d], 1e-7) << d + 1;
}

}  // namespace
}  // namespace demo::testing
