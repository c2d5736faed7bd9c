// The Client menu's web import and export on the demo installation, through a stand-in of the
// maker's web import/export component registered under its class name: what the window
// hands the component, the clients it stores from what comes back, and the working client
// afterwards.
#include "desk/mainwin/web_import_export.h"

#include "desk/core/client_defaults.h"

#include <QMenu>

#include "desk/exchange/web_settings.h"
#include "desk/mainwin/window_test_fixture.h"
#include "runtime/convert.h"
#include "runtime/strings.h"

namespace desk {
namespace {

// What the stand-in answers and what it was handed.
struct ComponentScript {
    rt::Variant clients;
    // The counts match the arrays client_array builds: 999 fields, 22 columns and 100 years.
    // values_count1 counts columns and values_count2 years, so larger numbers here would send
    // store_client past the bounds of those arrays.
    rt::Integer data_count = 999, values_count1 = 22, values_count2 = 100;
    // Any text that is not empty lets an import go on to StoreImportedClients; the words
    // themselves are not looked at.
    std::string result = "clients";
    std::string application = "ALMA";
    // Names as the component returns them, each followed by "|". Left empty, ExportClients stops
    // after the display call.
    std::string chosen;
    std::string export_file = "exported.txt";
    std::vector<std::string> calls;
    std::string offered, data_strings, values_strings, id_list;
    std::vector<rt::Integer> bounds;
    rt::Variant export_target;
};
// The component is created by class name, so a test cannot hand it the script directly. SetUp
// points this at the fixture's script before any command runs, and the methods below use it
// unchecked.
ComponentScript* g_component = nullptr;

class StandInComponent : public WebImportExportComponent {
public:
    void RetreiveWebClients(const std::string& company_id, const std::string& agent_id,
                            const std::string& application_id, const std::string& list_url,
                            const rt::Variant& data_url, rt::Integer& data_count, rt::Integer& values_count1,
                            rt::Integer& values_count2, std::string& result, std::string&, rt::Variant& clients,
                            std::string company_folder) override {
        // Just the last part of the company folder is recorded, so the expected text does not
        // depend on where the demo installation lies.
        g_component->calls.push_back("retrieve " + company_id + " " + agent_id + " " + application_id + " " +
                                     list_url + " " + data_url.text() + " " + rt::file_name(company_folder));
        take(data_count, values_count1, values_count2, result, clients);
    }
    void DisplayDesktopClients(const std::string& desktop_clients, std::string& chosen_clients,
                               const rt::Variant& to_file, std::string& export_file) override {
        // An Empty to_file marks the web form; the file form passes True.
        g_component->calls.push_back(to_file.is_empty() ? "display web" : "display file");
        g_component->offered = desktop_clients;
        chosen_clients = g_component->chosen;
        // The name is filled for the file form alone, so the test of a file export can follow it
        // from here into the last argument of ExportDesktopClients.
        if (!to_file.is_empty()) export_file = g_component->export_file;
    }
    void ExportDesktopClients(const std::string& company_id, const std::string& agent_id,
                              const std::string& application_id, const std::string& receiving_url,
                              rt::Integer data_bound, rt::Integer values_bound1, rt::Integer values_bound2,
                              const std::string& data_strings, const std::string& values_strings,
                              const std::string& id_list, std::string, const rt::Variant& export_file) override {
        g_component->calls.push_back("export " + company_id + " " + agent_id + " " + application_id + " " +
                                     receiving_url);
        g_component->bounds = {data_bound, values_bound1, values_bound2};
        g_component->data_strings = data_strings;
        g_component->values_strings = values_strings;
        g_component->id_list = id_list;
        g_component->export_target = export_file;
    }
    void DisplayImportFile(std::string& result, std::string&, rt::Integer& data_count, rt::Integer& values_count1,
                           rt::Integer& values_count2, std::string& application_id, rt::Variant& clients) override {
        g_component->calls.push_back("import file");
        // The file import alone learns an application name, and stores nothing unless it is ALMA
        // after trimming and upper-casing. The web import has no such argument.
        application_id = g_component->application;
        take(data_count, values_count1, values_count2, result, clients);
    }

private:
    // Both import calls answer with the same script values, and the script keeps them, so one
    // setup can serve several commands in a row.
    static void take(rt::Integer& data_count, rt::Integer& values_count1, rt::Integer& values_count2,
                     std::string& result, rt::Variant& clients) {
        data_count = g_component->data_count;
        values_count1 = g_component->values_count1;
        values_count2 = g_component->values_count2;
        result = g_component->result;
        clients = g_component->clients;
    }
};

// A client as the component brings it: fields 1 to 999, and the values (year, column) of a
// face amount in column 1.
struct Imported {
    std::string name, saved_at, face;
};

// Builds the array StoreImportedClients walks: the second dimension is the client, from 1, and the
// first holds the name at 1, the data texts at 3 and the values at 4. Element 2 stays unset
// because the import does not read it.
rt::Variant client_array(const std::vector<Imported>& clients) {
    rt::VarArray all(rt::VarType::Variant, {{1, 4}, {1, static_cast<rt::Long>(clients.size())}});
    for (std::size_t b = 0; b < clients.size(); ++b) {
        rt::VarArray data(rt::VarType::String, {{1, 999}});
        data.set({1}, clients[b].name);
        data.set({6}, clients[b].face);
        data.set({7}, "UL");
        // store_client takes the saved date from data(data_count), so field 999 is the date only
        // while the script's data_count is 999.
        data.set({999}, clients[b].saved_at);
        // Year comes first here, while g_aryValues has the column first; store_client swaps them.
        // The value at (5, 1) ends up in g_aryValues(1, 5).
        rt::VarArray values(rt::VarType::Single, {{1, 100}, {1, 22}});
        for (rt::Long y = 1; y <= 100; ++y) values.set({y, 1}, rt::Val(clients[b].face));
        all.set({1, rt::Long(b + 1)}, clients[b].name);
        all.set({3, rt::Long(b + 1)}, rt::Variant(std::move(data)));
        all.set({4, rt::Long(b + 1)}, rt::Variant(std::move(values)));
    }
    return rt::Variant(std::move(all));
}

class WebImportExportTest : public testing::DemoWindow {
protected:
    void SetUp() override {
        DemoWindow::SetUp();
        g_component = &script;
        register_exchange_libraries();
        plat::RegisterClassOf<StandInComponent>(kWebImportExportClass);
        // Boxes shown while the demo window was set up are dropped, so the tests can count
        // messages from zero.
        messages->clear();
    }
    void TearDown() override {
        // Unregistered before the pointer is cleared, so that no component can be created by name
        // while there is no script to answer from.
        plat::UnregisterClass(kWebImportExportClass);
        g_component = nullptr;
        DemoWindow::TearDown();
    }

    // The face amount of client n as its file holds it.
    std::string stored_face(const std::string& name) {
        // The lookup below overwrites the working arrays. The scope puts them back on return, so a
        // test can still check the window's client after calling this.
        const ClientInMemoryScope kept;
        g_strClientName = name;
        FindClientIndex();
        // An index below 1 means the name was not found; loading then would not give this client's
        // data.
        if (g_intCurrentClient < 1) return "(not on file)";
        rt::Integer mode = 0;
        LoadClientFile(mode);
        // The returned string is made before the scope's destructor puts the former client back,
        // so it holds the face just loaded.
        return g_aryData(6);
    }

    // The desktop's copy saved now.
    void saved_now(rt::Integer number) {
        open_client(number);
        rt::Integer mode = 0;
        SaveClientFile(mode);
    }

    std::vector<std::string> prompts() const {
        std::vector<std::string> out;
        for (const auto& m : messages->shown()) out.push_back(m.prompt);
        return out;
    }

    // Each test gets a new fixture, and so a script with the defaults above.
    ComponentScript script;
};

TEST_F(WebImportExportTest, TheSubmenuShowsWithItsSettingsFile) {
    window->HideMenuOptions();
    window->apply_menus();
    EXPECT_TRUE(window->menus().visible("WebImportExport"));
    for (const auto& [entry, caption] : std::vector<std::pair<std::string, std::string>>{
             {"WebImportCmd", "Import From Web"}, {"ImportFileCmd", "Import From File"},
             {"WebExportCmd", "Export To Web"}, {"ExportFileCmd", "Export To File"}}) {
        // These are the names register_web_import_export sets commands for; a name changed there
        // and not in the menu would leave an entry that does nothing.
        EXPECT_TRUE(window->has_command(entry)) << entry;
        EXPECT_EQ(window->menus().caption(entry), caption);
    }
}

TEST_F(WebImportExportTest, AnOlderImportAsksOncePerClientAndCancelKeepsOnlyThatOne) {
    // Clients 1 and 2 are saved today, which makes the 2020 dates below older by whole days.
    // Client 3 is open and not part of the import.
    saved_now(1);
    saved_now(2);
    open_client(3);
    // Ivy's date is just as old, but she is not on file, so there is no desktop copy to compare
    // and no question.
    script.clients = client_array({{"Demo, Alice", "01/02/2020 10:00:00 AM", "111111"},
                                   {"Demo, Brian", "01/02/2020 10:00:00 AM", "222222"},
                                   {"Import, Ivy", "01/02/2020 10:00:00 AM", "333333"}});
    // The answers are used in the order of the boxes: Cancel for Alice, OK for Brian.
    messages->answer_msg_box(plat::vbCancel);
    messages->answer_msg_box(plat::vbOK);
    window->run_command("WebImportCmd");

    EXPECT_EQ(script.calls, std::vector<std::string>{
                                "retrieve LARKSPUR LARK-A001 alma http://127.0.0.1:8080/clients/list "
                                "http://127.0.0.1:8080/clients/send Larkspur"});
    EXPECT_EQ(prompts(), (std::vector<std::string>{
                             "Data that you are importing for Demo, Alice is older than the data on your desktop."
                             "\r\n\r\nDo you wish to continue?",
                             "Data that you are importing for Demo, Brian is older than the data on your desktop."
                             "\r\n\r\nDo you wish to continue?",
                             "Clients have been imported successfully."}));
    EXPECT_EQ(messages->shown()[0].title, "Import");
    EXPECT_EQ(messages->shown()[0].style, plat::vbQuestion + plat::vbOKCancel);
    EXPECT_EQ(messages->shown()[2].style, plat::vbInformation);
    // Cancel makes store_client return before it copies any field, and the loop goes on to Brian.
    EXPECT_EQ(stored_face("Demo, Alice"), "250000");
    EXPECT_EQ(stored_face("Demo, Brian"), "222222");
    EXPECT_EQ(stored_face("Import, Ivy"), "333333");
    // The window's client is read again afterwards.
    EXPECT_EQ(g_aryData(1), "Demo, Carla");
    // The arrays held Ivy last; reload_working_client finds Carla again by the name noted before
    // the loop.
    EXPECT_EQ(g_intCurrentClient, 3);
}

TEST_F(WebImportExportTest, ANewerOrUndatedImportIsTakenWithoutAsking) {
    saved_now(1);
    open_client(2);
    // Alice's import lies in the future, so the day difference is negative and counts as not
    // older. Brian's text fails IsDate, which also means no question.
    script.clients = client_array({{"Demo, Alice", "12/31/2099 11:00:00 PM", "111111"},
                                   {"Demo, Brian", "not a date", "222222"}});
    window->run_command("WebImportCmd");
    EXPECT_EQ(prompts(), std::vector<std::string>{"Clients have been imported successfully."});
    EXPECT_EQ(stored_face("Demo, Alice"), "111111");
    EXPECT_EQ(stored_face("Demo, Brian"), "222222");
    EXPECT_EQ(g_aryData(6), "222222");  // the window's client, read again
}

TEST_F(WebImportExportTest, AnImportFileOfAnotherApplicationStoresNothing) {
    script.clients = client_array({{"Import, Ivy", "", "333333"}});
    // The result is still filled, so it is the application name that stops the import, and it does
    // so without a box.
    script.application = "WEFTWORK";
    window->run_command("ImportFileCmd");
    EXPECT_TRUE(messages->shown().empty());
    EXPECT_EQ(stored_face("Import, Ivy"), "(not on file)");
    // Trimmed and upper-cased this becomes ALMA, so the same clients are now stored.
    script.application = " alma ";
    window->run_command("ImportFileCmd");
    EXPECT_EQ(stored_face("Import, Ivy"), "333333");
}

TEST_F(WebImportExportTest, AStoreThatFailsIsReportedAndKeepsTheClientsStoredBeforeIt) {
    open_client(1);
    rt::Variant clients = client_array({{"Import, Ivy", "", "333333"}, {"Import, Jack", "", "444444"}});
    // The second client's data element becomes plain text, so taking it as an array raises before
    // store_client is entered for Jack. Ivy has been stored by then.
    clients.array().set({3, 2}, "no data array");
    script.clients = clients;
    window->run_command("WebImportCmd");
    // StoreImportedClients catches the error itself and returns, so neither the success box nor a
    // second error box from exchange follows.
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_EQ(prompts()[0], "The import stopped: Type mismatch");
    EXPECT_EQ(stored_face("Import, Ivy"), "333333");
    EXPECT_EQ(stored_face("Import, Jack"), "(not on file)");
    EXPECT_EQ(g_aryData(1), "Demo, Alice");
}

TEST_F(WebImportExportTest, ExportOffersTheLiveClientsAndBringsTheWorkingClientBack) {
    open_client(2);
    // This value is in the working arrays only. Exporting Brian loads his file over it, so it
    // survives only if ExportClients restores the arrays.
    g_aryData(6) = "777777";  // typed, not saved
    // desktop_client_list leaves out entries with this name, so two of the three clients are
    // offered.
    g_aryClientNames(3) = "DELETED";
    script.chosen = "Demo, Alice|Demo, Brian|";
    window->run_command("ExportFileCmd");

    EXPECT_EQ(script.offered, "Demo, Alice|Demo, Brian|");
    EXPECT_EQ(script.calls, (std::vector<std::string>{"display file",
                                                      "export LARKSPUR LARK-A001 alma http://127.0.0.1:8080/clients/import"}));
    // The bounds are those of the working arrays, not the counts of an import: 120 years here
    // against the 100 that client_array brings.
    EXPECT_EQ(script.bounds, (std::vector<rt::Integer>{999, 22, 120}));
    const std::vector<std::string> data = rt::Split(script.data_strings, "|");
    // Every client's text ends in "|", so two clients split into three parts, the last one empty.
    ASSERT_EQ(data.size(), 3u);
    // rfind from position 0 can match only at the start, which makes this a prefix check.
    EXPECT_EQ(data[0].rfind("\"Demo, Alice\",\"45\"", 0), 0u) << data[0].substr(0, 40);
    EXPECT_EQ(data[1].rfind("\"Demo, Brian\",\"40\"", 0), 0u) << data[1].substr(0, 40);
    EXPECT_EQ(data[2], "");
    EXPECT_EQ(rt::Split(script.values_strings, "|").size(), 3u);
    EXPECT_NE(rt::Split(script.values_strings, "|")[0].find(",250000,"), std::string::npos);
    // Neither client has an id list, yet each adds its "|", so the n-th entry of all three strings
    // belongs to the same client.
    EXPECT_EQ(script.id_list, "||");
    EXPECT_EQ(script.export_target.text(), "exported.txt");
    EXPECT_TRUE(messages->shown().empty());
    // The client the user works on, with what was typed.
    EXPECT_EQ(g_aryData(1), "Demo, Brian");
    EXPECT_EQ(g_aryData(6), "777777");
    EXPECT_EQ(g_intCurrentClient, 2);
}

// A chosen name the database does not hold sends nothing: not the client read before it.
TEST_F(WebImportExportTest, AChosenNameNotOnFileSendsNoOtherClientsData) {
    open_client(2);
    script.chosen = "Demo, Alice|Nobody, Here|";
    window->run_command("ExportFileCmd");
    const std::vector<std::string> data = rt::Split(script.data_strings, "|");
    // One client and the empty part after its "|". Had the unknown name been sent too, there would
    // be three parts.
    ASSERT_EQ(data.size(), 2u);
    EXPECT_EQ(data[0].rfind("\"Demo, Alice\"", 0), 0u);
    EXPECT_EQ(script.data_strings.find("Nobody"), std::string::npos);
}

// A name with a double quote is stored with an apostrophe, and found so when imported again.
TEST_F(WebImportExportTest, AQuotedNameImportedTwiceIsOneClient) {
    open_client(1);
    const rt::Integer clients = g_intClientCount;
    script.clients = client_array({{"Quote, \"Q\"", "", "333333"}});
    window->run_command("WebImportCmd");
    script.clients = client_array({{"Quote, \"Q\"", "", "444444"}});
    window->run_command("WebImportCmd");
    // The name is converted to its stored form before the lookup, so the second import finds the
    // first one's client and saves over it.
    EXPECT_EQ(g_intClientCount, clients + 1);
    EXPECT_EQ(stored_face("Quote, 'Q'"), "444444");
}

// A new client's fields past those the import brings are the defaults', not the fields of the
// client the arrays held before.
TEST_F(WebImportExportTest, ANewClientsFieldsPastTheImportAreTheDefaults) {
    // The default is read from the arrays right after a reset, before another client is opened, so
    // the test does not depend on what the default is.
    ResetClientFields();
    const std::string default_field = g_aryData(300);
    open_client(1);
    g_aryData(300) = "LEFTOVER";
    // Only fields 1 to 100 are copied, which leaves field 300 to ResetClientFields. With 999 the
    // import would write that field itself and the test would prove nothing.
    script.data_count = 100;
    script.clients = client_array({{"Import, Ivy", "", "333333"}});
    window->run_command("WebImportCmd");
    const ClientInMemoryScope kept;
    g_strClientName = "Import, Ivy";
    FindClientIndex();
    // Stops the test here if Ivy was not stored, before a load at position 0.
    ASSERT_GT(g_intCurrentClient, 0);
    rt::Integer mode = 0;
    LoadClientFile(mode);
    EXPECT_EQ(g_aryData(300), default_field);
    EXPECT_EQ(g_aryData(6), "333333");
}

TEST_F(WebImportExportTest, NothingChosenExportsNothing) {
    window->run_command("WebExportCmd");
    // The display call is the only one: with no names chosen, ExportClients returns before it
    // reads a client or calls the export.
    EXPECT_EQ(script.calls, std::vector<std::string>{"display web"});
}

TEST_F(WebImportExportTest, AMissingComponentIsItsErrorInAPlainBox) {
    // component() now raises its own error, and exchange shows the description with no style or
    // title, hence the plain OK box checked below.
    plat::UnregisterClass(kWebImportExportClass);
    window->run_command("WebImportCmd");
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_EQ(prompts()[0], "Web Import/Export is not available: the carrier's web import/export program is not "
                            "installed with this workbench.");
    EXPECT_EQ(messages->shown()[0].style, plat::vbOKOnly);
}

}  // namespace
}  // namespace desk
