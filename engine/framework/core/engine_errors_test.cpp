#include "engine/framework/core/case_value_slots.h"
#include "engine/framework/core/engine_errors.h"

#include "engine/framework/core/core_test_fixture.h"
#include "engine/framework/core/data_file_checks.h"
#include "engine/framework/core/report_text_slots.h"
#include "runtime/convert.h"
#include "runtime/paths.h"
#include "tools/table_text.h"

namespace engine::testing {
namespace {

class EngineErrorsTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        g_strSession = "Case7";
        put(prog("table.itf"),
            tools::compile_table_text("[#592 'Messages by error number]\n"
                                      "keys: 1, 3230,5,1, END\n"
                                      "row: 00350 | 0 Premium raised to the minimum\n"
                                      "row: 00351 | 0-Second warning\n"
                                      "row: 01234 | 1 Face below the minimum\n"
                                      "row: 01235 | 2 Codes [231] and {1}\n"));
    }
    std::string error_file() const { return FileFound(user("Case7.ERR")) ? bytes_of(user("Case7.ERR")) : ""; }
};

TEST_F(EngineErrorsTest, WarningIsLoggedAndTheRunGoesOn) {
    g_intEngineError = 350;
    EXPECT_FALSE(CheckEditError());
    EXPECT_EQ(g_intEngineError, 0);
    g_intEngineError = 351;
    EXPECT_FALSE(CheckEditError());
    EXPECT_EQ(error_file(), "Premium raised to the minimum\r\nSecond warning\r\n");
    EXPECT_EQ(g_strLastMessage, "");
    EXPECT_EQ(CaseValues(cv::MessageError), 0);
}

TEST_F(EngineErrorsTest, ErrorStopsTheEditAndIsLoggedByTheDriver) {
    g_intEngineError = 1234;
    g_sngMessageValue1 = 45;
    g_sngMessageValue4 = 9.5f;
    EXPECT_TRUE(CheckEditError());
    EXPECT_EQ(g_intEngineError, 1234);
    EXPECT_EQ(error_file(), "");
    EXPECT_EQ(CaseValues(cv::MessageError), 1234);
    EXPECT_EQ(CaseValues(cv::MessageValue1), 45);
    EXPECT_EQ(CaseValues(cv::MessageValue4), 9.5);
    LogError("EditInitial(1)");
    EXPECT_EQ(g_intEngineError, 1234);
    EXPECT_EQ(error_file(), "Face below the minimum\r\n");
    EXPECT_EQ(g_strLastMessage, "Face below the minimum");
    EXPECT_TRUE(CheckEditError());
}

TEST_F(EngineErrorsTest, NumberWithoutARowLogsTheFallbackText) {
    set_file_error(kErrFileMissing, "C:\\LIFE\\RATES\\Rider.dat");
    LogError("Main program");
    // The message names the file where the file system has it: the drive's folder, "/" between.
    EXPECT_EQ(error_file(), "Unknown Error 956 (" + rt::drive_root('c') + "/LIFE/RATES/Rider.dat?, )\r\n");
    EXPECT_EQ(g_intEngineError, kErrFileMissing);

    // Without any table the number being reported stays, not the lookup's own 956.
    std::filesystem::remove(prog("table.itf"));
    g_intEngineError = 1234;
    ReportText(rpt::MessageItem) = "";
    ReportText(rpt::MessageDetail) = "detail";
    std::string text;
    ErrorMessage("", text);
    EXPECT_EQ(text, "Unknown Error 1234 (?, detail)");
    EXPECT_EQ(g_intEngineError, 1234);
}

TEST_F(EngineErrorsTest, KeptMessageCarriesItsPrefix) {
    g_intEngineError = 1234;
    ErrorMessage("Case 3");
    EXPECT_EQ(g_strLastMessage, "Case 3\r\nFace below the minimum");
    ErrorMessage("");
    EXPECT_EQ(g_strLastMessage, "Face below the minimum");
    EXPECT_EQ(error_file(), "");
}

TEST_F(EngineErrorsTest, FieldCodesInTheMessageAreExpanded) {
    expand_field_codes_service = [](const std::string& text) {
        std::string out = text;
        out.replace(out.find("[231]"), 5, ReportText(rpt::MessageItem));
        out.replace(out.find("{1}"), 3, rt::Str(CaseValues(cv::MessageValue1)));
        return out;
    };
    ReportText(rpt::MessageItem) = "Rider.dat";
    g_sngMessageValue1 = 7;
    g_intEngineError = 1235;
    LogError("");
    EXPECT_EQ(error_file(), "Codes Rider.dat and  7\r\n");
}

TEST_F(EngineErrorsTest, SessionNameThatCouldLeaveTheFolderIsNotUsed) {
    struct Case {
        const char* session;
        const char* file;
    } cases[] = {{"Case_7-b", "Case_7-b.ERR"}, {"..\\..\\x", "Control.ERR"}, {"a/b", "Control.ERR"},
                 {"", "Control.ERR"}, {"two words", "Control.ERR"}};
    for (const Case& c : cases) {
        g_strSession = c.session;
        g_intEngineError = 350;
        LogError("");
        EXPECT_TRUE(FileFound(user(c.file))) << c.session;
        std::filesystem::remove(user(c.file));
    }
    EXPECT_TRUE(std::filesystem::is_empty(UserDir));
}

TEST_F(EngineErrorsTest, ErrorFileIsOneFileWhateverTheSpelling) {
    put(user("case7.err"), "Earlier line\r\n");
    g_intEngineError = 350;
    LogError("");
    EXPECT_EQ(bytes_of(user("case7.err")), "Earlier line\r\nPremium raised to the minimum\r\n");
}

}  // namespace
}  // namespace engine::testing
