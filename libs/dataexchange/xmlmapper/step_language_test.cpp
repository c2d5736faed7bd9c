// The step language as a template author sees it: one step group written from known arrays,
// compared with the text it must give. "|" stands for the CR LF between elements.
#include <gtest/gtest.h>

#include <regex>

#include "libs/dataexchange/xmlmapper/cls_xml.h"
#include "libs/dataexchange/xmlmapper/cls_xml_test_access.h"
#include "libs/util/fileio/fileio_classes.h"
#include "libs/util/guid/cls_guid.h"
#include "libs/util/string/string_classes.h"
#include "platform/central_error_logger.h"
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

// The search resumes at the replaced spot, so pairs that follow each other are each found, and the
// loop ends once no CR LF is left. A lone CR or LF stays as it is and makes a comparison fail
// visibly.
std::string bars(std::string text) {
    for (auto at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at)) text.replace(at, 2, "|");
    return text;
}

// One mapper serves a whole test, so its counters and its steps list carry over between calls of
// body() inside that test, while the next test gets a new fixture. The arrays start at 1, not 0,
// which puts index 0 out of bounds here.
struct Steps : ::testing::Test {
    plat::testing::ScratchFolder dir;
    Variant data = VarArray(VarType::String, {{1, 5}});
    Variant agent = VarArray(VarType::String, {{1, 1}});
    Variant contn = VarArray(VarType::Single, {{1, 1}});
    clsXML xml;

    Steps() {
        plat::RegisterClasses();
        KestBMSString::RegisterClasses();
        KestBMSGuid::RegisterClasses();
        KestBMSFileIO::RegisterClasses();
        msxml::RegisterClasses();
        // The name holds one word for each part that the name steps can ask for: Smith as last
        // name, Jr as suffix, and Dr, John and Q as prefix, first and middle name.
        data.array().set({1}, "Smith Jr, Dr John Q");
        // Lower case, so the EVALUATE rows that match it against 'V' also show that comparing
        // ignores case. Val reads it as zero, yet it is written by steps that have no SHOW_ZERO.
        data.array().set({2}, "v");
        data.array().set({3}, " m ");  // the own code M, as the table's lookup compares it
        data.array().set({4}, "Springfield, IL 62701");
        data.array().set({5}, "800-555-1212");
        // F belongs to the item whose FOREIGN stands before KEST. FindTypeCode accepts FOREIGN
        // only after the own code in attribute order, so this value finds no match and gives code
        // 0 and Unknown.
        agent.array().set({1}, "F");
        // 12.5 has an exact binary form, so the text written for the Single is 12.5 without
        // rounding digits.
        contn.array().set({1}, rt::Single{12.5f});
    }
    // A template whose one step group G holds `body`, beside a table of genders and a group HIT.
    // Each in a file of its own: an object keeps the step groups of a file it has read.
    int templates = 0;
    std::string templ(const std::string& body) {
        const std::string name = "T" + std::to_string(++templates) + ".xml";
        // STEPS names neither GENDER nor HIT, so nothing of them is written unless a step looks up
        // the table or an EVALUATE names HIT in TRUE.
        dir.write(name, "<T><STEPS><S>G</S></STEPS><G>" + body +
                               "</G><GENDER><Item KEST='M' FOREIGN='1' TEXT='Male'/>"
                               "<Item FOREIGN='2' KEST='F' TEXT='Female'/></GENDER><HIT><Hit TEXT='yes'/></HIT></T>");
        return dir.file(name);
    }
    // What the group wrote between the root's tags, CR LF shown as "|".
    std::string body(const std::string& group, bool crlf = true) {
        std::string text;
        xml.ProcessXML(pfWriteXMLFromArrays, templ(group), "", &text, &data, &agent, &contn, 1, "", "", "", "", 0,
                       crlf);
        // The template names no root element, so the root is XML. The head stops before the first
        // step's own line break, and the tail takes in the break before the end tag; that is why
        // an expected text starts with "|" and has none left over at its end.
        const std::string head = std::string("<?xml version=\"1.0\" standalone=\"yes\" ?>") + (crlf ? "\r\n" : "") + "<XML>";
        const std::string tail = std::string(crlf ? "\r\n" : "") + "</XML>";
        // EXPECT and not ASSERT, since GoogleTest's ASSERT macros return without a value and so
        // fit only functions that return void.
        EXPECT_TRUE(text.starts_with(head) && text.ends_with(tail)) << text;
        return bars(text.substr(head.size(), text.size() - head.size() - tail.size()));
    }
};

struct StepCase {
    const char* name;
    const char* group;
    const char* written;
    // With crlf false the frame and the steps directly in G lose their breaks, but steps run one
    // level down keep theirs: in the row that turns it off, <Inner> and <Hit> still follow a "|".
    bool crlf = true;
};
// GoogleTest finds this overload by argument-dependent lookup and prints the row's name instead of
// the raw bytes of the struct.
void PrintTo(const StepCase& c, std::ostream* os) { *os << c.name; }

// Each row runs in a fixture of its own, so ids such as Party_1 and Holding_1 do not depend on the
// order of the rows.
struct StepOutput : Steps, ::testing::WithParamInterface<StepCase> {};

TEST_P(StepOutput, WritesWhatTheStepsSay) { EXPECT_EQ(body(GetParam().group, GetParam().crlf), GetParam().written); }

// Attributes act in the order they are written: TEXT before ATTR closes the start tag first, so
// k="v" lands behind the c. INDEX='2.5' rounds half to even and fetches slot 2, "v", while
// 2.5000001 rounds to slot 3, " m ". In the second row Plain has no attributes, so it writes
// nothing and its child is skipped; the increment then takes the loop counter from 1 to 2.
// CLOSE_ELEMENT turns closing off for NO and for the letter o, not for the digit 0. An EVALUATE
// runs its TRUE group before its own children, and the children run even without a match.
INSTANTIATE_TEST_SUITE_P(
    Steps, StepOutput,
    ::testing::Values(
        StepCase{"attributes_only_then_closed", "<Holding ATTR='type=1;LOB=LOOP_COUNTER;bad;a=b=c'/>",
                 "|<Holding type=\"1\" LOB=\"1\"></Holding>"},
        StepCase{"no_attributes_writes_nothing_and_runs_no_children",
                 "<Plain><Inner TEXT='x'/></Plain><INCREMENT_LOOP_COUNTER/><Loop ID='LOOP_COUNTER' TEXT='t'/>",
                 "|<Loop id=\"2\">t</Loop>"},
        StepCase{"comments_and_text_are_skipped", "<!-- c -->words<A TEXT='a'/>", "|<A>a</A>"},
        StepCase{"closed_before_its_nested_steps", "<Outer TEXT='o'><Inner TEXT='i'/></Outer>",
                 "|<Outer>o</Outer>|<Inner>i</Inner>"},
        StepCase{"held_open_for_its_nested_steps",
                 "<Outer CLOSE_ELEMENT='NO'><Inner TEXT='i'/></Outer><WRITENODE VALUE='/Outer'/>",
                 "|<Outer>|<Inner>i</Inner>|</Outer>"},
        StepCase{"close_element_digit_zero_keeps_it_closed", "<A TEXT='a' CLOSE_ELEMENT='0'/><B TEXT='b' CLOSE_ELEMENT='o'/>",
                 "|<A>a</A>|<B>b"},
        StepCase{"text_before_attr_puts_the_attributes_behind", "<A TEXT='c' ATTR='k=v'/>", "|<A>c k=\"v\"</A>"},
        StepCase{"index_and_array_fetch_in_either_order", "<A INDEX='2' ARRAY='DATA'/><B ARRAY='data' INDEX='2'/>",
                 "|<A>v</A>|<B>v</B>"},
        StepCase{"index_halves_go_to_even", "<A INDEX='2.5' ARRAY='DATA'/><B INDEX='2.5000001' ARRAY='DATA'/>",
                 "|<A>v</A>|<B> m </B>"},
        StepCase{"write_node_value_then_id", "<WRITENODE VALUE='Tag' ID='x'/>", "|<Tag id=\"x\">"},
        StepCase{"index_zero_before_array_fetches_nothing", "<A INDEX='0' ARRAY='DATA'/>", "|<A></A>"},
        StepCase{"loop_counter_attributes", "<A LOOP_COUNTER='loop_counter' INDEX='Loop_Counter'/>",
                 "|<A loop_counter=\"1\" index=\"1\"></A>"},
        StepCase{"numeric_type_code", "<A TC='7' INDEX='2' ARRAY='DATA'/>", "|<A tc=\"7\">v</A>"},
        StepCase{"an_id_and_a_fetch_write_the_id_only", "<Party SHOW_ID='party_id' INDEX='2' ARRAY='DATA'/>",
                 "|<Party id=\"Party_1\"></Party>"},
        StepCase{"relation_id", "<Relation SHOW_ID='RELATION_ID'/>",
                 "|<Relation id=\"Relation_1\" OriginatingObjectID=\"Holding_1\" RelatedObjectID=\"Party_1\"></Relation>"},
        StepCase{"holding_and_party_references",
                 "<H SHOW_HOLDING_ID='yes'/><P SHOW_PARTY_ID='1'/><N SHOW_PARTY_ID='0'/>",
                 "|<H HoldingID=\"Holding_1\"></H>|<P PartyID=\"Party_1\"></P>|<N></N>"},
        StepCase{"a_date_and_its_default_picture", "<D DATE='2026-03-04'/><E DATE='2026-03-04' DATE_FORMAT='mm/dd/yyyy'/>",
                 "|<D>2026-03-04</D>|<E>03/04/2026</E>"},
        StepCase{"a_dated_step_gets_no_fetched_content", "<D DATE='2026-03-04' INDEX='2' ARRAY='DATA'/>",
                 "|<D>2026-03-04</D>"},
        StepCase{"a_date_that_is_none_still_closes_the_tag", "<D DATE='soon' ATTR='a=1'/>", "|<D> a=\"1\"</D>"},
        StepCase{"type_code_lookup", "<Gender TC='GENDER' INDEX='3' ARRAY='DATA'/>", "|<Gender tc=\"1\">Male</Gender>"},
        StepCase{"type_code_lookup_without_the_code", "<Gender TC='GENDER' SHOW_TC='no' INDEX='3' ARRAY='DATA'/>",
                 "|<Gender>Male</Gender>"},
        StepCase{"a_code_the_table_lacks_is_unknown", "<Gender TC='GENDER' INDEX='2' ARRAY='DATA'/>",
                 "|<Gender tc=\"0\">Unknown</Gender>"},
        StepCase{"an_item_with_its_own_code_after_foreign_never_matches", "<Gender TC='gender' INDEX='1' ARRAY='AGENT'/>",
                 "|<Gender tc=\"0\">Unknown</Gender>"},
        StepCase{"a_part_step_with_a_table_writes_the_description", "<FirstName TC='GENDER' INDEX='3' ARRAY='DATA'/>",
                 "|<FirstName tc=\"1\">Male</FirstName>"},
        StepCase{"name_parts",
                 "<Prefix INDEX='1' ARRAY='DATA'/><FirstName INDEX='1' ARRAY='DATA'/><MiddleName INDEX='1' ARRAY='DATA'/>"
                 "<LastName INDEX='1' ARRAY='DATA'/><Suffix INDEX='1' ARRAY='DATA'/>",
                 "|<Prefix>Dr</Prefix>|<FirstName>John</FirstName>|<MiddleName>Q</MiddleName>|<LastName>Smith</LastName>"
                 "|<Suffix>Jr</Suffix>"},
        StepCase{"address_and_phone_parts",
                 "<City INDEX='4' ARRAY='DATA'/><AddressState INDEX='4' ARRAY='DATA'/><Zip INDEX='4' ARRAY='DATA'/>"
                 "<AreaCode INDEX='5' ARRAY='DATA'/><DialNumber INDEX='5' ARRAY='DATA'/>",
                 "|<City>Springfield</City>|<AddressState>IL</AddressState>|<Zip>62701</Zip>|<AreaCode>800</AreaCode>"
                 "|<DialNumber>555-1212</DialNumber>"},
        StepCase{"control_numbers_as_decimal_text", "<N INDEX='1' ARRAY='CONTN'/>", "|<N>12.5</N>"},
        StepCase{"evaluate_runs_its_own_children_whatever_the_outcome",
                 "<EVALUATE INDEX='2' ARRAY='DATA' OPERATOR='EQ' VALUE='NOPE' TRUE='HIT'><Child TEXT='c'/></EVALUATE>",
                 "|<Child>c</Child>"},
        StepCase{"evaluate_true_runs_the_group_before_its_children",
                 "<EVALUATE INDEX='2' ARRAY='DATA' OPERATOR='LE' VALUE='V' TRUE='hit'><Child TEXT='c'/></EVALUATE>",
                 "|<Hit>yes</Hit>|<Child>c</Child>"},
        StepCase{"nested_levels_keep_their_line_breaks",
                 "<Outer TEXT='o'><Inner TEXT='i'/></Outer><Next TEXT='n'/>"
                 "<EVALUATE INDEX='2' ARRAY='DATA' OPERATOR='EQ' VALUE='V' TRUE='HIT'/><Last TEXT='l'/>",
                 "<Outer>o</Outer>|<Inner>i</Inner><Next>n</Next>|<Hit>yes</Hit><Last>l</Last>", false},
        StepCase{"template_texts_go_out_as_written",
                 "<A TEXT='&lt;B&gt;in&lt;/B&gt;'/><C ATTR='k=a&gt;b'/>"
                 "<WRITENODE VALUE='Tag' ID='i&amp;amp;1'/><WRITENODE VALUE='/Tag'/>",
                 "|<A><B>in</B></A>|<C k=\"a>b\"></C>|<Tag id=\"i&amp;1\">|</Tag>"},
        StepCase{"template_letters_beyond_ascii_as_references", "<A TEXT='Caf&#xE9; &#x2013;' ATTR='k=&#xE9;'/>",
                 "|<A>Caf&#xE9; &#x2013; k=\"&#xE9;\"</A>"}),
    kest::testing::RowName());

// emit_step asks for a line break in two ways: an element gets none while the mapper's text is
// still empty, a write node gets one even then. So <A> opens its piece directly, and a piece made
// of one write node begins with the break.
TEST_F(Steps, TheFirstElementOfAPieceGetsNoLineBreakButAWriteNodeDoes) {
    std::string text;
    ASSERT_TRUE(xml.ProcessXML(pfAppendXMLFromArrays, templ("<A TEXT='a'/><WRITENODE VALUE='/B'/>"), "", &text, &data));
    EXPECT_EQ(bars(text), "<A>a</A>|</B>");
    // An append adds to the caller's string, so the first piece has to go before the second is
    // compared.
    text.clear();
    ASSERT_TRUE(xml.ProcessXML(pfAppendXMLFromArrays, templ("<WRITENODE VALUE='B'/>"), "", &text, &data));
    EXPECT_EQ(bars(text), "|<B>");
}

// finish_step tries the date and picture branches before the fetched value, so the "v" in slot 2
// plays no part in the first step.
TEST_F(Steps, TextsThatAreMadeAtTheTimeOfWriting) {
    EXPECT_EQ(body("<D DATE_FORMAT='yyyy' INDEX='2' ARRAY='DATA'/>"),
              "|<D>" + rt::FormatDate(rt::Now(), "yyyy") + "</D>")
        << "a picture without a date writes the current date, not the fetched value";
    EXPECT_EQ(body("<D DATE='now'/>"), "|<D>" + rt::FormatDate(rt::Now(), "yyyy-mm-dd") + "</D>");
    // The identifier is made anew, so its form alone is checked: 32 upper-case hex digits without
    // hyphens or braces. The bar is escaped because it means alternation in a regular expression.
    EXPECT_TRUE(std::regex_match(body("<Id TEXT='guid'/>"), std::regex("\\|<Id>[0-9A-F]{32}</Id>")));
}

// The id is written before the increment in the same group, so the first call shows Party_1 and
// leaves the counter at 2, and the second shows Party_2 and leaves it at 3. The holding counter
// rises in both calls without being written, from 1 to 3.
TEST_F(Steps, CountersGoOnUntilAStepSetsThemBack) {
    const std::string group = "<Party SHOW_ID='PARTY_ID'/><INCREMENT_PARTY_COUNTER/><INCREMENT_HOLDING_COUNTER/>";
    EXPECT_EQ(body(group), "|<Party id=\"Party_1\"></Party>");
    EXPECT_EQ(body(group), "|<Party id=\"Party_2\"></Party>");
    EXPECT_EQ(clsXMLTestAccess::holding_counter(xml), 3);
    // The reset steps stand before the Party step, so the id that follows is Party_1 again.
    // Nothing raises the holding counter afterwards, so it stays at 1.
    EXPECT_EQ(body("<INITIALIZE_PARTY_COUNTER/><INITIALIZE_HOLDING_COUNTER/><Party SHOW_ID='PARTY_ID'/>"),
              "|<Party id=\"Party_1\"></Party>");
    EXPECT_EQ(clsXMLTestAccess::holding_counter(xml), 1);
}

struct StepErrorCase {
    const char* name;
    const char* group;
    // The numbers from 50005 up are the mapper's own; the small ones are run-time error numbers,
    // such as 6 for an index of 40000, which is past the sixteen-bit limit of 32767.
    rt::Long number;
    const char* description;  // the start of it
};
void PrintTo(const StepErrorCase& c, std::ostream* os) { *os << c.name; }

struct StepErrors : Steps, ::testing::WithParamInterface<StepErrorCase> {};

TEST_P(StepErrors, EndTheCallWithTheirNumber) {
    const StepErrorCase& c = GetParam();
    // The preset text shows that a failed call leaves the caller's string as it was: steps collect
    // their output in the mapper's own text, and the error ends the call before that is handed
    // over.
    std::string text = "untouched";
    const rt::Error e = error_of([&] {
        xml.ProcessXML(pfWriteXMLFromArrays, templ(c.group), "", &text, &data, &agent, &contn);
    });
    EXPECT_EQ(e.number, c.number) << e.description;
    EXPECT_TRUE(e.description.starts_with(c.description)) << e.description;
    // The source names the public call even when the error rose further in, as 50013 and 50014 do
    // in value_branch.
    EXPECT_EQ(e.source, "KestBMSXML.clsXML.ProcessXML()");
    EXPECT_EQ(text, "untouched");
}

// The bounds check runs when the second of INDEX and ARRAY is read, and the number tells which
// came last: 50005 to 50007 when INDEX follows, 50008 to 50010 when ARRAY follows. A missing
// partner shows only after the last attribute and has other numbers, 50011 and 50012 for EVALUATE,
// 50013 and 50014 for elements. Index 0 fails after ARRAY, though before ARRAY it fetches nothing
// and raises no error. The nested row expects the same 50014 from a step inside another as from
// one directly in G.
INSTANTIATE_TEST_SUITE_P(
    Steps, StepErrors,
    ::testing::Values(
        StepErrorCase{"index_after_array_data", "<A ARRAY='DATA' INDEX='0'/>", 50005,
                      "Data array index out of bounds. Index=0 LBound=1 UBound=5"},
        StepErrorCase{"index_after_array_agent", "<A ARRAY='AGENT' INDEX='2'/>", 50006,
                      "Agent array index out of bounds. Index=2 LBound=1 UBound=1"},
        StepErrorCase{"index_after_array_contn", "<A ARRAY='CONTN' INDEX='-1'/>", 50007,
                      "Alma Control Numbers array index out of bounds. Index=-1 LBound=1 UBound=1"},
        StepErrorCase{"array_after_index_data", "<A INDEX='6' ARRAY='DATA'/>", 50008,
                      "Data array index out of bounds. Index=6 LBound=1 UBound=5"},
        StepErrorCase{"array_after_index_agent", "<A INDEX='2' ARRAY='AGENT'/>", 50009, "Agent array index out of bounds."},
        StepErrorCase{"array_after_index_contn", "<A INDEX='2' ARRAY='CONTN'/>", 50010,
                      "Alma Control Numbers array index out of bounds."},
        StepErrorCase{"evaluate_index_without_array", "<EVALUATE INDEX='2' OPERATOR='EQ' VALUE='A'/>", 50011,
                      "An index attribute WAS found but the corresponding array attribute WAS NOT found. Node=EVALUATE "
                      "Parent Node=G"},
        StepErrorCase{"evaluate_array_without_index", "<EVALUATE ARRAY='DATA' OPERATOR='EQ' VALUE='A'/>", 50012,
                      "An array attribute WAS found but the corresponding index attribute WAS NOT found. Node=EVALUATE "
                      "Parent Node=G"},
        StepErrorCase{"element_index_without_array", "<A INDEX='2'/>", 50013,
                      "An index attribute WAS found but the corresponding array attribute WAS NOT found. Node=A Parent Node=G"},
        StepErrorCase{"element_array_without_index", "<A ARRAY='DATA'/>", 50014,
                      "An array attribute WAS found but the corresponding index attribute WAS NOT found. Node=A Parent Node=G"},
        StepErrorCase{"nested_step_error_passes_up", "<A TEXT='a'><B ARRAY='DATA'/></A>", 50014, "An array attribute"},
        StepErrorCase{"index_past_sixteen_bits", "<A INDEX='40000' ARRAY='DATA'/>", 6, ""},
        StepErrorCase{"substr_without_a_comma", "<EVALUATE OPERATOR='EQ' SUBSTR='AB'/>", 9, ""},
        StepErrorCase{"substr_empty_fails_when_evaluated", "<EVALUATE OPERATOR='EQ' SUBSTR=''/>", 5, ""},
        StepErrorCase{"true_group_that_is_no_root_child", "<EVALUATE OPERATOR='EQ' VALUE='' TRUE='NOWHERE'/>", 91, ""},
        StepErrorCase{"type_code_table_the_template_lacks", "<A TC='COLOURS' INDEX='2' ARRAY='DATA'/>", 91, ""}),
    kest::testing::RowName());

// An error deep inside is logged by every level that it passes, under that level's name.
TEST_F(Steps, ANestedErrorIsLoggedAtEveryLevel) {
    // 40000 characters are more than a sixteen-bit Integer can count, and the name split fails
    // with 6, overflow. FirstName stands inside Outer, so the error passes two levels of the step
    // loop on its way out.
    const std::string name_too_long(40000, 'a');
    data.array().set({1}, name_too_long);
    const rt::Error e = error_of([&] { body("<Outer TEXT='o'><FirstName INDEX='1' ARRAY='DATA'/></Outer>"); });
    EXPECT_EQ(e.number, 6);
    const std::string log = read_all(plat::central_log_path());
    std::size_t at = 0;
    // Listed from the innermost routine outward. ProcessTheStepsLoop stands twice, once for the
    // level of FirstName and once for that of Outer.
    for (const char* routine : {"KestBMSXML.clsXML.SplitFullName()", "KestBMSXML.clsXML.ProcessTheStepsLoop()",
                                "KestBMSXML.clsXML.ProcessTheStepsLoop()",
                                "KestBMSXML.clsXML.ProcessTheSteps()", "KestBMSXML.clsXML.ProcessXML()"}) {
        at = log.find(routine, at);
        ASSERT_NE(at, std::string::npos) << routine << " in\n" << log;
        // Moves past the entry just found; without it the second ProcessTheStepsLoop would match
        // the first one's entry again. The ASSERT above has to stop a miss before this line, since
        // npos plus one wraps to zero.
        ++at;
    }
}

TEST_F(Steps, TheTraceOfEachStep) {
    const std::string log = dir.file("Steps.log");
    // VALUE1 'B' matches this b and runs HIT; then VALUE2 'C' does not match and leaves the result
    // False. So the trace says EvaluatedTrue=False and still has an entry for the step in HIT.
    data.array().set({2}, "b");
    xml.ProcessXML(pfWriteXMLFromArrays,
                   templ("<EVALUATE INDEX='2' ARRAY='DATA' OPERATOR='EQ' VALUE1='B' VALUE2='C' TRUE='HIT'/>"
                         "<WRITENODE VALUE='/P'/><Plain/>"),
                   "", nullptr, &data, &agent, &contn, 1, log);
    const std::string trace = read_all(log);
    const std::string rule(91, '-');
    EXPECT_NE(trace.find(rule + "\r\nElement=G\\EVALUATE\r\nXML=\"\"\r\nArray Value=b\r\nEvaluatedTrue=False\r\n"
                                "--- Attributes ---\r\n(1) INDEX=2\r\n(2) ARRAY=DATA\r\n(3) OPERATOR=EQ\r\n(4) VALUE1=B\r\n"
                                "(5) VALUE2=C\r\n(6) TRUE=HIT\r\n"),
              std::string::npos)
        << "the last comparison made decides: " << trace;
    // The trace shows the step's text from behind the element name: the ">" that ends the start
    // tag, then yes. emit_step puts <Hit in front and the end tag behind.
    EXPECT_NE(trace.find("Element=HIT\\Hit\r\nXML=\">yes\"\r\n"), std::string::npos) << trace;
    // For a write node emit_step places the line break in the step's own text, so the traced XML
    // begins with it.
    EXPECT_NE(trace.find("Element=G\\WRITENODE\r\nXML=\"\r\n</P>\"\r\nArray Value=\r\n--- Attributes ---\r\n(1) VALUE=/P\r\n"),
              std::string::npos)
        << trace;
    EXPECT_EQ(trace.find("Plain"), std::string::npos) << "a step without attributes is not traced";
}

TEST_F(Steps, AStepsListRunsEachEntryAndSkipsNamesWithoutAGroup) {
    // Entries are trimmed and matched without regard to case, so " g " runs G a second time. NONE
    // has no group; it writes nothing and raises no error.
    dir.write("L.xml", "<T><STEPS><S>G</S><S>NONE</S><S> g </S></STEPS><G><A TEXT='a'/></G></T>");
    std::string text;
    ASSERT_TRUE(xml.ProcessXML(pfWriteXMLFromArrays, dir.file("L.xml"), "", &text, &data));
    EXPECT_EQ(bars(text), "<?xml version=\"1.0\" standalone=\"yes\" ?>|<XML>|<A>a</A>|<A>a</A>|</XML>");
}

TEST_F(Steps, AStepsListStaysUntilATemplateWithOneReplacesIt) {
    dir.write("NoSteps.xml", "<T><G><B TEXT='b'/></G></T>");
    dir.write("Empty.xml", "<T><STEPS/><G><B TEXT='b'/></G></T>");
    // A new object for each template, since one that had read a steps list before would keep it
    // and not fail.
    for (const char* t : {"NoSteps.xml", "Empty.xml"})
        EXPECT_EQ(error_of([&] { clsXML().ProcessXML(pfWriteXMLFromArrays, dir.file(t), "", nullptr, &data); }).number, 9)
            << t << ": no steps list has bounds 1 to 0";
    std::string text;
    ASSERT_TRUE(xml.ProcessXML(pfAppendXMLFromArrays, templ("<A TEXT='a'/>"), "", &text, &data));
    // This file has no STEPS, so the list of the template before, the single name G, still drives
    // the call and picks the G of the new file. The text is not cleared in between, and <B>
    // follows directly because the first element of a piece gets no line break.
    ASSERT_TRUE(xml.ProcessXML(pfAppendXMLFromArrays, dir.file("NoSteps.xml"), "", &text, &data));
    EXPECT_EQ(bars(text), "<A>a</A><B>b</B>") << "the list of the call before names G in the new template";
}

}  // namespace
