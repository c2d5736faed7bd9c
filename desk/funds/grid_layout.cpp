/*
 * Reads a grid's column layout for one carrier from an INI file. ReadGridLayout asks GetIniValue
 * for the column count, the caption and then COL1 onwards; each lookup opens the file anew, finds
 * the heading and lets section_value read on from there. Errors stop at two levels: inside a
 * lookup they fail that key alone, while a value that is no number ends the whole read with false
 * and leaves the columns gathered so far.
 */
#include "desk/funds/fund_grid.h"
#include "runtime/convert.h"
#include "runtime/seq_file.h"
#include "runtime/strings.h"

namespace desk {

namespace {

// Must match the highest index column_of uses, f[11], because the count is checked only before
// that call.
constexpr std::size_t kColumnFields = 12;

// The key's value in the section, read as the layout file has always been read: the
// heading may stand anywhere in its line, the value runs to the next "=".
std::string section_value(rt::SeqInput& in, const std::string& key) {
    const std::string wanted = rt::UCase(rt::Trim(key));
    // Reads before it tests for the end, so a heading on the last line fails the lookup and does
    // not give an empty value.
    do {
        const std::string line = in.line_input();
        // The next heading ends the search. The empty result still counts as found, so an absent
        // FORM_CAPTION blanks the caller's caption.
        if (rt::Left(rt::Trim(line), 1) == "[") return {};
        const std::vector<std::string> parts = rt::Split(line, "=");
        if (!parts.empty() && rt::UCase(rt::Trim(parts[0])) == wanted) {
            if (parts.size() < 2) rt::raise(rt::err::subscript, "GetIniValue", key + " has no value");
            return rt::Trim(parts[1]);
        }
    } while (!in.eof());
    return {};
}

// Needs all twelve fields. Only the alignment is converted, so it alone can raise here.
clsColumn column_of(const std::vector<std::string>& f) {
    clsColumn c;
    c.Caption = f[0];
    c.FieldName = f[1];
    c.PercentWidth = f[2];
    c.DesktopBackColor = f[3];
    c.DesktopForeColor = f[4];
    c.WebBackColor = f[5];
    c.WebForeColor = f[6];
    c.Editable = f[7];
    c.Alignment = rt::CInt(f[8]);
    c.DefaultValue = f[9];
    c.Format = f[10];
    c.IsKey = f[11];
    return c;
}

}  // namespace

// Without the heading, value is cleared and the result is false; after an error the result is
// false too, but value keeps what it held.
bool clsGrid::GetIniValue(const std::string& file, const std::string& section, const std::string& key,
                          std::string& value) const {
    try {
        rt::SeqInput in(file);
        const std::string heading = "[" + rt::UCase(rt::Trim(section)) + "]";
        while (!in.eof()) {
            if (rt::UCase(rt::Trim(in.line_input())).find(heading) == std::string::npos) continue;
            value = section_value(in, key);
            return true;
        }
        value.clear();
        return false;
    } catch (const rt::Error&) {
        return false;
    }
}

bool clsGrid::ReadGridLayout(std::vector<clsColumn>& p_colGridDescription, std::string p_strCompanyID,
                             std::string p_strINIFile, std::string& p_strFormCaption, bool p_blnCashValue) {
    p_strINIFile = rt::Trim(p_strINIFile);
    p_colGridDescription.clear();
    try {
        std::string value;
        // A failed lookup means no columns and success, but a section without the key gives an
        // empty text, on which CInt raises.
        const rt::Integer columns = GetIniValue(p_strINIFile, p_strCompanyID, "NUMBER_COLUMNS", value) ? rt::CInt(value) : 0;
        if (GetIniValue(p_strINIFile, p_strCompanyID, "FORM_CAPTION", value)) p_strFormCaption = value;
        for (rt::Integer i = 1; i <= columns; ++i) {
            // fault: a failed lookup would leave the previous column's text here and show that
            // column twice in place of the broken key, so each key starts from nothing.
            value.clear();
            GetIniValue(p_strINIFile, p_strCompanyID, "COL" + std::to_string(i), value);
            const std::vector<std::string> fields = rt::Split(value, "|");
            // A column left out does not end the loop, so later ones move up.
            if (fields.size() != kColumnFields) continue;
            if (rt::UCase(fields[1]) == "CASHVALUE" && !p_blnCashValue) continue;
            p_colGridDescription.push_back(column_of(fields));
        }
        return true;
    } catch (const rt::Error&) {
        return false;
    }
}

void register_fund_grid_classes() {
    plat::RegisterClassOf<clsColumn>(kColumnClass);
    plat::RegisterClassOf<clsData>(kDataClass);
    plat::RegisterClassOf<clsGrid>(kGridClass);
}

}  // namespace desk
