/*
 * Drives the Internet object as a web page would and compares the files, globals and error numbers
 * it leaves with exact values. SessionNumber checks the two text helpers alone; the InternetTest
 * cases go through the object, directly or by member name through Invoke. The session number lives
 * in process-wide globals as well as in the object, so a test sets it before it creates,
 * calculates or deletes files. Without it the work goes to the ordinary interchange file.
 */
#include "desk/exchange/cls_internet.h"

#include <filesystem>

#include "desk/core/interchange_test_fixture.h"
#include "desk/exchange/web_session.h"
#include "runtime/strings.h"
#include "tests/support/row_name.h"

namespace desk {
namespace {

namespace fs = std::filesystem;
using automation::CallKind;
using rt::Variant;

// GoogleTest builds a new fixture for each test, so the object starts without a session number. As
// a member it is constructed before SetUp runs, and therefore before the start mode is set.
class InternetTest : public testing::InterchangeTestBase {
protected:
    void SetUp() override {
        InterchangeTestBase::SetUp();
        // Set after the base class has finished, so that its SetUp cannot overwrite the value.
        g_intStartMode = 2;
    }

    // The name is fixed, so this serves tests that have called SessionID("42").
    std::string session_file() const { return rt::read_file(inst.base + "/00042.dat"); }

    // Gives 0 when the call raises nothing. An exception of another type is not caught and fails
    // the test.
    static rt::Long error_of(const std::function<void()>& call) {
        try {
            call();
        } catch (const rt::Error& e) {
            return e.number;
        }
        return 0;
    }

    Internet web;
};

struct SessionCase {
    std::string name, text, number;
};
// GoogleTest finds this by overload and prints a failing case by its name instead of its raw
// bytes.
void PrintTo(const SessionCase& c, std::ostream* os) { *os << c.name; }

class SessionNumber : public ::testing::TestWithParam<SessionCase> {};

TEST_P(SessionNumber, IsTheLastFiveCharactersOfTheZeroPaddedText) {
    EXPECT_EQ(session_number(GetParam().text), GetParam().number);
    // Every row must also be an acceptable text, including those with a slash or an asterisk,
    // because the check looks at the five characters kept and not at the whole text.
    EXPECT_TRUE(is_session_text(GetParam().text));
}

// Five zeros go in front and the last five characters stay: "Web1" becomes "00000Web1" and then
// "0Web1", while "web/123456" loses its slash with the cut and gives "23456".
INSTANTIATE_TEST_SUITE_P(Texts, SessionNumber,
                         ::testing::Values(SessionCase{"seven", "7", "00007"}, SessionCase{"six_digits", "123456", "23456"},
                                           SessionCase{"empty", "", "00000"}, SessionCase{"forty_two", "42", "00042"},
                                           SessionCase{"letters", "Web1", "0Web1"},
                                           SessionCase{"hyphen_and_blank", "a-b c", "a-b c"},
                                           SessionCase{"dot", "a.b", "00a.b"},
                                           SessionCase{"separator_cut_off", "web/123456", "23456"},
                                           SessionCase{"wildcard_cut_off", "*123456", "23456"}),
                         kest::testing::RowName{});

TEST_F(InternetTest, TheSessionNumberRenamesEveryWorkFile) {
    EXPECT_EQ(web.SessionID(), "");
    web.SessionID("42");
    EXPECT_EQ(web.SessionID(), "00042");
    for (const std::string* base : {&g_strClientFileBase, &g_strClientIndexBase, &g_strAgentBase, &g_strDiskBase,
                                    &g_strInterchangeBase, &g_strSession})
        EXPECT_EQ(*base, "00042");
    // The bridge prefix is the one name that carries its extension already; the bases above are
    // bare numbers.
    EXPECT_EQ(g_strBridgePrefix, "00042.brg");
    EXPECT_EQ(interchange_path(), inst.base + "\\00042.dat");
    EXPECT_EQ(batch_log_path(), inst.base + "\\00042.log");
}

TEST_F(InternetTest, ASessionNumberWithASeparatorOrWildcardIsRefusedAndChangesNothing) {
    web.SessionID("42");
    // These texts are short enough for the forbidden character to survive the cut: "../1" is
    // padded and cut to "0../1", with the slash still in it.
    for (const std::string bad : {"*", "4?", "../1", "x\\y", "c:1", "1\n2"}) {
        EXPECT_FALSE(is_session_text(bad)) << bad;
        EXPECT_EQ(error_of([&] { web.SessionID(bad); }), rt::err::invalid_call) << bad;
    }
    // The number set before the refusals must stand both in the object and in the globals, so the
    // text has to be checked before anything is assigned.
    EXPECT_EQ(web.SessionID(), "00042");
    EXPECT_EQ(g_strSession, "00042");
}

TEST_F(InternetTest, TheSessionFileHoldsTheThreeSectionsAndTheKeysWritten) {
    web.SessionID("42");
    ASSERT_TRUE(web.CreateFile());
    // The comparison is byte for byte: section order and the CRLF line ends are part of what is
    // expected.
    EXPECT_EQ(session_file(), "[SYSTEM]\r\n[CLIENT]\r\n[AGENT]\r\n");

    EXPECT_NE(web.SetClientField("Field", "100000", rt::Long{6}), 0);
    web.SetClientField("field", "x", rt::Long{6});         // not the array key: written as it is
    web.SetClientField("FaceAmount", "1");
    web.SetClientField("FaceAmount", "2");                  // one line, the second value
    // The position may be text as well as a number: "29" gives Field(29), just as the Long 6 above
    // gives Field(6).
    web.SetSystemField("Field", "9", "29");
    web.SetAgentField("AgentName", "Web Agent");
    // CreateFile does not write an [EDIT] section; it appears with the first edit key, which has
    // an empty value.
    web.SetEditField("NOEDITS");
    EXPECT_EQ(session_file(), "[SYSTEM]\r\nField(29)=9\r\n[CLIENT]\r\nField(6)=100000\r\nfield=x\r\nFaceAmount=2\r\n"
                              "[AGENT]\r\nAgentName=Web Agent\r\n[EDIT]\r\nNOEDITS=\r\n");

    // Three ways to the same error: no position leaves an empty Variant, "abc" is text and passes
    // the type test but is no number, and an array is neither number nor text.
    EXPECT_EQ(error_of([&] { web.SetClientField("Field", "1"); }), rt::err::type_mismatch);
    EXPECT_EQ(error_of([&] { web.SetClientField("Field", "1", "abc"); }), rt::err::type_mismatch);
    EXPECT_EQ(error_of([&] { web.SetClientField("Field", "1", rt::make_text_array({"6"})); }), rt::err::type_mismatch);
}

TEST_F(InternetTest, WithoutASessionIdTheOrdinaryInterchangeFileIsWritten) {
    ASSERT_TRUE(web.CreateFile());
    EXPECT_TRUE(rt::file_exists(inst.base + "/KestApps.dat"));
    // With the base folder gone CreateFile has to answer false; an exception would fail the test.
    fs::remove_all(inst.base);
    EXPECT_FALSE(web.CreateFile());
}

TEST_F(InternetTest, ProfileReadsAndWritesOfAnyFileComeBackWhole) {
    const std::string ini = inst.base + "/Other.ini";
    // Long enough to show that no short read buffer cuts a value off.
    const std::string long_value(5000, 'v');
    EXPECT_EQ(web.WriteField("Web", "Key", long_value, ini), 1);
    EXPECT_EQ(web.ReadField("Web", "Key", "none", ini), long_value);
    web.WriteField("Web", "Empty", "", ini);
    // A key with an empty value reads like a missing one: the caller gets the default.
    EXPECT_EQ(web.ReadField("Web", "Empty", "none", ini), "none");
    EXPECT_EQ(web.ReadField("Web", "Missing", "none", ini), "none");
    // Section text separates its lines with NUL characters, so the length 8 is given explicitly;
    // built from the literal alone the string would end after "A=1".
    EXPECT_EQ(web.WriteSection("Web", std::string("A=1\0B=2\0", 8), ini), 1);
    EXPECT_EQ(web.ReadSection("Web", ini), std::string("A=1\0B=2\0", 8));
    EXPECT_EQ(web.ReadSection("Nowhere", ini), "");
}

TEST_F(InternetTest, DeletingTheSessionRemovesItsFilesAndNothingElse) {
    web.SessionID("42");
    const std::string company = inst.company, base = inst.base, prog = inst.prog;
    // The names cover every place the clean-up visits, and the mixed upper and lower case demands
    // that files are found whatever the case of their extensions.
    const std::vector<std::string> session = {
        base + "/00042.dat",        base + "/00042.log",      company + "/000421.ACD", company + "/000422.ACD",
        company + "/00042.KEY",     base + "/Agent/000421.Acd", base + "/Agent/00042.KEY",
        company + "/00042.Prt",     prog + "/00042.txt",      prog + "/00042.ERR",      prog + "/00042.er2",
        prog + "/00042.brg",        prog + "/00042.lck"};
    // Neighbours that must survive, among them the next session's file and the ordinary
    // interchange file in the same folder.
    const std::vector<std::string> others = {base + "/00043.dat", base + "/KestApps.dat", company + "/Prop1.ACD",
                                             company + "/Client.KEY", base + "/Agent/Agent1.Acd", prog + "/Control.txt",
                                             base + "/web.pdf"};
    for (const auto& list : {session, others})
        for (const std::string& f : list) inst.write(f, "x");
    web.DeleteSessionID();
    for (const std::string& f : session) EXPECT_FALSE(fs::exists(f)) << f;
    for (const std::string& f : others) EXPECT_TRUE(fs::exists(f)) << f;
    // A second clean-up finds nothing to do and says nothing.
    web.DeleteSessionID();
}

TEST_F(InternetTest, BeforeASessionIdNothingIsDeleted) {
    // 00000.dat is the name an empty text would be padded to, so its survival shows that an unset
    // number is not padded before the deletion.
    inst.write(inst.base + "/00000.dat", "x");
    inst.write(inst.base + "/KestApps.dat", "x");
    web.DeleteSessionID();
    EXPECT_TRUE(fs::exists(inst.base + "/00000.dat"));
    EXPECT_TRUE(fs::exists(inst.base + "/KestApps.dat"));
}

TEST_F(InternetTest, AMissingSessionFileIsTheCallersErrorOrTheGuidelineRunsError) {
    web.SessionID("42");
    EXPECT_EQ(error_of([&] { web.CalculatePolicy(); }), rt::err::file_not_found);
    // The same missing file must not raise here: the failure is left in the error properties,
    // which the page reads afterwards.
    web.CalculateGuidelines();
    EXPECT_EQ(web.Error(), rt::err::file_not_found);
    // Tests the beginning alone, so the rest of the description is free to vary.
    EXPECT_EQ(web.ErrorDescription().rfind("File not found", 0), 0u) << web.ErrorDescription();
}

TEST_F(InternetTest, TheErrorNumberHoldsSixteenBits) {
    // -32768 is the lowest 16-bit value and must pass; 40000 fits a Long but lies above 32767.
    web.Error(-32768);
    EXPECT_EQ(web.Error(), -32768);
    EXPECT_EQ(error_of([&] { web.Error(40000); }), rt::err::overflow);
}

TEST_F(InternetTest, PropertiesAndKeyNamesAreReachedByName) {
    std::vector<Variant> value{Variant("VIEW")};
    // Written as "action" and read as "Action": member names match without regard to case.
    web.Invoke("action", CallKind::let, value);
    std::vector<Variant> none;
    EXPECT_EQ(web.Invoke("Action", CallKind::get, none).text(), "VIEW");
    // A property that was never written reads as empty text and raises nothing.
    EXPECT_EQ(web.Invoke("PlanName", CallKind::get, none).text(), "");
    EXPECT_EQ(web.Invoke("KeyPaymentType", CallKind::get, none).text(), "PaymentType");
    EXPECT_EQ(web.Invoke("KeyAgentNumber", CallKind::get, none).text(), "AgentNumber");
    EXPECT_EQ(web.Invoke("KeyPremium", CallKind::get, none).text(), "Premium");
    // The key-name members can be read but not assigned; 438 is the automation error for a member
    // that does not support the call.
    EXPECT_EQ(error_of([&] { web.Invoke("KeyAction", CallKind::let, value); }), 438);
    // A number instead of text is accepted: the Long 7 becomes "7" and is padded to "00007".
    std::vector<Variant> session{rt::Long{7}};
    web.Invoke("SessionID", CallKind::let, session);
    EXPECT_EQ(web.Invoke("SessionID", CallKind::get, none).text(), "00007");
    const std::string before = g_strSession;
    web.Invoke("SetupFileNames", CallKind::method, none);
    EXPECT_EQ(g_strSession, before);
    // The range check must hold for calls by name too: 70000 needs more than 16 bits.
    std::vector<Variant> big{rt::Long{70000}};
    EXPECT_EQ(error_of([&] { web.Invoke("Error", CallKind::let, big); }), rt::err::overflow);
}

}  // namespace
}  // namespace desk
