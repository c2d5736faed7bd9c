// Riders the product's engine does not charge are refused by name once every edit has passed
// the case: on the demo carrier's products as its rates folder holds them, the Flex UL (UX
// engine) takes the waiver, the accidental death benefit and the children's rider, the Index
// UL (UL engine) none of them. The UL engine refuses by itself the riders it never charges,
// so the edits pass those to it and refuse only the ones it would leave uncharged.
#include "desk/edits/edit_test_fixture.h"
#include "engine/framework/core/rider_order.h"

namespace desk::testing {
namespace {

namespace rider = engine::rider;

class ChargedRiders : public EditTable {
protected:
    void SetUp() override {
        EditTable::SetUp();
        rates(demo_products());
    }
    void rates(const std::vector<engine::ProductFileRecord>& products) {
        inst.write(inst.prog + "/RATES/Products.dat", engine::products_file_bytes(products));
    }
};

// The fields each rider needs to pass its own edit on Alice.
const std::map<int, std::string> kWaiver = {{12, "Yes"}, {26, "Yes"}, {47, "1"}};
const std::map<int, std::string> kAccidentalDeath = {{12, "Yes"}, {18, "Yes"}, {45, "100000"}, {49, "1"}};
const std::map<int, std::string> kChildren = {{12, "Yes"}, {20, "Yes"}, {35, "5"}, {81, "10"}};
const std::map<int, std::string> kIncrease = {{12, "Yes"}, {22, "Yes"}, {46, "10000"}, {2, "30"}};
const std::map<int, std::string> kAdditional = {{12, "Yes"}, {23, "Yes"}};
const std::map<int, std::string> kBaseInsured = {{12, "Yes"}, {25, "Yes"}, {82, "100000"}, {106, "10"}};
const std::map<int, std::string> kDeduction = {{12, "Yes"}, {27, "Yes"}};

std::string refused(const char* rider) { return std::string(rider) + " not available with this product"; }

TEST_P(ChargedRiders, Row) { check_row(); }

INSTANTIATE_TEST_SUITE_P(
    Table, ChargedRiders,
    ::testing::Values(
        EditCase{"FlexWaiver", kWaiver, 0, ""},
        EditCase{"FlexAccidentalDeath", kAccidentalDeath, 0, ""},
        EditCase{"FlexChildren", kChildren, 0, ""},
        EditCase{"FlexAllThree", with(with(kWaiver, kAccidentalDeath), kChildren), 0, ""},
        EditCase{"FlexIncrease", kIncrease, kEditError, refused("Guaranteed Insurability Rider")},
        EditCase{"FlexIncreaseOverItsAge", with(kIncrease, {{2, "45"}}), kEditError,
                 "Guaranteed Insurability Rider not available over age 37"},
        EditCase{"FlexAdditionalInsured", kAdditional, kEditError, refused("Additional Insured Rider")},
        EditCase{"FlexBaseInsured", kBaseInsured, kEditError, refused("Base Insured Rider")},
        EditCase{"FlexWaiverOfDeduction", kDeduction, kEditError, refused("Waiver of Monthly Deduction")},
        EditCase{"IndexWaiver", with(kIndex, kWaiver), 0, ""},
        EditCase{"IndexAccidentalDeath", with(kIndex, kAccidentalDeath), 0, ""},
        EditCase{"IndexChildren", with(kIndex, kChildren), 0, ""},
        EditCase{"IndexBaseInsured", with(kIndex, kBaseInsured), 0, ""},
        EditCase{"IndexIncrease", with(kIndex, kIncrease), 0, ""},
        EditCase{"IndexAdditionalInsured", with(kIndex, kAdditional), kEditError, refused("Additional Insured Rider")},
        EditCase{"IndexWaiverOfDeduction", with(kIndex, kDeduction), kEditError, refused("Waiver of Monthly Deduction")},
        // The rider's own edits, and every later edit, speak first.
        EditCase{"IndexAccidentalDeathOverItsMaximum", with(kIndex, with(kAccidentalDeath, {{45, "999999"}})),
                 kEditError, "Accidental Death Benefit cannot exceed $150,000"},
        EditCase{"IndexWaiverMultipleOutOfRange", with(kIndex, with(kWaiver, {{47, "5.5"}})), kEditError,
                 "Waiver rating multiple must be between 1 and 5"},
        EditCase{"IndexBaseInsuredUnderItsMinimum", with(kIndex, with(kBaseInsured, {{82, "10000"}})), kEditError,
                 "Base Insured Rider amount must be between 25,000 and 999,999,999"},
        EditCase{"IndexWaiverWithAllocationsShort", with(kIndex, with(kWaiver, {{422, "50"}})), kEditError,
                 "Total of premium allocations must equal 100%"},
        EditCase{"IndexSwitchOnRidersOff", with(kIndex, with(kAccidentalDeath, {{12, "No"}})), 0, ""},
        EditCase{"IndexNoRiders", kIndex, 0, ""}),
    case_name);

// The UL engine charges the waiver of monthly deduction once the product fills its slots;
// the accidental death benefit it never charges, whatever the product holds, and refuses it
// by itself.
TEST_F(ChargedRiders, TheUlEngineChargesWhatItHasAChargeFor) {
    rates(demo_products({{rider::Wp, 18}, {rider::ADB, 16}}));
    for (const auto& [f, v] : with(kIndex, kDeduction)) g_aryData(f) = v;
    EXPECT_TRUE(run()) << edit.ErrorDescription();
    rates(demo_products());
    EXPECT_FALSE(run());
    EXPECT_EQ(edit.ErrorDescription(), refusal(refused("Waiver of Monthly Deduction")));
    for (const auto& [f, v] : kAccidentalDeath) g_aryData(f) = v;
    g_aryData(27) = "No";
    EXPECT_TRUE(run()) << edit.ErrorDescription();
}

// Without the product in the rates folder, or for an engine whose charges are not known
// here, the engine has the last word.
TEST_F(ChargedRiders, AProductTheRatesFolderDoesNotHoldPassesToItsEngine) {
    rates({product_record("SOMETHING ELSE", "UX", {})});
    for (const auto& [f, v] : with(kIndex, kAccidentalDeath)) g_aryData(f) = v;
    EXPECT_TRUE(run()) << edit.ErrorDescription();
    rates({product_record("CASTELL EQUITY INDEX UL", "LT", {})});
    EXPECT_TRUE(run()) << edit.ErrorDescription();
}

}  // namespace
}  // namespace desk::testing
