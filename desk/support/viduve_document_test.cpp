// The VIDuve document of a client: read back by xmllint (well-formed, and the values
// asked by XPath), the rider blocks and rated-class elements, the codes, the phone and
// address splits, and a document that cannot be finished.
#include "desk/support/viduve_document.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/output/tool_run.h"
#include "runtime/paths.h"
#include "tests/support/row_name.h"

namespace desk {
namespace {

// The arguments of XMLCreateFile are kept as members, so a test changes only the slots it is
// about, calls write(), and then asks the file on disk through xpath() or well_formed(). Both read
// the last document written, so a change to the members shows only after another write().
class Viduve : public ::testing::Test {
protected:
    void SetUp() override {
        // The bounds are part of the input: the writer indexes these arrays directly, and a
        // control array that ends too early stops the document with an error, as a later test
        // shows.
        data.redim(1, 999);
        agent.redim(0, 50);
        control.redim(1, 20);
        // The demo's second client, as its file holds it.
        data(1) = "Demo, Brian";
        data(2) = "40";
        data(3) = "Male";
        data(4) = "Preferred";
        data(5) = "OH";
        data(6) = "400000";
        data(7) = "UL";
        data(8) = "Larkspur Flex UL";
        data(10) = "Monthly";
        // Slot 12 switches the riders as a whole; 18, 20 and 27 then choose ADB, CTR and WP. With
        // ADB's amount in slot 45 and CTR's in slot 81, this client gets ADB=100000 and CTR=10 and
        // no waiver.
        data(12) = "Yes";
        data(18) = "Yes";
        data(20) = "Yes";
        data(27) = "No";
        data(43) = "Level";
        data(45) = "100000";
        data(81) = "10";
        agent(1) = "Agent, Sample";
        agent(2) = "CLU";
        agent(4) = "1 Main Street";
        agent(5) = "Columbus, OH 43215";
        agent(6) = "(800)555-1212";
        agent(28) = "L-1";
        // Slot 1 comes back as PaymentAmt and slot 13 as TargetPremAmt.
        control(1) = 512.5;
        control(2) = 400000;
        control(13) = 4800;
    }
    std::string write() {
        VIDuve doc;
        doc.XMLCreateFile(file, data, agent, control, dtd);
        // EXPECT, not ASSERT: a fatal assertion returns without a value, which a function
        // returning a string cannot compile. After a failure here the test therefore goes on.
        EXPECT_EQ(doc.ErrorNumber(), 0) << doc.ErrorDescription();
        return rt::read_file(file);
    }
    // The XPath's value in the written document, as xmllint reads it.
    std::string xpath(const std::string& expression) {
        return plat::xpath_value(file, expression);
    }
    // --noout keeps xmllint from echoing the document; exit code 0 means it parsed.
    bool well_formed() { return plat::run_tool("xmllint --noout '" + file + "'").rc == 0; }

    rt::Array<std::string> data, agent;
    rt::Array<double> control;
    std::string dtd;
    const std::string file = std::filesystem::current_path().string() + "/kestapps.xml";
};

TEST_F(Viduve, TheDemoClientReadsBackAsThePartnerReadsIt) {
    const std::string text = write();
    ASSERT_TRUE(well_formed()) << text;
    // rfind with position 0 can match only at the very start, so this tests a prefix: 0 when the
    // text begins so, npos otherwise.
    EXPECT_EQ(text.rfind("<?xml version=\"1.0\" standalone=\"yes\"?>\r\n\r\n<OLifE>\r\n<Holding id=\"Holding_1\">\r\n", 0),
              0u);
    EXPECT_EQ(xpath("string(//Party[@id='Party_1']/ResidenceState/@tc)"), "41") << "Ohio";
    EXPECT_EQ(xpath("string(//PaymentMode/@tc)"), "4");
    EXPECT_EQ(xpath("string(//PaymentMode)"), "Monthly");
    EXPECT_EQ(xpath("string(//DeathBenefitOptType/@tc)"), "1") << "the option's name reads as its code";
    EXPECT_EQ(xpath("string(//IssueGender/@tc)"), "1");
    EXPECT_EQ(xpath("string(//PaymentAmt)"), "512.5");
    EXPECT_EQ(xpath("string(//TargetPremAmt)"), "4800");
    EXPECT_EQ(xpath("count(//MinPremAmt)"), "0") << "a minimum premium of 0 is left out";
    // The index in an XPath step counts among siblings, so this also fixes the order of the
    // riders: ADB, then CTR, then WP.
    EXPECT_EQ(xpath("concat(//CovOption[1]/ShortName,'=',//CovOption[1]/DeathBenefitAmt)"), "ADB=100000");
    EXPECT_EQ(xpath("concat(//CovOption[2]/ShortName,'=',//CovOption[2]/OptionAmt)"), "CTR=10");
    EXPECT_EQ(xpath("count(//CovOption)"), "2") << "no waiver";
    EXPECT_EQ(xpath("count(//TempTableRating)"), "0") << "a class that is not rated";
    EXPECT_EQ(xpath("concat(//Party[@id='Party_1']//FirstName,'|',//Party[@id='Party_1']//LastName)"), "Brian|Demo");
    EXPECT_EQ(xpath("concat(//Phone[1]/AreaCode,'|',//Phone[1]/DialNumber)"), "800|555-1212");
    // An absent node and an empty one both give an empty string in concat, so this holds whether
    // the second Phone has empty parts or lacks them.
    EXPECT_EQ(xpath("concat(//Phone[2]/AreaCode,'|',//Phone[2]/DialNumber)"), "|") << "no fax";
    EXPECT_EQ(xpath("concat(//City,'|',//AddressState,'|',//Zip)"), "Columbus|OH|43215");
    EXPECT_EQ(xpath("string(//Relation[@id='Relation_2']/RelationRoleCode/@tc)"), "37");
    EXPECT_NE(text.find("\r\n   <Policy>\r\n      <LineOfBusiness tc=\"2\">Rovo</LineOfBusiness>\r\n"), std::string::npos);
}

TEST_F(Viduve, RidersOnlyWithTheRiderSwitchAndRatingsOnlyForARatedClass) {
    // The mixed cases are deliberate: "yes" and "YES" must count like "Yes".
    data(12) = "yes";
    data(20) = "No";
    data(27) = "YES";
    // This class and the bare "R-" used by the code table both count as rated, while "Preferred"
    // does not. Rating 16 is then written as the letter P with code 19.
    data(4) = "ra-Table 4";
    data(29) = "16";
    write();
    EXPECT_EQ(xpath("concat(//CovOption[1]/ShortName,',',//CovOption[2]/ShortName)"), "ADB,WP");
    EXPECT_EQ(xpath("count(//CovOption[ShortName='WP']/*)"), "3") << "the waiver has no amount";
    EXPECT_EQ(xpath("concat(//TempTableRating/@tc,' ',//TempTableRating)"), "19 P");
    // Slots 18 and 27 still ask for their riders here, so only the main switch can account for the
    // count of 0.
    data(12) = "No";
    write();
    EXPECT_EQ(xpath("count(//CovOption)"), "0");
}

TEST_F(Viduve, TextsWithMarkupCharactersAreEscaped) {
    data(1) = "A & B <Trust>, \"C\"";
    write();
    ASSERT_TRUE(well_formed());
    // xmllint resolves the entities while parsing, so the value must equal the raw input, not its
    // escaped form.
    EXPECT_EQ(xpath("string(//Party[@id='Party_1']/FullName)"), "A & B <Trust>, \"C\"");
}

// Names are Windows-1252 and the document is UTF-8: an accent, a curly quote or a stray
// control must not make the partner refuse it.
TEST_F(Viduve, AccentedNamesAndControlCharactersKeepTheDocumentWellFormed) {
    // 0xF1 is U+00F1, bytes C3 B1 in UTF-8, and the 0x01 is dropped. A hex escape swallows every
    // hex digit after it, so a letter from a to f directly behind one would change the byte; the
    // letters here are all outside that range.
    data(1) = "Mu\xF1oz, Zo\xEB\x01";
    agent(1) = "O\x92Hara, \x93Sam\x94";
    write();
    ASSERT_TRUE(well_formed());
    EXPECT_EQ(xpath("string(//Party[@id='Party_1']/FullName)"), "Mu\xC3\xB1oz, Zo\xC3\xAB");
    EXPECT_EQ(xpath("string(//Party[@id='Party_1']//FirstName)"), "Zo\xC3\xAB");
    EXPECT_EQ(xpath("string(//Party[@id='Party_2']/FullName)"), "O\xE2\x80\x99Hara, \xE2\x80\x9CSam\xE2\x80\x9D");
}

TEST_F(Viduve, ADefinitionNameMakesTheDocumentNotStandalone) {
    dtd = "olife.dtd";
    const std::string text = write();
    EXPECT_EQ(text.rfind("<?xml version=\"1.0\" standalone=\"no\"?>\r\n<!DOCTYPE OLifE SYSTEM \"olife.dtd\">\r\n\r\n", 0),
              0u);
}

// The file is replaced as the writing starts: a document that cannot be finished leaves
// neither the earlier client's document nor half of its own.
TEST_F(Viduve, ADocumentThatCannotBeFinishedLeavesNoDocument) {
    // Seeded so that the missing file at the end proves a removal, not merely that nothing was
    // written.
    rt::write_file(file, "earlier");
    control.redim(1, 2);  // no target or minimum premium
    VIDuve doc;
    doc.XMLCreateFile(file, data, agent, control, dtd);
    // 9 is Basic's "Subscript out of range", raised when the writer reads past control's new upper
    // bound of 2.
    EXPECT_EQ(doc.ErrorNumber(), 9);
    EXPECT_FALSE(doc.ErrorDescription().empty());
    EXPECT_FALSE(rt::file_exists(file));
    VIDuve missing_folder;
    // The folder does not exist, so here the file cannot even be opened; the test asks for some
    // error number, not a particular one.
    missing_folder.XMLCreateFile(file + ".d/none/kestapps.xml", data, agent, control, dtd);
    EXPECT_GT(missing_folder.ErrorNumber(), 0);
    control.redim(1, 20);
    write();
    EXPECT_TRUE(well_formed());
}

// One row puts `value` in slot `field` of data and expects `element` to read as its tc attribute,
// a blank and its text.
struct CodeCase {
    const char* name;
    rt::Long field;
    const char* value;
    const char* element;
    const char* expected;  // "code text"
};
void PrintTo(const CodeCase& row, std::ostream* os) { *os << row.name; }

// Viduve already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class ViduveCodes : public Viduve, public ::testing::WithParamInterface<CodeCase> {};

TEST_P(ViduveCodes, ReadAsThePartnerCodes) {
    const CodeCase& row = GetParam();
    // The rating element appears only for a rated class, so the rows for slot 29 need this. It is
    // set before the row's own slot, which would win if a row used slot 4.
    data(4) = "R-";
    data(row.field) = row.value;
    write();
    EXPECT_EQ(xpath(std::string("concat(//") + row.element + "/@tc,' '," + "//" + row.element + ")"), row.expected);
}

// A value not in its list gives code 0, but the text differs: modes, options and ratings become
// "Unknown", while a state keeps what was typed, as in "0 ZZ". Listed states keep their typing
// too: "wy" gives "59 wy".
INSTANTIATE_TEST_SUITE_P(
    Codes, ViduveCodes,
    ::testing::Values(CodeCase{"SemiAnnualInMixedCase", 10, "Semi-Annual", "PaymentMode", "2 Semi-Annual"},
                      CodeCase{"ModeNotListed", 10, "Fortnightly", "PaymentMode", "0 Unknown"},
                      CodeCase{"OptionB", 43, "b", "DeathBenefitOptType", "2 Increasing (DB = Face + Cash)"},
                      CodeCase{"OptionIncreasing", 43, "Increasing", "DeathBenefitOptType",
                               "2 Increasing (DB = Face + Cash)"},
                      CodeCase{"OptionUnknown", 43, "C", "DeathBenefitOptType", "0 Unknown"},
                      CodeCase{"RatingLetterP", 29, "P", "TempTableRating", "19 P"},
                      CodeCase{"RatingNone", 29, "", "TempTableRating", "1 None"},
                      CodeCase{"RatingAA", 29, "AA", "TempTableRating", "3 AA"},
                      CodeCase{"Rating99", 29, "99", "TempTableRating", "20 U"},
                      CodeCase{"Rating17", 29, "17", "TempTableRating", "0 Unknown"},
                      CodeCase{"VariableUl", 7, "Variable UL", "ProductType", "4 VUL"},
                      CodeCase{"StateOutsideTheList", 5, "ZZ", "ResidenceState", "0 ZZ"},
                      CodeCase{"WyomingLast", 5, "wy", "ResidenceState", "59 wy"}),
    kest::testing::RowName());

struct PhoneCase {
    const char* name;
    const char* number;
    const char* area;
    const char* dial;
};
void PrintTo(const PhoneCase& row, std::ostream* os) { *os << row.name; }

class PhoneSplit : public ::testing::TestWithParam<PhoneCase> {};

// The area code is found by its punctuation, not by counting digits: 8005551212 stays whole as the
// dial number, and 555-1212 has no area code.
TEST_P(PhoneSplit, AreaCodeAndDialNumber) {
    const PhoneParts p = SplitPhoneNumber(GetParam().number);
    EXPECT_EQ(p.area, GetParam().area);
    EXPECT_EQ(p.dial, GetParam().dial);
}

INSTANTIATE_TEST_SUITE_P(Numbers, PhoneSplit,
                         ::testing::Values(PhoneCase{"Parentheses", "(800)555-1212", "800", "555-1212"},
                                           PhoneCase{"Dashes", "800-555-1212", "800", "555-1212"},
                                           PhoneCase{"LocalNumber", "555-1212", "", "555-1212"},
                                           PhoneCase{"DigitsOnly", "8005551212", "", "8005551212"},
                                           PhoneCase{"Empty", "", "", ""}),
                         kest::testing::RowName());

// The zip may be missing, but a lone word is not taken for a city: "Columbus" gives three empty
// parts. The bars in the joined text show which part is empty.
TEST(AddressSplit, CityStateAndZip) {
    const auto parts = [](const std::string& line) {
        const AddressParts p = SplitCityStateZip(line);
        return p.city + "|" + p.state + "|" + p.zip;
    };
    EXPECT_EQ(parts("Columbus, OH 43215"), "Columbus|OH|43215");
    EXPECT_EQ(parts("Columbus OH 43215"), "Columbus|OH|43215");
    EXPECT_EQ(parts("Columbus, OH"), "Columbus|OH|");
    EXPECT_EQ(parts("Columbus"), "||");
    EXPECT_EQ(parts(""), "||");
}

}  // namespace
}  // namespace desk
