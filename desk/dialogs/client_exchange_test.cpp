// The import/export window's web, client XML file and data extract ends, on the demo
// carrier's clients, with the web service on the loopback address.
#include "desk/dialogs/client_exchange.h"

#include <sqlite3.h>

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>

#include "desk/core/agent_database.h"
#include "desk/core/automation/automation_client.h"
#include "desk/core/client_database.h"
#include "desk/core/cls_alma.h"
#include "desk/dialogs/dialog_test_fixture.h"
#include "desk/dialogs/field_map.h"
#include "desk/dialogs/import_export_warn_form.h"
#include "desk/dialogs/import_form.h"
#include "desk/dialogs/net_parms_form.h"
#include "desk/exchange/web_settings.h"
#include "desk/support/utility_routines.h"
#include "runtime/paths.h"
#include "runtime/strings.h"
#include "tests/support/test_server.h"

namespace desk {
namespace {

constexpr int kDestination = 1;

class ClientExchangeTest : public testing::ClientFolderTest {
protected:
    void SetUp() override {
        ClientFolderTest::SetUp();
        register_exchange_libraries();
        reset_net_parms();
        reset_field_map();
        inst.company_options();
        for (const char* file : {"Client.KEY", "Prop1.ACD", "Prop2.ACD", "Prop3.ACD"})
            std::filesystem::copy_file(std::string(KEST_PROG_DIR) + "/Larkspur/" + file, inst.company + "/" + file);
        std::filesystem::create_directories(inst.base + "/Agent");
        for (const char* file : {"Agent.KEY", "Agent1.Acd"})
            std::filesystem::copy_file(std::string(KEST_BASE_DIR) + "/Agent/" + file, inst.base + "/Agent/" + file);
        g_blnWebExchange = true;
        g_intMaturityAge = 100;
        other = inst.root + "/Exchange";
        rt::mkdir_all(other);
        make_current(1);
    }

    // The user works on a client of the folder: its number and arrays are current.
    static void make_current(rt::Integer number) {
        LoadClientIndex();
        g_intCurrentClient = number;
        rt::Integer mode = 0;
        LoadClientFile(mode);
        g_strClientName = g_aryData(1);
    }

    // The client at `number` of a folder's index, as the exchange would gather it.
    static std::unique_ptr<clsClientFile> client_of(const std::string& folder, rt::Integer number) {
        const ClientInMemoryScope kept;
        const std::string user_dir = UserDir, company = g_strCompanyDir;
        UserDir = folder;
        g_strCompanyDir.clear();
        LoadClientIndex();
        g_intCurrentClient = number;
        rt::Integer mode = 0;
        LoadClientFile(mode);
        auto client = client_from_arrays(g_aryData, g_aryValues, 22, 100);
        UserDir = user_dir;
        g_strCompanyDir = company;
        LoadClientIndex();
        return client;
    }

    // Field 247 is stamped when a client is loaded, so it tells the two loads apart only; `other`
    // is compared by the caller.
    static void expect_same(const clsClientFile& a, const clsClientFile& b, rt::Long last_field, rt::Long other = 0) {
        for (rt::Long n = 1; n <= last_field; ++n)
            if (n != 247 && n != other) {
                ASSERT_EQ(a.Field(n), b.Field(n)) << "field " << n;
            }
        for (rt::Long c = 1; c <= 22; ++c)
            for (rt::Long y = 1; y <= 100; ++y) ASSERT_EQ(a.Value(c, y), b.Value(c, y)) << "column " << c << " year " << y;
    }

    static void select(QListWidget* list, const std::string& text) {
        list->clearSelection();
        const auto found = list->findItems(QString::fromStdString(text), Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << text;
        found[0]->setSelected(true);
    }

    static std::vector<std::string> texts(const QListWidget* list) {
        std::vector<std::string> out;
        for (int i = 0; i < list->count(); ++i) out.push_back(list->item(i)->text().toStdString());
        return out;
    }

    static bool well_formed(const std::string& file) {
        return std::system(("xmllint --noout '" + file + "' 2>/dev/null").c_str()) == 0;
    }

    // The client web service on the loopback address, which knows the sample agent as Carla's
    // writing agent (the demo's agent file holds the agent's web logon); the workbench's web
    // settings name it.
    std::unique_ptr<kest::testing::TestServer> client_service() {
        const std::string service = inst.root + "/service";
        std::filesystem::create_directories(service);
        rt::write_file(service + "/kestdev.ini",
                       rt::Replace(rt::read_file(KEST_SOURCE_DIR "/data/demo/service/kestdev.ini"), "AGENTS=LARK-A001",
                                   "AGENTS=LARK-A001,Sample Agent"));
        auto server = std::make_unique<kest::testing::TestServer>(
            std::vector<std::string>{"--client-service", service + "/kestdev.ini"}, inst.root + "/server.log");
        rt::write_file(inst.base + "/KESTAPP.INI", "[Web]\r\nWEB_SERVER=127.0.0.1:" + std::to_string(server->port()) +
                                                       "\r\nWEB_LIST_CLIENT_URL=/list\r\nWEB_SEND_CLIENT_URL=/find\r\n"
                                                       "WEB_IMPORT_CLIENT_URL=/import\r\n");
        return server;
    }

    std::unique_ptr<ImportForm> open_form() {
        auto form = std::make_unique<ImportForm>();
        form->show();
        return form;
    }

    // Brian written into a client XML file through the window; the file and his id in it.
    std::pair<std::string, std::string> brian_in_a_file() {
        const std::string file = inst.root + "/brian.xml";
        {
            auto form = open_form();
            form->chkDestination(2)->setChecked(true);
            messages->answer_text(file);
            form->cmdXML_Click(kDestination);
            select(form->List1(), "  Demo, Brian");
            form->Save_Click();
            form->reject();
        }
        const std::string written = rt::read_file(file);
        const std::size_t id_at = written.find("<ID>") + 4;
        return {file, written.substr(id_at, written.find("</ID>", id_at) - id_at)};
    }

    // The ends of a run from that file into the other folder, started from the user's folder
    // with the window's company folder set aside.
    ExchangeEnds file_to_other(const std::string& file, std::vector<std::string> ids) const {
        ExchangeEnds ends;
        ends.source = kXmlEnd;
        ends.destination = kDiskEnd;
        ends.source_path = file;
        ends.source_ids = std::move(ids);
        ends.destination_folder = other;
        ends.saved_user_dir = UserDir;
        ends.saved_company_dir = g_strCompanyDir;
        return ends;
    }

    std::string other;
};

// The logon's agent stays loaded, named by the client's agent field; an agent the index does
// not hold has no logon and leaves the field as it was.
TEST_F(ClientExchangeTest, TheAgentWebLogonLeavesTheNamedAgentLoaded) {
    LoadAgentIndex();  // as the window's agent lists do
    g_aryData(cf::AgentName) = "Someone Else";
    g_aryAgentData(af::WebLogon) = "earlier";
    const std::string logon = GetAgentWebLogon("Sample Agent");
    EXPECT_FALSE(logon.empty());
    EXPECT_NE(logon, "earlier");
    EXPECT_EQ(g_aryAgentData(af::WebLogon), logon);
    EXPECT_EQ(g_aryData(cf::AgentName), "Sample Agent");
    g_aryData(cf::AgentName) = "Someone Else";
    EXPECT_EQ(GetAgentWebLogon("Nobody At All"), "");
    EXPECT_EQ(g_aryData(cf::AgentName), "Someone Else");
}

TEST_F(ClientExchangeTest, ADemoClientGoesToAnXmlFileAndFromItToAnotherFolderUnchanged) {
    const auto brian = client_of(inst.company, 2);
    ASSERT_EQ(brian->Field(1), "Demo, Brian");
    const std::string user = shown_path(UserDir + g_strCompanyDir);
    auto form = open_form();
    form->chkDestination(2)->setChecked(true);
    EXPECT_EQ(texts(form->lstDestinationXMLClients()), (std::vector<std::string>{"<New File.>"}));
    const std::string file = inst.root + "/brian.xml";
    messages->answer_text(file);
    form->cmdXML_Click(kDestination);
    EXPECT_EQ(form->txtDestinationPath()->text().toStdString(), file);
    select(form->List1(), "  Demo, Brian");
    form->Save_Click();
    EXPECT_TRUE(messages->shown().size() == 1) << "only the save dialog";
    EXPECT_EQ(texts(form->lstDestinationXMLClients()), (std::vector<std::string>{"Demo, Brian"}));
    testing::keep_screenshot(form.get(), "ImportForm-KESTXML");
    ASSERT_TRUE(well_formed(file));
    const std::string written = rt::read_file(file);
    EXPECT_TRUE(written.starts_with("<ImportClientsToWeb DateTime=\""));
    EXPECT_TRUE(written.ends_with("</ImportClientsToWeb>\r\n"));
    EXPECT_NE(written.find("\"0,,,\","), std::string::npos) << "an empty concept";

    form->SwapDir_Click();
    EXPECT_TRUE(form->chkSource(2)->isChecked());
    EXPECT_TRUE(form->chkDestination(0)->isChecked());
    form->Dir_Change(kDestination, other);
    select(form->lstSourceXMLClients(), "Demo, Brian");
    form->Save_Click();
    EXPECT_EQ(texts(form->List2()), (std::vector<std::string>{"  Demo, Brian"}));
    expect_same(*client_of(other, 1), *brian, 998);
    EXPECT_EQ(g_aryData(1), "Demo, Alice") << "the user's client stays current";
    form->reject();
    EXPECT_EQ(shown_path(UserDir + g_strCompanyDir), user);
}

// A folder client whose file cannot be read goes nowhere and is named after the run, so no
// other client's data go out under its name.
// A client from a file takes no schedule value of the client held before it: when its product
// is saved for more years than were taken from the document, those years are empty.
TEST_F(ClientExchangeTest, AClientFromAFileTakesNoScheduleValueOfTheClientHeldBefore) {
    const auto brian = client_of(inst.company, 2);
    const auto [file, id] = brian_in_a_file();
    const ExchangeEnds ends = file_to_other(file, {id});
    const std::string company = g_strCompanyDir;
    g_strCompanyDir.clear();
    const auto rules = g_aryMaturityRules;
    g_aryMaturityRules = {{"LARKSPUR", {{{rt::UCase(brian->Field(cf::ProductName))}, {}, 20, 0}}, std::nullopt}};
    g_intMaturityAge = 10;  // ten years are taken from the document; the product saves twenty
    for (rt::Long c = 1; c <= 22; ++c)
        for (rt::Long y = 1; y <= 120; ++y) g_aryValues(c, y) = 12345;  // the client held before
    ExchangeQuestions questions;
    questions.ask = [](const std::string&) { return kWarnYes; };
    ExchangeClients(ends, questions);
    g_aryMaturityRules = rules;
    g_strCompanyDir = company;
    g_intMaturityAge = 100;
    const auto written = client_of(other, 1);
    EXPECT_EQ(written->Field(1), "Demo, Brian");
    for (rt::Long c = 1; c <= 22; ++c) {
        EXPECT_EQ(written->Value(c, 10), brian->Value(c, 10)) << "column " << c;
        EXPECT_EQ(written->Value(c, 11), 0) << "column " << c;
    }
}

TEST_F(ClientExchangeTest, AFolderClientThatCannotBeReadIsLeftOutAndNamed) {
    std::filesystem::remove(inst.company + "/Prop2.ACD");
    auto form = open_form();
    form->chkDestination(2)->setChecked(true);
    const std::string file = inst.root + "/two.xml";
    messages->answer_text(file);
    form->cmdXML_Click(kDestination);
    form->List1()->selectAll();
    form->Save_Click();
    ASSERT_FALSE(messages->shown().empty());
    EXPECT_EQ(messages->shown().back().prompt, "These clients could not be read and were not copied:\rDemo, Brian");
    EXPECT_EQ(texts(form->lstDestinationXMLClients()).size(), static_cast<std::size_t>(form->List1()->count() - 1));
    EXPECT_EQ(rt::read_file(file).find("Demo, Brian"), std::string::npos);
}

// A run that fails half way still gives the user's folder and client back, with the changes
// not yet saved: the next save must not write the last client written over the user's.
TEST_F(ClientExchangeTest, AFailedRunGivesTheUsersFolderAndUnsavedClientBack) {
    const auto [file, brian] = brian_in_a_file();
    g_aryData(2) = "77";  // an edit not yet saved
    const std::string user_dir = UserDir, company = g_strCompanyDir;
    const ExchangeEnds ends = file_to_other(file, {brian, "no such client"});
    g_strCompanyDir.clear();  // as while the window is open
    ExchangeQuestions questions;
    questions.ask = [](const std::string&) { return kWarnYes; };
    try {
        ExchangeClients(ends, questions);
        ADD_FAILURE() << "the missing client fails the run";
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.number, 10001) << e.description << " " << e.source;
    }
    EXPECT_EQ(UserDir, user_dir);
    EXPECT_EQ(g_strCompanyDir, "");
    g_strCompanyDir = company;
    EXPECT_EQ(client_of(other, 1)->Field(1), "Demo, Brian") << "written before the failure, and kept";
    EXPECT_EQ(g_aryData(1), "Demo, Alice");
    EXPECT_EQ(g_aryData(2), "77");
    EXPECT_EQ(g_intCurrentClient, 1);
}

// A client an outside program hands over (the automation class, through the interchange
// reader) with a double quote and control characters in its fields is stored as the window
// stores them; its exchange through a client XML file then brings every field back unchanged.
TEST_F(ClientExchangeTest, QuotesAndControlCharactersAreStoredAsTheWindowStoresThem) {
    g_intStartMode = 2;
    rt::Array2<std::string> rows = automation::key_rows({{"CLIENTLASTNAME", "Quo\"te"},
                                                         {"CLIENTFIRSTNAME", "Ann"},
                                                         {"FACEAMOUNT", "250000"},
                                                         {"FIELD(65)", "Sample Agent"},
                                                         {"FIELD(66)", "First line\r\nsecond \"line\""},
                                                         {"FIELD(70)", "tab\there\x1b[31m"},
                                                         {"FIELD(80)", "after the others"}});
    Alma alma;
    alma.SendClientData(rows);
    LoadClientIndex();
    rt::Integer stored_at = 0;
    for (rt::Integer n = 1; n <= g_intClientCount; ++n)
        if (rt::RTrim(g_aryClientNames(n)) == "QUO'TE, ANN" || rt::RTrim(g_aryClientNames(n)) == "Quo'te, Ann") stored_at = n;
    ASSERT_GT(stored_at, 0) << "listed under the stored name";
    const auto stored = client_of(inst.company, stored_at);
    EXPECT_EQ(stored->Field(1), "Quo'te, Ann");
    EXPECT_EQ(stored->Field(66), "First line/n/second 'line'");
    EXPECT_EQ(stored->Field(70), "tab here [31m");
    EXPECT_EQ(stored->Field(80), "after the others");
    g_intStartMode = 1;

    auto form = open_form();
    form->chkDestination(2)->setChecked(true);
    const std::string file = inst.root + "/quote.xml";
    messages->answer_text(file);
    form->cmdXML_Click(kDestination);
    select(form->List1(), "  Quo'te, Ann");
    form->Save_Click();
    ASSERT_TRUE(well_formed(file));
    form->SwapDir_Click();
    form->Dir_Change(kDestination, other);
    select(form->lstSourceXMLClients(), "Quo'te, Ann");
    form->Save_Click();
    expect_same(*client_of(other, 1), *stored, 998);
    form->reject();

    // And through the web service, to the agent's list and back into a third folder.
    const auto server = client_service();
    ASSERT_GT(server->port(), 0);
    const std::string third = inst.root + "/Third";
    rt::mkdir_all(third);
    auto web = open_form();
    web->chkDestination(1)->setChecked(true);
    select(web->List1(), "  Quo'te, Ann");
    web->Save_Click();
    web->SwapDir_Click();
    web->Dir_Change(kDestination, third);
    select(web->lstSourceWebClients(), "Quo'te, Ann");
    web->Save_Click();
    // The web's answer gives the notes' "/n/" back as a line break, which the client file
    // keeps as given.
    const auto from_web = client_of(third, 1);
    EXPECT_EQ(from_web->Field(66), "First line\nsecond 'line'");
    expect_same(*from_web, *stored, 995, 66);
    web->reject();
}

TEST_F(ClientExchangeTest, ADemoClientGoesToTheWebServiceAndComesBack) {
    const auto server = client_service();
    ASSERT_GT(server->port(), 0);
    const auto carla = client_of(inst.company, 3);
    ASSERT_EQ(carla->Field(1), "Demo, Carla");

    auto form = open_form();
    form->chkDestination(1)->setChecked(true);
    EXPECT_EQ(form->cmbDestinationAgent()->currentText().toStdString(), "Sample Agent");
    EXPECT_EQ(form->lstDestinationWebClients()->count(), 0);
    select(form->List1(), "  Demo, Carla");
    form->Save_Click();
    EXPECT_TRUE(messages->shown().empty()) << messages->shown()[0].prompt;
    EXPECT_EQ(texts(form->lstDestinationWebClients()), (std::vector<std::string>{"Demo, Carla"}));
    testing::keep_screenshot(form.get(), "ImportForm-Web");

    form->SwapDir_Click();
    EXPECT_TRUE(form->chkSource(1)->isChecked());
    form->Dir_Change(kDestination, other);
    select(form->lstSourceWebClients(), "Demo, Carla");
    form->Save_Click();
    EXPECT_TRUE(messages->shown().empty()) << messages->shown()[0].prompt;
    EXPECT_EQ(texts(form->List2()), (std::vector<std::string>{"  Demo, Carla"}));
    const auto back = client_of(other, 1);
    expect_same(*back, *carla, 995);
    EXPECT_EQ(back->Field(65), "Sample Agent");
    EXPECT_EQ(back->Field(996), "LARKSPUR");
    EXPECT_EQ(back->Field(997), "LARK-A001");
    EXPECT_EQ(g_aryData(1), "Demo, Alice");
    EXPECT_EQ(g_aryData(65), "Sample Agent");
    const std::string requests = server->log();
    EXPECT_NE(requests.find("/find?company_id=LARKSPUR&agent_id=LARK-A001&application_id=ALMA&client_ids="),
              std::string::npos)
        << requests;
}

// A data dictionary naming two client fields and the face amount column.
std::string dictionary(const std::string& path) {
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    sqlite3_exec(db,
                 "CREATE TABLE MasterNew (Product TEXT, Type TEXT, CompanyID TEXT, \"Index\", Name TEXT);"
                 "INSERT INTO MasterNew VALUES ('Alma', 'DSP', 'GN', 2, 'IssueAge');"
                 "INSERT INTO MasterNew VALUES ('Alma', 'DSP', 'GN', 6, 'FaceAmount');"
                 "INSERT INTO MasterNew VALUES ('Alma', 'VALUES', 'GN', 1, 'Face');",
                 nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return path;
}

TEST_F(ClientExchangeTest, DemoClientsGoToADataExtractFile) {
    g_strDataDictionaryFile = dictionary(inst.root + "/dictionary.db");
    auto form = open_form();
    form->chkDestination(3)->setChecked(true);
    const std::string file = inst.root + "/extract.xml";
    messages->answer_text(file);
    form->cmdXML_Click(kDestination);
    testing::focus(form->List1());
    testing::press(Qt::Key_A, Qt::ControlModifier);
    form->Save_Click();
    ASSERT_TRUE(well_formed(file));
    const std::string written = rt::read_file(file);
    for (const char* part : {"<KestDataExtract Version='1.0' DateTime=\"", "<Data Name='PILastName'>Demo</Data>",
                             "<Data Name='PIFirstName'>Carla</Data>", "<Data Name='FaceAmount'>400000</Data>",
                             "<Data Name='Face__6'>500000</Data>", "<ErrorDescription>0 Errors:  </ErrorDescription>"})
        EXPECT_NE(written.find(part), std::string::npos) << part;
    EXPECT_EQ(written.find("Name='Face__101'"), std::string::npos) << "a hundred years";
    EXPECT_EQ(rt::Split(written, "<Entity ").size(), 4u);
    testing::keep_screenshot(form.get(), "ImportForm-NET");

    // Without a field map the conversion settings are asked for; cancelled, nothing is written.
    g_strDataDictionaryFile = inst.root + "/missing.db";
    testing::when_shown<NetParms>([](NetParms* parms) { parms->reject(); });
    form->Save_Click();
    ASSERT_FALSE(messages->shown().empty());
    EXPECT_EQ(messages->shown().back().prompt, "Dsp mapping not found.");
    EXPECT_EQ(messages->shown().back().style, plat::vbCritical);
    EXPECT_EQ(rt::read_file(file), written);
}

// An agent list filled again keeps the agent chosen before, the first one when none was,
// whichever agent the working client names; only the web destination shows its agent.
TEST_F(ClientExchangeTest, AgentListsKeepTheChoiceAndOnlyTheWebDestinationShowsIts) {
    // No agent has a web logon, so no list goes to the service.
    LoadAgentIndex();
    OpenAgentRecord();
    ReadAgentFile();
    g_aryAgentData(23).clear();
    WriteAgentFile();
    const auto working = g_aryData;
    g_aryAgentData(1) = "Zed, Zack";
    g_aryData(65) = "Zed, Zack";
    SaveAgent();
    g_aryData = working;
    g_aryData(65) = "Zed, Zack";
    auto form = open_form();
    QComboBox* source = form->cmbSourceAgent();
    form->chkSource(1)->setChecked(true);
    ASSERT_EQ(source->count(), 2);
    EXPECT_EQ(source->currentText().toStdString(), "Sample Agent");
    source->setCurrentIndex(1);
    form->chkSource(0)->setChecked(true);
    form->chkSource(1)->setChecked(true);
    EXPECT_EQ(source->currentIndex(), 1);

    QWidget* agent_row = form->cmbDestinationAgent()->parentWidget();
    const struct {
        int kind;
        bool shown;
    } cases[] = {{1, true}, {2, false}, {3, false}, {0, false}};
    for (const auto& c : cases) {
        form->chkDestination(c.kind)->setChecked(true);
        EXPECT_EQ(agent_row->isVisible(), c.shown) << "destination " << c.kind;
        EXPECT_EQ(form->cmbDestinationAgent()->currentText().toStdString(), "Sample Agent") << "destination " << c.kind;
    }
}

// The field map is the setting's file, else the program folder's. The conversion settings are
// asked for only when that file is missing or the company options cannot be read, and the file
// they name with OK is used; with none there, nothing is written.
TEST_F(ClientExchangeTest, TheFieldMapIsLookedForAndThenAskedFor) {
    const std::string good = dictionary(inst.root + "/dictionary.db");
    const std::string in_program = ProgDir + "\\kest master datadict.mdb";
    const std::string options = inst.prog + "/CMP.OPT", options_aside = inst.root + "/CMP.OPT.aside";
    const struct {
        const char* name;
        bool setting_there, program_there, options_there;
        std::optional<std::string> answer;  // the file the settings name with OK, none: cancelled
        bool asked, written;
    } cases[] = {
        {"the setting's file", true, false, true, std::nullopt, false, true},
        {"the program folder's", false, true, true, std::nullopt, false, true},
        // The settings dialog gives its file in capitals.
        {"the one the settings name", false, false, true, rt::UCase(good), true, true},
        {"none anywhere", false, false, true, std::nullopt, true, false},
        {"options unreadable, the file kept", true, false, false, std::nullopt, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        g_strDataDictionaryFile = c.setting_there ? good : inst.root + "/missing.db";
        if (rt::file_exists(in_program)) rt::kill(in_program);
        if (c.program_there) rt::file_copy(good, in_program);
        if (!c.options_there) std::filesystem::rename(options, options_aside);
        const std::string extract = inst.root + "/extract.xml";
        if (rt::file_exists(extract)) rt::kill(extract);
        ExchangeEnds ends;
        ends.destination = kNetEnd;
        ends.source_folder = UserDir + g_strCompanyDir;
        ends.source_names = {g_aryClientNames(1)};
        ends.destination_path = extract;
        ends.saved_user_dir = UserDir;
        ends.saved_company_dir = g_strCompanyDir;
        g_strCompanyDir.clear();
        int asked = 0;
        ExchangeQuestions questions;
        questions.net_parms = [&] {
            ++asked;
            return c.answer;
        };
        const ExchangeOutcome outcome = ExchangeClients(ends, questions);
        g_strCompanyDir = ends.saved_company_dir;
        if (!c.options_there) std::filesystem::rename(options_aside, options);
        EXPECT_EQ(asked, c.asked ? 1 : 0);
        EXPECT_EQ(rt::file_exists(extract), c.written);
        EXPECT_EQ(outcome.message == "Dsp mapping not found.", !c.written) << outcome.message;
        if (c.written) EXPECT_NE(rt::read_file(extract).find("<Data Name='FaceAmount'>"), std::string::npos);
    }
}

TEST_F(ClientExchangeTest, ListsSayWhyTheyAreEmptyAndTheSwitchGuardsTheWebEnds) {
    // An agent without a web logon.
    LoadAgentIndex();
    OpenAgentRecord();
    ReadAgentFile();
    g_aryAgentData(23).clear();
    WriteAgentFile();
    g_aryData(65).clear();
    auto form = open_form();
    form->chkSource(1)->setChecked(true);
    EXPECT_EQ(texts(form->lstSourceWebClients()),
              (std::vector<std::string>{"<Please select a source agent from the dropdown above.>"}));
    form->cmbSourceAgent()->setCurrentIndex(0);
    EXPECT_EQ(texts(form->lstSourceWebClients()),
              (std::vector<std::string>{"<The source agent (Sample Agent) does not have an Agent ID.>"}));
    form->chkSource(2)->setChecked(true);
    EXPECT_EQ(texts(form->lstSourceXMLClients()), (std::vector<std::string>{"<File not found.>"}));
    form->reject();

    g_blnWebExchange = false;
    auto plain = open_form();
    EXPECT_FALSE(plain->findChild<QGroupBox*>("ssfSource")->isEnabled());
    for (int k : {1, 2}) EXPECT_FALSE(plain->chkDestination(k)->isEnabled()) << k;
    EXPECT_TRUE(plain->chkDestination(3)->isEnabled());
}

}  // namespace
}  // namespace desk
