/*
 * Pins what callers of the DOM facade rely on: text encoding, navigation, zero-based selection,
 * error details, and the handling of entities and document types. A test writes the files it needs
 * to the scratch folder, parses from there or from a string, then reads the tree or parseError.
 * One document is often loaded several times, so a load has to replace the tree and error left by
 * the previous one. The entity builders are sized against a limit of 4 MB or eight times the
 * document, whichever is larger; changing either bound means redoing their arithmetic.
 */
#include "platform/xml/dom_document.h"

#include <gtest/gtest.h>

#include "platform/test_scratch.h"
#include "platform/xml/parse_guard.h"
#include "runtime/expect_error.h"
#include "tests/support/row_name.h"

namespace {

using msxml::DOMDocument;
using msxml::Node;
using rt::testing::error_of;

// GoogleTest builds a new fixture for each test, so files and parse state do not carry over from
// one test to the next.
struct Dom : ::testing::Test {
    plat::testing::ScratchFolder dir;
    DOMDocument doc;
};

TEST_F(Dom, TextsCrossInWindows1252WhateverTheFileEncoding) {
    ASSERT_TRUE(doc.loadXML("<Client name='Jos\xE9'>M\xFCller &amp; S\xF6hne</Client>"));
    EXPECT_EQ(doc.documentElement().text(), "M\xFCller & S\xF6hne");
    EXPECT_EQ(doc.documentElement().attributes().at(0).value, "Jos\xE9");
    dir.write("utf8.xml", "<?xml version='1.0' encoding='UTF-8'?><a>Jos\xC3\xA9 \xE2\x82\xAC</a>");
    dir.write("latin.xml", "<?xml version='1.0' encoding='ISO-8859-1'?><a>Jos\xE9</a>");
    ASSERT_TRUE(doc.Load(dir.file("utf8.xml")));
    EXPECT_EQ(doc.documentElement().text(), "Jos\xE9 \x80") << "the euro sign is 0x80 in Windows-1252";
    ASSERT_TRUE(doc.Load(dir.file("latin.xml")));
    EXPECT_EQ(doc.documentElement().text(), "Jos\xE9");
    // Written XML gives the Unicode number as a reference: 0xE9 is 233.
    EXPECT_EQ(doc.documentElement().xml(), "<a>Jos&#233;</a>");
    ASSERT_TRUE(doc.Load(dir.file("utf8.xml")));
    // The euro sign is 0x80 in text() but 8364 (U+20AC) here, so xml() has to work from the parsed
    // tree and not from the Windows-1252 text.
    EXPECT_EQ(doc.documentElement().xml(), "<a>Jos&#233; &#8364;</a>") << "nothing is lost to the code page";
}

TEST_F(Dom, BlankTextBetweenElementsIsDroppedUnlessKept) {
    const std::string text = "<T>\r\n  <A x='1'>  keep  </A>\r\n  <!-- c -->\r\n</T>";
    ASSERT_TRUE(doc.loadXML(text));
    const std::vector<Node> children = doc.documentElement().childNodes();
    // Only the element and the comment remain. The spaces around "keep" survive because that text
    // is not blank.
    ASSERT_EQ(children.size(), 2u);
    EXPECT_TRUE(children[0].is_element());
    EXPECT_EQ(children[0].text(), "  keep  ");
    EXPECT_EQ(children[1].nodeName(), "#comment");
    DOMDocument kept;
    kept.preserveWhiteSpace = true;
    ASSERT_TRUE(kept.loadXML(text));
    // The same two nodes plus the three runs of whitespace before, between and after them.
    EXPECT_EQ(kept.documentElement().childNodes().size(), 5u);
}

TEST_F(Dom, NamesAttributesAndNavigation) {
    ASSERT_TRUE(doc.loadXML("<r:Root xmlns:r='urn:r' xmlns='urn:d' id='7'><Child/>text</r:Root>"));
    const Node root = doc.documentElement();
    EXPECT_EQ(root.nodeName(), "r:Root");
    EXPECT_EQ(root.baseName(), "Root");
    const auto attributes = root.attributes();
    // libxml2 keeps namespace declarations apart from ordinary attributes; the facade joins both
    // in one list, declarations first.
    ASSERT_EQ(attributes.size(), 3u);
    EXPECT_EQ(attributes[0].nodeName, "xmlns:r");
    EXPECT_EQ(attributes[1].nodeName, "xmlns");
    EXPECT_EQ(attributes[2].baseName, "id");
    EXPECT_EQ(attributes[2].value, "7");
    const Node child = root.firstChild();
    // Child inherits the default namespace, but an inherited declaration does not count as an
    // attribute of its own.
    EXPECT_FALSE(child.hasAttributes());
    EXPECT_EQ(child.parentNode().baseName(), "Root");
    EXPECT_EQ(root.childNodes().at(1).nodeName(), "#text");
    // A text node answers the question with False; only an empty node raises an error.
    EXPECT_FALSE(root.childNodes().at(1).hasAttributes());
    EXPECT_TRUE(child.firstChild().is_null());
    EXPECT_EQ(error_of([&] { child.firstChild().attributes(); }).number, 91);
    EXPECT_TRUE(DOMDocument().documentElement().is_null());
}

TEST_F(Dom, SelectionCountsABarePositionFromZero) {
    ASSERT_TRUE(doc.loadXML("<R><Party>a</Party><Party id='P2'>b</Party><Party>c</Party><X>[1]</X></R>"));
    const Node root = doc.documentElement();
    // Only a bare number is counted from 0: [2] is the third Party, while position()=2 keeps its
    // XPath meaning and gives the second. The X row holds "[1]" inside a string literal, which has
    // to stay as written.
    const struct {
        const char* expression;
        const char* texts;
    } cases[] = {
        {"//Party[2]", "c"},       {"//Party[0]", "a"},           {"//Party[ 1 ]", "b"},
        {"//Party", "abc"},        {"//Party[@id='P2']", "b"},    {"/R/*", "abc[1]"},
        {"//X[.='[1]']", "[1]"},   {"//Party[position()=2]", "b"}, {"//Nobody", ""},
    };
    // Joining the texts checks which nodes were selected and their order in one comparison.
    for (const auto& c : cases) {
        std::string texts;
        for (const Node& n : root.selectNodes(c.expression)) texts += n.text();
        EXPECT_EQ(texts, c.texts) << c.expression;
    }
    EXPECT_EQ(root.selectSingleNode("//Party[1]").text(), "b");
    EXPECT_TRUE(root.selectSingleNode("//Nobody").is_null());
    EXPECT_NE(error_of([&] { root.selectNodes("//Party[@id="); }).number, 0);
}

TEST_F(Dom, ParseErrorsNameTheLineAndPlace) {
    EXPECT_FALSE(doc.loadXML("<a>\r\n<b>x</c>\r\n</a>"));
    const msxml::ParseError& e = doc.parseError();
    EXPECT_NE(e.errorCode, 0);
    EXPECT_TRUE(e.reason.ends_with("\r\n")) << e.reason;
    EXPECT_EQ(e.line, 2);
    EXPECT_EQ(e.srcText, "<b>x</c>");
    // The first line and its break take five bytes, so the position counts from the start of the
    // document, not of the line.
    EXPECT_GT(e.filepos, 4);
    // A failed load leaves no partial tree behind.
    EXPECT_TRUE(doc.documentElement().is_null());
    EXPECT_TRUE(doc.loadXML("<ok/>"));
    EXPECT_EQ(doc.parseError().errorCode, 0);
    EXPECT_FALSE(doc.Load(dir.file("missing.xml")));
    EXPECT_EQ(doc.parseError().errorCode, -2146697210);
    EXPECT_FALSE(doc.loadXML(""));
    EXPECT_NE(doc.parseError().errorCode, 0);
}

// A document on one line is not its own error text: the line's part around the place in error.
TEST_F(Dom, AParseErrorOnALongLineCarriesThePartAroundIt) {
    // The error sits in the middle, at the end and near the start of a very long line, so the
    // excerpt has to be cut correctly at either edge.
    const std::string before(100000, 'x'), after(100000, 'y');
    for (const std::string& xml : {"<a>" + before + "<b>bad</c>" + after + "</a>", "<a>" + before + "<b>bad</c>",
                                   "<a><b>bad</c>" + after + "</a>"}) {
        SCOPED_TRACE(xml.size());
        EXPECT_FALSE(doc.loadXML(xml));
        const msxml::ParseError& e = doc.parseError();
        EXPECT_EQ(e.line, 1);
        EXPECT_LE(e.srcText.size(), 200u);
        // The lower bound catches an excerpt that shrinks when one side of the error has little
        // text; the other side has to fill it.
        EXPECT_GE(e.srcText.size(), 100u);
        EXPECT_NE(e.srcText.find("bad</c"), std::string::npos) << e.srcText;
    }
}

struct HostileCase {
    const char* name;
    std::string text;
};
// GoogleTest finds this by the argument's namespace. It prints the name alone, since some texts
// run to many kilobytes.
void PrintTo(const HostileCase& c, std::ostream* os) { *os << c.name; }

struct Hostile : Dom, ::testing::WithParamInterface<HostileCase> {};

// Entities are never expanded past a bound, and nothing outside the document is read.
TEST_P(Hostile, DocumentsAreRefused) {
    // The file really exists, so a refusal cannot be explained by a missing file.
    dir.write("secret.txt", "SECRET");
    std::string text = GetParam().text;
    // The cases are built before a scratch folder exists, so they carry a mark that is replaced
    // here. Each pass removes one mark, which ends the loop as long as the path does not contain
    // the mark itself.
    for (std::size_t at; (at = text.find("@DIR@")) != std::string::npos;) text.replace(at, 5, dir.path());
    dir.write("hostile.xml", text);
    EXPECT_FALSE(doc.Load(dir.file("hostile.xml")));
    EXPECT_NE(doc.parseError().errorCode, 0);
    EXPECT_EQ(doc.parseError().reason.find("SECRET"), std::string::npos);
    EXPECT_TRUE(doc.documentElement().is_null());
}

// Under 1 KB of text that stands for a billion copies of "lol". The measure adds an entity's own
// length to that of its references: lol1 is 60 + 10 * 3 = 90, lol2 is 60 + 10 * 90 = 960, and it
// stops adding once the limit is passed.
std::string laughs() {
    std::string text = "<?xml version='1.0'?>\n<!DOCTYPE lolz [\n<!ENTITY lol0 'lol'>\n";
    for (int i = 1; i <= 9; ++i) {
        text += "<!ENTITY lol" + std::to_string(i) + " '";
        for (int k = 0; k < 10; ++k) text += "&lol" + std::to_string(i - 1) + ";";
        text += "'>\n";
    }
    return text + "]>\n<lolz>&lol9;</lolz>\n";
}

// One 10 KB entity used a thousand times: 13 KB that would read as 10 MB, within libxml2's
// own loop check.
std::string thousand_uses(const std::string& before, const std::string& after) {
    // At 13 KB the 4194304 floor applies: 419 uses make 4190000 bytes, and the 420th crosses it.
    std::string uses;
    for (int i = 0; i < 1000; ++i) uses += "&e;";
    return "<?xml version='1.0'?><!DOCTYPE x [<!ENTITY e '" + std::string(10000, 'a') + "'>]>" + before + uses + after;
}

// Parameter entities that build one long entity value in the document type itself.
std::string parameter_growth() {
    // The growth happens while the document type is read, so it has to be counted at each %p; and
    // not at the single &e; in the body.
    std::string text = "<?xml version='1.0'?><!DOCTYPE x [<!ENTITY % p '" + std::string(10000, 'b') + "'>";
    text += "<!ENTITY e '";
    for (int i = 0; i < 1000; ++i) text += "%p;";
    return text + "'>]><x>&e;</x>";
}

// Levels of ten, each below libxml2's loop check, together past the bound.
std::string nested_uses() {
    // e1 measures 40 + 10 * 5000 = 50040 and e2 40 + 10 * 50040 = 500440, so the ninth of the
    // twenty uses passes 4194304.
    std::string text = "<?xml version='1.0'?><!DOCTYPE x [<!ENTITY e0 '" + std::string(5000, 'c') + "'>";
    for (int level = 1; level <= 2; ++level) {
        text += "<!ENTITY e" + std::to_string(level) + " '";
        for (int k = 0; k < 10; ++k) text += "&e" + std::to_string(level - 1) + ";";
        text += "'>";
    }
    std::string uses;
    for (int i = 0; i < 20; ++i) uses += "&e2;";
    return text + "]><x>" + uses + "</x>";
}

// The external cases differ in how the entity is reached. Through another entity, the reference is
// met at a depth where sizes are no longer added, so the external check has to come before that
// test.
INSTANTIATE_TEST_SUITE_P(
    Entities, Hostile,
    ::testing::Values(
        HostileCase{"billion_laughs", laughs()},
        HostileCase{"external_file_entity",
                    "<?xml version='1.0'?><!DOCTYPE x [<!ENTITY e SYSTEM 'file://@DIR@/secret.txt'>]><x>&e;</x>"},
        HostileCase{"external_parameter_entity",
                    "<?xml version='1.0'?><!DOCTYPE x [<!ENTITY % p SYSTEM 'file://@DIR@/secret.txt'> %p;]><x/>"},
        HostileCase{"network_entity", "<?xml version='1.0'?><!DOCTYPE x [<!ENTITY e SYSTEM 'http://127.0.0.1:9/'>]><x>&e;</x>"},
        HostileCase{"external_entity_used_through_another",
                    "<?xml version='1.0'?><!DOCTYPE x [<!ENTITY e SYSTEM 'file://@DIR@/secret.txt'>"
                    "<!ENTITY i 'before &e; after'>]><x>&i;</x>"},
        HostileCase{"external_entity_in_the_second_of_two",
                    "<?xml version='1.0'?><!DOCTYPE x [<!ENTITY ok 'fine'><!ENTITY e SYSTEM '@DIR@/secret.txt'>]>"
                    "<x><a>&ok;</a><b>&e;</b></x>"},
        HostileCase{"entity_in_text", thousand_uses("<x>", "</x>")},
        HostileCase{"entity_in_attribute", thousand_uses("<x a='", "'/>")},
        HostileCase{"parameter_entities", parameter_growth()},
        HostileCase{"nested_entities", nested_uses()}),
    kest::testing::RowName());

// What a document only declares reads nothing: it loads, and the files it names stay unread.
TEST_F(Dom, ExternalEntitiesThatAreDeclaredButNotUsedLoad) {
    dir.write("secret.txt", "SECRET");
    const std::string secret = dir.file("secret.txt");
    const struct {
        const char* name;
        std::string declarations;
    } cases[] = {
        {"general", "<!ENTITY e SYSTEM 'file://" + secret + "'>"},
        {"parameter", "<!ENTITY % p SYSTEM '" + secret + "'>"},
        {"network", "<!ENTITY n SYSTEM 'http://127.0.0.1:9/'>"},
        {"unparsed", "<!NOTATION gif SYSTEM 'viewer'><!ENTITY pic SYSTEM 'pic.gif' NDATA gif>"},
    };
    for (const auto& c : cases) {
        // The internal entity is used beside each declaration, which shows that ordinary expansion
        // still works there.
        dir.write("declares.xml", "<?xml version='1.0'?><!DOCTYPE x [" + c.declarations + "<!ENTITY co 'Smith &amp; Co'>]>"
                                  "<x a='1'>&co;<y>text</y></x>");
        ASSERT_TRUE(doc.Load(dir.file("declares.xml"))) << c.name << ": " << doc.parseError().reason;
        EXPECT_EQ(doc.documentElement().text(), "Smith & Cotext") << c.name;
        // The written declaration may name secret.txt; the search is for its contents, in
        // capitals.
        EXPECT_EQ(doc.xml().find("SECRET"), std::string::npos) << c.name;
    }
}

TEST_F(Dom, EntitiesExpandWithinTheBoundAndBeyondItAreRefusedWithAReason) {
    ASSERT_TRUE(doc.loadXML("<!DOCTYPE x [<!ENTITY co 'Smith &amp; Co'><!ENTITY two '&co;, &co;'>]><x a='&two;'>&two;</x>"));
    EXPECT_EQ(doc.documentElement().text(), "Smith & Co, Smith & Co");
    EXPECT_EQ(doc.documentElement().attributes().at(0).value, "Smith & Co, Smith & Co");
    // A large document may hold many times its entities' worth.
    std::string uses;
    for (int i = 0; i < 1000; ++i) uses += "&e;<y>" + std::string(100, 'y') + "</y>";
    // About 110 KB of document with 1000000 bytes of expansion: more than eight times its size,
    // yet allowed by the 4 MB floor.
    ASSERT_TRUE(doc.loadXML("<!DOCTYPE x [<!ENTITY e '" + std::string(1000, 'e') + "'>]><x>" + uses + "</x>"));
    EXPECT_EQ(doc.documentElement().text().size(), 1000u * 1100u);

    EXPECT_FALSE(doc.loadXML(thousand_uses("<x>", "</x>")));
    EXPECT_EQ(doc.parseError().reason, "The document's entities would expand it past 4194304 bytes.\r\n");
    EXPECT_EQ(doc.parseError().line, 1);
    // Eight times 1000 is below the floor, so the floor is returned; 10 MB is above it and gives
    // 80 MB.
    EXPECT_EQ(msxml::entity_expansion_limit(1000), 4u << 20);
    EXPECT_EQ(msxml::entity_expansion_limit(10u << 20), 80u << 20);
}

// What a validation reads of the document type, and what a style sheet reads beside its
// document, pass the same bound.
TEST_F(Dom, TheDocumentTypeAndDocumentsAStyleSheetReadsAreBoundToo) {
    std::string uses;
    for (int i = 0; i < 1000; ++i) uses += "&e;";
    dir.write("big.dtd", "<!ELEMENT x (#PCDATA)><!ENTITY e '" + std::string(10000, 'a') + "'><!ENTITY all '" + uses + "'>");
    DOMDocument validating;
    validating.resolveExternals = true;
    // One reference is enough: measuring "all" follows its thousand uses of e, though both are
    // declared in the external DTD.
    EXPECT_FALSE(validating.loadXML("<!DOCTYPE x SYSTEM '" + dir.file("big.dtd") + "'><x>&all;</x>"));
    EXPECT_NE(validating.parseError().reason.find("expand"), std::string::npos) << validating.parseError().reason;

    dir.write("big.xml", thousand_uses("<x>", "</x>"));
    DOMDocument sheet;
    ASSERT_TRUE(sheet.loadXML("<xsl:stylesheet version='1.0' xmlns:xsl='http://www.w3.org/1999/XSL/Transform'>"
                              "<xsl:template match='/'><o><xsl:value-of select=\"string-length(document('" +
                              dir.file("big.xml") + "'))\"/></o></xsl:template></xsl:stylesheet>"));
    ASSERT_TRUE(doc.loadXML("<r/>"));
    std::string out;
    doc.transformNode(sheet, out);
    // A full read would give a length of 1000 * 10000. The test excludes that number and leaves
    // the rest of the output open.
    EXPECT_EQ(out.find("10000000"), std::string::npos) << out;
}

TEST_F(Dom, ADocumentTypeIsNotReadUnlessAsked) {
    dir.write("d.dtd", "<!ELEMENT x (#PCDATA)><!ATTLIST x a CDATA 'from the dtd'>");
    // The DTD is named relative to the document, so this needs Load, which knows the file's place.
    dir.write("x.xml", "<?xml version='1.0'?><!DOCTYPE x SYSTEM 'd.dtd'><x/>");
    ASSERT_TRUE(doc.Load(dir.file("x.xml")));
    EXPECT_FALSE(doc.documentElement().hasAttributes()) << "no default attribute came from the DTD";
    DOMDocument validating;
    validating.resolveExternals = true;
    ASSERT_TRUE(validating.Load(dir.file("x.xml")));
    EXPECT_TRUE(validating.Validate());
    dir.write("y.xml", "<?xml version='1.0'?><!DOCTYPE x SYSTEM 'd.dtd'><x><y/></x>");
    // The document is well-formed, so it loads; only the check against the DTD, where x may hold
    // nothing but text, fails.
    ASSERT_TRUE(validating.Load(dir.file("y.xml")));
    EXPECT_FALSE(validating.Validate());
    EXPECT_NE(validating.parseError().errorCode, 0);
    EXPECT_EQ(validating.parseError().line, 1);
}

}  // namespace
