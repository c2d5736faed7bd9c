#pragma once
// Test helpers: a small installation with a state file, a plan table naming every generic
// product, and a plain case that passes every edit built so far (the demo client Alice).
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "desk/core/desk_test_fixture.h"
#include "desk/core/run_preparation.h"
#include "desk/edits/cls_edit.h"
#include "desk/edits/edit_globals.h"
#include "desk/support/product_lists.h"
#include "desk/support/utility_routines.h"
#include "engine/framework/core/client_fields.h"
#include "engine/framework/core/premium_allocation_records.h"
#include "engine/framework/core/product_file_writer.h"
#include "runtime/record_file.h"
#include "tests/support/row_name.h"

namespace desk::testing {

// A State.NAM record: the code and the approval character of each product (176 approved).
inline std::string state_record(const std::string& code, const std::map<int, int>& refused = {}) {
    rt::ByteWriter w;
    for (int i = 0; i < 3; ++i) w.put(rt::Integer(0));
    w.put_fixed(code, 2);
    w.put_fixed(code + " state", 20);
    for (int k = 0; k < 6; ++k) w.put(rt::Single(0));
    w.put(rt::Byte(1));
    for (int p = 1; p <= 150; ++p) {
        const auto it = refused.find(p);
        w.put(rt::Byte(it == refused.end() ? 176 : it->second));
    }
    return w.take();
}

// Every generic product of the edits, offered under its own name, and the demo products.
inline std::vector<PlanRecord> all_products() {
    PlanRecord plan{"ALL", 0, {}, "FolioOne"};
    for (const char* g :
         {"QVX100", "VESTARO SERIES I", "VESTARO SERIES II", "TALMOR SURVIVOR UL", "ZENTRA ELITE TERM",
          "VARIABLE BULWARK", "TALMOR", "ZENTRA HOME BULWARK", "ZENTRA HOME BULWARK PLUS", "DISABILITY INCOME",
          "TALMOR TERM", "TALMOR PLUS", "SORRELL BULWARK 100", "SORRELL BULWARK 200", "PREFERRED TERM",
          "TALMOR UL PLUS", "ZENTRA TREMLAN UL II", "TALMOR BULWARK UL", "VORENTH BULWARK II", "PREFERRED TERM II",
          "ZENTRA ORVA-BULWARK", "TALMOR FL TERM WITH ROP", "ZENTRA FL TERM WITH ROP", "CASTELL EQUITY INDEX UL",
          "CORVALE PREFERRED TERM II"})
        plan.Products.push_back({g, g});
    plan.Products.push_back({"Larkspur Flex UL", "VESTARO SERIES I"});
    plan.Products.push_back({"Larkspur Index UL", "CASTELL EQUITY INDEX UL"});
    plan.Products.push_back({"Zentra 500", "CASTELL EQUITY INDEX UL"});
    plan.Products.push_back({"Vorenth Bulwark", "QVX100"});
    plan.ProductCount = static_cast<rt::Integer>(plan.Products.size());
    return {plan};
}

// A premium allocation file of funds 1 to 3, fund 4 no longer offered (status "D"), behind
// the placeholder record 0.
inline std::string premium_allocation_file() {
    engine::FundFileHeader header;
    header.FileId = engine::kPremAlFileId, header.Version = 1, header.FundCount = 4;
    rt::ByteWriter w;
    engine::put_record(w, header);
    for (rt::Long n = 0; n <= 4; ++n) {
        engine::FundRecord fund;
        fund.FundNumber = n;
        fund.Code = n == 4 ? "D" : "A";
        engine::put_record(w, fund);
    }
    for (int n = 0; n <= 4; ++n) engine::put_record(w, engine::FundIndexRecord{});
    return w.take();
}

// A product file record: the generic name, the product line and the rider slots filled.
inline engine::ProductFileRecord product_record(const std::string& name, const std::string& code,
                                                const std::vector<std::pair<int, rt::Integer>>& slots) {
    engine::ProductFileRecord r;
    r.set_ProductName(name);
    r.set_ProductCode(code);
    for (const auto& [slot, record] : slots) r.set_RiderSlot(slot, record);
    return r;
}

// The demo carrier's two products with the rider slots its rates folder fills: the waiver
// (25, 27), the accidental death benefit (35, 36) and the children's rider (45, 46) on the
// Flex UL, run by the UX engine; none on the Index UL, run by the UL engine, unless
// `index_slots` names some.
inline std::vector<engine::ProductFileRecord> demo_products(std::vector<std::pair<int, rt::Integer>> index_slots = {}) {
    return {product_record("VESTARO SERIES I", "UX",
                           {{3, 15}, {5, 1}, {25, 18}, {27, 19}, {35, 16}, {36, 17}, {45, 20}, {46, 21}}),
            product_record("CASTELL EQUITY INDEX UL", "UL", index_slots)};
}

class EditsTest : public WorkbenchTest {
protected:
    void SetUp() override {
        WorkbenchTest::SetUp();
        reset_edit_globals();
        reset_run_preparation();
        inst.use_company();
        // Product 2 is refused in TX; product 1 blocked in AK with the character 255.
        std::string states;
        for (const char* code : {"AL", "AK", "CA", "FL", "IA", "MA", "MD", "NJ", "NY", "OH", "TX", "WA"})
            states += state_record(code, std::string(code) == "TX"   ? std::map<int, int>{{2, 251}}
                                         : std::string(code) == "AK" ? std::map<int, int>{{1, 255}}
                                                                     : std::map<int, int>{});
        inst.write(inst.prog + "/State.Nam", states);
        inst.write(inst.company + "/PremAl.Ali", premium_allocation_file());
        g_blnPlanFile = true;
        g_aryPlans = all_products();
        g_intPlanCount = 1;
        alice();
    }

    // The demo client Alice: a plain Flex UL case.
    void alice() {
        g_aryData.clear();
        g_aryValues.clear();
        for (const auto& [field, value] : std::map<int, std::string>{
                 {1, "Demo, Alice"}, {2, "45"}, {3, "Female"}, {4, "Non-Tobacco"}, {5, "OH"}, {6, "250000"},
                 {7, "UL"}, {8, "Larkspur Flex UL"}, {12, "No"}, {14, "None"}, {26, "No"}, {29, "0"}, {44, "No"},
                 {183, "Premium"}, {421, "1"}, {422, "100"}})
            g_aryData(field) = value;
        faces(250000, 1, 100);
    }

    // Column 1 (face) from `first` to `last`, column 2 the option 1.
    static void faces(rt::Single face, int first, int last) {
        for (int y = first; y <= last; ++y) g_aryValues(1, y) = face, g_aryValues(2, y) = 1;
    }

    // One run of the edits the way the run driver calls them.
    bool run(rt::Integer company = 9) {
        result = edit.Edit(inst.prog, g_aryData, g_aryValues, company, false, true, 0, "", true);
        return result;
    }

    // "message." CR product " policy cannot be illustrated."
    std::string refusal(const std::string& message) const {
        return message + ".\r" + g_aryData(cf::ProductName) + " policy cannot be illustrated.";
    }

    clsEdit edit;
    bool result = false;
};

// Part of a schedule column: the value from year `first` to `last`.
struct ScheduleSpan {
    int column, first, last;
    rt::Single value;
};

// One row of an edit's table: the fields and schedules that differ from Alice, the company,
// the error number (0, 50001 error, 50002 notice) and the finding as the edit words it
// ("" when the case passes); the product number expected, -1 when the row does not say.
struct EditCase {
    std::string name;
    std::map<int, std::string> fields;
    rt::Long number;
    std::string message;
    std::vector<ScheduleSpan> schedule = {};
    rt::Integer company = 9;
    rt::Integer product = -1;
};
inline void PrintTo(const EditCase& row, std::ostream* os) { *os << row.name; }

// The demo carrier's equity index product.
inline const std::map<int, std::string> kIndex = {{7, "EQUITY INDEX UL"}, {8, "Larkspur Index UL"}};

// A disability income case with a monthly benefit its income allows.
inline const std::map<int, std::string> kDi = {{7, "DI"}, {8, "DISABILITY INCOME"}, {365, "30000"}, {475, "500"}};

// `base` with the fields of `more` over it.
inline std::map<int, std::string> with(std::map<int, std::string> base, const std::map<int, std::string>& more) {
    for (const auto& [f, v] : more) base[f] = v;
    return base;
}

inline std::string case_name(const ::testing::TestParamInfo<EditCase>& info) { return kest::testing::test_name_of(info.param.name); }

class EditTable : public EditsTest, public ::testing::WithParamInterface<EditCase> {
protected:
    void check_row() {
        const EditCase& row = GetParam();
        for (const auto& [field, value] : row.fields) g_aryData(field) = value;
        for (const ScheduleSpan& s : row.schedule)
            for (int y = s.first; y <= s.last; ++y) g_aryValues(s.column, y) = s.value;
        run(row.company);
        EXPECT_EQ(edit.ErrorNumber(), row.number);
        const std::string expected = row.number == 0            ? ""
                                     : row.number == kEditError ? refusal(row.message)
                                                                : row.message + ".\r";
        EXPECT_EQ(edit.ErrorDescription(), expected);
        EXPECT_EQ(result, row.number != kEditError);
        if (row.product >= 0) {
            EXPECT_EQ(edit.ProductNumber(), row.product);
        }
    }
};

}  // namespace desk::testing
