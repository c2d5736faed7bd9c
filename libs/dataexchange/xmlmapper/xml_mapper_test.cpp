/*
 * Takes the mapper from arrays to XML and back: a small client and agent template is written, read
 * into fresh arrays and compared. Further cases cover documents built in pieces, log files,
 * searching by attribute or position, EVALUATE operands, zero suppression and documents whose
 * entities expand to large texts. The fixture holds one mapper whose counters live through a whole
 * test, so the order of calls matters inside a test but not between tests. Where the output must
 * be well-formed, the file goes to xmllint, which has to be installed on the machine that runs the
 * tests.
 */
#include "libs/dataexchange/xmlmapper/cls_xml.h"
#include "libs/dataexchange/xmlmapper/cls_xml_test_access.h"

#include <gtest/gtest.h>

#include <cmath>

#include "libs/util/fileio/fileio_classes.h"
#include "libs/util/guid/cls_guid.h"
#include "libs/util/string/string_classes.h"
#include "platform/output/tool_run.h"
#include "platform/test_scratch.h"
#include "runtime/dates.h"
#include "runtime/expect_error.h"
#include "runtime/format.h"
#include "tests/support/row_name.h"

namespace {

using namespace KestBMSXML;
using plat::testing::read_all;
using rt::testing::error_of;
using rt::VarArray;
using rt::Variant;
using rt::VarType;

// A template of a client party (name, gender through a type-code table, a plain note and a
// control number) and an agent, and the table of genders.
const char* kTemplate = R"(<?xml version="1.0"?>
<MapTemplate ROOT_ELEMENT="TXLife" TIMESTAMP_NAME="CreatedOn">
  <STEPS><Step>CLIENT</Step><Step>AGENT</Step></STEPS>
  <CLIENT ID="Party">
    <Party SHOW_ID="PARTY_ID" CLOSE_ELEMENT="NO"/>
    <FirstName INDEX="1" ARRAY="DATA"/>
    <LastName INDEX="1" ARRAY="DATA"/>
    <Gender TC="GENDER" INDEX="3" ARRAY="DATA"/>
    <Note INDEX="4" ARRAY="DATA"/>
    <ControlNumber INDEX="1" ARRAY="CONTN"/>
    <WRITENODE VALUE="/Party"/>
    <INCREMENT_PARTY_COUNTER/>
  </CLIENT>
  <AGENT ID="Producer">
    <Producer CLOSE_ELEMENT="NO" ATTR="type=agent"/>
    <AgentName INDEX="1" ARRAY="AGENT"/>
    <WRITENODE VALUE="/Producer"/>
  </AGENT>
  <GENDER>
    <Item KEST="M" FOREIGN="1" TEXT="Male"/>
    <Item KEST="F" FOREIGN="2" TEXT="Female"/>
  </GENDER>
</MapTemplate>
)";

// The arrays run from 0, but kTemplate counts from 1, so slot 0 stays unused. Slot 2 has no step
// there either and is free for tests that set a value of their own.
struct Mapper : ::testing::Test {
    plat::testing::ScratchFolder dir;
    std::string templ = dir.file("Client.xml");
    std::string out = dir.file("Out.xml");
    Variant data = VarArray(VarType::String, {{0, 4}});
    Variant agent = VarArray(VarType::String, {{0, 1}});
    Variant contn = VarArray(VarType::Single, {{0, 1}});
    clsXML xml;

    Mapper() {
        plat::RegisterClasses();
        KestBMSString::RegisterClasses();
        KestBMSGuid::RegisterClasses();
        KestBMSFileIO::RegisterClasses();
        msxml::RegisterClasses();
        dir.write("Client.xml", kTemplate);
        // Last name first is the form in which the reading side joins names, so a round trip can
        // give back the same text.
        data.array().set({1}, "Smith, John");
        data.array().set({3}, "M");
        // The markup signs have to go out escaped and the single byte \xE9 as the reference
        // &#xE9;, and the whole text has to come back as it was.
        data.array().set({4}, "A & B <C> Jos\xE9");
        agent.array().set({1}, "Jones Agency");
        contn.array().set({1}, rt::Single{12.5f});
    }
    std::string write_template(const std::string& name, const std::string& text) {
        dir.write(name, text);
        return dir.file(name);
    }
    // Passes no output file, so the document comes back as text alone. A test that needs
    // well_formed() calls ProcessXML with a file name itself.
    std::string write(const std::string& template_file, bool crlf = true) {
        std::string text;
        xml.ProcessXML(pfWriteXMLFromArrays, template_file, "", &text, &data, &agent, &contn, 1, "", "", "", "", 0, crlf);
        return text;
    }
    static bool well_formed(const std::string& file) {
        // xmllint ends with code 0 when it can parse the file; --noout keeps it from echoing the
        // document.
        return plat::run_tool("xmllint --noout '" + file + "'").rc == 0;
    }
};

TEST_F(Mapper, WritesTheClientAndReadsItBackIntoFreshArrays) {
    std::string text;
    ASSERT_TRUE(xml.ProcessXML(pfWriteXMLFromArrays, templ, out, &text, &data, &agent, &contn));
    // The file ends with a CR LF that the returned text does not have.
    EXPECT_EQ(read_all(out), text + "\r\n");
    EXPECT_TRUE(well_formed(out)) << text;
    // The code M has gone through the table: FOREIGN gives tc="1" and TEXT gives Male. The pieces
    // also fix the line breaks, as between the <Party> held open by CLOSE_ELEMENT="NO" and its
    // first child.
    for (const char* piece : {"\r\n<Party id=\"Party_1\">\r\n<FirstName>John</FirstName>\r\n<LastName>Smith</LastName>",
                              "<Gender tc=\"1\">Male</Gender>", "<Note>A &amp; B &lt;C&gt; Jos&#xE9;</Note>",
                              "<ControlNumber>12.5</ControlNumber>\r\n</Party>",
                              "<Producer type=\"agent\">\r\n<AgentName>Jones Agency</AgentName>\r\n</Producer>\r\n</TXLife>"})
        EXPECT_NE(text.find(piece), std::string::npos) << piece << "\n" << text;
    EXPECT_TRUE(text.starts_with("<?xml version=\"1.0\" standalone=\"yes\" ?>\r\n<TXLife>\r\n<CreatedOn>"));
    // The time stamp is the moment of writing in the general date form ("12/28/2026 5:30:54 AM").
    const std::size_t from = text.find("<CreatedOn>") + 11, to = text.find("</CreatedOn>");
    // The start lies 11 characters on, the length of <CreatedOn>, so the stamp is the bare
    // content.
    const std::string stamp = text.substr(from, to - from);
    ASSERT_TRUE(rt::IsDate(stamp)) << stamp;
    // Formatting the parsed stamp again has to give the same text; a stamp in another date form
    // could pass IsDate and would still fail here.
    EXPECT_EQ(stamp, rt::FormatDate(rt::CDate(stamp), "General Date"));
    // Date values count days, so 60.0 / 86400 is one minute, the time that may pass between the
    // stamp and this check.
    EXPECT_LT(std::abs(rt::CDate(stamp) - rt::Now()), 60.0 / 86400) << stamp;
    EXPECT_EQ(clsXMLTestAccess::party_counter(xml), 2) << "the counter step ran";

    // A new mapper and empty arrays, so nothing found after the read can be left over from the
    // write.
    Variant data2 = VarArray(VarType::String, {{0, 4}});
    Variant agent2 = VarArray(VarType::String, {{0, 1}});
    Variant contn2 = VarArray(VarType::Single, {{0, 1}});
    clsXML reader;
    ASSERT_TRUE(reader.ProcessXML(pfReadXMLIntoArrays, templ, out, nullptr, &data2, &agent2, &contn2));
    // Slot 2 has no step in the template and is empty on both sides. Slot 3 uses the table
    // backwards: the document holds 1 and Male, and the reader has to find M.
    for (rt::Long i = 1; i <= 4; ++i) EXPECT_EQ(data2.array()(i).text(), data.array()(i).text()) << "slot " << i;
    EXPECT_EQ(agent2.array()(1).text(), "Jones Agency");
    EXPECT_EQ(contn2.array()(1).number(), 12.5);
}

// A template's texts are markup as the template writes them; only its letters beyond ASCII
// become references, so that the document, declared without an encoding, stays well-formed.
TEST_F(Mapper, TemplateTextsGoOutAsWrittenAndTheDocumentStaysWellFormed) {
    // The template is itself parsed first: &amp;amp; becomes &amp; in the attribute's value, and
    // that goes out unchanged. Escaping it once more would put &amp;amp; into the document.
    const std::string t = write_template(
        "Texts.xml", "<T><STEPS><S>G</S></STEPS><G><Note TEXT='Caf&#xE9; &#x2013; &amp;amp;'/>"
                     "<Extra TEXT='&lt;Sub kind=\"a\"&gt;x&lt;/Sub&gt;'/><Tagged ATTR='label=Jos&#xE9;' TEXT='t'/></G></T>");
    std::string text;
    ASSERT_TRUE(xml.ProcessXML(pfWriteXMLFromArrays, t, out, &text, &data));
    EXPECT_NE(text.find("<Note>Caf&#xE9; &#x2013; &amp;</Note>"), std::string::npos) << text;
    EXPECT_NE(text.find("<Extra><Sub kind=\"a\">x</Sub></Extra>"), std::string::npos) << text;
    // ASSERT, because the queries below have to parse the same file.
    ASSERT_TRUE(well_formed(out)) << text;
    const auto xpath = [&](const std::string& expression) {
        // The expression stands in single quotes on the command line, so it must hold none of its
        // own.
        std::string value = plat::run_tool("xmllint --xpath '" + expression + "' '" + out + "'").out;
        if (value.ends_with("\n")) value.pop_back();
        return value;
    };
    // The parser has resolved the references and xmllint prints UTF-8: two bytes for &#xE9; and
    // three for &#x2013;.
    EXPECT_EQ(xpath("string(//Note)"), "Caf\xC3\xA9 \xE2\x80\x93 &");
    EXPECT_EQ(xpath("string(//Extra/Sub/@kind)"), "a");
    EXPECT_EQ(xpath("string(//Tagged/@label)"), "Jos\xC3\xA9");
}

TEST_F(Mapper, FramesABareTemplate) {
    // NOTHING has no group, so just the frame is written, with XML as the root because the
    // template names none.
    const std::string bare = write_template("Bare.xml", "<T><STEPS><S>NOTHING</S></STEPS></T>");
    EXPECT_EQ(write(bare), "<?xml version=\"1.0\" standalone=\"yes\" ?>\r\n<XML>\r\n</XML>");
    EXPECT_EQ(write(bare, false), "<?xml version=\"1.0\" standalone=\"yes\" ?><XML></XML>");
    // With a DTD the root takes the DTD_SYSTEM name, the declaration turns to standalone="no", and
    // the document type goes out inside a comment, which a parser does not act on.
    const std::string dtd = write_template("Dtd.xml", "<T DTD_URI='acord.dtd' DTD_SYSTEM='TXLife'><STEPS><S/></STEPS></T>");
    EXPECT_EQ(write(dtd), "<?xml version=\"1.0\" standalone=\"no\" ?>\r\n<!--DOCTYPE TXLife SYSTEM \"acord.dtd\"-->\r\n"
                          "<TXLife>\r\n</TXLife>");
}

TEST_F(Mapper, ADocumentWrittenInPieces) {
    std::string text, pieces[4];
    const rt::Integer codes[] = {pfOpenXMLFileForAppending, pfAppendXMLFromArrays, pfAppendXMLFromArrays,
                                 pfCloseXMLFileAfterAppending};
    // The old contents have to be gone after the start: the file compared below holds the four
    // pieces and nothing else.
    dir.write("Out.xml", "old contents\r\n");
    for (int k = 0; k < 4; ++k) {
        // The caller's text grows with each call, so a piece is what was added behind the text of
        // the call before.
        const std::string before = text;
        ASSERT_TRUE(xml.ProcessXML(codes[k], templ, out, &text, &data, &agent, &contn));
        pieces[k] = text.substr(before.size());
    }
    // In the file each call ends its piece with CR LF; the returned text joins the pieces without
    // one.
    EXPECT_EQ(read_all(out), pieces[0] + "\r\n" + pieces[1] + "\r\n" + pieces[2] + "\r\n" + pieces[3] + "\r\n");
    EXPECT_EQ(text, pieces[0] + pieces[1] + pieces[2] + pieces[3]);
    EXPECT_EQ(pieces[3], "</TXLife>");
    EXPECT_NE(pieces[2].find("<Party id=\"Party_2\">"), std::string::npos) << "counters go on from call to call";
    EXPECT_TRUE(well_formed(out));
}

TEST_F(Mapper, StartBeginsTheLogAndTheLaterPiecesContinueIt) {
    const std::string log = dir.file("Pieces.log");
    dir.write("Pieces.log", "an older run\r\n");
    // The blank behind the template name here, and the one before the log name in the closing
    // call, do not keep the files from being found. The log still shows the template name with its
    // blank.
    ASSERT_TRUE(xml.ProcessXML(pfOpenXMLFileForAppending, templ + " ", out, nullptr, &data, &agent, &contn, 1, log));
    ASSERT_TRUE(xml.ProcessXML(pfAppendXMLFromArrays, templ, out, nullptr, &data, &agent, &contn, 1, log));
    ASSERT_TRUE(xml.ProcessXML(pfCloseXMLFileAfterAppending, templ, out, nullptr, &data, &agent, &contn, 1, " " + log));
    const std::string trace = read_all(log);
    EXPECT_TRUE(trace.starts_with("Template file=\"" + templ + " \"\r\nStarting new XML file=\"" + out + "\"\r\n"))
        << "the names as the caller passed them: " << trace;
    EXPECT_NE(trace.find("Template file=\"" + templ + "\"\r\nAppending XML file=\"" + out + "\"\r\n"), std::string::npos);
    EXPECT_TRUE(trace.ends_with("Template file=\"" + templ + "\"\r\nEnding new XML file=\"" + out + "\"\r\n")) << trace;
    EXPECT_TRUE(well_formed(out));
}

TEST_F(Mapper, TheReadingSideJoinsNamesLastNameFirstWhateverTheFormatAsked) {
    // Writing puts first and last name into elements of their own, so the joined form read below
    // is the reader's work and not a copy of a text in the file.
    ASSERT_TRUE(xml.ProcessXML(pfWriteXMLFromArrays, templ, out, nullptr, &data, &agent, &contn, nfFirstMiddleLast));
    Variant data2 = VarArray(VarType::String, {{0, 4}});
    for (rt::Long format : {nfFirstMiddleLast, nfLastMiddleFirst}) {
        ASSERT_TRUE(clsXML().ProcessXML(pfReadXMLIntoArrays, templ, out, nullptr, &data2, &agent, &contn, format));
        EXPECT_EQ(data2.array()(1).text(), "Smith, John") << format;
    }
}

TEST_F(Mapper, RefusesABadProcessCodeBeforeTouchingAnyFile) {
    std::string text = "untouched";
    // 5 and -1 are the nearest values outside the valid range of 0 to 4.
    for (rt::Integer code : {rt::Integer{5}, rt::Integer{-1}}) {
        const rt::Error e = error_of([&] { xml.ProcessXML(code, templ, out, &text, &data, nullptr, nullptr, 1, dir.file("x.log")); });
        EXPECT_EQ(e.number, 50001);
        EXPECT_EQ(e.source, "KestBMSXML.clsXML.ProcessXML()");
        EXPECT_EQ(e.description, "Invalid process code. Valid ones are 0=Start 1=Read 2=Write 3=Append 4=End.");
    }
    EXPECT_EQ(text, "untouched");
    EXPECT_FALSE(plat::testing::exists(out));
    EXPECT_FALSE(plat::testing::exists(dir.file("x.log")));
    // The last argument asks for position 2 while the node name is blank. There is no name whose
    // occurrences could be counted, and the call fails with 50021.
    const rt::Error index_only = error_of([&] { xml.ProcessXML(pfReadXMLIntoArrays, templ, out, nullptr, &data, nullptr, nullptr, 1, "", "", "", "", 2); });
    EXPECT_EQ(index_only.number, 50021);
}

TEST_F(Mapper, ReadingAnIndexOutsideTheArrayFails) {
    // This template has no STEPS: reading matches the group's ID, P, against the elements of the
    // document and needs no steps list.
    const std::string zero = write_template("Zero.xml", "<T><G ID='P'><Name INDEX='0' ARRAY='DATA'/></G></T>");
    dir.write("Doc.xml", "<R><P><Name>x</Name></P></R>");
    // Bounds 1 to 3 put index 0 outside; the fixture's array, which starts at 0, would accept it.
    Variant from_one = VarArray(VarType::String, {{1, 3}});
    const rt::Error e = error_of([&] { xml.ProcessXML(pfReadXMLIntoArrays, zero, dir.file("Doc.xml"), nullptr, &from_one); });
    EXPECT_EQ(e.number, 50002);
    EXPECT_NE(e.description.find("Index=0 LBound=1 UBound=3"), std::string::npos) << e.description;
}

TEST_F(Mapper, SearchExpressions) {
    // The index counts from 1, and 0 means no position. The subscript is one less, so index 3
    // gives [2]. When both are given, the attribute search wins over the index. The value is
    // quoted by what it holds: in single quotes as a rule, in double quotes if it holds an
    // apostrophe, and as pieces joined by concat() if it holds both kinds. So x' or '1'='1 stays
    // one literal and adds no condition to the search.
    const struct {
        const char* node;
        const char* attribute;
        const char* value;
        rt::Long index;
        const char* expected;
    } cases[] = {
        {"Party", "id", "P1", 0, "//Party[@id='P1']"},
        {"Party", " ", "", 3, "//Party[2]"},
        {"Party", "", "", 0, "//Party"},
        {" ", "", "", 0, "//*"},
        {"Party", "id", "P1", 3, "//Party[@id='P1']"},
        {"Party", "id", "O'Hara", 0, "//Party[@id=\"O'Hara\"]"},
        {"Party", "id", "x' or '1'='1", 0, "//Party[@id=\"x' or '1'='1\"]"},
        {"Party", "id", "say \"O'Hara\"", 0, "//Party[@id=concat('say \"O', \"'\", 'Hara\"')]"},
    };
    for (const auto& c : cases) EXPECT_EQ(clsXMLTestAccess::BuildXPathSearch(xml, c.node, c.attribute, c.value, c.index), c.expected);
}

TEST_F(Mapper, ReadsTheNodePositionTheIndexNames) {
    const std::string names = write_template("Names.xml", "<T><G ID='Party'><Name INDEX='1' ARRAY='DATA'/></G></T>");
    dir.write("Doc.xml", "<R><Party><Name>first</Name></Party><Party><Name>second</Name></Party>"
                         "<Party id='P3'><Name>third</Name></Party></R>");
    // Index 0 without an attribute reads the first Party, as index 1 does. The value in the last
    // row matches no id; the call still succeeds and the slot keeps the blank it had before.
    const struct {
        const char* attribute;
        const char* value;
        rt::Long index;
        const char* expected;
    } cases[] = {{"", "", 3, "third"}, {"", "", 1, "first"}, {"", "", 0, "first"}, {"id", "P3", 0, "third"},
                 {"id", "x' or '1'='1", 0, ""}};
    for (const auto& c : cases) {
        // Cleared for each row, or a row that reads nothing would be judged by the text of the row
        // before.
        data.array().set({1}, "");
        ASSERT_TRUE(xml.ProcessXML(pfReadXMLIntoArrays, names, dir.file("Doc.xml"), nullptr, &data, nullptr, nullptr, 1,
                                   "", "Party", c.attribute, c.value, c.index));
        EXPECT_EQ(data.array()(1).text(), c.expected) << c.index;
    }
    // Without a name all elements count: the root R, three Party and three Name.
    EXPECT_EQ(xml.CountTheNodes(dir.file("Doc.xml")), 7);
    EXPECT_EQ(xml.CountTheNodes(dir.file("Doc.xml"), "Party"), 3);
    EXPECT_EQ(xml.CountTheNodes(dir.file("Doc.xml"), "Nobody"), 0);
}

struct EvaluateCase {
    const char* name;
    const char* value;
    const char* attributes;
    // How many times group HIT is written. Each operand that matches runs it once more, so the
    // number can exceed one.
    int runs;
};
void PrintTo(const EvaluateCase& c, std::ostream* os) { *os << c.name; }

struct Evaluate : Mapper, ::testing::WithParamInterface<EvaluateCase> {};

TEST_P(Evaluate, RunsTheTrueGroupOncePerMatchingOperand) {
    const EvaluateCase& c = GetParam();
    const std::string t = write_template(
        "Eval.xml", std::string("<T><STEPS><S>MAIN</S></STEPS><MAIN><EVALUATE INDEX='2' ARRAY='DATA' TRUE='HIT' ") +
                        c.attributes + "/></MAIN><HIT><Hit TEXT='yes'/></HIT></T>");
    data.array().set({2}, c.value);
    const std::string text = write(t);
    int hits = 0;
    for (auto at = text.find("<Hit>yes</Hit>"); at != std::string::npos; at = text.find("<Hit>yes</Hit>", at + 1)) ++hits;
    EXPECT_EQ(hits, c.runs) << text;
}

// SUBSTR1='AB,3' compares from position 3, counted from 1: xxab has ab there, abxx has xx. "9" is
// greater than "10" because texts compare character by character. "a " equals 'A', since the
// trailing blank and the case are ignored, and with two such operands the group runs twice.
INSTANTIATE_TEST_SUITE_P(
    Operands, Evaluate,
    ::testing::Values(EvaluateCase{"substr_at_three", "xxab", "OPERATOR='EQ' SUBSTR1='AB,3'", 1},
                      EvaluateCase{"substr_elsewhere", "abxx", "OPERATOR='EQ' SUBSTR1='AB,3'", 0},
                      EvaluateCase{"texts_compare_as_texts", "9", "OPERATOR='GT' VALUE1='10'", 1},
                      EvaluateCase{"two_true_operands_run_twice", "a ", "OPERATOR='EQ' VALUE1='A' VALUE2='A'", 2},
                      EvaluateCase{"not_equal", "b", "OPERATOR='NE' VALUE='A'", 1},
                      EvaluateCase{"unknown_operator_is_false", "a", "OPERATOR='XX' VALUE='A'", 0}),
    kest::testing::RowName());

TEST_F(Mapper, EvaluateStepsThatRunTheirOwnGroupStopAtADepthLimit) {
    // AGAIN names itself in TRUE, and slot 3 holds M throughout, so the comparison is true at
    // every depth and the template alone would never end. The mapper's depth limit ends it with
    // number 28.
    const std::string t = write_template("Loop.xml",
                                         "<T><STEPS><S>AGAIN</S></STEPS><AGAIN><Mark TEXT='m'/>"
                                         "<EVALUATE INDEX='3' ARRAY='DATA' OPERATOR='EQ' VALUE='M' TRUE='AGAIN'/>"
                                         "</AGAIN></T>");
    std::string text = "untouched";
    const rt::Error e = error_of([&] { xml.ProcessXML(pfWriteXMLFromArrays, t, out, &text, &data); });
    EXPECT_EQ(e.number, 28);
    EXPECT_EQ(e.source, "KestBMSXML.clsXML.ProcessXML()");
    // Neither the caller's text nor an output file gets the Mark elements written on the way to
    // the limit.
    EXPECT_EQ(text, "untouched");
    EXPECT_FALSE(plat::testing::exists(out));
    // An EVALUATE without any OPERATOR is refused, and the message names its node and group. An
    // unknown operator, by contrast, just counts as false.
    const rt::Error no_operator = error_of([&] {
        write(write_template("NoOp.xml", "<T><STEPS><S>G</S></STEPS><G><EVALUATE VALUE='A'/></G></T>"));
    });
    EXPECT_EQ(no_operator.number, 50020);
    EXPECT_NE(no_operator.description.find("Node=EVALUATE Parent Node=G"), std::string::npos);
}

TEST_F(Mapper, ZerosAreSuppressedByTheLetterO) {
    // Both steps fetch the same slot and differ only in the letter O against the digit 0, so each
    // value shows the suppressed and the written form side by side.
    const std::string t = write_template("Zero.xml", "<T><STEPS><S>G</S></STEPS><G>"
                                                     "<Letter INDEX='2' ARRAY='DATA' SHOW_ZERO='O'/>"
                                                     "<Digit INDEX='2' ARRAY='DATA' SHOW_ZERO='0'/></G></T>");
    // Val reads each of these as 0, since the blank text and Smith hold no leading number.
    // Suppression leaves out the whole element, not just its content.
    for (const char* value : {"0", "0.00", "", "Smith"}) {
        data.array().set({2}, value);
        const std::string text = write(t);
        EXPECT_EQ(text.find("<Letter>"), std::string::npos) << value;
        EXPECT_NE(text.find("<Digit>"), std::string::npos) << value;
    }
    // Val stops at the first letter and gives 12, so the value is not zero and the full text is
    // written.
    data.array().set({2}, "12abc");
    EXPECT_NE(write(t).find("<Letter>12abc</Letter>"), std::string::npos);
    // Texts Val cannot hold are no zero: they are written, not refused.
    for (const char* value : {"&777777777777", "3E333", "&HFFFFFFFFFF"}) {
        // The first is an octal and the third a hex constant past 32 bits, and 3E333 is beyond the
        // largest Double. The ampersands go out as &amp;, so the expected text is escaped as well.
        data.array().set({2}, value);
        EXPECT_NE(write(t).find("<Letter>" + xml_escape(value) + "</Letter>"), std::string::npos) << value;
    }
}

// The fuzzer's finding: a plain field holding such a text went out and came back the same.
TEST_F(Mapper, AFieldValCannotHoldIsWrittenAndReadBack) {
    // Slot 4 feeds Note, a step without SHOW_ZERO. value_branch asks reads_as_zero before it looks
    // at show_zero, so Val sees this text all the same.
    data.array().set({4}, "&777777777777");
    agent.array().set({1}, "3E3333333333333");
    ASSERT_TRUE(xml.ProcessXML(pfWriteXMLFromArrays, templ, out, nullptr, &data, &agent, &contn));
    Variant data2 = VarArray(VarType::String, {{0, 4}});
    Variant agent2 = VarArray(VarType::String, {{0, 1}});
    Variant contn2 = VarArray(VarType::Single, {{0, 1}});
    ASSERT_TRUE(clsXML().ProcessXML(pfReadXMLIntoArrays, templ, out, nullptr, &data2, &agent2, &contn2));
    EXPECT_EQ(data2.array()(4).text(), "&777777777777");
    EXPECT_EQ(agent2.array()(1).text(), "3E3333333333333");
}

// 13 KB whose one entity, used a thousand times, would read as 10 MB: refused as it loads.
TEST_F(Mapper, ADocumentWhoseEntitiesWouldExpandPastTheBoundIsRefused) {
    std::string uses;
    for (int i = 0; i < 1000; ++i) uses += "&e;";
    dir.write("Doc.xml", "<?xml version='1.0'?><!DOCTYPE TXLife [<!ENTITY e '" + std::string(10000, 'a') +
                             "'>]><TXLife><Party><FirstName>" + uses + "</FirstName></Party></TXLife>");
    const rt::Error e = error_of([&] {
        xml.ProcessXML(pfReadXMLIntoArrays, templ, dir.file("Doc.xml"), nullptr, &data, &agent, &contn);
    });
    // The reason is checked, because a document refused on other grounds would raise an error as
    // well.
    EXPECT_NE(e.description.find("entities would expand it past"), std::string::npos) << e.description;
}

// A 140 KB document whose parent's ID holds 390 references to a 10 KB entity (3.9 MB of
// text), over 10,000 children: the attribute is read once for them all, not once for each
// child (39 GB of text).
TEST_F(Mapper, AnEntityAttributeOfAParentIsReadOnceForAllItsChildren) {
    std::string uses;
    for (int i = 0; i < 390; ++i) uses += "&e;";
    std::string doc = "<?xml version='1.0'?><!DOCTYPE TXLife [<!ENTITY e '" + std::string(10000, 'a') +
                      "'>]><TXLife><Party ID=\"" + uses + "\">";
    // One digit in each Note keeps the document small, so the large text lies in the parent's
    // attribute and not in the children.
    for (int i = 0; i < 9999; ++i) doc += "<Note>" + std::to_string(i % 10) + "</Note>";
    doc += "<Note>last</Note><FirstName>John</FirstName><LastName>Smith</LastName></Party></TXLife>";
    // Guards the premise of the test: the document itself stays small while the text it stands for
    // is large.
    ASSERT_LT(doc.size(), 160000u);
    dir.write("Doc.xml", doc);
    ASSERT_TRUE(xml.ProcessXML(pfReadXMLIntoArrays, templ, dir.file("Doc.xml"), nullptr, &data, &agent, &contn));
    // All 10,000 notes map to slot 4, and each overwrites the one before.
    EXPECT_EQ(data.array()(4).text(), "last") << "every child was read, the last one stays";
    EXPECT_EQ(data.array()(1).text(), "Smith, John");
}

// 250 nested parties over a note of 3.9 MB (390 references to a 10 KB entity): a party's
// text, all the text below it, is read only when a template element asks for it, not at
// every level (a 5 KB document read for minutes).
TEST_F(Mapper, TheTextOfAnElementHoldingOthersIsReadOnlyWhenAsked) {
    std::string uses;
    for (int i = 0; i < 390; ++i) uses += "&e;";
    std::string doc = "<?xml version='1.0'?><!DOCTYPE TXLife [<!ENTITY e '" + std::string(10000, 'a') + "'>]><TXLife>";
    // The end tags come after the Note, so it lies beneath all 250 parties and belongs to the text
    // of each of them.
    for (int i = 0; i < 250; ++i) doc += "<Party ID='P" + std::to_string(i) + "'>";
    doc += "<Note>" + uses + "</Note>";
    for (int i = 0; i < 250; ++i) doc += "</Party>";
    doc += "</TXLife>";
    dir.write("Doc.xml", doc);
    ASSERT_TRUE(xml.ProcessXML(pfReadXMLIntoArrays, templ, dir.file("Doc.xml"), nullptr, &data, &agent, &contn));
    // 390 uses of 10,000 characters make 3,900,000, with none lost.
    EXPECT_EQ(data.array()(4).text(), std::string(3900000, 'a'));
}

TEST_F(Mapper, ALogFileTracesEveryStep) {
    const std::string log = dir.file("Map.log");
    // With neither an output file nor a text to fill, the mapping still runs in full for its
    // trace.
    ASSERT_TRUE(xml.ProcessXML(pfWriteXMLFromArrays, templ, "", nullptr, &data, &agent, &contn, 1, log));
    const std::string trace = read_all(log);
    EXPECT_TRUE(trace.starts_with("Template file=\"" + templ + "\"\r\nWriting XML file=\"\"\r\n")) << trace;
    EXPECT_NE(trace.find("Element=CLIENT\\Gender\r\nXML=\" tc=\"1\">Male\"\r\nArray Value=M\r\n--- Attributes ---\r\n"
                         "(1) TC=GENDER\r\n(2) INDEX=3\r\n(3) ARRAY=DATA\r\n"),
              std::string::npos)
        << trace;
    // Writes the file for the read below without a log, so the older trace is still there for the
    // read to replace.
    ASSERT_TRUE(xml.ProcessXML(pfWriteXMLFromArrays, templ, out, nullptr, &data, &agent, &contn));
    ASSERT_TRUE(xml.ProcessXML(pfReadXMLIntoArrays, templ, out, nullptr, &data, &agent, &contn, 1, log));
    const std::string read_trace = read_all(log);
    EXPECT_TRUE(read_trace.starts_with("Template file=\"" + templ + "\"\r\nReading XML file=\"" + out + "\"\r\n"))
        << "a Read replaces the log: " << read_trace;
    // Reading lists the attributes of the document's element, counted from 0; the written trace
    // above lists those of the template's step, counted from 1.
    EXPECT_NE(read_trace.find("Element=Party\\Gender\r\nText=Male\r\naryData(3)=M\r\n--- Attributes ---\r\n(0) tc=1\r\n"),
              std::string::npos)
        << read_trace;
}

}  // namespace
