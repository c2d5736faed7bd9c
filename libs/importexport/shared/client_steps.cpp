#include "libs/importexport/shared/client_steps.h"

#include "libs/util/name/name_format.h"
#include "runtime/strings.h"

namespace importexport {

NameParts rewrite_name(rt::VarArray& data, int format) {
    auto names = plat::CreateObjectAs<KestBMSName::clsFormat>("KestBMSName.clsFormat");
    NameParts p;
    names->Split(data(1).text(), p.prefix, p.first, p.middle, p.last, p.suffix, p.notes);
    names->ProperCase(p.prefix, p.first, p.middle, p.last, p.suffix);
    data.set({1}, names->Join(p.prefix, p.first, p.middle, p.last, p.suffix, p.notes, format));
    return p;
}

std::string without_tokens(std::string text) {
    // Most fields hold no token: 999 of them a client.
    if (text.find("KESTXML") == std::string::npos) return text;
    for (const auto& [token, c] : {std::pair{"KESTXMLGT", ">"}, {"KESTXMLLT", "<"}, {"KESTXMLAPOS", "'"},
                                   {"KESTXMLAMP", "&"}})
        text = rt::Replace(text, token, c);
    return text;
}

void restore_line_breaks(rt::VarArray& data) {
    for (rt::Long i = 1; i <= data.ubound(1); ++i)
        if (data(i).text().find("/n/") != std::string::npos) data.set({i}, rt::Replace(data(i).text(), "/n/", "\r\n"));
}

}  // namespace importexport
