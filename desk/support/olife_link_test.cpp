// The OLifE link through a stand-in server registered under the name the registry's prefix
// gives, as an installed server registers itself: the user's three preferences, the parties
// taken as clients and written back, the server's errors and its notices.
#include "desk/support/olife_link.h"

#include <filesystem>
#include <map>

#include "desk/core/client_database.h"
#include "desk/core/client_defaults.h"
#include "desk/core/program_startup.h"
#include "desk/core/interchange_test_fixture.h"
#include "desk/core/system_settings.h"
#include "desk/support/olife_codes.h"
#include "platform/registry_store.h"
#include "platform/test_scratch.h"

namespace desk {
namespace {

namespace fs = std::filesystem;

struct StandInParty : OLifeParty {
    rt::Long id = 0, type = kOLifePerson, gender = 0, state = 0;
    std::string last, first;
    rt::Variant age = rt::Long{52};
    std::vector<std::string>* calls = nullptr;

    rt::Long PartyID() override { return id; }
    rt::Long TypeCode() override { return type; }
    std::string LastName() override { return last; }
    std::string FirstName() override { return first; }
    rt::Variant Age() override { return age; }
    rt::Long Gender() override { return gender; }
    void Gender(rt::Long code) override { gender = code; }
    rt::Long ResidenceState() override { return state; }
    void ResidenceState(rt::Long code) override { state = code; }
    void OLIReload() override { calls->push_back("reload " + std::to_string(id)); }
    void OLILock(rt::Long mode) override { calls->push_back("lock " + std::to_string(mode)); }
    void OLIUpdate() override { calls->push_back("update"); }
    void OLIUnLock() override { calls->push_back("unlock"); }
};

// What the stand-in server was asked, and what it answers with.
struct ServerScript {
    rt::Long registration = 12;
    std::vector<std::shared_ptr<StandInParty>> parties;
    std::vector<OLifeErrorItem> errors;
    rt::Long active = 0;
    std::vector<std::string> calls;
    std::shared_ptr<OLifeSecurity> security = std::make_shared<OLifeSecurity>();
    std::shared_ptr<OLifeCallBack> callback;
    int created = 0;
    std::vector<rt::Long> chosen;  // the dialog's record set

    std::shared_ptr<StandInParty> party(rt::Long id, std::string last, std::string first) {
        auto p = std::make_shared<StandInParty>();
        p->id = id, p->last = std::move(last), p->first = std::move(first), p->calls = &calls;
        parties.push_back(p);
        return p;
    }
};
ServerScript* g_script = nullptr;

class StandInServer : public OLifeServer {
public:
    std::shared_ptr<OLifeSecurity> OliRequestSecurity() override { return g_script->security; }
    rt::Long OliRegister(const std::string& title) override {
        g_script->calls.push_back("register " + title);
        return g_script->registration;
    }
    void OliSetCallBack(std::shared_ptr<OLifeCallBack> callback) override { g_script->callback = std::move(callback); }
    std::vector<OLifeErrorItem> OliErrors() override { return g_script->errors; }
    void OliClearErrors() override { g_script->errors.clear(); }
    void OliUnregister() override { g_script->calls.push_back("unregister"); }
    void OliRequestObject(rt::Long type, const rt::Variant& id) override {
        g_script->calls.push_back("request " + std::to_string(type) + " " + id.text());
    }
    std::shared_ptr<OLifeParty> Parties(const std::string& key) override {
        for (const auto& p : g_script->parties)
            if (std::to_string(p->id) == key) return p;
        return nullptr;
    }
    std::vector<std::shared_ptr<OLifeParty>> PartyList() override {
        return {g_script->parties.begin(), g_script->parties.end()};
    }
    rt::Long ActiveParty() override { return g_script->active; }
};

struct StandInField : OLifeField {
    rt::Variant value;
    rt::Variant FieldValue() override { return value; }
};

struct StandInRecords : OLifeRecordSet {
    rt::Long RecordCount() override { return static_cast<rt::Long>(g_script->chosen.size()); }
    std::vector<std::shared_ptr<OLifeField>> RSFields() override {
        std::vector<std::shared_ptr<OLifeField>> fields;
        for (rt::Long id : g_script->chosen) {
            auto f = std::make_shared<StandInField>();
            f->value = id;
            fields.push_back(f);
        }
        return fields;
    }
    void OliMoveNext() override { g_script->calls.push_back("move next"); }
};

class StandInDialog : public OLifeSelectPartyDialog {
public:
    std::shared_ptr<OLifeRecordSet> OliOpen(OLifeServer&) override {
        g_script->calls.push_back("dialog");
        return std::make_shared<StandInRecords>();
    }
};

class OLifeLinkTest : public testing::InterchangeTestBase {
protected:
    void SetUp() override {
        InterchangeTestBase::SetUp();
        reset_olife_link();
        g_script = &script;
        g_strProductTitle = "Alma";
        g_aryDefaultData(6) = "250000";
        prefix("Acme");
        plat::RegisterClass("Acme.Server", [] {
            ++g_script->created;
            return std::unique_ptr<plat::ComObject>(new StandInServer());
        });
        plat::RegisterClassOf<StandInDialog>("Acme.SelectPartyDialog");
    }
    void TearDown() override {
        reset_olife_link();
        plat::UnregisterClass("Acme.Server");
        plat::UnregisterClass("Acme.SelectPartyDialog");
        g_script = nullptr;
        InterchangeTestBase::TearDown();
    }

    // The prefix an installed server leaves in the registry.
    static void prefix(const std::string& text) { set_value(plat::HKEY_LOCAL_MACHINE, kOLifePrefixKey, "", text); }
    static void set_value(std::int32_t root, const char* key, const char* name, const std::string& text) {
        plat::RegKey k;
        ASSERT_EQ(plat::RegCreateKeyEx(root, key, k), plat::ERROR_SUCCESS);
        const std::vector<std::uint8_t> bytes = plat::reg_sz_bytes(text);
        ASSERT_EQ(plat::RegSetValueEx(k, name, plat::REG_SZ, bytes.data(), std::uint32_t(bytes.size())),
                  plat::ERROR_SUCCESS);
        plat::RegCloseKey(k);
    }

    std::string olife_folder() const { return inst.company + "/AcmeOLife"; }

    // Linked with "Always use", and one party taken as the current client.
    void linked_with_party(const std::shared_ptr<StandInParty>& p) {
        g_intOLifeUse = 0;
        RegisterOLife();
        ASSERT_TRUE(g_objOLifeServer);
        g_lngOLifePartyID = p->id;
        LoadOLifeParty();
        script.calls.clear();
    }

    plat::testing::ScratchFolder registry;  // the settings store of this test alone
    ServerScript script;
};

TEST_F(OLifeLinkTest, AlwaysUseLinksWithoutAskingAndMakesTheClientsFolder) {
    g_intOLifeUse = 0;
    RegisterOLife();
    EXPECT_TRUE(messages->shown().empty());
    ASSERT_TRUE(g_objOLifeServer);
    EXPECT_EQ(g_strOLifePrefix, "Acme");
    EXPECT_EQ(g_lngOLifeRegistration, 12);
    EXPECT_EQ(script.calls, std::vector<std::string>{"register Alma"});
    EXPECT_EQ(script.security->Userid, "AlmaDesk");
    EXPECT_EQ(script.security->Password, "");
    EXPECT_TRUE(script.callback);
    EXPECT_EQ(g_strOLifeFolder, "\\AcmeOLife");
    EXPECT_TRUE(fs::is_directory(olife_folder()));
    EXPECT_EQ(client_folder(), UserDir + g_strCompanyDir + "\\AcmeOLife\\");

    UnregisterOLife();
    EXPECT_FALSE(g_objOLifeServer);
    EXPECT_EQ(script.calls.back(), "unregister");
}

TEST_F(OLifeLinkTest, AskAtStartupLinksOnlyOnYes) {
    g_intOLifeUse = 1;
    messages->answer_msg_box(plat::vbNo);
    RegisterOLife();
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_EQ(messages->shown()[0].prompt,
              "The OLife Server 'Acme is present.\r\nDo you wish to use the OLife clients at this time?");
    EXPECT_EQ(messages->shown()[0].title, "Message");
    EXPECT_FALSE(g_objOLifeServer);
    EXPECT_TRUE(g_strOLifeFolder.empty());
    EXPECT_FALSE(fs::exists(olife_folder()));
    EXPECT_TRUE(script.calls.empty());

    messages->answer_msg_box(plat::vbYes);
    RegisterOLife();
    EXPECT_TRUE(g_objOLifeServer);
    EXPECT_TRUE(fs::is_directory(olife_folder()));
}

TEST_F(OLifeLinkTest, NeverUseReadsNoRegistryAndCreatesNoServer) {
    g_intOLifeUse = 2;
    RegisterOLife();
    EXPECT_EQ(g_strOLifePrefix, "");
    EXPECT_EQ(script.created, 0);
    EXPECT_FALSE(g_objOLifeServer);
    EXPECT_TRUE(g_strOLifeFolder.empty());
}

TEST_F(OLifeLinkTest, NoUsablePrefixOrARefusedRegistrationLeavesNoLink) {
    g_intOLifeUse = 0;
    for (const std::string bad : {"", "..\\..\\Elsewhere", "Acme Corp"}) {
        prefix(bad);
        RegisterOLife();
        EXPECT_EQ(script.created, 0) << bad;
        EXPECT_TRUE(g_strOLifeFolder.empty()) << bad;
    }
    prefix("Acme");
    script.registration = -3;
    RegisterOLife();
    EXPECT_EQ(script.created, 1);
    EXPECT_FALSE(g_objOLifeServer);
    EXPECT_TRUE(g_strOLifeFolder.empty());
    EXPECT_FALSE(fs::exists(olife_folder()));
}

TEST_F(OLifeLinkTest, TheServersUserAndPasswordAreTheUsersSettings) {
    set_value(plat::HKEY_CURRENT_USER, kOLifeSettingsKey, "UserID", "agent7");
    set_value(plat::HKEY_CURRENT_USER, kOLifeSettingsKey, "Password", "s3cret");
    RegisterOLife();
    EXPECT_EQ(script.security->Userid, "agent7");
    EXPECT_EQ(script.security->Password, "s3cret");
    EXPECT_EQ(script.security->MachineID, 0);
}

TEST_F(OLifeLinkTest, APartyBecomesTheClientWithItsCodesAsTexts) {
    auto p = script.party(2, "Quill", "Ada");
    p->gender = 0, p->state = 0;
    linked_with_party(p);
    EXPECT_EQ(g_aryData(1), "Quill, Ada");
    EXPECT_EQ(g_aryData(2), "52");
    EXPECT_EQ(g_aryData(3), "MALE");
    EXPECT_EQ(g_aryData(5), "AL");
    EXPECT_EQ(g_aryData(6), "250000");
    ASSERT_EQ(g_intCurrentClient, 1);
    EXPECT_TRUE(fs::exists(olife_folder() + "/Client.KEY"));
    EXPECT_FALSE(fs::exists(inst.company + "/Client.KEY"));

    // Loaded again, the stored client keeps what the server does not give.
    g_aryData(6) = "400000";
    rt::Integer mode = 0;
    SaveClientFile(mode);
    p->gender = 2, p->state = 37;
    LoadOLifeParty();
    EXPECT_EQ(g_aryData(3), "FEMALE");
    EXPECT_EQ(g_aryData(5), "NY");
    EXPECT_EQ(g_aryData(6), "400000");
    EXPECT_EQ(g_intClientCount, 1);
}

TEST_F(OLifeLinkTest, SavingTheClientWritesItsSexAndStateToItsParty) {
    auto p = script.party(2, "Quill", "Ada");
    linked_with_party(p);
    for (const auto& [sex, state, gender, code] :
         std::vector<std::tuple<std::string, std::string, rt::Long, rt::Long>>{
             {"female", "wy", 2, 59}, {"Male", "AZ", 1, 4}, {"Unknown", "ZZ", 0, 0}}) {
        g_aryData(3) = sex, g_aryData(5) = state;
        rt::Integer mode = 0;
        SaveClientFile(mode);
        EXPECT_EQ(p->gender, gender) << sex;
        EXPECT_EQ(p->state, code) << state;
    }
    EXPECT_EQ(std::vector<std::string>(script.calls.begin(), script.calls.begin() + 4),
              (std::vector<std::string>{"request 6 2", "lock 7", "update", "unlock"}));

    // A party that is no person is not written.
    p->type = 2;
    script.calls.clear();
    g_aryData(5) = "OH";
    rt::Integer mode = 0;
    SaveClientFile(mode);
    EXPECT_EQ(script.calls, std::vector<std::string>{"request 6 2"});
    EXPECT_EQ(p->state, 0);
}

// The party stays named after the user opens a client of the desktop's own: that client's
// sex and state are neither written to the party nor replaced by the server's notices, until
// the party's own client is current again.
TEST_F(OLifeLinkTest, AnotherClientOpenedAfterThePartyLeavesThePartyAlone) {
    auto p = script.party(2, "Quill", "Ada");
    p->gender = 1, p->state = 1;
    linked_with_party(p);
    ResetClientFields();
    g_aryData(1) = g_strClientName = "Rowe, Ben";
    rt::Integer refused = 0;
    SaveClientAndIndex(refused);
    g_aryData(3) = "FEMALE", g_aryData(5) = "NY";
    rt::Integer mode = 0;
    SaveClientFile(mode);
    EXPECT_EQ(p->gender, 1);
    EXPECT_EQ(p->state, 1);
    EXPECT_EQ(script.calls, std::vector<std::string>{});

    rt::Long top = 0, party_type = kOLifeParty, id = 2;
    rt::Variant top_id;
    p->gender = 2, p->state = 4;
    script.callback->OLIUpdate(top, top_id, party_type, id);
    EXPECT_EQ(g_aryData(3), "FEMALE");
    EXPECT_EQ(g_aryData(5), "NY");
    script.active = 2;
    script.callback->OLIActiveSet(party_type);
    EXPECT_TRUE(messages->shown().empty()) << "a desktop client is current: nothing to reload";

    // The party's client opened again, as the client list opens it (by the index's name).
    g_strClientName = "QUILL, ADA";
    FindClientIndex();
    LoadClientFile(mode);
    g_aryData(5) = "WY";
    SaveClientFile(mode);
    EXPECT_EQ(p->state, 59);
}

TEST_F(OLifeLinkTest, TheSelectionDialogsPartyBecomesTheCurrentClient) {
    script.party(2, "Quill", "Ada");
    script.party(5, "Rowe", "Ben");
    g_intOLifeUse = 0;
    RegisterOLife();
    script.calls.clear();
    script.chosen = {5};
    OpenOLifeParty();
    EXPECT_EQ(g_lngOLifePartyID, 5);
    EXPECT_EQ(g_aryData(1), "Rowe, Ben");
    // Storing the new client writes its sex and state back, as every save of a party does.
    EXPECT_EQ(script.calls, (std::vector<std::string>{"dialog", "move next", "request 6 5", "reload 5", "request 6 5",
                                                      "lock 7", "update", "unlock"}));

    // Nobody chosen: nothing changes.
    script.chosen.clear();
    OpenOLifeParty();
    EXPECT_EQ(g_lngOLifePartyID, 5);
}

TEST_F(OLifeLinkTest, TheServersErrorsAreShownOnceAndCleared) {
    g_intOLifeUse = 0;
    RegisterOLife();
    script.errors = {{7, "Server", "Locked"}, {8, "Party", "Gone"}};
    ReportOLifeErrors();
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_EQ(messages->shown()[0].prompt,
              "OliNumber = 7\r\nOliSource = Server\r\nOliDescription = Locked\r\n"
              "OliNumber = 8\r\nOliSource = Party\r\nOliDescription = Gone\r\n");
    EXPECT_EQ(messages->shown()[0].title, "OLife Error");
    EXPECT_TRUE(script.errors.empty());
    ReportOLifeErrors();
    EXPECT_EQ(messages->shown().size(), 1u);
}

TEST_F(OLifeLinkTest, TheServersNoticesChangeTheCurrentClientOnly) {
    auto p = script.party(2, "Quill", "Ada");
    auto other = script.party(5, "Rowe", "Ben");
    linked_with_party(p);
    std::vector<rt::Integer> shown;
    int laid_out = 0;
    g_olifeHooks.show_field = [&](rt::Integer field) { shown.push_back(field); };
    g_olifeHooks.setup_input = [&] { ++laid_out; };
    OLifeCallBack& callback = *script.callback;

    rt::Long top = 0, party_type = kOLifeParty, id = 5;
    rt::Variant top_id;
    p->gender = 2, p->state = 4;
    callback.OLIUpdate(top, top_id, party_type, id);
    EXPECT_TRUE(shown.empty());
    id = 2;
    callback.OLIUpdate(top, top_id, party_type, id);
    EXPECT_EQ(g_aryData(3), "FEMALE");
    EXPECT_EQ(g_aryData(5), "AZ");
    EXPECT_EQ(shown, (std::vector<rt::Integer>{3, 5}));
    EXPECT_TRUE(callback.OLIPreDelete(top, top_id, party_type, id));

    // A changed active party is loaded only when the user says so.
    script.active = 5;
    messages->answer_msg_box(plat::vbNo);
    callback.OLIActiveSet(party_type);
    EXPECT_EQ(g_lngOLifePartyID, 2);
    messages->answer_msg_box(plat::vbYes);
    callback.OLIActiveSet(party_type);
    EXPECT_EQ(g_lngOLifePartyID, 5);
    EXPECT_EQ(g_aryData(1), "Rowe, Ben");
    EXPECT_EQ(laid_out, 1);
    ASSERT_EQ(messages->shown().size(), 2u);
    EXPECT_EQ(messages->shown()[0].prompt,
              "The active client has been changed.  Would you like to reload active client?");

    // A deleted party's client goes from the server's folder.
    EXPECT_EQ(g_intClientCount, 2);
    id = 2;
    callback.OLIPostDelete(top, top_id, party_type, id);
    EXPECT_EQ(g_intClientCount, 1);
    (void)other;
}

// A party's name is stored as a client field is (a quote becomes an apostrophe): its
// deletion finds the client under that name.
TEST_F(OLifeLinkTest, ADeletedPartyWithAQuoteInItsNameTakesItsClientAlong) {
    auto p = script.party(3, "O\"Hara", "Kit");
    linked_with_party(p);
    EXPECT_EQ(g_aryData(1), "O'Hara, Kit");
    const rt::Integer before = g_intClientCount;
    rt::Long top = 0, party_type = kOLifeParty, id = 3;
    rt::Variant top_id;
    script.callback->OLIPostDelete(top, top_id, party_type, id);
    EXPECT_EQ(g_intClientCount, before - 1);
}

// Only the quote is changed: the client file keeps a control character or a line break in its
// quoted fields, so the server's name and age are stored as they are and found again.
TEST_F(OLifeLinkTest, APartysNameAndAgeKeepTheirControlCharacters) {
    auto p = script.party(4, "Smith\x01Jr\r\nX", "Ann");
    p->age = rt::Variant("5\t2");
    linked_with_party(p);
    EXPECT_EQ(g_strClientName, "Smith\x01Jr\r\nX, Ann");
    EXPECT_EQ(g_aryData(1), "Smith\x01Jr\r\nX, Ann");
    EXPECT_EQ(g_aryData(2), "5\t2");
    const rt::Integer clients = g_intClientCount;
    ASSERT_EQ(clients, 1);

    // Loaded again, the party finds its stored client under the same name.
    g_aryData(6) = "400000";
    rt::Integer mode = 0;
    SaveClientFile(mode);
    LoadOLifeParty();
    EXPECT_EQ(g_intClientCount, clients);
    EXPECT_EQ(g_aryData(1), "Smith\x01Jr\r\nX, Ann");
    EXPECT_EQ(g_aryData(6), "400000");

    rt::Long top = 0, party_type = kOLifeParty, id = 4;
    rt::Variant top_id;
    script.callback->OLIPostDelete(top, top_id, party_type, id);
    EXPECT_EQ(g_intClientCount, clients - 1);
}

TEST_F(OLifeLinkTest, ActiveSetWithoutAServerClientAsksNothing) {
    g_intOLifeUse = 0;
    RegisterOLife();
    rt::Long party_type = kOLifeParty;
    script.callback->OLIActiveSet(party_type);
    EXPECT_TRUE(messages->shown().empty());
}

TEST_F(OLifeLinkTest, AStartWithTheLinkUpRunsNoBatchAndItsQuitEndsTheLink) {
    inst.write(inst.company + "/LARKSPUR.DEF", " 999 ,\"\"\r\n\"35\"\r\n\"Male\"\r\n");
    inst.write(inst.base + "/KestApps.dat", "[SYSTEM]\r\nFileCreatedBy=Partner\r\nAction=PDF\r\n");
    int batches = 0;
    g_startupHooks.read_interchange = [] { g_intBatchCount = 1; };
    g_startupHooks.run_batch = [&batches] { ++batches; };
    EXPECT_EQ(RunStartup({inst.prog, "ALMAPATH=9", false}), StartupOutcome::ready);
    EXPECT_EQ(batches, 0);
    EXPECT_EQ(g_strOLifeFolder, "\\AcmeOLife");
    EXPECT_TRUE(fs::is_directory(olife_folder()));
    SaveStateOnQuit();
    EXPECT_FALSE(g_objOLifeServer);
    EXPECT_EQ(script.calls.back(), "unregister");
}

TEST(OLifeCodes, GenderAndStateTextsAndCodes) {
    EXPECT_EQ(OLifeGenderText(0), "MALE");
    EXPECT_EQ(OLifeGenderText(1), "MALE");
    EXPECT_EQ(OLifeGenderText(2), "FEMALE");
    EXPECT_EQ(OLifeStateText(1), "AL");
    EXPECT_EQ(OLifeStateText(4), "AZ");
    EXPECT_EQ(OLifeStateText(37), "NY");
    EXPECT_EQ(OLifeStateText(59), "WY");
    for (rt::Long outside : {0, -1, 60, 1000}) EXPECT_EQ(OLifeStateText(outside), "AL") << outside;
    for (rt::Long code = 1; code <= 59; ++code) EXPECT_EQ(OLifeStateCode(OLifeStateText(code)), code);
}

}  // namespace
}  // namespace desk
