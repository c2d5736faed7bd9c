/*
 * Tests clsTransformXML against the output of xsltproc and xmllint run on the same files, so both
 * programs must be installed. The fixture writes one style sheet and one case document into a
 * scratch folder, and the tests derive further sheets from them or write their own. Failure tests
 * look at the raised error and also at what is left behind: an emptied result text and no result
 * file. The later tests use generated style sheets, a listening socket and harmful documents to
 * check what a transform may reach.
 */
#include "libs/dataexchange/transformxml/cls_transform_xml.h"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "platform/output/tool_run.h"
#include "platform/test_scratch.h"
#include "platform/xml/dom_document.h"
#include "runtime/expect_error.h"

namespace {

using KestBMSTransformXML::clsTransformXML;
using plat::testing::read_all;
using rt::testing::error_of;

// The xsl:output line is searched for word for word when variants are made; if it changes here,
// the search finds nothing and the replace throws. Its indenting gives text results blanks that
// file results lose.
constexpr const char* kSheet = R"(<?xml version="1.0"?>
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:output method="xml" indent="yes"/>
  <xsl:template match="/Case">
    <Illustration client="{Client}">
      <xsl:for-each select="Year"><Value year="{@n}"><xsl:value-of select="."/></Value></xsl:for-each>
    </Illustration>
  </xsl:template>
</xsl:stylesheet>
)";

// Holds the accented letter as the UTF-8 bytes C3 A9. There is no declaration, and XML then
// defaults to UTF-8.
constexpr const char* kCase = "<Case><Client>Jos\xC3\xA9 &amp; Co</Client><Year n='1'>100</Year><Year n='2'>205.5</Year></Case>";

struct Transform : ::testing::Test {
    plat::testing::ScratchFolder dir;
    clsTransformXML transform;
    Transform() {
        // The class under test creates its parser documents by name, so the msxml classes must be
        // registered before its first call.
        plat::RegisterClasses();
        msxml::RegisterClasses();
        dir.write("Sheet.xsl", kSheet);
        dir.write("Case.xml", kCase);
    }
    std::string xsltproc(const std::string& sheet = "Sheet.xsl") {
        return plat::run_tool("xsltproc '" + dir.file(sheet) + "' '" + dir.file("Case.xml") + "'").out;
    }
    // The style sheet's output read as a document and written again, without the blanks
    // between elements, as xmllint writes it.
    std::string reparsed(const std::string& sheet = "Sheet.xsl") {
        return plat::run_tool("xsltproc '" + dir.file(sheet) + "' '" + dir.file("Case.xml") + "' | xmllint --noblanks -").out;
    }
};

// A text result is the style sheet's output; a file result is that output parsed as a
// document and saved, its declaration and encoding kept.
TEST_F(Transform, ResultsEqualXsltprocsAndFileResultsAreItsOutputSavedAsADocument) {
    const std::string output = xsltproc(), saved = reparsed();
    // If a tool is missing, the test stops here with a clear message instead of comparing against
    // useless output.
    ASSERT_NE(output.find("<Illustration"), std::string::npos) << "xsltproc is needed: " << output;
    ASSERT_NE(saved.find("<Illustration"), std::string::npos) << "xmllint is needed: " << saved;
    ASSERT_TRUE(transform.TransformXMLFileToXMLFile(dir.file("Case.xml"), dir.file("Sheet.xsl"), dir.file("a.xml")));
    EXPECT_EQ(read_all(dir.file("a.xml")), saved);
    // The text the print engine hands over: Windows-1252, without a declaration of its own.
    const std::string text = "<Case><Client>Jos\xE9 &amp; Co</Client><Year n='1'>100</Year><Year n='2'>205.5</Year></Case>";
    // The same case with the letter as the single byte E9 has to give the same file as the UTF-8
    // source did.
    ASSERT_TRUE(transform.TransformXMLStreamToXMLFile(text, dir.file("Sheet.xsl"), dir.file("b.xml")));
    EXPECT_EQ(read_all(dir.file("b.xml")), saved);
    std::string result = "old";
    ASSERT_TRUE(transform.TransformXMLStreamToXMLStream(text, dir.file("Sheet.xsl"), result));
    EXPECT_EQ(result, output) << "a text result is the style sheet's output as it stands";
    ASSERT_TRUE(transform.TransformXMLFileToXMLStream(dir.file("Case.xml"), dir.file("Sheet.xsl"), result));
    EXPECT_NE(result.find("<Value year=\"2\">205.5</Value>"), std::string::npos);

    // The encoding the result declares is the one it is saved in.
    const auto sheet_with = [](const std::string& output) {
        // Works on a copy, so the shared sheet keeps its plain output line for the other variants.
        std::string sheet = kSheet;
        const std::string plain = "<xsl:output method=\"xml\" indent=\"yes\"/>";
        return sheet.replace(sheet.find(plain), plain.size(), output);
    };
    dir.write("Latin.xsl", sheet_with("<xsl:output method=\"xml\" indent=\"yes\" encoding=\"ISO-8859-1\"/>"));
    const std::string latin = reparsed("Latin.xsl");
    ASSERT_NE(latin.find("encoding=\"ISO-8859-1\""), std::string::npos) << latin;
    ASSERT_TRUE(transform.TransformXMLFileToXMLFile(dir.file("Case.xml"), dir.file("Latin.xsl"), dir.file("c.xml")));
    // The saved file holds the letter as the one byte E9, as its declared encoding demands; the
    // next line makes sure that the expected text really contains it.
    EXPECT_EQ(read_all(dir.file("c.xml")), latin);
    EXPECT_NE(latin.find("Jos\xE9 &amp; Co"), std::string::npos) << latin;

    // A result without a declaration is saved without one.
    dir.write("Bare.xsl", sheet_with("<xsl:output method=\"xml\" indent=\"yes\" omit-xml-declaration=\"yes\"/>"));
    ASSERT_TRUE(transform.TransformXMLFileToXMLFile(dir.file("Case.xml"), dir.file("Bare.xsl"), dir.file("d.xml")));
    // The declaration is the first line of the saved text, so everything after the first line end
    // is what a file without one should hold.
    EXPECT_EQ(read_all(dir.file("d.xml")), saved.substr(saved.find('\n') + 1));
}

TEST_F(Transform, EveryFailureRaisesUnderTheFileToFileName) {
    // The root element is never closed, so this sheet fails when it is loaded.
    dir.write("Broken.xsl", "<xsl:stylesheet version='1.0' xmlns:xsl='http://www.w3.org/1999/XSL/Transform'>");
    // Well formed but outside the XSL namespace, so it loads and fails only when used as a style
    // sheet.
    dir.write("NotXslt.xsl", "<stylesheet/>");
    // Produces "plain & text", whose bare ampersand and missing root element make it unfit to be
    // parsed as XML.
    dir.write("Text.xsl", "<xsl:stylesheet version='1.0' xmlns:xsl='http://www.w3.org/1999/XSL/Transform'>"
                          "<xsl:output method='text'/><xsl:template match='/'>plain &amp; text</xsl:template></xsl:stylesheet>");
    const std::string source = "KestBMSTransformXML.clsTransformXMLTransformXMLFileToXMLFile()";
    // The first case must clear this old text. The cases that write to a file do not touch it, so
    // it has to stay empty through the whole loop.
    std::string result = "old";
    const struct {
        const char* name;
        std::function<void()> call;
    } cases[] = {
        {"malformed style sheet", [&] { transform.TransformXMLFileToXMLStream(dir.file("Case.xml"), dir.file("Broken.xsl"), result); }},
        {"not a style sheet", [&] { transform.TransformXMLStreamToXMLFile(kCase, dir.file("NotXslt.xsl"), dir.file("c.xml")); }},
        {"missing style sheet", [&] { transform.TransformXMLStreamToXMLStream(kCase, dir.file("None.xsl"), result); }},
        {"malformed source", [&] { transform.TransformXMLStreamToXMLFile("<Case>", dir.file("Sheet.xsl"), dir.file("c.xml")); }},
        {"text result into a file", [&] { transform.TransformXMLFileToXMLFile(dir.file("Case.xml"), dir.file("Text.xsl"), dir.file("c.xml")); }},
    };
    for (const auto& c : cases) {
        const rt::Error e = error_of(c.call);
        EXPECT_NE(e.number, 0) << c.name;
        EXPECT_EQ(e.source, source) << c.name;
        EXPECT_EQ(result, "") << c.name;
    }
    // Three of the cases name this file as their target, and none may leave it behind, not even
    // the one whose transform succeeds and whose result then fails to parse.
    EXPECT_FALSE(plat::testing::exists(dir.file("c.xml")));
    ASSERT_TRUE(transform.TransformXMLFileToXMLStream(dir.file("Case.xml"), dir.file("Text.xsl"), result));
    EXPECT_EQ(result, "plain & text") << "a text result is no XML and needs to be none";
    EXPECT_NE(plat::testing::read_all(plat::central_log_path()).find("INI=c:\\kestdev.ini"), std::string::npos);
}

TEST_F(Transform, ValidatesAgainstTheNamedDtd) {
    // A Case needs one Client followed by any number of Year elements, each with an n attribute.
    dir.write("case.dtd", "<!ELEMENT Case (Client, Year*)><!ELEMENT Client (#PCDATA)><!ELEMENT Year (#PCDATA)>"
                          "<!ATTLIST Year n CDATA #REQUIRED>");
    // Well formed but without a Client, so it passes the first load and fails against the DTD: the
    // call returns false instead of raising.
    dir.write("Bad.xml", "<?xml version='1.0'?>\n<Case><Year n='1'>1</Year></Case>");
    std::string message = "untouched";
    EXPECT_TRUE(transform.ValidateXMLDocumentAgainstDTD(dir.file("Case.xml"), dir.file("case.dtd"), "Case", message));
    EXPECT_EQ(message, "untouched");
    EXPECT_FALSE(transform.ValidateXMLDocumentAgainstDTD(dir.file("Bad.xml"), dir.file("case.dtd"), "Case", message));
    EXPECT_TRUE(message.starts_with("Error Code = ")) << message;
    // "Line" is looked for without a line end before it, because the class adds none after the
    // parser's reason text.
    for (const char* part : {"\r\nReason     = ", "Line       = ", "\r\nfilepos    = ", "\r\nsrcText    = "})
        EXPECT_NE(message.find(part), std::string::npos) << part << " in " << message;
    // Reset to show that a file that cannot be loaded raises an error and leaves the message
    // alone.
    message = "untouched";
    const rt::Error missing = error_of([&] {
        transform.ValidateXMLDocumentAgainstDTD(dir.file("None.xml"), dir.file("case.dtd"), "Case", message);
    });
    EXPECT_EQ(missing.source, "KestBMSTransformXML.clsTransformXMLValidateXMLDocumentAgainstDTD()");
    EXPECT_EQ(message, "untouched");
}

// A server on the loopback address that only notes whether anybody connected.
class LoopbackListener {
public:
    // Never accepts anything: the system completes connections to a listening socket by itself,
    // and a waiting one makes the socket readable. ADD_FAILURE is used because GoogleTest's fatal
    // assertions cannot be used in a constructor.
    LoopbackListener() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        // Zeroed, so the port is 0 and bind picks a free one; getsockname then writes the chosen
        // port back into the same structure.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (::bind(fd_, reinterpret_cast<sockaddr*>(&address), length) != 0 || ::listen(fd_, 4) != 0 ||
            ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            ADD_FAILURE() << "no loopback socket";
        port_ = ntohs(address.sin_port);
    }
    ~LoopbackListener() { ::close(fd_); }
    int port() const { return port_; }
    bool connected() const {
        pollfd p{fd_, POLLIN, 0};
        // Waits up to 200 ms so that a connection arriving late is still seen; when nobody
        // connects, the full wait is spent.
        return ::poll(&p, 1, 200) > 0;
    }

private:
    int fd_ = -1;
    int port_ = 0;
};

// The done element gives the result some content even when the body itself adds nothing to it.
std::string sheet_around(const std::string& body) {
    return "<xsl:stylesheet version='1.0' xmlns:xsl='http://www.w3.org/1999/XSL/Transform'>"
           "<xsl:template match='/'>" + body + "<done/></xsl:template></xsl:stylesheet>";
}

TEST_F(Transform, AStyleSheetWritesNoFileMakesNoFolderAndReachesNoNetwork) {
    LoopbackListener server;
    const std::string url = "http://127.0.0.1:" + std::to_string(server.port()) + "/";
    dir.write("Write.xsl", sheet_around("<xsl:document href='" + dir.file("written.xml") + "'><x/></xsl:document>"));
    // The folder "made" does not exist, so this sheet would need it created, while the sheet
    // before it writes into a folder that is there.
    dir.write("Folder.xsl", sheet_around("<xsl:document href='" + dir.file("made/out.xml") + "'><x/></xsl:document>"));
    // Points at the listener above, so an actual fetch would show up as a connection.
    dir.write("Fetch.xsl", sheet_around("<xsl:copy-of select=\"document('" + url + "')\"/>"));
    // The relative name is resolved against the style sheet's own folder, where the fixture wrote
    // the case.
    dir.write("Local.xsl", sheet_around("<xsl:copy-of select=\"document('Case.xml')\"/>"));
    for (const char* sheet : {"Write.xsl", "Folder.xsl", "Fetch.xsl"}) {
        std::string result = "old";
        const rt::Error e = error_of([&] { transform.TransformXMLFileToXMLStream(dir.file("Case.xml"), dir.file(sheet), result); });
        EXPECT_NE(e.number, 0) << sheet;
        EXPECT_NE(e.description.find("may not reach"), std::string::npos) << sheet << ": " << e.description;
        EXPECT_EQ(result, "") << sheet;
    }
    EXPECT_FALSE(plat::testing::exists(dir.file("written.xml")));
    EXPECT_FALSE(plat::testing::exists(dir.file("made")));
    EXPECT_FALSE(server.connected()) << "the server saw a request";
    std::string result;
    // The counterpart to the refusals: document() as such still works, so the limit is on what it
    // reaches.
    ASSERT_TRUE(transform.TransformXMLFileToXMLStream(dir.file("Case.xml"), dir.file("Local.xsl"), result));
    EXPECT_NE(result.find("<Client>Jos"), std::string::npos) << "a document beside the style sheet is read: " << result;
}

TEST_F(Transform, HostileSourcesAreRefused) {
    dir.write("secret.txt", "SECRET");
    // Nested entities: a is 10 characters, and each of b to j repeats the one before it ten times,
    // so the single reference to j would expand to 10,000,000,000 characters.
    std::string laughs = "<!DOCTYPE l [<!ENTITY a 'aaaaaaaaaa'>";
    for (char c = 'b'; c <= 'j'; ++c) {
        laughs += std::string("<!ENTITY ") + c + " '";
        for (int k = 0; k < 10; ++k) laughs += std::string("&") + char(c - 1) + ";";
        laughs += "'>";
    }
    laughs += "]><Case><Client>&j;</Client></Case>";
    // An external entity that would copy the content of another file into the Client element.
    const std::string external =
        "<!DOCTYPE Case [<!ENTITY s SYSTEM 'file://" + dir.file("secret.txt") + "'>]><Case><Client>&s;</Client></Case>";
    for (const std::string& source : {laughs, external}) {
        std::string result = "old";
        const rt::Error e = error_of([&] { transform.TransformXMLStreamToXMLStream(source, dir.file("Sheet.xsl"), result); });
        // The error number is left open, since the two sources may fail for different reasons;
        // what counts is that an error is raised and no text comes back.
        EXPECT_NE(e.number, 0);
        EXPECT_EQ(result, "");
    }
}

}  // namespace
