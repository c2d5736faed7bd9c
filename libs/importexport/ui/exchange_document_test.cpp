/*
 * Checks the client exchange document that RetrieveClientsAsXMLString writes, and the two escaping
 * methods behind its entity and token forms. The Exchange tests put clients or settings in place
 * through the fixture where they need them, make the call, and then search the returned string for
 * literal fragments. Because the fragments are compared as text, they pin element order and the
 * spelling of entities, not only the meaning of the XML. Where the question is whether a parser
 * accepts the result, the string goes through well_formed to xmllint instead.
 */
#include <regex>

#include "libs/importexport/importexport_test_support.h"
#include "platform/output/tool_run.h"

namespace {

using namespace importexport_test;
using KestUIMSImportExport::clsImport;

// Each call overwrites the same check.xml in the scratch folder, so only the last document is left
// there. Exit code 0 from xmllint is the whole verdict, and --noout keeps it from printing the
// document back.
bool well_formed(plat::testing::ScratchFolder& dir, const std::string& xml) {
    dir.write("check.xml", xml);
    return plat::run_tool("xmllint --noout '" + dir.file("check.xml") + "'").rc == 0;
}

TEST_F(Exchange, TheDocumentCarriesEachListedClient) {
    // The literal is broken up around the byte 0xE9 because a raw string does not read escapes.
    // The fields cover all five characters XML marks, plus one byte above ASCII.
    store("C1", R"("Smith & Co","<b>","Jos)" "\xE9" R"(","it's",)", "1,2,3,4,");
    store("C2", R"("Two",)", "5,", "B9");
    std::string xml;
    // The agent in each list entry picks the client: C2 belongs to B9 and is still delivered
    // although the header agent is A7.
    ASSERT_TRUE(clsImport().RetrieveClientsAsXMLString("LARKSPUR", "A7", "ALMA", "C1_A7|C2_B9|", xml));
    EXPECT_TRUE(well_formed(dir, xml)) << xml;
    // The dot does not match a line break in this regex grammar, so a full match also shows that
    // the document is one single line. DateTime changes from call to call and is only required not
    // to be empty.
    EXPECT_TRUE(std::regex_match(xml, std::regex(R"(<\?xml version="1\.0"\?><SendClientsToDesktop DateTime="[^"]+">.*)")))
        << xml;
    EXPECT_NE(xml.find("<Fields>70</Fields><Cols>2</Cols><Rows>2</Rows><ApplicationID>ALMA</ApplicationID>"
                       "<CompanyID>LARKSPUR</CompanyID><AgentID>A7</AgentID><KestXmlCreatedOnWeb>Yes</KestXmlCreatedOnWeb>"
                       "<Clients><Client><ID>C1</ID><Data>&quot;Smith &amp; Co&quot;,&quot;&lt;b&gt;&quot;,"
                       "&quot;Jos&#xE9;&quot;,&quot;it&apos;s&quot;,</Data><Values>1,2,3,4,</Values>"
                       "<AgentId>A7</AgentId></Client><Client><ID>C2</ID>"),
              std::string::npos)
        << xml;
    // The error block closes a successful document too, with number 0 and empty texts.
    EXPECT_TRUE(xml.ends_with("</Clients><ErrorNumber>0</ErrorNumber><ErrorRoutine></ErrorRoutine>"
                              "<ErrorDescription></ErrorDescription></SendClientsToDesktop>"))
        << xml;

    // The last argument selects the token form: the marked characters become words such as
    // KESTXMLAMP and quotes stay bare, but 0xE9 is still a numeric reference.
    ASSERT_TRUE(clsImport().RetrieveClientsAsXMLString("LARKSPUR", "A7", "ALMA", "C1_A7|", xml, ini, false));
    EXPECT_NE(xml.find("<Data>\"Smith KESTXMLAMP Co\",\"KESTXMLLTbKESTXMLGT\",\"Jos&#xE9;\",\"itKESTXMLAPOSs\",</Data>"),
              std::string::npos)
        << xml;
}

TEST_F(Exchange, TheClientListNeedsItsSeparators) {
    std::string xml = "old";
    // An entry counts only when its | follows it. With none counted the call still succeeds, and
    // the document has neither a client list nor the header fields.
    ASSERT_TRUE(clsImport().RetrieveClientsAsXMLString("LARKSPUR", "A7", "ALMA", "C1_A7", xml));
    EXPECT_EQ(xml.find("<Clients>"), std::string::npos) << "an entry without its | does not count";
    EXPECT_EQ(xml.find("<Fields>"), std::string::npos);
    EXPECT_NE(xml.find("<ErrorNumber>0</ErrorNumber>"), std::string::npos);

    // Here the entry counts, but it has no underscore, so splitting it gives one part and an upper
    // bound of 0. That raises an error instead of writing an error document.
    const rt::Error bad = error_of([&] { clsImport().RetrieveClientsAsXMLString("LARKSPUR", "A7", "ALMA", "C1|", xml); });
    EXPECT_EQ(bad.number, 60001);
    EXPECT_TRUE(bad.description.ends_with("Current client_agent='C1' UBound(l_aryTemp2)=0")) << bad.description;
    // The document of the previous call must not survive the failure.
    EXPECT_EQ(xml, "");
    EXPECT_EQ(error_of([&] { clsImport().RetrieveClientsAsXMLString("LARKSPUR", "A7", "ALMA", "", xml); }).number, 60001);
    // The log shows bounds 0 and 1 because "C1|" splits into "C1" and an empty tail.
    EXPECT_NE(read_all(plat::central_log_path()).find("UserMessage=p_strClientIds=C1| l_intLBound=0 l_intUBound=1"),
              std::string::npos);
}

TEST_F(Exchange, SettingsThatAreMissingGiveAnErrorDocument) {
    const struct {
        const char* name;
        std::string settings;
        rt::Long number;
        const char* description;
    } cases[] = {
        {"no connection", "[SYSTEM]\r\n[LARKSPUR]\r\nALMA_FIELDS=6\r\n", 50001,
         "There was no CONNECTION_STRING key found in the [SYSTEM] section of the INI file - c:\\kestdev.ini or in the Registry."},
        {"no fields", "[SYSTEM]\r\nCONNECTION_STRING=x\r\n", 50002,
         "The number of ALMA_FIELDS in the [LARKSPUR] section of c:\\kestdev.ini was zero."},
        {"no columns", "[SYSTEM]\r\nCONNECTION_STRING=x\r\n[LARKSPUR]\r\nALMA_FIELDS=6\r\n", 50003,
         "The number of ALMA_COLUMNS in the [LARKSPUR] section of c:\\kestdev.ini was zero."},
        {"no rows", "[SYSTEM]\r\nCONNECTION_STRING=x\r\n[LARKSPUR]\r\nALMA_FIELDS=6\r\nALMA_COLUMNS=1\r\n", 50004,
         "The number of ALMA_ROWS in the [LARKSPUR] section of c:\\kestdev.ini was zero."},
    };
    // This puts the registry key in place with an unrelated value, so the first case meets a key
    // that does not supply CONNECTION_STRING.
    KestBMSRegistry::clsRegistryAPI().Save(KestBMSRegistry::HKEY_LOCAL_MACHINE, "Software\\Kest\\Database", "Other", "");
    for (const auto& c : cases) {
        settings(c.settings);
        std::string xml;
        // Missing settings come back as False with the error inside the document, whereas a bad
        // client list raises. Each case adds the setting the one before it lacked, which also
        // shows the order of the checks.
        EXPECT_FALSE(clsImport().RetrieveClientsAsXMLString("LARKSPUR", "A7", "ALMA", "C1_A7|", xml)) << c.name;
        EXPECT_NE(xml.find("<ErrorNumber>" + std::to_string(c.number) + "</ErrorNumber>"
                           "<ErrorRoutine>RetrieveClientsAsXmlString</ErrorRoutine><ErrorDescription>" +
                           c.description + "</ErrorDescription></SendClientsToDesktop>"),
                  std::string::npos)
            << c.name << ": " << xml;
    }
}

TEST_F(Exchange, TheConnectionMayComeFromTheRegistry) {
    settings("[SYSTEM]\r\n[LARKSPUR]\r\nALMA_FIELDS=6\r\nALMA_COLUMNS=2\r\nALMA_ROWS=2\r\n");
    KestBMSRegistry::clsRegistryAPI().Save(KestBMSRegistry::HKEY_LOCAL_MACHINE, "Software\\Kest\\Database",
                                           "CONNECTION_STRING", connection);
    store("C1", R"("x",)", "1,");
    std::string xml;
    ASSERT_TRUE(clsImport().RetrieveClientsAsXMLString("LARKSPUR", "A7", "ALMA", "C1_A7|", xml));
    EXPECT_NE(xml.find("<Data>&quot;x&quot;,</Data>"), std::string::npos) << xml;
}

TEST_F(Exchange, HeaderIdsAreTextNeverMarkup) {
    std::string xml;
    // The agent id tries to close its own element. Written without escaping it would add an Evil
    // element to the header.
    ASSERT_TRUE(clsImport().RetrieveClientsAsXMLString("LARKSPUR", "A7</AgentID><Evil/>", "ALMA", "C1_A7|", xml));
    EXPECT_TRUE(well_formed(dir, xml)) << xml;
    EXPECT_NE(xml.find("<AgentID>A7&lt;/AgentID&gt;&lt;Evil/&gt;</AgentID>"), std::string::npos) << xml;
}

// Whatever bytes a client's texts hold, the document is well-formed XML in either form.
TEST_F(Exchange, ADocumentOfAnyBytesIsWellFormed) {
    std::string every_byte;
    // Zero is left out along with the quote, CR and LF, which leaves 252 byte values. The line
    // break is tested by itself in the second field.
    for (int b = 1; b < 256; ++b)
        if (b != '"' && b != '\r' && b != '\n') every_byte += static_cast<char>(b);
    store("C1", "\"" + every_byte + "\",\"\r\n\",", every_byte);
    for (const bool entities : {true, false}) {
        SCOPED_TRACE(entities ? "entity form" : "token form");
        std::string xml;
        ASSERT_TRUE(clsImport().RetrieveClientsAsXMLString("LARKSPUR", "A7", "ALMA", "C1_A7|", xml, ini, entities));
        EXPECT_TRUE(well_formed(dir, xml)) << xml;
        // Byte 0x80 is the euro sign in Windows-1252, which is U+20AC in Unicode. A reference made
        // from the bare byte value would name a C1 control instead.
        EXPECT_NE(xml.find("&#x20AC;"), std::string::npos) << "the euro sign 0x80";
        EXPECT_EQ(xml.find("&#x80;"), std::string::npos);
    }
}

TEST(FormatXml, EveryMarkedCharacterIsReplaced) {
    clsImport import;
    EXPECT_EQ(import.FormatXML("a&b<c>'d\"\xE9\xE8\xFC"), "a&amp;b&lt;c&gt;&apos;d&quot;&#xE9;&#xE8;&#xFC;");
    // The token form differs from the entity form in two more ways: the double quote is left alone
    // and CRLF becomes /n/.
    EXPECT_EQ(import.FormatXMLTokens("a&b<c>'d\"\r\ne\xE9"), "aKESTXMLAMPbKESTXMLLTcKESTXMLGTKESTXMLAPOSd\"/n/e&#xE9;");
    EXPECT_EQ(import.FormatXML("line\r\nbreak"), "line\r\nbreak") << "the entity form keeps a line break";
    // A curly quote or a dash is the character it stands for, never the C1 control of its
    // byte; a control XML cannot carry is left out.
    EXPECT_EQ(import.FormatXML("\x93Zo\xEB\x94 \x96\x01."), "&#x201C;Zo&#xEB;&#x201D; &#x2013;.");
    // Both forms treat high bytes and controls alike, so 0x93 becomes U+201C and 0x01 disappears
    // here too.
    EXPECT_EQ(import.FormatXMLTokens("\x93Zo\xEB\x94 \x96\x01."), "&#x201C;Zo&#xEB;&#x201D; &#x2013;.");
}

}  // namespace
