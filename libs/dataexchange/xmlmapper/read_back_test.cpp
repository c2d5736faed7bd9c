// Reading a document back: which template element stands for an element read, and what
// its text does to the slot it names.
#include <gtest/gtest.h>

#include "libs/dataexchange/xmlmapper/cls_xml.h"
#include "libs/util/fileio/fileio_classes.h"
#include "libs/util/guid/cls_guid.h"
#include "libs/util/string/string_classes.h"
#include "platform/central_error_logger.h"
#include "platform/test_scratch.h"
#include "runtime/expect_error.h"
#include "tests/support/row_name.h"

namespace {

using namespace KestBMSXML;
using plat::testing::read_all;
using rt::testing::error_of;
using rt::VarArray;
using rt::Variant;
using rt::VarType;

// Drives template-guided XML reads from end to end and checks which array slots change, what the
// log says and which error reaches the caller. The base fixture registers the classes, writes a
// template and a document into a scratch folder, passes three arrays to ProcessXML() and joins
// their contents into one string to compare. Tables of cases feed the parameterized tests through
// fixtures derived from it. The single tests call ProcessXML() or CountTheNodes() directly where
// they need a selected node, an array left out or a particular file name.
struct Reading : ::testing::Test {
    plat::testing::ScratchFolder dir;
    Variant data = VarArray(VarType::String, {{1, 3}});
    Variant agent = VarArray(VarType::String, {{1, 1}});
    Variant contn = VarArray(VarType::Single, {{1, 1}});
    clsXML xml;

    // Each data slot starts with a known text, so a slot that still says "old" shows that the read
    // left it alone. The control number is not set here and appears as 0 in slots().
    Reading() {
        plat::RegisterClasses();
        KestBMSString::RegisterClasses();
        KestBMSGuid::RegisterClasses();
        KestBMSFileIO::RegisterClasses();
        msxml::RegisterClasses();
        for (rt::Long i = 1; i <= 3; ++i) data.array().set({i}, "old");
        agent.array().set({1}, "Smith, John");
    }
    // Creates a file and returns its path in one expression, so that calls can make their input
    // files inside the argument list.
    std::string file(const std::string& name, const std::string& text) {
        dir.write(name, text);
        return dir.file(name);
    }
    // The steps are wrapped in a root element T, so a case supplies only the containers below it.
    // The document is written as given, because how deep an element stands below the document's
    // root is part of what the cases check.
    bool read(const std::string& templ, const std::string& document, const std::string& log = "") {
        return xml.ProcessXML(pfReadXMLIntoArrays, file("T.xml", "<T>" + templ + "</T>"), file("D.xml", document),
                              nullptr, &data, &agent, &contn, 1, log);
    }
    // Joins the five slots in a fixed order, so one comparison also catches text that landed in
    // the wrong slot. Before a read the result is "old|old|old|Smith, John|0".
    std::string slots() {
        return data.array()(1).text() + "|" + data.array()(2).text() + "|" + data.array()(3).text() + "|" +
               agent.array()(1).text() + "|" + contn.array()(1).text();
    }
};

// The expected block count is kept beside the expected slots because a store can leave no trace in
// them: when two elements write to the same slot, only the log shows that both were stored.
struct ReadCase {
    const char* name;
    const char* templ;
    const char* document;
    const char* slots;  // data 1 to 3, agent 1, control number 1
    int blocks;         // elements stored, by the log
    // Cases that merge a part into data slot 1 need a text to merge with, or an empty slot, and
    // give it here. The others leave it out and start from "old".
    const char* first_slot = "old";
};
// GoogleTest finds this overload through the type of its argument and prints the case name in its
// messages instead of the bytes of the struct.
void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

// GoogleTest builds a new fixture object for each case, so no case sees the arrays of the one
// before.
struct ReadRules : Reading, ::testing::WithParamInterface<ReadCase> {};

TEST_P(ReadRules, StoreWhatTheTemplateSays) {
    const ReadCase& c = GetParam();
    // This has to come before the read, as the merging cases depend on what the slot already
    // holds. With "800-555-1212" in it, the area code 900 gives "900-555-1212".
    data.array().set({1}, c.first_slot);
    const std::string log = dir.file("Read.log");
    // Storing nothing is not a failure: the cases that expect 0 blocks must return true here as
    // well.
    ASSERT_TRUE(read(c.templ, c.document, log));
    EXPECT_EQ(slots(), c.slots);
    const std::string trace = read_all(log);
    int blocks = 0;
    // Each stored element opens its log block with a rule of 65 dashes, so counting the rules
    // counts the stores. The search resumes behind the whole rule, so the same dashes are not
    // matched again.
    for (auto at = trace.find(std::string(65, '-')); at != std::string::npos; at = trace.find(std::string(65, '-'), at + 65))
        ++blocks;
    EXPECT_EQ(blocks, c.blocks) << trace;
}

// The values stand in the order of the fields of ReadCase; a sixth one replaces "old" as the first
// slot. In first_and_last_name_fill_one_slot the slot starts empty, then John, Smith and Jr arrive
// for index 1 and leave "Smith Jr, John" after 3 blocks. In an_index_is_the_number_it_begins_with,
// " 2.5abc" selects slot 2 and "2.6" selects slot 3, so the fraction is rounded, with the half
// going to the even number.
INSTANTIATE_TEST_SUITE_P(
    Reading, ReadRules,
    ::testing::Values(
        ReadCase{"container_named_as_the_parent", "<G ID='Party'><Name INDEX='1' ARRAY='DATA'/></G>",
                 "<R><W><Party id='X'><Name>n</Name></Party></W></R>", "n|old|old|Smith, John|0", 1},
        ReadCase{"containers_told_apart_by_the_parents_id",
                 "<A ID='P1'><Name INDEX='1' ARRAY='DATA'/></A><B ID='P2'><Name INDEX='2' ARRAY='DATA'/></B>",
                 "<R><W><Party id='P2'><Name>two</Name></Party><Party id='p1'><Name>one</Name></Party></W></R>",
                 "one|two|old|Smith, John|0", 2},
        ReadCase{"numeric_codes_that_differ_reject_in_both_searches",
                 "<A ID='P1'><Name TC='1' INDEX='1' ARRAY='DATA'/></A>",
                 "<R><W><P id='P1'><Name tc='2'>x</Name></P></W></R>", "old|old|old|Smith, John|0", 0},
        ReadCase{"numeric_codes_that_agree_accept", "<A ID='P1'><Name TC='1' INDEX='1' ARRAY='DATA'/></A>",
                 "<R><W><P id='P1'><Name tc=' 1'>x</Name></P></W></R>", "x|old|old|Smith, John|0", 1},
        ReadCase{"a_template_element_that_is_not_read_ends_the_search",
                 "<A ID='P'><Name READ='No' INDEX='1' ARRAY='DATA'/><Name INDEX='2' ARRAY='DATA'/></A>",
                 "<R><W><P><Name>x</Name></P></W></R>", "old|old|old|Smith, John|0", 0},
        ReadCase{"an_empty_element_is_accepted_anywhere", "<A ID='Other'><Name INDEX='1' ARRAY='DATA'/></A>",
                 "<R><W><P><Name/></P></W></R>", "|old|old|Smith, John|0", 1},
        ReadCase{"the_second_search_accepts_the_first_name_match", "<A ID='Other'><Name INDEX='1' ARRAY='DATA'/></A>",
                 "<R><W><P><Name>n</Name></P></W></R>", "n|old|old|Smith, John|0", 1},
        ReadCase{"a_parent_attribute_accepts_in_the_first_search",
                 "<B ID='Else'><Name PARENT='p' INDEX='2' ARRAY='DATA'/></B><A ID='Other'><Name TEXT='n' INDEX='1' ARRAY='DATA'/></A>",
                 "<R><W><P><Name>n</Name></P></W></R>", "old|n|old|Smith, John|0", 1},
        // Looking up P itself visited B's Name: its PARENT stays recorded for A's Name, which has none.
        ReadCase{"the_parent_recorded_last_judges_elements_without_one",
                 "<A ID='Other'><Name INDEX='1' ARRAY='DATA'/></A><B ID='Else'><Name PARENT='p' INDEX='2' ARRAY='DATA'/></B>",
                 "<R><W><P><Name>n</Name></P></W></R>", "n|old|old|Smith, John|0", 1},
        ReadCase{"the_first_childs_text_picks_the_container",
                 "<A ID='Other'><Kind TEXT='car' INDEX='1' ARRAY='DATA'/></A><B ID='Else'><Kind TEXT='boat' INDEX='2' ARRAY='DATA'/></B>",
                 "<R><W><P><Kind>Boat</Kind></P></W></R>", "old|Boat|old|Smith, John|0", 1},
        ReadCase{"direct_children_of_the_root_are_never_read", "<A ID='R'><Top INDEX='1' ARRAY='DATA'/></A>",
                 "<R><Top>t</Top></R>", "old|old|old|Smith, John|0", 0},
        ReadCase{"every_element_is_read_before_its_children",
                 "<A ID='W'><P INDEX='1' ARRAY='DATA'/></A><B ID='P'><Q INDEX='2' ARRAY='DATA'/></B>",
                 "<R><W><P>a<Q>b</Q></P></W></R>", "ab|b|old|Smith, John|0", 2},
        ReadCase{"no_index_no_array_or_another_array_stores_nothing",
                 "<A ID='P'><X ARRAY='DATA'/><Y INDEX='1'/><Z INDEX='1' ARRAY='OTHER'/></A>",
                 "<R><W><P><X>x</X><Y>y</Y><Z>z</Z></P></W></R>", "old|old|old|Smith, John|0", 0},
        ReadCase{"an_index_is_the_number_it_begins_with", "<A ID='P'><X INDEX=' 2.5abc' ARRAY='DATA'/><Y INDEX='2.6' ARRAY='data'/></A>",
                 "<R><W><P><X>x</X><Y>y</Y></P></W></R>", "old|x|y|Smith, John|0", 2},
        ReadCase{"first_and_last_name_fill_one_slot",
                 "<A ID='P'><FirstName INDEX='1' ARRAY='DATA'/><LastName INDEX='1' ARRAY='DATA'/><Suffix INDEX='1' ARRAY='DATA'/></A>",
                 "<R><W><P><FirstName>John</FirstName><LastName>Smith</LastName><Suffix>Jr</Suffix></P></W></R>",
                 "Smith Jr, John|old|old|Smith, John|0", 3, ""},
        ReadCase{"a_suffix_for_the_agent_array_replaces_the_slot", "<A ID='P'><Suffix INDEX='1' ARRAY='AGENT'/></A>",
                 "<R><W><P><Suffix>Jr</Suffix></P></W></R>", "old|old|old|Jr|0", 1},
        ReadCase{"a_first_name_for_the_agent_array_merges", "<A ID='P'><FirstName INDEX='1' ARRAY='AGENT'/></A>",
                 "<R><W><P><FirstName>Jane</FirstName></P></W></R>", "old|old|old|Smith, Jane|0", 1},
        ReadCase{"address_parts_merge", "<A ID='P'><Zip INDEX='1' ARRAY='DATA'/><City INDEX='1' ARRAY='DATA'/></A>",
                 "<R><W><P><Zip>62702</Zip><City>Peoria</City></P></W></R>", "Peoria IL 62702|old|old|Smith, John|0", 2,
                 "Springfield, IL 62701"},
        ReadCase{"phone_parts_merge", "<A ID='P'><AreaCode INDEX='1' ARRAY='DATA'/></A>",
                 "<R><W><P><AreaCode>900</AreaCode></P></W></R>", "900-555-1212|old|old|Smith, John|0", 1, "800-555-1212"},
        ReadCase{"control_numbers_are_numbers", "<A ID='P'><N INDEX='1' ARRAY='CONTN'/></A>",
                 "<R><W><P><N> 7.25 </N></P></W></R>", "old|old|old|Smith, John|7.25", 1},
        // The step Gender stands before the table it is named like: passed by, as it holds no items.
        ReadCase{"an_outside_code_becomes_the_own_code",
                 "<A ID='P'><Gender TC='GENDER' INDEX='1' ARRAY='DATA'/></A><GENDER><I KEST='M' FOREIGN='A' TEXT='Male'/></GENDER>",
                 "<R><W><P><Gender tc='A'>Male</Gender></P></W></R>", "M|old|old|Smith, John|0", 1},
        ReadCase{"the_outside_code_is_compared_as_it_stands",
                 "<A ID='P'><Gender TC='GENDER' INDEX='1' ARRAY='DATA'/></A><GENDER><I KEST='M' FOREIGN='A' TEXT='Male'/></GENDER>",
                 "<R><W><P><Gender tc='a'>Male</Gender></P></W></R>", "Male|old|old|Smith, John|0", 1},
        ReadCase{"an_item_whose_own_code_follows_foreign_never_matches",
                 "<A ID='P'><Gender TC='GENDER' INDEX='1' ARRAY='DATA'/></A><GENDER><I FOREIGN='A' KEST='M' TEXT='Male'/></GENDER>",
                 "<R><W><P><Gender tc='A'>Male</Gender></P></W></R>", "Male|old|old|Smith, John|0", 1},
        ReadCase{"a_code_carries_to_elements_without_one",
                 "<A ID='P'><Gender TC='GENDER' INDEX='1' ARRAY='DATA'/><Sex TC='GENDER' INDEX='2' ARRAY='DATA'/></A>"
                 "<GENDER><I KEST='F' FOREIGN='2' TEXT='Female'/></GENDER>",
                 "<R><W><P><Gender tc='2'>Female</Gender><Sex>x</Sex></P></W></R>", "F|F|old|Smith, John|0", 2},
        ReadCase{"the_first_item_whose_outside_code_matches_ends_the_visit",
                 "<A ID='P'><Gender TC='GENDER' INDEX='1' ARRAY='DATA'/></A>"
                 "<GENDER><I FOREIGN='2' KEST='X' TEXT='x'/><I KEST='F' FOREIGN='2' TEXT='Female'/></GENDER>",
                 "<R><W><P><Gender tc='2'>Female</Gender></P></W></R>", "Female|old|old|Smith, John|0", 1}),
    kest::testing::RowName());

// Pins the exact layout of one log block, including its CRLF line ends, so a change to the format
// of the read log shows up here.
TEST_F(Reading, TheLogShowsEachElementStored) {
    const std::string log = dir.file("Read.log");
    ASSERT_TRUE(read("<A ID='P'><Name INDEX='2' ARRAY='DATA'/></A>", "<R><W><P><Name a='1' b='2'>n</Name></P></W></R>", log));
    // Attributes are numbered from 0 in this log, whereas trace_step() in the step interpreter
    // numbers them from 1. The search is for a part of the log, so lines before and after the
    // block do not matter.
    EXPECT_NE(read_all(log).find(std::string(65, '-') + "\r\nElement=P\\Name\r\nText=n\r\naryData(2)=n\r\n"
                                                        "--- Attributes ---\r\n(0) a=1\r\n(1) b=2\r\n"),
              std::string::npos)
        << read_all(log);
}

// A case names the error number and the beginning of the description. An empty description matches
// whatever text the error carries, so such a case checks the number alone.
struct ReadErrorCase {
    const char* name;
    const char* templ;
    const char* document;
    rt::Long number;
    const char* description;  // the start of it
};
void PrintTo(const ReadErrorCase& c, std::ostream* os) { *os << c.name; }

struct ReadErrors : Reading, ::testing::WithParamInterface<ReadErrorCase> {};

// Shows that a failed read is not rolled back. Elements are stored as they are met, so the array
// keeps what was written before the failing element, and a caller must not take an error to mean
// that its arrays are unchanged.
TEST_P(ReadErrors, StopTheReadAndKeepWhatWasStored) {
    const ReadErrorCase& c = GetParam();
    // The result of read() is dropped because the call is expected to leave by an exception, which
    // error_of() hands back as a value to inspect.
    const rt::Error e = error_of([&] { read(c.templ, c.document); });
    EXPECT_EQ(e.number, c.number) << e.description;
    EXPECT_TRUE(e.description.starts_with(c.description)) << e.description;
    // However deep the failure arises, the source that reaches the caller is the public method it
    // called.
    EXPECT_EQ(e.source, "KestBMSXML.clsXML.ProcessXML()");
    EXPECT_EQ(data.array()(1).text(), "stored") << "what was stored before the failure stays";
}

// Each document holds an S that goes to data slot 1 ahead of the element that fails, which is what
// lets the test look for "stored" afterwards. The index 40000 fails with error 6 before the bounds
// of the array matter, since a signed 16-bit number ends at 32767. In the last case the failure
// comes from the template: the first child of container Q is a comment and not an element.
INSTANTIATE_TEST_SUITE_P(
    Reading, ReadErrors,
    ::testing::Values(
        ReadErrorCase{"data_index_out_of_bounds", "<A ID='P'><S INDEX='1' ARRAY='DATA'/><X INDEX='0' ARRAY='DATA'/></A>",
                      "<R><W><P><S>stored</S><X>x</X></P></W></R>", 50002,
                      "Data array index out of bounds. Index=0 LBound=1 UBound=3"},
        ReadErrorCase{"agent_index_out_of_bounds", "<A ID='P'><S INDEX='1' ARRAY='DATA'/><X INDEX='2' ARRAY='AGENT'/></A>",
                      "<R><W><P><S>stored</S><X>x</X></P></W></R>", 50003,
                      "Agent array index out of bounds. Index=2 LBound=1 UBound=1"},
        ReadErrorCase{"control_number_index_out_of_bounds",
                      "<A ID='P'><S INDEX='1' ARRAY='DATA'/><X INDEX='3' ARRAY='CONTN'/></A>",
                      "<R><W><P><S>stored</S><X>x</X></P></W></R>", 50004,
                      "Alma Control Numbers array index out of bounds. Index=3 LBound=1 UBound=1"},
        ReadErrorCase{"a_control_number_that_is_no_number",
                      "<A ID='P'><S INDEX='1' ARRAY='DATA'/><X INDEX='1' ARRAY='CONTN'/></A>",
                      "<R><W><P><S>stored</S><X>abc</X></P></W></R>", 13, ""},
        ReadErrorCase{"an_index_past_sixteen_bits", "<A ID='P'><S INDEX='1' ARRAY='DATA'/><X INDEX='40000' ARRAY='DATA'/></A>",
                      "<R><W><P><S>stored</S><X>x</X></P></W></R>", 6, ""},
        ReadErrorCase{"a_container_that_begins_with_a_comment",
                      "<A ID='P'><S INDEX='1' ARRAY='DATA'/></A><B ID='Q'><!-- c --><X INDEX='2' ARRAY='DATA'/></B>",
                      "<R><W><P><S>stored</S></P><Other><X>x</X></Other></W></R>", 91, ""}),
    kest::testing::RowName());

// Each routine the error passes logs it under its own name before it raises it again.
TEST_F(Reading, AReadingErrorIsLoggedAtEveryLevel) {
    // This template has only the container that begins with a comment, so the first lookup that
    // reaches it fails and nothing is stored beforehand.
    const rt::Error e = error_of([&] {
        read("<B ID='Q'><!-- c --><X INDEX='2' ARRAY='DATA'/></B>", "<R><W><Other><X>x</X></Other></W></R>");
    });
    EXPECT_EQ(e.number, 91);
    const std::string log = read_all(plat::central_log_path());
    std::size_t at = 0;
    // The routines are listed from the innermost to the outermost, the order in which the error
    // passes them. A name given twice has to be logged twice.
    for (const char* routine : {"TestTheNode()", "FindNodeInTemplate()", "FindNodeInTemplate()", "FindXMLElementsLoop()",
                                "FindXMLElementsLoop()", "FindXMLElements()", "ProcessXML()"}) {
        // Starting each search at the last position checks the order as well as the presence of
        // the entries. The step forward by one at the end of the loop keeps a repeated name from
        // matching the same entry again.
        at = log.find(std::string("KestBMSXML.clsXML.") + routine, at);
        ASSERT_NE(at, std::string::npos) << routine << " in\n" << log;
        ++at;
    }
}

// The array is missed only when an element is to be stored in it: the template names AGENT, but
// the call passes the data array alone. The step interpreter's fetch() differs, as it tests for a
// null array and gives a message of its own.
TEST_F(Reading, AnArrayTheCallerDidNotPassFailsAtTheFirstStore) {
    const std::string templ = file("T.xml", "<T><A ID='P'><X INDEX='1' ARRAY='AGENT'/></A></T>");
    const rt::Error e = error_of([&] {
        xml.ProcessXML(pfReadXMLIntoArrays, templ, file("D.xml", "<R><W><P><X>x</X></P></W></R>"), nullptr, &data);
    });
    EXPECT_EQ(e.number, 13);
    EXPECT_EQ(e.description, "Type mismatch") << "the platform's own error";
}

// Selecting a node that does not exist is no error: the call returns true, the slots stay as they
// were and the log alone tells the caller. The calls share one set of arrays, so slot 1 says "old"
// until the last call finds something to read.
TEST_F(Reading, ASpecificReadThatFindsNothingSaysSoInTheLog) {
    const std::string log = dir.file("Read.log");
    const std::string templ = file("T.xml", "<T><A ID='Party'><Name INDEX='1' ARRAY='DATA'/></A></T>");
    const std::string doc = file("D.xml", "<R><Party id='P1'><Name>a</Name></Party><Party id='P2'><Name>b</Name></Party></R>");
    ASSERT_TRUE(xml.ProcessXML(pfReadXMLIntoArrays, templ, doc, nullptr, &data, nullptr, nullptr, 1, log, "Party", "id",
                               "P9"));
    EXPECT_EQ(data.array()(1).text(), "old");
    // The whole log is compared here, so an extra line would fail the test too. The later checks
    // look for their own lines only.
    EXPECT_EQ(read_all(log), "Template file=\"" + templ + "\"\r\nReading XML file=\"" + doc +
                                 "\"\r\nSearching for all occurrences of node \"Party\".  XPath search "
                                 "string=\"//Party[@id='P9']\"\r\nThe specific node \"Party\" was not found.  XPath "
                                 "search string=\"//Party[@id='P9']\"\r\n");
    // With neither an attribute nor an index given, the log speaks of the first occurrence and the
    // XPath has no condition.
    ASSERT_TRUE(xml.ProcessXML(pfReadXMLIntoArrays, templ, doc, nullptr, &data, nullptr, nullptr, 3, log, "Nobody"));
    EXPECT_NE(read_all(log).find("Searching for first occurrence of node \"Nobody\".  XPath search string=\"//Nobody\"\r\n"
                                 "The specific node \"Nobody\" was not found.  XPath search string=\"//Nobody\"\r\n"),
              std::string::npos)
        << read_all(log);
    // Every selected element is read, in document order: the last one stays.
    ASSERT_TRUE(xml.ProcessXML(pfReadXMLIntoArrays, templ, doc, nullptr, &data, nullptr, nullptr, 2, "", "Party", "id", ""));
    EXPECT_EQ(data.array()(1).text(), "old") << "no Party has an empty id";
    // Both Party elements name the same slot, so it goes from "old" to "a" and then to "b".
    ASSERT_TRUE(xml.ProcessXML(pfReadXMLIntoArrays, templ, doc, nullptr, &data, nullptr, nullptr, 2, log, "Party", "",
                               "", -1));
    EXPECT_EQ(data.array()(1).text(), "b") << "a negative index reads every element of the name";
    EXPECT_NE(read_all(log).find("Searching for all occurrences of node \"Party\".  XPath search string=\"//Party\"\r\n"),
              std::string::npos);
}

// A value is one text to compare with, whatever quotes or brackets it holds.
TEST_F(Reading, AnAttributeValueSelectsOnlyTheElementsThatHoldIt) {
    const std::string templ = file("T.xml", "<T><A ID='Party'><Name INDEX='1' ARRAY='DATA'/></A></T>");
    // The first id holds an apostrophe and double quotes together. An XPath 1.0 string literal has
    // no escape for its own delimiter, so such a value cannot be written as one literal in either
    // kind of quotes.
    const std::string doc = file("D.xml", "<R><Party id=\"O'Hara &quot;[0]&quot;\"><Name>a</Name></Party>"
                                          "<Party id='P2'><Name>b</Name></Party></R>");
    const struct {
        const char* value;
        const char* slot;
        // The second and third values contain pieces of XPath. Set between apostrophes as they
        // stand, each would make a condition true for both Party elements, giving a count of 2 and
        // "b" in the slot. Compared as plain text they match no id, hence 0 and "old".
        rt::Long count;
    } cases[] = {{"O'Hara \"[0]\"", "a", 1}, {"' or '1'='1", "old", 0}, {"P2' or @id!='", "old", 0}};
    for (const auto& c : cases) {
        // Without this reset, the "a" stored by the first case would still be there when the next
        // two expect "old".
        data.array().set({1}, "old");
        ASSERT_TRUE(xml.ProcessXML(pfReadXMLIntoArrays, templ, doc, nullptr, &data, nullptr, nullptr, 1, "", "Party",
                                   "id", c.value));
        EXPECT_EQ(data.array()(1).text(), c.slot) << c.value;
        // Counting must select by the same rule as reading, so both are checked with the same
        // value.
        EXPECT_EQ(xml.CountTheNodes(doc, "Party", "id", c.value), c.count) << c.value;
    }
}

struct LoadErrorCase {
    const char* name;
    const char* file_name;  // in the scratch folder, or blank
    const char* contents;   // nullptr: no such file
    // A 0 means that the exact number is left open; the test then asks only that it is not zero
    // and checks the description instead.
    rt::Long number;
};
void PrintTo(const LoadErrorCase& c, std::ostream* os) { *os << c.name; }

struct LoadErrors : Reading, ::testing::WithParamInterface<LoadErrorCase> {};

// Uses CountTheNodes() because it needs no template or arrays, so the document is the only file
// that can fail to load.
TEST_P(LoadErrors, ReachTheCallerWithTheLoggersError) {
    const LoadErrorCase& c = GetParam();
    // A blank name is passed on unchanged. Joined to the scratch folder it would no longer be
    // blank, and the check for a missing name would not be reached.
    const std::string name = std::string(c.file_name).find_first_not_of(' ') == std::string::npos
                                 ? std::string(c.file_name)
                                 : dir.file(c.file_name);
    if (c.contents) dir.write(c.file_name, c.contents);
    const rt::Error e = error_of([&] { xml.CountTheNodes(name); });
    if (c.number) {
        EXPECT_EQ(e.number, c.number);
    }
    if (c.number == 50022) {
        EXPECT_EQ(e.description, "No input file name was found.");
    }
    if (c.number == 50023) {
        EXPECT_EQ(e.description, "The file name was not found. - " + name);
    }
    // For a document that cannot be parsed, the description must lead the reader to the spot: it
    // has to contain a line number and end with the file name.
    if (!c.number) {
        EXPECT_NE(e.number, 0);
        EXPECT_TRUE(e.description.ends_with(" file=" + name)) << e.description;
        EXPECT_NE(e.description.find(" line#="), std::string::npos) << e.description;
    }
    EXPECT_EQ(e.source, "KestBMSXML.clsXML.CountTheNodes()");
}

// The missing file would normally give error 50023, as in LoadErrors. When the logger cannot be
// created, that failure takes its place and arrives as 429, still with the public method as its
// source.
TEST_F(Reading, WithoutTheCentralLoggerItsCreationErrorReachesTheCaller) {
    plat::set_central_logger_fault(plat::LoggerFault::create);
    const rt::Error e = error_of([&] { xml.CountTheNodes(dir.file("Missing.xml")); });
    // The fault is taken back right after the one call it is meant for, so that it does not
    // outlast this test.
    plat::set_central_logger_fault(plat::LoggerFault::none);
    EXPECT_EQ(e.number, 429) << e.description;
    EXPECT_EQ(e.source, "KestBMSXML.clsXML.CountTheNodes()");
}

// The malformed document leaves the element open without an end tag, so it exists on disk but
// fails while being parsed.
INSTANTIATE_TEST_SUITE_P(Loading, LoadErrors,
                         ::testing::Values(LoadErrorCase{"blank_name", "   ", nullptr, 50022},
                                           LoadErrorCase{"missing_file", "Missing.xml", nullptr, 50023},
                                           LoadErrorCase{"malformed_file", "Bad.xml", "<R><open></R>", 0}),
                         kest::testing::RowName());

}  // namespace
