#include "desk/core/startup_files.h"

#include <filesystem>

#include "desk/core/client_defaults.h"
#include "desk/core/desk_data_files.h"
#include "desk/core/desk_test_fixture.h"
#include "desk/core/premium_allocation_file.h"
#include "desk/core/program_end.h"
#include "engine/framework/core/premium_allocation_writer.h"

namespace desk {
namespace {

class StartupFilesTest : public testing::WorkbenchTest {
protected:
    void SetUp() override {
        WorkbenchTest::SetUp();
        inst.use_company();
    }
    void system_dat(std::initializer_list<rt::Integer> tail, const char* flags = "YNYYY") {
        rt::ByteWriter w;
        w.put(rt::Integer(0));
        w.put_fixed(flags, 5);
        for (rt::Integer v : tail) w.put(v);
        inst.write(inst.base + "/System.dat", w.bytes());
    }
    void def(const std::string& text) { inst.write(inst.company + "/LARKSPUR.DEF", text); }
    void state_file(std::initializer_list<const char*> codes) {
        std::string bytes;
        for (const char* code : codes) {
            std::string rec(203, '\0');
            rec.replace(6, 2, code);
            bytes += rec;
        }
        bytes += std::string(100, 'x');  // a partial record is not read
        inst.write(inst.prog + "/State.NAM", bytes);
    }
};

TEST_F(StartupFilesTest, SystemSettings) {
    inst.choice_lists();
    ReadSystemFiles();  // no System.dat: defaults
    EXPECT_EQ(g_strSystemFlags, "YYYYY");
    EXPECT_EQ(g_blnShowAllocationTab, -1);
    system_dat({5, 1});  // 11 bytes, OLifE choice out of range
    ReadSystemFiles();
    EXPECT_EQ(g_strSystemFlags, "YNYYY");
    EXPECT_EQ(g_intOLifeUse, 0);
    EXPECT_EQ(g_blnScrollLedger, 1);
    EXPECT_EQ(g_blnShowAllocationTab, -1);
    system_dat({2, 0, 7});
    ReadSystemFiles();
    EXPECT_EQ(g_intOLifeUse, 2);
    EXPECT_EQ(g_blnShowAllocationTab, 7);
    // What a short file lacks reads as 0, whatever an earlier read gave.
    system_dat({});
    g_blnScrollLedger = -1;
    ReadSystemFiles();
    EXPECT_EQ(g_strSystemFlags, "YNYYY");
    EXPECT_EQ(g_intOLifeUse, 0);
    EXPECT_EQ(g_blnScrollLedger, 0);
}

TEST_F(StartupFilesTest, CurrentClientFromStatusFile) {
    inst.choice_lists();
    ReadSystemFiles();
    EXPECT_EQ(g_intCurrentClient, 1);
    inst.write(inst.company + "/STATUS.ISL", "0,7,2,\"\",1,1,1\r\n1,1\r\n");
    ReadSystemFiles();
    EXPECT_EQ(g_intCurrentClient, 7);
    inst.write(inst.company + "/STATUS.ISL", "0");  // damaged: the first client
    ReadSystemFiles();
    EXPECT_EQ(g_intCurrentClient, 1);
}

TEST_F(StartupFilesTest, ChoiceListsAndProducts) {
    inst.choice_lists();
    inst.write(inst.company + "/LARKSPUR.INI", testing::kDemoIni);
    ReadSystemFiles();
    EXPECT_EQ(field_choices(12), (std::vector<std::string>{"Yes", "No"}));
    EXPECT_EQ(field_choices(3), (std::vector<std::string>{"Male", "Female"}));
    EXPECT_TRUE(field_choices(4).empty());
    EXPECT_EQ(g_aryFieldKind(3), 83);
    EXPECT_EQ(g_aryFieldKind(66), 0);  // fields 66 to 68 are never upper-cased
    EXPECT_TRUE(g_blnPlanFile);
    EXPECT_EQ(g_intPlanCount, 2);
    std::filesystem::remove(inst.company + "/LARKSPUR.NUM");  // a company without lists
    ReadSystemFiles();
    EXPECT_TRUE(field_choices(12).empty());
    EXPECT_EQ(rt::read_file(inst.company + "/LARKSPUR.NUM"), "") << "opened for reading, it is made empty";
}

TEST_F(StartupFilesTest, ThePremiumAllocationFileIsReadWithTheOtherStartUpFiles) {
    inst.choice_lists();
    inst.write(inst.company + "/LARKSPUR.INI", testing::kDemoIni);
    reset_premium_allocation_file();
    std::vector<engine::FundRecord> funds(2);
    funds[1].FundName = "Bond Fund";
    rt::write_file(premium_allocation_path(), engine::premium_allocation_file_bytes({}, funds));
    ReadSystemFiles();
    EXPECT_EQ(FundIndexByName("Bond Fund"), 1);
}

TEST_F(StartupFilesTest, MissingListFileEndsTheProgramWithAMessage) {
    EXPECT_THROW(ReadSystemFiles(), ProgramEnd);
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_EQ(messages->shown()[0].style, plat::vbCritical);
    EXPECT_NE(messages->shown()[0].prompt.find("LARKSPUR.STR' is missing."), std::string::npos);
}

TEST_F(StartupFilesTest, EmptyPlanListEndsTheProgramWithItsMessage) {
    inst.choice_lists();
    inst.write(inst.company + "/LARKSPUR.INI", "[PLANS]\r\nPLANS=\r\n");
    EXPECT_THROW(ReadSystemFiles(), ProgramEnd);
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_EQ(messages->shown()[0].prompt, "There are not any plans defined in the " + inst.prog +
                                               "/Larkspur/LARKSPUR.INI file.\rAlma cannot be run until the problem is fixed.");
}

TEST_F(StartupFilesTest, DefaultsWithFewFieldsKeepFourHundred) {
    std::string text = " 50 ,\"one\"\r\n";
    for (int i = 2; i <= 50; ++i) text += i == 3 ? "\"_\"\r\n" : "\"v" + std::to_string(i) + "\"\r\n";
    text += " 1000 , 3 , -1 , -1\r\n";
    text += " 5 , 2 , 7 , 0 , 9 , 200 , -1 , -1\r\n";
    def(text);
    g_aryDefaultValues(3, 5) = 7;  // left by the company read before
    ReadDefaultFile();
    EXPECT_EQ(g_intFieldCount, 400);
    EXPECT_EQ(g_aryDefaultData(1), "one");
    EXPECT_EQ(g_aryDefaultData(3), "");
    EXPECT_EQ(g_aryDefaultData(50), "v50");
    EXPECT_EQ(g_aryDefaultData(51), "");
    EXPECT_EQ(g_aryDefaultValues(1, 1), 1000.0f);
    EXPECT_EQ(g_aryDefaultValues(1, 3), 1000.0f);
    EXPECT_EQ(g_aryDefaultValues(1, 4), 0.0f);
    EXPECT_EQ(g_aryDefaultValues(1, 120), 0.0f);
    // a count of 0 stores nothing; a run past year 120 stops there
    EXPECT_EQ(g_aryDefaultValues(2, 2), 5.0f);
    EXPECT_EQ(g_aryDefaultValues(2, 3), 9.0f);
    EXPECT_EQ(g_aryDefaultValues(2, 120), 9.0f);
    EXPECT_EQ(g_aryDefaultValues(3, 5), 0.0f);  // the file ends before column 3
}

TEST_F(StartupFilesTest, DefaultsLargerThanTheClientArrayEndTheProgram) {
    def(" 1000 ,\"a\"\r\n");
    EXPECT_THROW(ReadDefaultFile(), ProgramEnd);
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_EQ(messages->shown()[0].prompt, "The default file '" + inst.prog +
                                               "/Larkspur/LARKSPUR.DEF'\ris larger than what is supported by "
                                               "this version of Alma.\rAlma cannot be run until the problem is fixed.");
    EXPECT_EQ(messages->shown()[0].style, plat::vbCritical);
}

TEST_F(StartupFilesTest, NewClientTakesTheDefaults) {
    def(" 999 ,\"Demo\"\r\n\"35\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n\"250000\"\r\n");
    ReadDefaultFile();
    EXPECT_EQ(g_intFieldCount, 999);
    g_aryData(2) = "70";
    ResetClientFields();
    EXPECT_EQ(g_aryData(2), "35");
    // no default schedules: the face amount and option 1 fill the schedules
    EXPECT_EQ(g_aryValues(1, 120), 250000.0f);
    EXPECT_EQ(g_aryValues(2, 1), 1.0f);
    EXPECT_EQ(g_aryValues(3, 1), 0.0f);
    g_strCompanyID = "VELORUSA";
    ResetClientFields();
    EXPECT_EQ(g_aryValues(1, 120), 0.0f);
}

TEST_F(StartupFilesTest, StateListFromTheStateFileOrBuiltIn) {
    std::vector<std::string> list{"old"};
    FillStateList(list);
    ASSERT_EQ(list.size(), 54u);
    EXPECT_EQ(list.front(), "AL");
    EXPECT_EQ(list.back(), "WY");
    g_strCompanyID = "CRESLO";
    FillStateList(list);
    ASSERT_EQ(list.size(), 55u);
    EXPECT_EQ(list.back(), "XX");
    state_file({"TX", "CA", "TX"});
    FillStateList(list);
    EXPECT_EQ(list, (std::vector<std::string>{"TX", "CA"}));
}

TEST_F(StartupFilesTest, LastUsedClients) {
    int refreshed = 0;
    g_refreshLastUsedMenu = [&refreshed] { ++refreshed; };
    g_aryData(1) = "Demo, Alice";
    ReadWritePreferences("READ");
    EXPECT_EQ(refreshed, 1);  // the menu shows the list read, the file missing or not
    EXPECT_EQ(g_aryLastUsed(1), "Demo, Alice");
    EXPECT_EQ(g_aryLastUsed(2), "");
    g_aryLastUsed(2) = "Demo, Brian";
    ReadWritePreferences("WRITE");
    EXPECT_EQ(rt::read_file(inst.company + "/AlmaPref.dat"), "\"Demo, Alice\"\"Demo, Brian\"\"\"\"\"\"\"\r\n");
    g_aryLastUsed.clear();
    ReadWritePreferences("READ");
    EXPECT_EQ(g_aryLastUsed(1), "Demo, Alice");
    EXPECT_EQ(g_aryLastUsed(2), "Demo, Brian");
    EXPECT_EQ(g_aryLastUsed(5), "");
    EXPECT_EQ(refreshed, 2);
}

TEST_F(StartupFilesTest, FieldOverridesConvertThroughTheValueLists) {
    // company texts 1-2, English texts 3-4 (n = 2); group 1 covers texts 1 to 2
    g_intValueListCompanyTexts = 2;
    g_aryValueListTexts(1) = "Si";
    g_aryValueListTexts(2) = "No";
    g_aryValueListTexts(3) = "Yes";
    g_aryValueListTexts(4) = "No";
    g_aryValueListFirst(1) = 1;
    g_aryValueListLast(1) = 2;
    g_aryFieldValueGroup(12) = 1;
    g_aryData(12) = "yes";
    g_aryData(13) = "yes";  // no group: unchanged
    ApplyFieldOverrides(1);
    EXPECT_EQ(g_aryData(12), "Si");
    EXPECT_EQ(g_aryData(13), "yes");
    std::string out;
    const std::string field = "12";
    ApplyFieldOverrides(2, &field, &out);
    EXPECT_EQ(out, "Yes");
    EXPECT_EQ(g_aryData(12), "Si");
    ApplyFieldOverrides(2, &field);
    EXPECT_EQ(g_aryData(12), "Yes");
    g_strCompanyID = "AMPARON";
    ApplyFieldOverrides(1);
    EXPECT_EQ(g_aryData(12), "Yes");
}

}  // namespace
}  // namespace desk
