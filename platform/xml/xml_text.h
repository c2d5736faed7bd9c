#pragma once
// Text placed into an XML document's content or attribute values. The suite holds text in
// Windows-1252: every byte past ASCII goes out as a reference to the character it stands for
// (0xE9 is &#xE9;, the dash 0x96 &#x2013;, never the C1 control of the same number), so a
// document without an encoding declaration stays well-formed UTF-8.
#include <string>
#include <string_view>

namespace plat {

struct XmlTextOptions {
    bool greater_than = true;  // '>' as &gt;
    bool quote = true;         // '"' as &quot;
    bool apostrophe = false;   // '\'' as &apos;
    // The control characters (below 32, and 127) that go out as they are. XML 1.0 carries
    // tab, line feed, carriage return and 127; no other may be listed.
    std::string_view kept_controls = "\t\n\r\x7f";
    // What any other control character becomes; '\0' leaves it out.
    char control_stand_in = '\0';
};

// '&' and '<' always go out as entities; the rest as the options say.
std::string xml_text(std::string_view text, const XmlTextOptions& options = {});

}  // namespace plat
