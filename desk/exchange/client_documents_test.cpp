/*
 * Checks the client documents in both directions: lists and clients are read out of short
 * hand-written XML, and documents built from clients in memory are searched for expected
 * fragments, given to xmllint or read back value by value. The fixture supplies a scratch folder
 * for input files and the client data's read-back file, and ids from a counter, so the ids in the
 * expected texts are known beforehand. A failure can show as an error item in a list, as an empty
 * place or as a raised rt::Error, and the tests keep these three apart.
 */
#include "desk/exchange/client_documents.h"

#include <cstdlib>
#include <functional>

#include "desk/exchange/web_settings.h"
#include "runtime/paths.h"
#include "runtime/strings.h"
#include "runtime/test_scratch.h"

namespace desk {
namespace {

class ClientDocuments : public ScratchFolder {
protected:
    // GoogleTest calls only this override before each test, so the base's own SetUp has to be
    // called from here.
    void SetUp() override {
        ScratchFolder::SetUp();
        register_exchange_libraries();
    }

    // Well-formed by xmllint, the outside judge of what the documents hold.
    bool well_formed(const std::string& document) const {
        // The document goes through a file because xmllint is handed a path.
        const std::string file = at("check.xml");
        rt::write_file(file, document);
        // xmllint ends with 0 only when the document parses. Where the tool is not installed the
        // shell's result is not 0 either, so these checks then fail instead of passing unnoticed.
        return std::system(("xmllint --noout '" + file + "' 2>/dev/null").c_str()) == 0;
    }

    // The counter is raised before use, so the first id is ID1. In the documents it appears with a
    // C before it, which is why the tests look for CID1 and CID3. The function holds the fixture's
    // address and must not outlive the test.
    std::function<std::string()> counting_ids() {
        return [this] { return "ID" + std::to_string(++ids); };
    }

    // Sets fields 1 to 999 and columns 1 to 22, but only years 1 to 3; tests that write such a
    // client therefore set the header's rows to 3 in place of the default 100.
    static std::unique_ptr<clsClientFile> client(const std::string& name, const std::string& concept_text = "") {
        auto c = std::make_unique<clsClientFile>();
        for (rt::Long n = 1; n <= 999; ++n) c->Field(n, n == 1 ? name : n == 799 ? concept_text : "");
        // Column 3 alone is not zero: 1000.5, 2001 and 3001.5 for the three years. A Single holds
        // these exactly, so a value read back can be compared for equality.
        for (rt::Long col = 1; col <= 22; ++col)
            for (rt::Long y = 1; y <= 3; ++y) c->Value(col, y, col == 3 ? 1000.5 * y : 0);
        return c;
    }

    // Shared by all generators of one test: a second document goes on counting where the first
    // stopped. A test that needs CID1 again sets this back to 0 first.
    int ids = 0;
};

TEST_F(ClientDocuments, CleanUpEscapesMarkupAndDropsControlCharacters) {
    // In the third case the literal is split after \x7f because a hexadecimal escape takes in
    // every hex digit that follows, and e is one. In the fourth, 0x80 and 0x96 turn into the
    // characters they stand for, while 0x81 keeps its own code as &#x81;.
    const struct {
        std::string in, out;
    } cases[] = {
        {"A<B & \"C\"", "A&lt;B &amp; &quot;C&quot;"},
        {"O'Neil > 5", "O&apos;Neil &gt; 5"},
        {"a\tb\nc\rd\x7f" "e", "abc\rde"},
        {"Jos\xE9 \x80\x96\x81", "Jos&#xE9; &#x20AC;&#x2013;&#x81;"},
        {"?~!#$%()=;", "?~!#$%()=;"},
    };
    for (const auto& c : cases) EXPECT_EQ(XMLCleanUp(c.in), c.out) << c.in;
    // Codes 1 to 255 in one text, so that no single code can break a document.
    std::string every;
    for (int code = 1; code < 256; ++code) every += static_cast<char>(code);
    EXPECT_TRUE(well_formed("<a>" + XMLCleanUp(every) + "</a>"));
    // The same text has to survive in attributes of either quote style, so both the apostrophe and
    // the double quote must come out as entities.
    EXPECT_TRUE(well_formed("<a b='" + XMLCleanUp(every) + "' c=\"" + XMLCleanUp(every) + "\"/>"));
}

TEST_F(ClientDocuments, FirstQuotedValueAndNumbers) {
    EXPECT_EQ(GetFirstQuotedValue(""), "");
    // The comma inside the quotes belongs to the value; only the closing quote ends it, and the
    // second value is ignored.
    EXPECT_EQ(GetFirstQuotedValue("\"Demo, Alice\",\"45\","), "Demo, Alice");
    EXPECT_THROW(GetFirstQuotedValue("\"unclosed"), rt::Error);
    EXPECT_EQ(TextToDouble(""), 0);
    EXPECT_EQ(TextToDouble("-12.5"), -12.5);
    EXPECT_THROW(TextToDouble("twelve"), rt::Error);
}

TEST_F(ClientDocuments, ListsOfFilesSayWhyTheyAreEmpty) {
    rt::write_file(at("text.xml"), "not a document");
    rt::write_file(at("empty.xml"), "");
    rt::write_file(at("plain.xml"), "<Clients/>");
    rt::write_file(at("logon.xml"), "<A><ErrorNumber>50002</ErrorNumber></A>");
    rt::write_file(at("own.xml"), "<A><ErrorNumber>7</ErrorNumber><ErrorDescription>Locked.</ErrorDescription></A>");
    // A file that is missing, empty or no XML can still be written to, so the destination side
    // shows it as a new file while the source side names the trouble. A document that parses but
    // has no list, or carries an error number, gives the same text on both sides. Number 50002 has
    // its own wording; another number, here 7, shows the document's description.
    const struct {
        const char* file;
        const char* source;
        const char* destination;
    } cases[] = {
        {"missing.xml", "<File not found.>", "<New File.>"},
        {"text.xml", "<Invalid file format.>", "<New File.>"},
        {"empty.xml", "<Invalid file format.>", "<New File.>"},
        {"plain.xml", "<File format is not valid.>", "<File format is not valid.>"},
        {"logon.xml", "<Agent web logon is invalid.>", "<Agent web logon is invalid.>"},
        {"own.xml", "<Locked.>", "<Locked.>"},
    };
    for (const auto& c : cases) {
        for (const bool destination : {false, true}) {
            const ClientList list = LoadXMLClientList(at(c.file), destination);
            EXPECT_FALSE(list.ok) << c.file;
            // An ASSERT, since the next check reads items[0] and must not run on an empty list.
            ASSERT_EQ(list.items.size(), 1u) << c.file;
            EXPECT_EQ(list.items[0].text, destination ? c.destination : c.source) << c.file;
        }
    }
}

TEST_F(ClientDocuments, AFileListShowsTheNamesOfTheDataWithTheirDocumentOrder) {
    GatheredClients clients;
    // The names are not in alphabetical order: a list sorted by name would put Abel, Amy at place
    // 0, and the checks of item 1 would fail.
    for (const char* name : {"Zed, Zoe", "Abel, Amy", "Mid, Max"}) clients.push_back(client(name));
    DocumentHeader header;
    header.rows = 3;
    // The line break after the closing tag shows that the reader accepts text that ends in one.
    rt::write_file(at("three.xml"), client_exchange_document(header, clients, counting_ids()) + "\r\n");
    const ClientList list = LoadXMLClientList(at("three.xml"), false);
    ASSERT_TRUE(list.ok);
    ASSERT_EQ(list.items.size(), 3u);
    EXPECT_EQ(list.items[1].text, "Abel, Amy");
    EXPECT_EQ(list.items[1].entry, 1);
    ASSERT_EQ(list.entries.size(), 3u);
    EXPECT_EQ(list.entries[2].ID, "CID3");
}

TEST_F(ClientDocuments, WebListsTakeTheServicesErrors) {
    // Error number 0 means success, so the clients are listed although the element is present.
    const ClientList listed = ReadWebClientList(
        "<SendClientsToDesktop><Clients><Client><FullName>Demo, Carla</FullName><ID>C9</ID></Client></Clients>"
        "<ErrorNumber>0</ErrorNumber></SendClientsToDesktop>");
    ASSERT_EQ(listed.items.size(), 1u);
    EXPECT_EQ(listed.items[0].text, "Demo, Carla");
    EXPECT_EQ(listed.entries[0].ID, "C9");
    const struct {
        const char* answer;
        const char* description;
    } refusals[] = {
        {"<A><ErrorNumber>50002</ErrorNumber><ErrorDescription>x</ErrorDescription></A>", "Agent web logon is invalid."},
        {"<A><ErrorNumber>50008</ErrorNumber><ErrorDescription>No such agent.</ErrorDescription></A>",
         "No such agent. Verify 'Agent Web Logon' on Agent Information screen."},
        {"<A><ErrorNumber>12</ErrorNumber><ErrorDescription>Busy.</ErrorDescription></A>", "Busy."},
    };
    // Refusals are raised, unlike those of a file list, which become an item. ADD_FAILURE is
    // reached only when nothing was raised. For 50008 the advice about the logon is added after
    // the service's own description.
    for (const auto& r : refusals) {
        try {
            ReadWebClientList(r.answer);
            ADD_FAILURE() << r.answer;
        } catch (const rt::Error& e) {
            EXPECT_EQ(e.description, r.description);
        }
    }
    // An answer that is no XML neither raises nor leaves an error item: the list stays empty and
    // the message carries the answer's text.
    const ClientList not_xml = ReadWebClientList("ERROR - The agent id 'X' does not exist.");
    EXPECT_TRUE(not_xml.items.empty());
    EXPECT_NE(not_xml.message.find("ERROR - The agent id"), std::string::npos) << not_xml.message;
}

TEST_F(ClientDocuments, ValuesRunColumnByColumnAndTheLastFillsTheRest) {
    const std::string doc =
        "<X><Rows>2</Rows><Cols>3</Cols><Clients><Client><ID>A</ID><Data>\"Ann\",</Data><Values>1,2,3</Values>"
        "</Client></Clients><ErrorNumber>0</ErrorNumber></X>";
    const auto c = GetClientFromXML(doc, "A", dir);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->Field(1), "Ann");
    // Indexed by column, then year. With two rows, column 1 takes 1 and 2, column 2 takes 3 for
    // its first year, and the three places left over repeat that 3.
    const double expected[3][2] = {{1, 2}, {3, 3}, {3, 3}};
    for (int col = 1; col <= 3; ++col)
        for (int y = 1; y <= 2; ++y) EXPECT_EQ(c->Value(col, y), expected[col - 1][y - 1]) << col << "," << y;
    // An unknown id gives an empty pointer, not an error.
    EXPECT_FALSE(GetClientFromXML(doc, "B", dir));
    // An id from outside is compared, never made part of the selection.
    EXPECT_FALSE(GetClientFromXML(doc, "B' or 'x'='x", dir));
    EXPECT_TRUE(GetClientFromXML(rt::Replace(doc, "<ID>A<", "<ID>O'Brien<"), "O'Brien", dir));
    // The text parses but has neither clients nor an error number, and that raises instead of
    // counting as a client not found.
    EXPECT_THROW(GetClientFromXML("<X/>", "A", dir), rt::Error);
}

// The document's sizes are taken as they stand, but no year past the 120th is read: a
// huge row count fills 120 years and stops.
TEST_F(ClientDocuments, TheDocumentsSizesAreTakenAsTheyStandUpTo120Years) {
    const std::string doc =
        "<X><Rows>2</Rows><Cols>3</Cols><Clients><Client><ID>A</ID><Data>\"Ann\",</Data><Values>1,2,3</Values>"
        "</Client></Clients><ErrorNumber>0</ErrorNumber></X>";
    // Column 1 uses up 1, 2 and 3 in its first three years, and 3 fills everything after. The
    // value at column 3, year 120 shows that the filling reaches the last column and the last
    // year.
    const auto huge = GetClientFromXML(rt::Replace(doc, "<Rows>2", "<Rows>2000000000"), "A", dir);
    ASSERT_TRUE(huge);
    EXPECT_EQ(huge->Value(1, 1), 1);
    EXPECT_EQ(huge->Value(3, 120), 3);
    EXPECT_THROW(huge->Value(1, 121), rt::Error);
    // A negative row count is no error: the client is still returned.
    const auto none = GetClientFromXML(rt::Replace(doc, "<Rows>2", "<Rows>-1"), "A", dir);
    ASSERT_TRUE(none);
    EXPECT_EQ(none->Value(1, 1), 0) << "no year read: the schedules are empty";
    // A column the client object does not have is refused by the object itself.
    EXPECT_THROW(GetClientFromXML(rt::Replace(doc, "<Cols>3", "<Cols>23"), "A", dir), rt::Error);
}

TEST_F(ClientDocuments, SeveralClientsComeOutOfOneDocumentInTheOrderAsked) {
    const std::string doc =
        "<X><Rows>1</Rows><Cols>1</Cols><Clients>"
        "<Client><ID>A</ID><Data>\"Ann\",</Data><Values>1</Values></Client>"
        "<Client><ID>B</ID><Data>\"Bob\",</Data><Values>2</Values></Client>"
        "</Clients><ErrorNumber>0</ErrorNumber></X>";
    // The ids are asked for in another order than the document's, with an unknown one between
    // them. The places follow the request: Bob, an empty place, Ann.
    const GatheredClients clients = GetClientsFromXML(doc, {"B", "X", "A"}, dir);
    ASSERT_EQ(clients.size(), 3u);
    ASSERT_TRUE(clients[0] && clients[2]);
    EXPECT_EQ(clients[0]->Field(1), "Bob");
    EXPECT_EQ(clients[0]->Value(1, 1), 2);
    EXPECT_FALSE(clients[1]) << "no client has that id";
    EXPECT_EQ(clients[2]->Field(1), "Ann");
    // With no ids the text is never parsed, so even a broken document gives an empty result; one
    // id is enough to make the same text raise.
    EXPECT_TRUE(GetClientsFromXML("not a document", {}, dir).empty()) << "no ids, nothing read";
    EXPECT_THROW(GetClientsFromXML("not a document", {"A"}, dir), rt::Error);
}

TEST_F(ClientDocuments, AClientWithoutValuesKeepsItsSchedulesAtZero) {
    // The percent sign marks where each form of the values element is put in.
    const std::string doc =
        "<X><Rows>2</Rows><Cols>3</Cols><Clients><Client><ID>A</ID><Data>\"Ann\",</Data>%</Client></Clients>"
        "<ErrorNumber>0</ErrorNumber></X>";
    // A missing element, an empty one and a self-closed one must all read alike; none of them may
    // raise or disturb the data fields.
    for (const char* values : {"", "<Values></Values>", "<Values/>"}) {
        const auto c = GetClientFromXML(rt::Replace(doc, "%", values), "A", dir);
        ASSERT_TRUE(c) << values;
        EXPECT_EQ(c->Field(1), "Ann");
        for (int col = 1; col <= 3; ++col)
            for (int y = 1; y <= 2; ++y) EXPECT_EQ(c->Value(col, y), 0) << values << " " << col << "," << y;
    }
}

TEST_F(ClientDocuments, AnExchangeDocumentReadsBackAsItWasWritten) {
    // Codes 128 to 255 are written as references, 0x96 for example as &#x2013;, and must come back
    // as the single byte they were.
    std::string high;
    for (int code = 128; code < 256; ++code) high += static_cast<char>(code);
    auto original = client("Smith & Co <Trust> " + high, "Ledger");
    GatheredClients clients;
    // The client is moved into the list, so the comparisons below use clients[0] and no longer the
    // original pointer.
    clients.push_back(std::move(original));
    DocumentHeader header;
    header.date_time = "12/18/2026 10:00:00 AM";
    header.company = "LARKSPUR";
    header.agent_logon = "A&B";
    header.rows = 3;
    const std::string doc = client_exchange_document(header, clients, counting_ids());
    EXPECT_TRUE(well_formed(doc));
    EXPECT_NE(doc.find("<AgentID>A&amp;B</AgentID>"), std::string::npos) << "the agent logon is escaped";
    // The concept appears twice, first in capitals and then as entered.
    EXPECT_NE(doc.find("\"0,LEDGER,Ledger,\","), std::string::npos);
    EXPECT_NE(doc.find("<Rows>3</Rows>"), std::string::npos);
    EXPECT_TRUE(doc.ends_with("<ErrorNumber>0</ErrorNumber><ErrorRoutine /><ErrorDescription /></ImportClientsToWeb>"));
    const auto back = GetClientFromXML(doc, "CID1", dir);
    ASSERT_TRUE(back);
    for (rt::Long n = 1; n <= 999; ++n) ASSERT_EQ(back->Field(n), clients[0]->Field(n)) << "field " << n;
    for (rt::Long c = 1; c <= 22; ++c)
        for (rt::Long y = 1; y <= 3; ++y) ASSERT_EQ(back->Value(c, y), clients[0]->Value(c, y)) << c << "," << y;

    // Without a concept both of its places stay empty, but their commas remain.
    clients[0] = client("Empty, Concept");
    EXPECT_NE(client_exchange_document(header, clients, counting_ids()).find("\"0,,,\","), std::string::npos);
    // One empty place after a good client is enough to refuse the whole document.
    clients.push_back(nullptr);
    try {
        client_exchange_document(header, clients, counting_ids());
        ADD_FAILURE();
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.number, 10001);
        EXPECT_EQ(e.description, "Problem downloading client file");
    }
}

TEST_F(ClientDocuments, ADataExtractNamesFieldsByTheMapAndLeavesZerosOut) {
    rt::Array<std::string> dsp(0, 2000), values(0, 25);
    dsp(2) = "Age";
    dsp(3) = "Age";     // a second field of the same name
    // Field 4 holds Preferred, yet the expected text goes from Age__3 straight to DSP7: a field
    // whose map name starts with REMOVED is left out.
    dsp(4) = "REMOVED old class";
    dsp(799) = "Concept";
    values(2) = "DBOption";
    auto c = client("Demo, Alice>>Plan B");
    auto full = std::make_unique<clsClientFile>();
    for (rt::Long n = 1; n <= 999; ++n)
        full->Field(n, n == 1 ? c->Field(1) : n == 2 ? "45" : n == 3 ? "46" : n == 4 ? "Preferred" : n == 7 ? "UL" : "");
    // Column 2 holds 1, 2 and 0. The zero of year 3 gives no DBOption__3, so the expected entries
    // stop at year 2.
    for (rt::Long y = 1; y <= 3; ++y) full->Value(2, y, y == 3 ? 0 : y);
    GatheredClients clients;
    clients.push_back(std::move(full));
    DocumentHeader header;
    header.rows = 3;
    // The counter starts afresh for each extract, so both documents call the client CID1.
    // FieldMaps holds references, which is why the two arrays live in the test and not in the
    // call.
    const auto extract = [&](bool letters) {
        ids = 0;
        return data_extract_document(header, clients, FieldMaps{dsp, values, letters}, counting_ids());
    };
    const std::string doc = extract(false);
    EXPECT_TRUE(well_formed(doc));
    // The name is split at >> into client and scenario, and at the comma into last and first name.
    // A field without a map name is called DSP and its number. The second Age gets its field
    // number as suffix, giving Age__3, and is reported as an error while the extract is still
    // written.
    const char* expected[] = {
        "<KestDataExtract Version='1.0' DateTime=\"\"><ApplicationID>ALMA</ApplicationID>",
        "<Entity EntityID='CID1' Type='Client'><EntityData><Data Name='ClientID'>CID1</Data>"
        "<Data Name='EntityID'>CID1</Data><Data Name='Scenario'>Plan B</Data><Data Name='PIFirstName'>Alice</Data>"
        "<Data Name='PILastName'>Demo</Data><Data Name='DSP1'>Demo, Alice&gt;&gt;Plan B</Data>"
        "<Data Name='Age'>45</Data><Data Name='Age__3'>46</Data><Data Name='DSP7'>UL</Data>"
        "<Data Name='Concept'>Ledger</Data><Data Name='DBOption__1'>1</Data><Data Name='DBOption__2'>2</Data>"
        "</EntityData></Entity>",
        "<ErrorDescription>1 Errors:  <Error>Client has duplicate DSPName, renamed 'Age__3 (ClientID: CID1) '</Error>"
        "</ErrorDescription></KestDataExtract>",
    };
    for (const char* part : expected) EXPECT_NE(doc.find(part), std::string::npos) << part << "\n in " << doc;
    // With the letter option 1 becomes A and 2 becomes B; the names keep their year suffix.
    const std::string letters = extract(true);
    EXPECT_NE(letters.find("<Data Name='DBOption__1'>A</Data><Data Name='DBOption__2'>B</Data></EntityData>"),
              std::string::npos);
}

}  // namespace
}  // namespace desk
