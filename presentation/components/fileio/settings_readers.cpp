/*
 * Reads a presentation's settings for outside programs: the status file and language texts into a
 * shared clsGlobalVars, and single values from two smaller files. The status reader is the longest
 * path: it takes the settings, looks for a language file, numbers its sections and texts, and then
 * builds the abort message from them. The caller must first set the folder, extension, line breaks
 * and section name in the object and give its arrays their bounds. Errors pass through a guard
 * that records the routine's name and still reach the caller.
 */
#include "presentation/components/fileio/settings_readers.h"

#include "libs/util/fileio/find.h"
#include "presentation/components/fileio/file_readers.h"
#include "presentation/components/read/track_file.h"
#include "runtime/paths.h"
#include "runtime/seq_file.h"
#include "runtime/strings.h"

namespace KestBSKFileIO {
namespace {

// Reported as the upper bound of the section starts whatever array was assigned: bounds of 0 to 5
// still give 20.
constexpr Integer kSectionRoom = 20;

// Positions count from 1, and 0 must not be passed, as the subtraction would wrap. A byte past the
// end reads as 0, so a short or empty status file acts like one filled with zeros.
rt::Byte byte_at(const std::string& bytes, std::size_t position) {
    return position <= bytes.size() ? static_cast<rt::Byte>(bytes[position - 1]) : rt::Byte{0};
}

template <class F>
auto logged(KestError::clsError& err, std::string routine, F&& body) {
    return KestError::guarded(err, routine, std::forward<F>(body), {});
}

// An empty line is blank too, but a tab is not, so a line holding a tab counts as text.
bool is_blank(const std::string& line) { return line.find_first_not_of(' ') == std::string::npos; }

// The two flag bytes and the page number are tested for exactly 1; 0 and 2 give the same result.
// An empty file thus yields 1, true, -1 and -1, with m_intNoDialog at 0.
void read_status_settings(const std::string& bytes, clsGlobalVars& g) {
    g.m_intSetBk = byte_at(bytes, 18) == 1 ? 0 : 1;
    g.m_blnShowVariable = byte_at(bytes, 171) != 1;
    g.m_intUsePageNum = KestBSKRead::IntegerAt(bytes, 254);
    g.m_intNoDialog = KestBSKRead::IntegerAt(bytes, 256);
    if (g.m_intUsePageNum != 1) g.m_intUsePageNum = -1;
    // Only the derived setting is normalised; m_intNoDialog keeps the number from the file.
    g.m_intUsePrintDialog = g.m_intNoDialog == 1 ? 0 : -1;
    // This value does not come from the file: what the caller put there stays if it is -1 and
    // becomes 0 otherwise.
    if (g.m_intUserPrintAll != -1) g.m_intUserPrintAll = 0;
}

// Lines end at CR, a LF right after it skipped; sections and texts are counted from 1.
void read_language_texts(clsGlobalVars& g) {
    // The counters restart for each read, but the arrays are not cleared, so entries beyond the
    // new counts keep their older texts.
    g.m_intnSections = 0;
    g.m_intZ = 0;
    const std::string text = rt::read_file(g.m_strFile);
    std::size_t at = 0;
    while (at < text.size()) {
        // A last line without a CR runs to the end of the text. A lone LF does not end a line and
        // stays in it.
        const std::size_t cr = text.find('\r', at);
        g.m_strT = text.substr(at, cr == std::string::npos ? std::string::npos : cr - at);
        at = cr == std::string::npos ? text.size() : cr + 1;
        if (at < text.size() && text[at] == '\n') ++at;
        const std::string& line = g.m_strT;
        if (!line.empty() && line[0] == '[') {
            g.m_intnSections = rt::to_integer(rt::Long{g.m_intnSections} + 1);
            // InStr counts from 1. "[Error Msg]" has its bracket at 11, so 9 characters are taken
            // from position 2; "[Other" has none, so 6 + 1 = 7 stands in and 5 are taken.
            const rt::Long close = rt::InStr(line, "]");
            g.m_intE = rt::to_integer(close > 0 ? close : rt::Len(line) + 1);
            g.SetSectionTitle(g.m_intnSections, rt::UCase(rt::Mid(line, 2, g.m_intE - 2)));
            // The section starts at the next text to be numbered: after two texts, a new heading
            // gets 3. The sum is made in 32 bits and then checked by to_integer.
            g.SetBSection(g.m_intnSections, rt::to_integer(rt::Long{g.m_intZ} + 1));
        } else if (!(!line.empty() && line[0] == '\'') && !is_blank(line)) {
            // Comments and blank lines get no number, so texts are numbered without gaps. An index
            // beyond the caller's array raises 9.
            g.m_intZ = rt::to_integer(rt::Long{g.m_intZ} + 1);
            g.SetProgText(g.m_intZ, line);
        }
    }
}

void build_abort_message(clsGlobalVars& g) {
    g.m_strAbortMsg = "Program aborted." + g.m_strNL2 + "Cannot locate: " + g.m_strNL;
    if (!g.m_blnUserLang) return;
    // Titles are stored in capitals, so the name sought must be too. The change stays in the
    // caller's object.
    g.m_strA = rt::UCase(g.m_strA);
    // With no matching title this stays 0, and the message uses texts 0 and 1. Reading numbers
    // texts from 1, so text 0 is whatever the caller stored there.
    g.m_intB = 0;
    // The first match ends the search, so of two sections with the same title the earlier one
    // counts.
    for (Integer s = 1; s <= g.m_intnSections; ++s)
        if (g.GetSectionTitle(s) == g.m_strA) {
            g.m_intB = g.GetBSection(s);
            break;
        }
    g.m_strAbortMsg = g.GetProgText(g.m_intB) + g.m_strNL2 +
                      g.GetProgText(rt::to_integer(rt::Long{g.m_intB} + 1)) + " " + g.m_strNL;
}

}  // namespace

// The return type is deduced from this body, so the definition must stay above the methods that
// call it. The method text becomes part of the error's source exactly as passed, with or without
// parentheses.
template <class F>
auto clsGlobalVars::guarded(const char* method, F&& body) {
    return logged(m_objError, std::string("KestBSKFileIO.clsGlobalVars.") + method, std::forward<F>(body));
}

bool clsGlobalVars::SetProgText(Integer i, const std::string& v) {
    return guarded("SetProgText", [&] {
        m_astrProgText(i) = v;
        return true;
    });
}
bool clsGlobalVars::SetSectionTitle(Integer i, const std::string& v) {
    return guarded("SetSectionTitle()", [&] {
        m_astrSectionTitle(i) = v;
        return true;
    });
}
bool clsGlobalVars::SetBSection(Integer i, Integer v) {
    return guarded("SetBSection()", [&] {
        m_aintBSection(i) = v;
        return true;
    });
}
std::string clsGlobalVars::GetSectionTitle(Integer i) {
    return guarded("GetSectionTitle", [&] { return m_astrSectionTitle(i); });
}
Integer clsGlobalVars::GetBSection(Integer i) {
    return guarded("GetBSection", [&] { return m_aintBSection(i); });
}
std::string clsGlobalVars::GetProgText(Integer i) {
    return guarded("GetProgText", [&] { return m_astrProgText(i); });
}
bool clsGlobalVars::AssignSectionTitle(const rt::Array<std::string>& v) {
    return guarded("AssignSectionTitle", [&] {
        m_astrSectionTitle = v;
        return true;
    });
}
bool clsGlobalVars::AssignBSection(const rt::Array<Integer>& v) {
    return guarded("AssignBSection", [&] {
        m_aintBSection = v;
        return true;
    });
}
bool clsGlobalVars::AssignProgText(const rt::Array<std::string>& v) {
    return guarded("AssignProgText", [&] {
        m_astrProgText = v;
        return true;
    });
}
Integer clsGlobalVars::GetUBoundProgText() {
    return guarded("GetUBoundProgText", [&] { return rt::to_integer(m_astrProgText.ubound()); });
}
Integer clsGlobalVars::GetUBoundBSection() {
    return guarded("GetUBoundBSection", [] { return kSectionRoom; });
}
Integer clsGlobalVars::GetUBoundSectionTitle() {
    return guarded("GetUBoundSectionTitle()", [&] { return rt::to_integer(m_astrSectionTitle.ubound()); });
}

bool clsColStatGra::Read(const std::string& file, clsGlobalVars* vars) {
    return logged(m_objError, "KestBSKFileIO.clsColStatGra.Read()", [&] {
        // Checked before the file is touched, so a call without a settings object creates nothing.
        if (vars == nullptr) rt::raise(91);
        clsGlobalVars& g = *vars;
        // Must come before the read, which would otherwise raise on a missing file. A missing
        // folder still raises 76.
        CreateMissingFileEmpty(file);
        read_status_settings(rt::read_file(file), g);
        // Reset first, so an object used before does not keep the flag of an earlier language
        // file.
        g.m_blnUserLang = false;
        g.m_strFile = g.m_strProgDir + "\\InputScr." + g.m_strExt;
        // The finder is created by name, so the classes of KestBMSFileIO must be registered
        // beforehand.
        if (plat::CreateObjectAs<KestBMSFileIO::clsFind>("KestBMSFileIO.clsFind")->FileExists(g.m_strFile)) {
            g.m_blnUserLang = true;
            read_language_texts(g);
        }
        // Comes last because it looks up the sections and texts just read.
        build_abort_message(g);
        return true;
    });
}

bool clsDriveGra::Read(const std::string& file, std::string& folder) {
    return logged(m_objError, "KestBSKFileIO.clsDriveGra.Read()", [&] {
        rt::SeqInput in(file);
        // Takes one item, without its surrounding quotes if it has them. An empty file raises 62,
        // a missing one 53.
        folder = in.input_string();
        return true;
    });
}

bool clsReportCnt::Read(const std::string& file, Integer& count) {
    return logged(m_objError, "KestBSKFileIO.clsReportCnt.Read()", [&] {
        CreateMissingFileEmpty(file);
        // An empty or newly made file gives 0. The count is assigned last, so a failure leaves the
        // caller's value alone.
        count = KestBSKRead::IntegerAt(rt::read_file(file), 1);
        return true;
    });
}

}  // namespace KestBSKFileIO
