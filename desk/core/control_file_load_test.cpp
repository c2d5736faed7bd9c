#include "desk/core/control_file_load.h"

#include "desk/core/desk_test_fixture.h"
#include "engine/framework/core/control_slots.h"

namespace desk {
namespace {

class ControlFileLoadTest : public testing::WorkbenchTest {
protected:
    void SetUp() override {
        WorkbenchTest::SetUp();
        inst.use();
    }
    void control(const std::string& text) { inst.write(inst.prog + "/Control.txt", text); }
};

TEST_F(ControlFileLoadTest, LinedFormGivesCompanyTextsAndNumbers) {
    control(testing::control_text(12, "ACME LIFE", 10, 8));
    const ControlResults r = LoadControlFile(0);
    EXPECT_TRUE(g_blnControlRead);
    EXPECT_EQ(g_intControlFormat, 1);
    EXPECT_EQ(g_intCompanyNumber, 12);
    EXPECT_EQ(g_strControlCompanyName, "ACME LIFE");
    ASSERT_GE(g_aryControlText.ubound(), 25);
    ASSERT_GE(g_aryControlValues.ubound(), 15);
    EXPECT_EQ(g_aryControlText(engine::ctl_text::TestingFlag), "S10");
    EXPECT_EQ(g_aryControlText(engine::ctl_text::PresentationBridge), "");
    EXPECT_EQ(g_aryControlText(engine::ctl_text::EmailOptions), "");
    EXPECT_EQ(g_aryControlValues(engine::ctl_value::CommissionPremium), 80);
    EXPECT_EQ(g_aryControlValues(15), 0);
    EXPECT_EQ(r.premium, 10);
    EXPECT_EQ(r.face, 20);
    EXPECT_EQ(r.value4, 40);
    EXPECT_EQ(r.value5, 50);
    EXPECT_EQ(r.value6, 60);
}

TEST_F(ControlFileLoadTest, FromMemoryReadsNothing) {
    control(testing::control_text(9, ""));
    LoadControlFile(0);
    g_aryControlValues(engine::ctl_value::Face) = 123456;
    control("garbage");
    const ControlResults r = LoadControlFile(-1);
    EXPECT_EQ(r.face, 123456);
}

TEST_F(ControlFileLoadTest, OlderFormGivesItsNumbers) {
    control("0,5,999,1,\"\",\"Prop1.ACD\",1500.5,250000,0,0,20000,99999999,7,8,9,\"Ver: 3.2\",\"YES\","
            "\"LARKSPUR\",\"Larkspur\",\"-1\",\"-1\",\"-1\",\"\"\r\n");
    const ControlResults r = LoadControlFile(0);
    EXPECT_EQ(g_intControlFormat, 0);
    EXPECT_FALSE(g_blnControlRead);
    EXPECT_EQ(r.premium, 1500.5);
    EXPECT_EQ(r.face, 250000);
    EXPECT_EQ(r.value4, 7);
    EXPECT_EQ(r.value6, 9);
    EXPECT_EQ(g_aryControlText.ubound(), 25);  // made, empty
    EXPECT_EQ(g_intCompanyNumber, 0);
}

TEST_F(ControlFileLoadTest, MissingOrBrokenFilesRaise) {
    EXPECT_THROW(LoadControlFile(0), rt::Error);
    control("1,9,\"\"\r\n5,0\r\n");
    EXPECT_THROW(LoadControlFile(0), rt::Error);
}

// The company number is taken as the file gives it; the company's options judge it later.
TEST_F(ControlFileLoadTest, TheCompanyNumberIsTakenAsGiven) {
    g_intCompanyNumber = 3;
    control(testing::control_text(45, ""));
    LoadControlFile(0);
    EXPECT_EQ(g_intCompanyNumber, 45);
    EXPECT_TRUE(messages->shown().empty());
}

}  // namespace
}  // namespace desk
