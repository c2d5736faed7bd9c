/*
 * Checks the escaping of text for XML in two ways. A table compares exact output under chosen
 * options; then bytes 1 to 255 go through both attribute forms and element content, first to
 * xmllint and then back through DOMDocument. Reading back matters because a reference can be well
 * formed and still name the wrong character.
 */
#include "platform/xml/xml_text.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/test_scratch.h"
#include "platform/xml/dom_document.h"

namespace {

using plat::xml_text;
using plat::XmlTextOptions;

std::string every_byte() {
    std::string every;
    // The counter is an int because an unsigned char would wrap to 0 before reaching 256.
    for (int code = 1; code < 256; ++code) every += static_cast<char>(code);
    return every;
}

TEST(XmlText, MarkupHighBytesAndControlsAsTheOptionsSay) {
    XmlTextOptions content;
    content.greater_than = false;
    content.quote = false;
    XmlTextOptions stand_in;
    stand_in.control_stand_in = '?';
    XmlTextOptions only_cr;
    only_cr.apostrophe = true;
    only_cr.kept_controls = "\r";
    const struct {
        const char* name;
        std::string in;
        XmlTextOptions options;
        std::string out;
    } cases[] = {
        {"defaults", "A<B & \"C\" 'D' > 5", {}, "A&lt;B &amp; &quot;C&quot; 'D' &gt; 5"},
        {"content only", "A<B & \"C\" > 5", content, "A&lt;B &amp; \"C\" > 5"},
        {"apostrophe", "O'Neil", only_cr, "O&apos;Neil"},
        {"windows-1252", "Zo\xEB \x80\x96\x93\x81\xFF", {}, "Zo&#xEB; &#x20AC;&#x2013;&#x201C;&#x81;&#xFF;"},
        {"controls dropped", std::string("a\tb\nc\rd\x7f" "e\x01\x1f", 10) + std::string(1, '\0') + "f", {},
         "a\tb\nc\rd\x7f" "ef"},
        {"controls as ?", "a\tb\x01\x1b" "c", stand_in, "a\tb??c"},
        {"only cr kept", "a\tb\nc\rd\x7f" "e", only_cr, "abc\rde"},
    };
    for (const auto& c : cases) EXPECT_EQ(xml_text(c.in, c.options), c.out) << c.name;
}

// xmllint is the outside judge: every byte of Windows-1252 makes a well-formed document,
// and the parser gives back each character that was not dropped.
TEST(XmlText, EveryByteMakesAWellFormedDocumentThatReadsBack) {
    plat::testing::ScratchFolder dir;
    const std::string every = every_byte();
    // Attribute b is delimited by single quotes, so its text needs the apostrophe escaped; c
    // relies on the default escaping of double quotes.
    dir.write("every.xml", "<a b='" + xml_text(every, {.apostrophe = true}) + "' c=\"" + xml_text(every) + "\">" +
                               xml_text(every, {.greater_than = false, .quote = false}) + "</a>");
    EXPECT_EQ(std::system(("xmllint --noout '" + dir.file("every.xml") + "'").c_str()), 0);

    // Carriage return is left out because an XML parser turns a raw one into a line feed, so it
    // would not compare equal.
    std::string kept;
    for (int code = 32; code < 256; ++code) kept += static_cast<char>(code);
    msxml::DOMDocument doc;
    ASSERT_TRUE(doc.loadXML("<a>" + xml_text("\t\n" + kept) + "</a>"));
    EXPECT_EQ(doc.documentElement().text(), "\t\n" + kept);
}

}  // namespace
