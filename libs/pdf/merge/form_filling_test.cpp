// Form values into PDF forms: the key lookup, the packed values of form controls, and
// whole forms filled and flattened, checked with qpdf and pdftotext.
#include <gtest/gtest.h>

#include "libs/pdf/merge/cls_merge.h"
#include "libs/pdf/merge/find_value_of_key.h"
#include "libs/pdf/merge/merge_test_fixture.h"
#include "runtime/expect_error.h"

namespace KestBMSMergePDF {
namespace {

using namespace KestBMSMergePDF::testing;

// One lookup and the value expected of it; the name only labels the row when it fails.
struct KeyCase {
    const char* name;
    const char* pairs;
    const char* key;
    const char* value;
};

// The rows pass no rest, so a match ends the lookup at once and "k=1;k=2" gives "1". For "pdf==5;"
// only the four characters of "PDF=" are cut off, which leaves "=5".
TEST(FindValueOfKey, FindsTheValueOfAKey) {
    const KeyCase cases[] = {
        {"pdf pair", "PDF=Y;value=N", "pdf", "Y"},
        {"value pair", "PDF=Y;value=N", "value", "N"},
        {"absent key", "PDF=Y;value=N", "other", ""},
        {"key with blanks around", "PDF=Y;value=N", "  Value ", "N"},
        {"empty text", "", "pdf", ""},
        {"no semicolon is its own value", "pdf=Y", "value", "pdf=Y"},
        {"blanks before an element", "a=1;  value=N ;", "value", "N "},
        {"value that begins with =", "pdf==5;", "pdf", "=5"},
        {"blank between key and = does not match", "pdf =Y;", "pdf", ""},
        {"first of two without a rest", "k=1;k=2", "k", "1"},
    };
    for (const KeyCase& c : cases) {
        // EXPECT_EQ lets the loop go on after a failed row, so this trace is what tells which row
        // it was.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FindValueOfKey(c.pairs, c.key), c.value);
    }
}

// The rest starts as "kept" because the function writes it only when some element did not match; a
// preset text tells "left alone" from "emptied".
TEST(FindValueOfKey, WithARestTheLastMatchWinsAndTheRestHoldsTheOthers) {
    std::string rest = "kept";
    // "k=1" sets the value and "k=2" replaces it. " b=y" reaches the rest with its leading blank,
    // since the element is stored as split and not as trimmed for the comparison.
    EXPECT_EQ(FindValueOfKey("k=1;a=x; b=y;k=2", "K", &rest), "2");
    EXPECT_EQ(rest, "a=x; b=y;");
    rest = "kept";
    EXPECT_EQ(FindValueOfKey("k=1;", "k", &rest), "1");
    EXPECT_EQ(rest, "kept");
}

// Records what the form filling writes, in order.
class RecordingForm : public FormFields {
public:
    // Zero fields and an empty name are enough: the tests hand this form straight to
    // SetTheFieldValue, while walking the fields by number is the work of fill_form_fields.
    rt::Integer CountFormFields() override { return 0; }
    std::string GetFormFieldName(rt::Integer) override { return {}; }
    void SetFormFieldData(const std::string& name, const std::string& value) override {
        calls.push_back(name + "=" + value);
    }
    void SetFormFieldImage(const std::string& name, const StampImage& image) override {
        // Only the size is recorded, with no closing ">", so expected texts must end the same way,
        // as in "<image 500x100".
        calls.push_back(name + "<image " + std::to_string(image.width) + "x" + std::to_string(image.height));
    }
    // Texts and pictures share one list, so the order between the two kinds is checked as well.
    std::vector<std::string> calls;
};

struct FieldCase {
    const char* name;
    const char* field;
    const char* value;
    // The complete list of calls: an extra write or another order fails the case.
    std::vector<std::string> written;
};

// GoogleTest finds this through argument-dependent lookup, so it has to stay in the namespace of
// FieldCase.
void PrintTo(const FieldCase& c, std::ostream* os) { *os << c.name; }

class SetTheFieldValueTest : public ::testing::TestWithParam<FieldCase> {};

TEST_P(SetTheFieldValueTest, WritesWhatTheValueSays) {
    const FieldCase& c = GetParam();
    RecordingForm form;
    clsMerge merge;
    ASSERT_TRUE(merge.SetTheFieldValue(c.field, c.value, form, nullptr));
    EXPECT_EQ(form.calls, c.written);
}

// With type 1 and an empty pdf pair, index 1 gives "X" and index 0 gives "". With types 2 and 3
// the index picks the numbered field: "pdf=Gold;value=@@3@@2@@d" writes "X" to Plan-2, then "Gold"
// to Plan. The case names become test names, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(
    Values, SetTheFieldValueTest,
    ::testing::Values(
        FieldCase{"plain", "Name", "Smith", {"Name=Smith"}},
        FieldCase{"plain_empty", "Name", "", {"Name="}},
        FieldCase{"checkbox_no_value_index_1", "Box", "pdf=;value=@@1@@1@@d", {"Box=X"}},
        FieldCase{"checkbox_no_value_index_0", "Box", "pdf=;value=@@1@@0@@d", {"Box="}},
        FieldCase{"checkbox_no", "Box", "pdf= no ;value=@@1@@1@@d", {"Box="}},
        FieldCase{"checkbox_other_value", "Box", "pdf=Yes;value=@@1@@0@@d", {"Box=Yes"}},
        FieldCase{"radio_with_value", "Plan", "pdf=Gold;value=@@3@@2@@d", {"Plan-2=X", "Plan=Gold"}},
        FieldCase{"radio_without_value", "Plan", "pdf=;value=@@3@@2@@d", {"Plan-2=X"}},
        FieldCase{"list_with_value", "State", "pdf=;value=Ohio@@2@@4@@d", {"State-4=X", "State=Ohio"}},
        FieldCase{"blank_pdf_pair_takes_value", "Name", "pdf= ;value=Jones@@0@@0@@d", {"Name=Jones"}},
        FieldCase{"signature_data_empty", "SIGNATURE_DATA_CLIENT", "", {"SIGNATURE_DATA_CLIENT="}},
        FieldCase{"signature_data_text",
                  "SIGNATURE_DATA_CLIENT",
                  "J Smith",
                  {"SIGNATURE_IMAGE_CLIENT<image 500x100", "SIGNATURE_DATA_CLIENT=J Smith"}}),
    [](const ::testing::TestParamInfo<FieldCase>& info) { return std::string(info.param.name); });

TEST(SetTheFieldValue, APackedValueOfTwoPartsFailsWithSubscriptOutOfRange) {
    plat::testing::ScratchFolder dir;
    RecordingForm form;
    clsMerge merge;
    try {
        // This splits into two parts, so the index and the description are missing.
        merge.SetTheFieldValue("Plan", "pdf=Y@@3", form, nullptr);
        FAIL() << "no error";
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.number, rt::err::subscript);
        EXPECT_EQ(e.source, "KestBMSMergePDF.clsMerge.SetTheFieldValue()");
        // The description is the error's own; which field and value is for the error log.
        EXPECT_EQ(e.description, rt::error_text(rt::err::subscript));
    }
    // The error has to come before the first write, so that a malformed value leaves the form
    // untouched.
    EXPECT_TRUE(form.calls.empty());
}

// A signature that fails to be written stays out of the error and its log as well.
TEST(SetTheFieldValue, AFailedSignatureFieldKeepsTheSignatureOutOfTheError) {
    RecordingForm form;
    clsMerge merge;
    const rt::Error e = rt::testing::error_of([&] { merge.SetTheFieldValue("SIGNATURE_DATA_CLIENT", "J Smith@@3", form, nullptr); });
    // The number shows that the call failed on the missing parts, which makes the check of the
    // description below meaningful.
    EXPECT_EQ(e.number, rt::err::subscript);
    EXPECT_EQ(e.description.find("J Smith"), std::string::npos) << e.description;
}

class FormMergeTest : public ::testing::Test {
protected:
    FormMergeTest() { RegisterClasses(); }

    // Plan with Plan-1 and Plan-2 forms one numbered group. Unknown is the field that gets no
    // value, and SIGNATURE_IMAGE_CLIENT is skipped by the filling loop and receives its picture
    // when SIGNATURE_DATA_CLIENT is set.
    std::string form_pdf() {
        return write_form_pdf(dir.file("form.pdf"), {{FixtureField::text, "Name", 72, 700},
                                                     {FixtureField::text, "Plan", 72, 660},
                                                     {FixtureField::text, "Plan-1", 72, 620},
                                                     {FixtureField::text, "Plan-2", 250, 620},
                                                     {FixtureField::check_box, "Smoker", 72, 580},
                                                     {FixtureField::check_box, "Married", 250, 580},
                                                     {FixtureField::text, "Unknown", 72, 540},
                                                     {FixtureField::push_button, "SIGNATURE_IMAGE_CLIENT", 72, 480},
                                                     {FixtureField::text, "SIGNATURE_DATA_CLIENT", 300, 480}});
    }

    plat::testing::ScratchFolder dir;
    clsMerge merge;
};

TEST_F(FormMergeTest, FillsTheFormFromTheValuesAndFlattensIt) {
    NameValueCollection values;
    values.Add("Name", "M\xFCller");  // Windows-1252, as the suite's texts are
    // Plan-1 and Plan-2 have no items of their own; fill_form_fields cuts the dash and digit off
    // and reads this value under Plan. Type 3 with index 2 marks Plan-2.
    values.Add("Plan", "pdf=;value=Gold@@3@@2@@Plan chosen");
    // The pdf pair decides here: "NO" leaves the box clear although the index is 1, while Married,
    // with an empty pair and the same index, is ticked.
    values.Add("Smoker", "pdf=NO;value=@@1@@1@@Smoker");
    values.Add("Married", "pdf=;value=@@1@@1@@Married");
    // A picture 60 wide, a width that can be told from the 500 of a signature drawn from text.
    values.Add("SIGNATURE_DATA_CLIENT", base64_png(60, 12));
    std::vector<std::string> files = {form_pdf(), write_plain_pdf(dir.file("ledger.pdf"), "Ledger", 2)};
    const std::string out = dir.file("out.pdf");
    const std::string log = dir.file("merge.log");
    ASSERT_TRUE(merge.Merge(files, out, &values, true, log));

    EXPECT_TRUE(check_passes(out));
    // One page of the form and two of the ledger.
    EXPECT_EQ(page_count(out), 3);
    const std::string text = text_of(out);
    EXPECT_NE(text.find("Müller"), std::string::npos) << text;
    EXPECT_NE(text.find("Gold"), std::string::npos) << text;
    EXPECT_NE(text.find("X"), std::string::npos) << text;
    // First and last position agree when the word occurs once, but also when it is absent; the
    // check after next rules out the second case.
    EXPECT_EQ(text.find("TICKED"), text.rfind("TICKED")) << "only Married is ticked:\n" << text;
    EXPECT_NE(text.find("TICKED"), std::string::npos) << text;
    EXPECT_NE(text.find("Ledger page 2"), std::string::npos);

    // qpdf's QDF form leaves the objects readable, so their names can be searched for as plain
    // text.
    const std::string qdf = qdf_of(out);
    EXPECT_EQ(qdf.find("/AcroForm"), std::string::npos) << "flattened: no form left";
    EXPECT_EQ(qdf.find("/Widget"), std::string::npos);
    EXPECT_NE(qdf.find("/Width 60"), std::string::npos) << "the signature picture is in the output";

    const std::string lines = plat::testing::read_all(log);
    EXPECT_NE(lines.find("PDF FIELD NAME NOT FOUND IN DATA - Unknown"), std::string::npos);
    EXPECT_NE(lines.find("Finished merging data with PDF files!"), std::string::npos);
    // Relies on base64_png returning the same text for the same size as in the values above.
    EXPECT_EQ(lines.find(base64_png(60, 12)), std::string::npos) << "the signature stays out of the log";
    // The log was asked for and the inputs stay; a leftover temporary file would fail this.
    expect_only_files(dir.path(), {"form.pdf", "ledger.pdf", "merge.log", "out.pdf"});
}

// A null collection makes the item count 0, so merge_pass skips the filling but still flattens the
// fields.
TEST_F(FormMergeTest, WithoutValuesTheFormIsFlattenedEmpty) {
    std::vector<std::string> files = {form_pdf()};
    ASSERT_TRUE(merge.Merge(files, dir.file("out.pdf"), nullptr));
    EXPECT_TRUE(check_passes(dir.file("out.pdf")));
    EXPECT_EQ(qdf_of(dir.file("out.pdf")).find("/Widget"), std::string::npos);
    EXPECT_EQ(text_of(dir.file("out.pdf")).find("TICKED"), std::string::npos);
}

}  // namespace
}  // namespace KestBMSMergePDF
