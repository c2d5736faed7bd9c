/*
 * Drives an Alma object against a test database, with lambdas standing in for the main window's
 * hooks. Each test hands over or asks for key and value rows, then compares the log, the global
 * client data and `calls`, the string to which the fixture's hooks append in the order they run.
 * The hooks and the client data are globals, so the fixture resets the hooks around each test. The
 * last test goes through Invoke, where names, call kinds and arguments are checked first.
 */
#include "desk/core/cls_alma.h"

#include "desk/core/automation/automation_client.h"
#include "desk/core/client_defaults.h"
#include "desk/core/interchange_test_fixture.h"
#include "runtime/strings.h"

namespace desk {
namespace {

using automation::CallKind;
using rt::Variant;

class AlmaTest : public testing::InterchangeTestBase {
protected:
    // The reset empties all the hooks, so it has to come before the two assignments.
    // keep_window_client stays empty, which SendClientData takes as leave to load the client sent.
    void SetUp() override {
        InterchangeTestBase::SetUp();
        reset_cls_alma();
        g_intStartMode = 2;
        g_aryDefaultData(6) = "250000";
        g_aryDefaultData(7) = "UL";
        g_almaHooks.show_client_data = [this] { calls += "show;"; };
        g_almaHooks.update_dsp = [this] { calls += "dsp;"; };
    }
    // The hooks capture `this` and live in a global, so they must go before the fixture does.
    void TearDown() override {
        reset_cls_alma();
        InterchangeTestBase::TearDown();
    }


    // A client of the database, current as the window's client would be, not handed over.
    void current_client(const std::string& name, const std::string& face) {
        ResetClientFields();
        g_aryData(1) = g_strClientName = name;
        g_aryData(6) = face;
        rt::Integer refused = 0;
        SaveClientAndIndex(refused);
        ASSERT_EQ(refused, 0);
    }

    Alma alma;
    std::string calls;
};

TEST_F(AlmaTest, ANewNameIsAddedAndBecomesTheClientInMemoryAndOnScreen) {
    rt::Array2<std::string> r = automation::key_rows({{"CLIENTLASTNAME", "Newcomer"}, {"FACEAMOUNT", "100000"}});
    alma.SendClientData(r);
    EXPECT_EQ(log(), std::vector<std::string>{"'Newcomer' - client added."});
    EXPECT_EQ(g_intCurrentClient, 1);
    EXPECT_EQ(g_aryData(1), "Newcomer");
    EXPECT_EQ(g_aryData(6), "100000");
    EXPECT_EQ(calls, "show;");

    // What GetClientData returns is that client's, as the screen holds it.
    g_almaHooks.update_dsp = [this] {
        // Acts as a value typed on the screen: GetClientData runs this hook first, then saves,
        // then fills the rows, so field 7 must turn up both in row 2 and in the stored file.
        calls += "dsp;";
        g_aryData(7) = "EQUITY INDEX UL";
    };
    rt::Array2<std::string> asked = automation::key_rows(
        {{"FACEAMOUNT", ""}, {"FIELD(7)", ""}, {"FILECREATEDBY", "x"}, {"ADDRESSSTREET", "1 Main"}});
    alma.GetClientData(asked);
    EXPECT_EQ(asked(1, 2), "100000");
    EXPECT_EQ(asked(2, 2), "EQUITY INDEX UL");
    EXPECT_EQ(asked(3, 2), "KEST");
    EXPECT_EQ(asked(4, 2), "1 Main");  // a key that names no field comes back unchanged
    // The screen's values were stored before they were read.
    ResetClientFields();
    // The fields are reset and file 1 is loaded again, so the check sees the stored value and not
    // the one the hook left in memory.
    g_intCurrentClient = 1;
    rt::Integer mode = 0;
    LoadClientFile(mode);
    EXPECT_EQ(g_aryData(7), "EQUITY INDEX UL");
}

TEST_F(AlmaTest, AChangedClientTheUserKeepsStaysInMemory) {
    current_client("Demo, Alice", "250000");
    // True stands for Cancel: the reader still adds Newcomer to the database, but SendClientData
    // returns before loading, so no show hook runs.
    g_almaHooks.keep_window_client = [] { return true; };
    rt::Array2<std::string> r = automation::key_rows({{"CLIENTLASTNAME", "Newcomer"}, {"FACEAMOUNT", "100000"}});
    alma.SendClientData(r);
    EXPECT_EQ(log(), std::vector<std::string>{"'Newcomer' - client added."});
    EXPECT_EQ(calls, "");
    EXPECT_NE(g_aryData(6), "100000");
}

TEST_F(AlmaTest, TheWindowsClientIsReturnedAndStaysCurrentWhenNoneWasHandedOver) {
    current_client("Demo, Alice", "250000");
    const rt::Integer alice = g_intCurrentClient;
    rt::Array2<std::string> asked = automation::key_rows({{"FACEAMOUNT", ""}, {"FIELD(7)", ""}});
    alma.GetClientData(asked);
    EXPECT_EQ(asked(1, 2), "250000");
    EXPECT_EQ(asked(2, 2), "UL");
    EXPECT_EQ(calls, "dsp;");
    EXPECT_EQ(g_strClientName, "Demo, Alice");
    EXPECT_EQ(g_aryData(1), "Demo, Alice");
    EXPECT_EQ(g_intCurrentClient, alice);
}

TEST_F(AlmaTest, RowsWithoutKeysStoreNothingAndComeBackUnchanged) {
    rt::Array2<std::string> r = automation::key_rows({{"", "100000"}});
    alma.SendClientData(r);
    EXPECT_EQ(log(), std::vector<std::string>{});
    EXPECT_EQ(r(1, 2), "100000");
    EXPECT_EQ(calls, "");
}

TEST_F(AlmaTest, TheCallerReachesTheMembersByNameWithTheirArguments) {
    int shown = 0, ended = 0;
    g_almaHooks.show_window = [&] { ++shown; };
    g_almaHooks.end_client = [&] { ++ended; };
    std::vector<Variant> rect{rt::Integer{1}, rt::Integer{10}, rt::Integer{10}, rt::Integer{300}, rt::Integer{200}};
    alma.Invoke("ShowClient", CallKind::method, rect);
    EXPECT_EQ(shown, 1);
    std::vector<Variant> type{rt::Integer{0}};
    alma.Invoke("endclient", CallKind::method, type);
    EXPECT_EQ(ended, 1);

    std::vector<Variant> array{automation::rows_to_array(automation::key_rows({{"CLIENTLASTNAME", "Viaarray"}}))};
    alma.Invoke("SendClientData", CallKind::method, array);
    EXPECT_EQ(log(), std::vector<std::string>{"'Viaarray' - client added."});

    // `args` is a copy because Invoke takes a modifiable vector; 0 means that nothing was raised.
    const auto error_of = [&](const std::string& member, std::vector<Variant> args, CallKind kind) {
        try {
            alma.Invoke(member, kind, args);
        } catch (const rt::Error& e) {
            return e.number;
        }
        return rt::Long{0};
    };
    EXPECT_EQ(error_of("SendClientData", {Variant("text")}, CallKind::method), rt::err::type_mismatch);
    // A one-dimensional array gets as far as the shape check in rows_of, which wants two
    // dimensions.
    EXPECT_EQ(error_of("SendClientData", {rt::make_text_array({"a"})}, CallKind::method), rt::err::subscript);
    EXPECT_EQ(error_of("GetClientData", {}, CallKind::method), automation::kArgumentNotOptional);
    EXPECT_EQ(error_of("ShowClient", {rt::Integer{0}}, CallKind::method), automation::kArgumentNotOptional);
    // The call kind is checked before the name, so even a known member gives 438 when it is read
    // as a property.
    EXPECT_EQ(error_of("EndClient", {}, CallKind::get), 438);
    EXPECT_EQ(error_of("Quit", {}, CallKind::method), 438);
}

}  // namespace
}  // namespace desk
