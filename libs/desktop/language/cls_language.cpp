/*
 * Turns a language file into one running sequence of items and finds single texts in it. A header
 * takes an item number just as a text line does, so a lookup finds its header's number by title
 * and adds the wanted line number to it. The section array, the text array and the section total
 * come from one read and have to be passed on together. Both methods run their bodies through
 * KestError::guarded, which sends a failure on under the method's own name.
 */
#include "libs/desktop/language/cls_language.h"

#include <optional>
#include <utility>
#include <vector>

#include "libs/desktop/dimensions/count_dimensions.h"
#include "libs/util/error/error_constants.h"
#include "libs/util/fileio/ui/ui_fileio_classes.h"
#include "libs/util/string/file_exists.h"
#include "runtime/paths.h"
#include "runtime/strings.h"
#include "runtime/text_lines.h"

namespace KestUIMSLanguage {

namespace {

using rt::VarArray;
using rt::Variant;
using rt::VarType;
namespace codes = KestError::modErrorConstants;

std::string routine(const char* method) { return std::string("KestUIMSLanguage.clsLanguage.") + method + "()"; }

// A count of -1 marks an array that was never sized; an array from 0 to 2 counts 1 and is refused.
// The message starts with a blank because it is appended to the error table's own text.
void require_unsized(const std::string& routine, const Variant& arg, const char* name) {
    const rt::Integer n = modCountDimensions::CountDimensions(arg);
    if (n == -1) return;
    KestError::raise_table_error(codes::BAD_ARRAY_DIMENSIONS, routine,
                                 std::string(" The input array (") + name + ") has " + std::to_string(n) +
                                     " dimensions and should have -1.");
}

bool is_blank(const std::string& line) { return rt::Trim(line).empty(); }
// Only dashes in the first column make a comment: " --x" is kept as a text line, and so is " [X]",
// since neither test trims.
bool is_comment(const std::string& line) { return line.starts_with("--"); }
bool is_header(const std::string& line) { return line.starts_with("["); }

// The title between "[" and the first "]" (the rest of the line without one), upper-cased.
std::string header_title(const std::string& line) {
    // In "[Other] rest" the bracket is at 6, so 5 characters from position 1 give "Other". Blanks
    // inside the brackets stay in the title.
    const std::size_t close = line.find(']');
    return rt::UCase(line.substr(1, close == std::string::npos ? std::string::npos : close - 1));
}

// The items as read, put into the caller's arrays once: the arrays come out exactly as grown
// line by line, without copying them at every line.
struct Items {
    std::vector<std::pair<rt::Long, std::string>> headers;
    std::vector<std::optional<std::string>> texts;  // by item number; none for a header's

    // The total is set even when it is 0, but an array with nothing to hold stays unsized.
    void put(Variant& sections, Variant& texts_out, Variant& total) const {
        total = static_cast<rt::Long>(headers.size());
        if (!headers.empty()) {
            VarArray& a = sections.array();
            // Element 0 is left unfilled because the lookup counts sections from 1.
            a.redim({{0, static_cast<rt::Long>(headers.size())}});
            for (std::size_t k = 0; k < headers.size(); ++k) {
                VarArray pair(VarType::Variant, {{0, 1}});
                pair.set({0}, headers[k].first);
                pair.set({1}, headers[k].second);
                a.set({static_cast<rt::Long>(k + 1)}, Variant(std::move(pair)));
            }
        }
        // Headers at the end get no element: "[A]", "x", "[B]" makes three items but a text array
        // of 0 to 1.
        std::size_t last = texts.size();
        while (last > 0 && !texts[last - 1]) --last;
        if (last == 0) return;
        VarArray& t = texts_out.array();
        t.redim({{0, static_cast<rt::Long>(last - 1)}});
        for (std::size_t i = 0; i < last; ++i)
            if (texts[i]) t.set({static_cast<rt::Long>(i)}, *texts[i]);
    }
};

void read_items(const std::vector<std::string>& lines, Variant& sections, Variant& texts, Variant& total,
                bool remove_ampersands) {
    Items items;
    rt::Long item = 0;
    for (const std::string& line : lines) {
        if (is_blank(line) || is_comment(line)) continue;
        if (is_header(line)) {
            items.headers.emplace_back(item, header_title(line));
            // The empty entry uses up the header's number, which keeps the index in texts equal to
            // the item number.
            items.texts.emplace_back();
        } else {
            items.texts.emplace_back(remove_ampersands ? rt::Replace(line, "&", "") : line);
        }
        // The item number is 16-bit: counting past 32,767 overflows (the arrays keep what was
        // read, as far as the reading got).
        if (++item > 32767) {
            // The item that overflows is already stored, so the arrays are filled with it included
            // before the error is raised.
            items.put(sections, texts, total);
            rt::raise(rt::err::overflow, "ReadLanguageFile", "Overflow");
        }
    }
    items.put(sections, texts, total);
}

}  // namespace

// The order of the steps matters. Double quotes become apostrophes before apostrophes get their
// backslash, so both end as \'. CR LF goes before the lone CR and LF, or one line break would give
// two \n.
std::string escape_for_script(std::string text) {
    static const std::pair<const char*, const char*> steps[] = {
        {"\"", "'"}, {"'", "\\'"}, {"(", "\\("}, {")", "\\)"}, {"\t", "\\t"}, {"\r\n", "\\n"}, {"\n", "\\n"}, {"\r", "\\n"}};
    for (const auto& [from, to] : steps) text = rt::Replace(text, from, to);
    return text;
}

bool clsLanguage::ReadLanguageFile(const std::string& p_strLanguageFileName, Variant& p_astrSectionTitles,
                                   Variant& p_astrLanguageText, Variant& p_lngTotalSections,
                                   bool p_blnRemoveAmpersandsFromText) {
    const std::string name = routine("ReadLanguageFile");
    return KestError::guarded(
        m_objError, name,
        [&] {
            const std::string file = rt::Trim(p_strLanguageFileName);
            if (file.empty()) KestError::raise_table_error(codes::NO_FILE_NAME, name);
            if (!KestBMSString::miscFileExists(file, KestBMSString::kUIFileExistsModule)) KestError::raise_table_error(codes::FILE_NOT_FOUND, name, " - " + rt::shown_path(file));
            // A blank or missing file name leaves the caller's total alone; from here on a failure
            // leaves it at 0 unless items were read.
            p_lngTotalSections = rt::Long{0};
            // Both arrays are checked before the file is read, so a sized one is refused with its
            // contents intact.
            require_unsized(name, p_astrSectionTitles, "p_astrSectionTitles");
            require_unsized(name, p_astrLanguageText, "p_astrLanguageText");
            read_items(rt::file_lines(file), p_astrSectionTitles, p_astrLanguageText, p_lngTotalSections,
                       p_blnRemoveAmpersandsFromText);
            return true;
        },
        "");
}

std::string clsLanguage::TranslateText(const std::string& p_strSectionTitle, const Variant& p_astrSectionTitles,
                                       const Variant& p_astrLanguageText, rt::Long p_lngTotalSections,
                                       rt::Long p_lngLineNumber, bool p_blnEscapeCharsForJavaScript) {
    return KestError::guarded(
        m_objError, routine("TranslateText"),
        [&] {
            const std::string wanted = rt::UCase(rt::Trim(p_strSectionTitle));
            rt::Long start = 0;
            // With a total of 0 the section array is not touched, so it may still be unsized. When
            // titles repeat, the first one wins.
            for (rt::Long k = 1; k <= p_lngTotalSections; ++k) {
                const VarArray& pair = p_astrSectionTitles.array()(k).array();
                if (pair(1).text() == wanted) {
                    start = static_cast<rt::Long>(pair(0).number());
                    break;
                }
            }
            std::string text = rt::Replace(p_astrLanguageText.array()(start + p_lngLineNumber).text(),
                                           std::string(1, '\0'), "");
            return p_blnEscapeCharsForJavaScript ? escape_for_script(std::move(text)) : text;
        },
        "");
}

void RegisterClasses() {
    plat::RegisterClassOf<clsLanguage>(kClassName);
    KestUIMSFileIO::RegisterClasses();  // the file library the existence check creates by name
}

}  // namespace KestUIMSLanguage
