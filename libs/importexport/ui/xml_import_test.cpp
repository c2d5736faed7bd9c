/*
 * Drives the XML import of clients end to end and checks what reaches the database, the counts,
 * the log and the errors. document() builds the XML text, XmlImport::import() writes it to in.xml
 * in the test's directory and runs ImportClientsToWeb on it, and the tests then read the result
 * back through stored(), client() and list_clients(). The tests share no imported data by intent,
 * but within one test successive imports work on the same database, counts and log. Stored
 * clients, settings and refused writes must therefore be set up before the import that depends on
 * them.
 */
#include "libs/importexport/importexport_test_support.h"
#include "runtime/dates.h"

namespace {

using namespace importexport_test;
using KestUIMSImportExport::clsImport;

// A client exchange document of the given clients (each: id, data string, values, agent or
// none) with a field count of 70: the tail is 67 to 70.
std::string document(const std::string& application, const std::vector<std::vector<std::string>>& clients,
                     bool on_web = false, const std::string& agent = "A7") {
    // The texts are spliced in without escaping, so a caller must pass values that are already
    // valid inside XML; quotes and commas are fine there, an ampersand is not. The counts describe
    // the full layout: 70 data fields and 2 by 2 values, even when a client brings fewer.
    std::string xml = "<?xml version=\"1.0\"?><ImportClientsToWeb><Fields>70</Fields><Cols>2</Cols><Rows>2</Rows>"
                      "<ApplicationID>" + application + "</ApplicationID><CompanyID>LARKSPUR</CompanyID><AgentID>" +
                      agent + "</AgentID>";
    if (on_web) xml += "<KestXmlCreatedOnWeb>Yes</KestXmlCreatedOnWeb>";
    xml += "<Clients>";
    for (const auto& c : clients) {
        // Each client needs at least its id, data and values, as these three are indexed without a
        // check; an empty id is allowed and stands for a client without one.
        xml += "<Client><ID>" + c[0] + "</ID><Data>" + c[1] + "</Data><Values>" + c[2] + "</Values>";
        // Without a fourth entry the element is left out altogether, and the client falls to the
        // agent of the document: in the first test C1 is stored under A7, while C2 names B9 and is
        // stored there.
        if (c.size() > 3) xml += "<AgentId>" + c[3] + "</AgentId>";
        xml += "</Client>";
    }
    return xml + "</Clients></ImportClientsToWeb>\r\n";
}

// Keeps the counts as members rather than locals of import(), so that a test can still read them
// after an import that threw.
struct XmlImport : Exchange {
    // The import adds to what these hold and does not start again at zero: one add followed by an
    // import that only updates leaves added at 1 and updated at 1.
    Variant added = rt::Long{0}, updated = rt::Long{0};
    // A bytes value of 0 leaves the file length unchecked, an empty current_agent keeps the agents
    // of the document, and a name_format of 0 keeps the name as received.
    bool import(const std::string& xml, rt::Long bytes = 0, const std::string& current_agent = "",
                rt::Integer name_format = 0) {
        // The same file is written anew on each call, so a test can import several documents in
        // turn.
        dir.write("in.xml", xml);
        return clsImport().ImportClientsToWeb(dir.file("in.xml"), added, updated, connection, dir.file("import.log"),
                                              bytes, name_format, current_agent);
    }
};

// Field n (from 1) of a stored data string.
#define FIELD(text, n) (fields_of(text).size() >= (n) ? fields_of(text)[(n) - 1] : std::string("<missing>"))

TEST_F(XmlImport, AddsNewClientsAndUpdatesKnownOnes) {
    // The comma in the name is inside quotes and does not split it, so this string has six fields.
    const std::string one = R"("Smith, John","45","M","NT","IL","250000",)";
    ASSERT_TRUE(import(document("ALMA", {{"C1", one, "1,2,3,4,"}, {"C2", R"("Doe, Jane","abc","F","","","",)", "0,", "B9"}})));
    EXPECT_EQ(added.number(), 2);
    EXPECT_EQ(updated.number(), 0);
    const std::string data = stored("C1", "DATA");
    // Six fields came in and 70 are stored. The import has to widen the array to the declared
    // count, or the tail at 67 to 70 would have no place.
    ASSERT_EQ(fields_of(data).size(), 70u) << data;
    EXPECT_EQ(FIELD(data, 1), "Smith, John");
    EXPECT_EQ(FIELD(data, 6), "250000");
    EXPECT_EQ(FIELD(data, 65), "A7") << "an unknown writing agent is the agent";
    EXPECT_EQ(FIELD(data, 67) + "|" + FIELD(data, 68), "LARKSPUR|A7") << "the tail takes company and agent";
    EXPECT_EQ(stored("C1", "VALUES"), "1,2,3,4,");
    const KestDBClient::Record jane = client("C2", "B9");
    // The age that is no number is left alone, while the date of birth is worked out from the
    // default age of 35.
    EXPECT_EQ(field(jane, "AGE"), "abc") << "stored as received";
    const rt::Date dob = rt::CDate(field(jane, "DOB"));
    // Only the years are compared, so the day of the run does not matter: in 2024 the year of
    // birth is expected to be 1989.
    EXPECT_EQ(rt::Year(rt::Now()) - rt::Year(dob), 35) << field(jane, "DOB");
    EXPECT_EQ(field(jane, "LAST_NAME"), "Doe, Jane") << "the name is kept whole without a name format";
    EXPECT_NE(read_all(dir.file("import.log")).find("Setting client age to 35 since no age was found...\r\n"),
              std::string::npos);

    // The same id under the same agent makes this an update. The values are replaced as a whole:
    // "9," takes the place of all four, with nothing left of the old list.
    ASSERT_TRUE(import(document("ALMA", {{"C1", R"("Smith, John","46","M","PF","IL","300000",)", "9,"}})));
    EXPECT_EQ(updated.number(), 1);
    EXPECT_EQ(field(client("C1"), "AGE"), "46");
    EXPECT_EQ(field(client("C1"), "FACE_AMOUNT"), "300000");
    EXPECT_EQ(field(client("C1"), "CLASS"), "PF");
    EXPECT_EQ(stored("C1", "VALUES"), "9,");
}

// A document the web side wrote comes back as it was stored, in either form: its entities are
// the parser's to read, a dash or a euro sign is the same character again, and a control
// character that XML cannot carry is the one thing left out.
TEST_F(XmlImport, AWebMadeDocumentIsReadAsWritten) {
    // The bytes above 0x7F are Windows-1252: 0x96 is a dash, 0x80 the euro sign, 0x93 and 0x94
    // curly quotes. A hex escape runs on as long as hex digits follow, so the letters after these
    // are x and q, which end it.
    store("C1", "\"Smith & Co\",\"<b>\",\"x \x96 \x80 \x93q\x94\",\"ctl\x01x\",\"\",\"\",", "1,");
    for (const bool entities : {true, false}) {
        SCOPED_TRACE(entities ? "entity form" : "token form");
        std::string xml;
        // The client list is made of entries of id, underscore and agent, each closed by a bar.
        ASSERT_TRUE(clsImport().RetrieveClientsAsXMLString("LARKSPUR", "A7", "ALMA", "C1_A7|", xml, ini, entities));
        ASSERT_TRUE(import(xml));
        const std::string data = stored("C1", "DATA");
        EXPECT_EQ(FIELD(data, 1) + FIELD(data, 2), "Smith & Co<b>");
        EXPECT_EQ(FIELD(data, 3), "x \x96 \x80 \x93q\x94");
        EXPECT_EQ(FIELD(data, 4), "ctlx");
    }
}

TEST_F(XmlImport, TheCurrentAgentReplacesEveryAgentOfTheDocument) {
    // The agent has to exist before the import, which refuses an agent id it does not find in the
    // database.
    KestDBAgent::add_agent("LARKSPUR", "A9", connection);
    // Both levels are covered: C1 has only the document's agent B5 and C2 names its own B3, yet
    // both must land under A9. The blanks around A9 show that the argument is trimmed.
    ASSERT_TRUE(import(document("WEFTWORK", {{"C1", R"("One",)", "1,"}, {"C2", R"("Two",)", "2,", "B3"}}, false, "B5"),
                       0, " A9 "));
    EXPECT_EQ(FIELD(stored("C1", "DATA", "A9", "WEFTWORK"), 68), "A9");
    EXPECT_EQ(stored("C2", "VALUES", "A9", "WEFTWORK"), "2,");
    EXPECT_EQ(stored("C2", "DATA", "B3", "WEFTWORK"), "") << "nothing under the document's own agent";
}

TEST_F(XmlImport, AClientWithoutIdGetsANewOne) {
    // The ID element is present but empty, which is a valid request for a new id; a client with no
    // ID element at all is an error instead.
    ASSERT_TRUE(import(document("ALMA", {{"", R"("New","40",)", "1,", "A7"}})));
    const std::vector<std::string> ids = KestDBClient::list_clients("LARKSPUR", "A7", connection);
    ASSERT_EQ(ids.size(), 1u);
    EXPECT_EQ(ids[0].size(), 32u);
    // The new id must also be written into the data, where the third field of the tail holds it,
    // so that the record and its array agree.
    EXPECT_EQ(FIELD(stored(ids[0], "DATA"), 69), ids[0]);
}

// A client that comes without an id takes the one at its old place when the product's field
// count has changed ("_PREVIOUS_FIELDS" of the company), else a new one; without the settings
// file the import stops there.
TEST_F(XmlImport, AClientWithoutIdTakesTheOneAtTheOldPlaceWhenTheFieldCountChanged) {
    // Puts an id where a layout of 60 fields kept it. The tail is the last four fields, 57 to 60,
    // with the id third: two fields, then 56 empty ones for 3 to 58, then the id as field 59. In
    // the layout of 70 the same place is 69.
    std::string data = R"("New","40",)";
    for (int n = 3; n <= 58; ++n) data += R"("",)";
    data += R"(" old-7 ",)";
    const std::string base = "[SYSTEM]\r\nCONNECTION_STRING=" + connection + "\r\n[LARKSPUR]\r\n";
    const struct {
        const char* name;
        std::optional<std::string> settings;  // none: no settings file
        // Three outcomes are told apart: a text is the id expected, an empty text means a new id
        // of 32 characters, and a null pointer means that the import must fail.
        const char* id;                       // "": a new one
    } cases[] = {
        {"the count changed", base + "ALMA_PREVIOUS_FIELDS=60\r\n", "OLD-7"},
        {"the count the same", base + "ALMA_PREVIOUS_FIELDS=70\r\n", ""},
        {"no previous count", base, ""},
        {"no settings file", std::nullopt, nullptr},
    };
    // The cases run on one database, so clients of earlier cases are still there in later ones.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.settings) settings(*c.settings);
        else std::filesystem::remove(dir.file("drive-c/kestdev.ini"));
        // Taken before each import, so that the client it adds can be found as the difference
        // between the two lists.
        const std::vector<std::string> before = KestDBClient::list_clients("LARKSPUR", "A7", connection);
        // The failing case must also leave the list unchanged, which shows that the import stopped
        // before it stored the client.
        if (!c.id) {
            EXPECT_NE(error_of([&] { import(document("ALMA", {{"", data, "1,"}})); }).number, 0);
            EXPECT_EQ(KestDBClient::list_clients("LARKSPUR", "A7", connection), before);
            continue;
        }
        ASSERT_TRUE(import(document("ALMA", {{"", data, "1,"}})));
        std::vector<std::string> added_ids;
        for (const std::string& id : KestDBClient::list_clients("LARKSPUR", "A7", connection))
            if (std::find(before.begin(), before.end(), id) == before.end()) added_ids.push_back(id);
        ASSERT_EQ(added_ids.size(), 1u);
        // The old id arrives as " old-7 " and is expected as "OLD-7", so it is trimmed and put in
        // upper case before use.
        if (*c.id) EXPECT_EQ(added_ids[0], c.id);
        else EXPECT_EQ(added_ids[0].size(), 32u) << added_ids[0];
        EXPECT_EQ(FIELD(stored(added_ids[0], "DATA"), 69), added_ids[0]);
    }
}

TEST_F(XmlImport, DocumentsThatCannotBeImported) {
    const std::string good = document("ALMA", {{"C1", R"("x",)", "1,"}});
    // One byte more than the file has is enough to be refused. The size counts the closing line
    // break too, since the file is written with it.
    const rt::Error length = error_of([&] { import(good, static_cast<rt::Long>(good.size()) + 1); });
    EXPECT_EQ(length.number, 60002);
    EXPECT_NE(length.description.find(", and the actual file length is " + std::to_string(good.size()) + "."),
              std::string::npos);
    EXPECT_TRUE(import(good, static_cast<rt::Long>(good.size())));

    const rt::Error malformed = error_of([&] { import("<ImportClientsToWeb><Client>"); });
    EXPECT_EQ(malformed.number, 60001);
    EXPECT_TRUE(malformed.description.starts_with("XML:")) << malformed.description;
    // The document itself is well formed here; only its agent is unknown, so the error comes from
    // the database check and not from the parser.
    const rt::Error stranger = error_of([&] { import(document("ALMA", {{"C1", R"("x",)", "1,"}}, false, "NOBODY")); });
    EXPECT_EQ(stranger.number, 60001);
    EXPECT_EQ(stranger.description, "The agent id 'NOBODY' does not exist in the database.");
    EXPECT_EQ(stranger.source, "KestUIMSImportExport.clsImport.ImportClientsToWeb()");
    // Compares the end of the log, which shows that no further step was logged once the agent was
    // not found.
    EXPECT_TRUE(read_all(dir.file("import.log")).ends_with("Making sure that agent id 'NOBODY' is in the database...\r\n"
                                                           "The agent id 'NOBODY' was not found in the database.\r\n"))
        << read_all(dir.file("import.log"));
    Variant a = rt::Long{0}, u = rt::Long{0};
    // Blank arguments count as missing: two spaces for the file name and one for the connection
    // string each give an error number of their own.
    EXPECT_EQ(error_of([&] { clsImport().ImportClientsToWeb("  ", a, u, connection); }).number, 50047);
    EXPECT_EQ(error_of([&] { clsImport().ImportClientsToWeb("x.xml", a, u, " "); }).number, 50001);
}

TEST_F(XmlImport, TheDocumentIsReadWithTheLibrarysOwnStringClass) {
    // Its copy asks the interface build of the file library, not the business build.
    const std::string good = document("ALMA", {{"C1", R"("x",)", "1,"}});
    // The registration is taken away outside the fixture's own data, so it has to be put back by
    // register_all() at the end. The checks between are EXPECT and not ASSERT, because a failed
    // ASSERT would leave the test before that call.
    plat::UnregisterClass("KestUIMSFileIO.clsFind");
    const rt::Error e = error_of([&] { import(good); });
    EXPECT_EQ(e.number, 429);
    EXPECT_NE(e.description.find("The component 'KestUIMSFileIO.clsFind' is not installed."), std::string::npos)
        << e.description;
    // The module name in the central log tells which copy asked for the class: the interface one,
    // modUIFileExists.
    EXPECT_NE(read_all(plat::central_log_path()).find(" Method=MiscRoutines.modUIFileExists.miscFileExists()"),
              std::string::npos);
    register_all();
}

TEST_F(XmlImport, ItsStringClassesArePublicUnderItsOwnName) {
    // The object is created under the name of the import library but used through the type of the
    // string library, so the class behind both names must be of the same type.
    auto text = plat::CreateObjectAs<KestBMSString::clsString>("KestUIMSImportExport.clsString");
    text->BuildString("ab", 2, 2, true);
    text->BuildString("cd");
    EXPECT_EQ(text->Output(), "abcd");
    auto url = plat::CreateObjectAs<KestBMSString::clsURLEncodeDecode>("KestUIMSImportExport.clsURLEncodeDecode");
    // A space is written as %20 and not as a plus sign.
    EXPECT_EQ(url->URLEncode("a b"), "a%20b");
    EXPECT_EQ(url->URLDecode("a%20b"), "a b");
}

TEST_F(XmlImport, AClientWithoutItsPartsIsADamagedDocument) {
    // The client element is there but holds no ID, Data or Values, so looking up a part finds no
    // object. That gives error 91 rather than the number used for a malformed document.
    const std::string damaged = "<ImportClientsToWeb><Fields>70</Fields><Cols>2</Cols><Rows>2</Rows><ApplicationID>ALMA"
                                "</ApplicationID><CompanyID>LARKSPUR</CompanyID><AgentID>A7</AgentID><Clients><Client/>"
                                "</Clients></ImportClientsToWeb>";
    const rt::Error e = error_of([&] { import(damaged); });
    EXPECT_EQ(e.number, 91) << e.description;
    EXPECT_EQ(e.description, "Object variable or With block variable not set");
    EXPECT_TRUE(KestDBClient::list_clients("LARKSPUR", "A7", connection).empty());
}

// The import reads a document as one line: a cut one's error gives where it broke off, not the
// clients it holds, and neither does the log.
TEST_F(XmlImport, ACutDocumentIsRefusedWithoutItsTextInTheError) {
    std::vector<std::vector<std::string>> clients;
    for (int i = 0; i < 2000; ++i) clients.push_back({"C" + std::to_string(i), R"("Smith, John","45","250000",)", "1,"});
    std::string xml = document("ALMA", clients);
    // The closing tags of the document and its line break take 33 characters, so cutting 40 also
    // removes "Client>" of the last client and leaves the text ending in "</". All the data is
    // still in it, and could leak if the error quoted its source line.
    xml.resize(xml.size() - 40);
    const rt::Error e = error_of([&] { import(xml); });
    EXPECT_EQ(e.number, 60001);
    EXPECT_TRUE(e.description.starts_with("XML:")) << e.description;
    // The 2000 clients make one line of well over 150,000 characters, so an error that carried the
    // line would be far above this limit.
    EXPECT_LT(e.description.size(), 600u) << e.description;
    EXPECT_EQ(read_all(dir.file("import.log")).find("Smith"), std::string::npos);
    EXPECT_TRUE(KestDBClient::list_clients("LARKSPUR", "A7", connection).empty());
}

// Entities that would read as gigabytes: the document is refused before any of it is stored.
TEST_F(XmlImport, ADocumentWhoseEntitiesWouldExpandPastTheBoundIsRefused) {
    // Each use of the second entity stands for 1000 times 10,000, or 10 million, characters, and
    // 400 clients use it once: 4 billion in all, from a document of less than 50,000 characters.
    std::string xml = "<?xml version=\"1.0\"?><!DOCTYPE ImportClientsToWeb [<!ENTITY e '" + std::string(10000, 'x') +
                      "'><!ENTITY ten '";
    for (int i = 0; i < 1000; ++i) xml += "&e;";
    xml += "'>]><ImportClientsToWeb><Fields>70</Fields><Cols>2</Cols><Rows>2</Rows><ApplicationID>ALMA</ApplicationID>"
           "<CompanyID>LARKSPUR</CompanyID><AgentID>A7</AgentID><Clients>";
    for (int i = 0; i < 400; ++i) xml += "<Client><ID>C" + std::to_string(i) + "</ID><Data>&ten;</Data><Values/></Client>";
    xml += "</Clients></ImportClientsToWeb>";
    const rt::Error e = error_of([&] { import(xml); });
    EXPECT_EQ(e.number, 60001);
    EXPECT_NE(e.description.find("entities would expand it past"), std::string::npos) << e.description;
    // Even the first client must be absent, so the refusal comes before storing starts and not
    // when the bound is reached on the way.
    EXPECT_TRUE(KestDBClient::list_clients("LARKSPUR", "A7", connection).empty());
}

// The log follows the steps with the texts they take from the document.
TEST_F(XmlImport, TheLogShowsEachStepWithItsText) {
    const std::string data = R"("Smith, John","45","M","NT","IL","250000",)";
    const std::string xml = document("ALMA", {{"C1", data, "1,2,3,4,"}});
    ASSERT_TRUE(import(xml));
    const std::string log = read_all(dir.file("import.log"));
    // Read back from the database to serve as the expected log text: the array is logged in its
    // final form, with its tail filled in.
    const std::string stored_data = stored("C1", "DATA");
    std::size_t at = 0;
    // Each search starts where the last match began, so the texts must come in this order; that is
    // how the second l_strAgentID=A7 is matched after the client's values. The line break added to
    // each means it must end its log line, which makes "l_strTimeStamp=" an empty value. The two
    // characters taken off the XML are the closing line break, which is not part of the string the
    // import logs.
    for (const std::string& line : std::vector<std::string>{
             "Length of xml string.... l_strXML=" + std::to_string(xml.size() - 2), "XML was created on desktop...", "Loading XML into DOM...l_strXML=" + xml.substr(0, xml.size() - 2),
          std::string("Finding application id..."), std::string("l_strApplicationID=ALMA"),
          std::string("l_intDataElements=70"), std::string("l_strCompanyID=LARKSPUR"), std::string("l_strAgentID=A7"),
          std::string("l_strDocAgentID=A7"), std::string("l_intNumberOfClients=1"),
          std::string("Making sure that agent id 'A7' is in the database..."),
          std::string("Starting to process client number 0."), std::string("l_strClientID=C1"),
          "l_strDataArray=" + data, std::string("l_strValuesArray=1,2,3,4,"), std::string("l_strAgentID=A7"),
          std::string("l_strTimeStamp="), std::string("Not parsing client name... l_astrData(1)=Smith, John"),
          std::string("Did NOT find client id in database so this is an ADD"), std::string("Finding writing agent id ''."),
          std::string("The writing agent id '' was not found. It is being replaced with 'A7'"),
          "Updating the data array..." + stored_data, std::string("Updating the values array...1,2,3,4,"),
          std::string("Finished!")}) {
        at = log.find(line + "\r\n", at);
        ASSERT_NE(at, std::string::npos) << line << "\n" << log;
    }
}

// A needs-analysis client's social security number never reaches the log: its field shows as
// asterisks, and the document that carries it is logged by its size. Another product's field
// of that number is no secret and shows.
TEST_F(XmlImport, TheLogNeverShowsASocialSecurityNumber) {
    // The vector counts from 0 and the stored fields from 1, so index 53 is field 54.
    std::vector<std::string> fields(70);
    fields[0] = "Doe, Jane";
    fields[1] = "40";
    fields[53] = "123-45-6789";
    std::string data;
    for (const std::string& f : fields) data += "\"" + f + "\",";
    std::string values;
    // Gives "3.5," followed by twenty times "0,", to match the one column of 21 rows set for
    // WAYFARN below.
    for (int n = 1; n <= 21; ++n) values += (n == 1 ? "3.5" : "0") + std::string(",");
    // The needs-analysis values are one list of 21.
    settings("[SYSTEM]\r\nCONNECTION_STRING=" + connection + "\r\n[LARKSPUR]\r\nALMA_FIELDS=70\r\nALMA_COLUMNS=2\r\n"
             "ALMA_ROWS=2\r\nWAYFARN_FIELDS=70\r\nWAYFARN_COLUMNS=1\r\nWAYFARN_ROWS=21\r\n");
    const struct {
        const char* application;
        bool hidden;
    } cases[] = {{"WAYFARN", true}, {"ALMA", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.application);
        store("C5", data, values, "A7", c.application);
        std::string xml;
        ASSERT_TRUE(clsImport().RetrieveClientsAsXMLString("LARKSPUR", "A7", c.application, "C5_A7|", xml));
        // The log is removed before each import, so that the searches see the lines of this case
        // only.
        std::filesystem::remove(dir.file("import.log"));
        ASSERT_TRUE(import(xml));
        const std::string log = read_all(dir.file("import.log"));
        EXPECT_EQ(log.find("123-45-6789") == std::string::npos, c.hidden) << log;
        EXPECT_EQ(log.find("\"***********\",") != std::string::npos, c.hidden) << log;
        EXPECT_NE(log.find("l_strDataArray=\"Doe, Jane\",\"40\","), std::string::npos) << log;
        // A parenthesis straight after the equals sign means that the size was logged in place of
        // the document; otherwise the XML text itself follows.
        EXPECT_EQ(log.find("Loading XML into DOM...l_strXML=(") != std::string::npos, c.hidden) << log;
        EXPECT_EQ(FIELD(stored("C5", "DATA", "A7", c.application), 54), "123-45-6789") << "the store keeps it";
        if (c.hidden) {
            EXPECT_EQ(field(client("C5"), "SSN"), "123-45-6789");
        }
    }
    std::filesystem::remove(dir.file("import.log"));
    // The closing tag does not match, so parsing fails before an application id could be read. The
    // import cannot know whether the number is a secret and must keep the text out of the log.
    const rt::Error e = error_of([&] { import("<ImportClientsToWeb><Data>\"123-45-6789\"</Dat></ImportClientsToWeb>"); });
    EXPECT_EQ(e.number, 60001);
    EXPECT_EQ(read_all(dir.file("import.log")).find("123-45-6789"), std::string::npos)
        << "a document that cannot be read may carry one";
}

// An oversized text of the document is cut in the log to a readable size.
TEST_F(XmlImport, AnOversizedNameIsCutInTheLog) {
    // The length is 5 + 1,048,576 + 6 = 1,048,587 characters, the number the log must give after
    // the first 256.
    const std::string name = "Smith" + std::string(1 << 20, 'q') + ", John";
    for (const rt::Integer name_format : {0, 1}) {
        SCOPED_TRACE(name_format == 0 ? "the name kept whole" : "the name split");
        std::filesystem::remove(dir.file("import.log"));
        // The id differs for each format, so the second pass adds a client of its own instead of
        // updating the first.
        ASSERT_TRUE(import(document("ALMA", {{"ID" + std::to_string(name_format) + "Q", "\"" + name + "\",\"45\",", "1,"}}),
                           0, "", name_format));
        const std::string log = read_all(dir.file("import.log"));
        // One uncut copy of the name would already be five times this limit, so it catches any
        // step that logs the name in full.
        EXPECT_LT(log.size(), 200000u);
        EXPECT_NE(log.find("l_astrData(1)=" + name.substr(0, 256) + "... (" + std::to_string(name.size()) + " characters)\r\n"),
                  std::string::npos);
        EXPECT_NE(log.find("l_strClientID=ID" + std::to_string(name_format) + "Q\r\n"), std::string::npos);
    }
}

// A client whose storing fails halfway is taken back whole: the clients before it stay, the
// counts hold them, and no record of it is left without its arrays.
TEST_F(XmlImport, AClientThatFailsHalfwayIsNotStoredInPart) {
    // Set up before the import: C2 fails when its DATA array is updated, at a point where part of
    // the client may already be written.
    refuse_array_writes("C2", {"UPDATE"}, "DATA");
    const rt::Error e = error_of([&] {
        import(document("ALMA", {{"C1", R"("One",)", "1,"}, {"C2", R"("Two",)", "2,"}, {"C3", R"("Three",)", "3,"}}));
    });
    EXPECT_NE(e.description.find("the disk refused"), std::string::npos) << e.description;
    // The unit that is kept or taken back is the client, not the document: C1 stays, C2 is undone
    // and C3 is never reached.
    EXPECT_EQ(KestDBClient::list_clients("LARKSPUR", "A7", connection), std::vector<std::string>{"C1"});
    EXPECT_EQ(stored("C2", "VALUES"), "") << "nor its arrays";
    EXPECT_EQ(FIELD(stored("C1", "DATA"), 1), "One");
    // The counts are passed by reference and kept up to date during the run, so the caller can
    // tell how far a failed import came.
    EXPECT_EQ(added.number(), 1) << "the count of the clients stored";
    EXPECT_EQ(updated.number(), 0);
}

TEST_F(XmlImport, AnApplicationWithoutClientUpdateStillStoresItsTexts) {
    ASSERT_TRUE(import(document("FERNHOLLOW", {{"C1", R"("x",)", "1,"}})));
    ASSERT_TRUE(import(document("FERNHOLLOW", {{"C1", R"("y",)", "2,"}})));
    // Still 1 after the second import, as the counts run on: the first import added the client and
    // the second updated it.
    EXPECT_EQ(added.number(), 1);
    EXPECT_EQ(updated.number(), 1);
    EXPECT_EQ(FIELD(stored("C1", "DATA", "A7", "FERNHOLLOW"), 1), "y");
}

TEST_F(XmlImport, ANameFormatRewritesTheName) {
    // Name format 1 splits the text into its parts, corrects their case and joins them last name
    // first: "john q smith jr" gives John and Smith for the client record, and "Smith Jr, John Q"
    // for field 1 of the data.
    ASSERT_TRUE(import(document("ALMA", {{"C1", R"("john q smith jr","40",)", "1,"}}), 0, "", 1));
    const KestDBClient::Record r = client("C1");
    EXPECT_EQ(field(r, "FIRST_NAME"), "John");
    EXPECT_EQ(field(r, "LAST_NAME"), "Smith");
    EXPECT_TRUE(FIELD(stored("C1", "DATA"), 1).starts_with("Smith Jr, John Q")) << stored("C1", "DATA");
    // The log follows the steps: split (the parts as split), proper-cased, joined.
    const std::string log = read_all(dir.file("import.log"));
    std::size_t at = 0;
    for (const char* line : {"Splitting client name... l_astrData(1)=john q smith jr\r\n", "l_strFirstName=john\r\n",
                             "l_strClientNotes=\r\n", "Proper casing client name... l_astrData(1)=john q smith jr\r\n",
                             "Joining client name...\r\n", "New client name...l_astrData(1)=Smith Jr, John Q"}) {
        at = log.find(line, at);
        EXPECT_NE(at, std::string::npos) << line << "\n" << log;
        // Without leaving the loop, the next search would start from npos and fail as well, hiding
        // the step that was really missing.
        if (at == std::string::npos) break;
    }
}

}  // namespace
