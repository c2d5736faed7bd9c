/*
 * Reworks one client's fields during an import. The name is rewritten inside the data array and
 * its parts are handed back for the client record; the token and line break steps undo what the
 * export's token form put in.
 */
#include "libs/importexport/shared/client_steps.h"

#include "libs/util/name/name_format.h"
#include "runtime/strings.h"

namespace importexport {

NameParts rewrite_name(rt::VarArray& data, int format, const StepLog& log) {
    auto names = plat::CreateObjectAs<KestBMSName::clsFormat>("KestBMSName.clsFormat");
    NameParts p;
    names->Split(data(1).text(), p.prefix, p.first, p.middle, p.last, p.suffix, p.notes);
    // An empty StepLog tests false, so a caller without a log skips these lines.
    if (log) {
        for (const auto& [label, value] :
             {std::pair{"l_strNamePrefix=", p.prefix}, {"l_strFirstName=", p.first}, {"l_strMiddleName=", p.middle},
              {"l_strLastName=", p.last}, {"l_strNameSuffix=", p.suffix}, {"l_strClientNotes=", p.notes}})
            log(label, value);
        log("Proper casing client name... l_astrData(1)=", data(1).text());
    }
    // Changes the parts in place, so the joined name and the returned parts are both proper-cased.
    names->ProperCase(p.prefix, p.first, p.middle, p.last, p.suffix);
    if (log) log("Joining client name...", "");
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
    // Fields without the mark are not written again.
    for (rt::Long i = 1; i <= data.ubound(1); ++i)
        if (data(i).text().find("/n/") != std::string::npos) data.set({i}, rt::Replace(data(i).text(), "/n/", "\r\n"));
}

}  // namespace importexport
