#include "platform/xml/xml_text.h"

#include <cstdio>

#include "runtime/cp1252.h"

namespace plat {
namespace {

bool is_control(unsigned char code) { return code < 32 || code == 127; }

// fault: a reference to the byte itself (&#x80;) reads back as a control character, so the
// euro sign, dashes and curly quotes of Windows-1252 would be lost on the way through a
// document; the reference names the character the byte stands for.
void put_reference(std::string& out, unsigned char code) {
    char reference[12];
    std::snprintf(reference, sizeof reference, "&#x%X;", static_cast<unsigned>(rt::cp1252_to_unicode(code)));
    out += reference;
}

}  // namespace

std::string xml_text(std::string_view text, const XmlTextOptions& options) {
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        const auto code = static_cast<unsigned char>(ch);
        if (ch == '&') out += "&amp;";
        else if (ch == '<') out += "&lt;";
        else if (ch == '>' && options.greater_than) out += "&gt;";
        else if (ch == '"' && options.quote) out += "&quot;";
        else if (ch == '\'' && options.apostrophe) out += "&apos;";
        else if (code >= 128) put_reference(out, code);
        else if (!is_control(code) || options.kept_controls.find(ch) != std::string_view::npos) out += ch;
        else if (options.control_stand_in != '\0') out += options.control_stand_in;
    }
    return out;
}

}  // namespace plat
