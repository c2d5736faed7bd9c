#include "desk/support/language_text.h"

#include "desk/core/desk_globals.h"
#include "desk/support/setup_errors.h"
#include "desk/support/utility_routines.h"
#include "runtime/seq_file.h"
#include "runtime/strings.h"

namespace desk {

bool g_Language = false;
rt::Array<std::string> g_aryLanguageLines(0, 500);
rt::Array<std::string> g_aryLanguageSections(1, 50);
rt::Array<rt::Integer> g_aryLanguageStarts(1, 50);
rt::Integer g_intLanguageSectionCount = 0;

bool ReadLanguageText() {
    g_strRoutineName = "ReadLanguageText";
    g_intLanguageSectionCount = 0;
    if (!g_Language) return true;
    const std::string path = ProgDir + g_strCompanyDir + "\\InputScr.spa";
    if (!FileExist(path)) {
        g_Language = false;
        return true;
    }
    // FileExist names itself; the read's own failures carry this routine's name.
    g_strRoutineName = "ReadLanguageText";
    int step = 1;
    try {
        rt::SeqInput in(path);
        rt::Integer lines = 0;
        while (!in.eof()) {
            step = 2;
            const std::string line = in.line_input();
            if (rt::Left(line, 1) == "[") {
                step = 3;
                const rt::Long close = rt::InStr(line, "]");
                const std::string name =
                    close > 0 ? rt::Mid(line, 2, close - 2) : rt::Mid(line, 2);
                ++g_intLanguageSectionCount;
                const rt::Integer n = g_intLanguageSectionCount;
                g_aryLanguageSections(n) = rt::UCase(name);
                g_aryLanguageStarts(n) = static_cast<rt::Integer>(lines + 1);
            } else if (!line.empty()) {
                step = 4;
                g_aryLanguageLines(lines + 1) = line;
                ++lines;
            }
        }
        return true;
    } catch (const rt::Error& e) {
        record_setup_error(e, std::to_string(step));
        return false;
    }
}

bool FindTextSection(const std::string& name, rt::Integer& start) {
    g_strRoutineName = "FindTextSection";
    start = 0;
    const std::string wanted = rt::UCase(name);
    try {
        for (rt::Integer i = 1; i <= g_intLanguageSectionCount; ++i) {
            if (g_aryLanguageSections(i) == wanted) {
                start = g_aryLanguageStarts(i);
                break;
            }
        }
    } catch (const rt::Error& e) {
        // A read that stopped at a section past the table leaves a count one too big.
        record_setup_error(e);
        return false;
    }
    return true;
}

std::string TranslateText(const std::string& section, rt::Integer n) {
    rt::Integer start = 0;
    FindTextSection(section, start);
    g_strRoutineName = "TranslateText";
    const rt::Long pos = static_cast<rt::Long>(start) + n;
    if (pos < 0 || pos > 500) return {};
    return g_aryLanguageLines(pos);
}

void reset_language_text() {
    g_Language = false;
    g_aryLanguageLines.clear();
    g_aryLanguageSections.clear();
    g_aryLanguageStarts.clear();
    g_intLanguageSectionCount = 0;
}

}  // namespace desk
