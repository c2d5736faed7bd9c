#pragma once
// KestUIMSLanguage.clsLanguage: reads a language file of named sections of numbered texts,
// and hands out one text of one section, optionally escaped for a JavaScript string. The
// caller owns the arrays: the class keeps nothing between calls.
#include <string>

#include "libs/util/error/cls_error.h"
#include "platform/class_factory.h"
#include "runtime/variant.h"

namespace KestUIMSLanguage {

inline constexpr const char* kClassName = "KestUIMSLanguage.clsLanguage";

class clsLanguage : public plat::ComObject {
public:
    // Both arrays must be dynamic arrays never sized. The section array gets 0 to the section
    // count, element k = (header item number, upper-cased title); the text array each text
    // line at its item number (headers and text lines are numbered together from 0).
    bool ReadLanguageFile(const std::string& p_strLanguageFileName, rt::Variant& p_astrSectionTitles,
                          rt::Variant& p_astrLanguageText, rt::Variant& p_lngTotalSections,
                          bool p_blnRemoveAmpersandsFromText = false);

    // Line `p_lngLineNumber` of the section titled `p_strSectionTitle` (any case, trimmed); a
    // title no header carries counts from the top of the file.
    std::string TranslateText(const std::string& p_strSectionTitle, const rt::Variant& p_astrSectionTitles,
                              const rt::Variant& p_astrLanguageText, rt::Long p_lngTotalSections,
                              rt::Long p_lngLineNumber, bool p_blnEscapeCharsForJavaScript = false);

    const KestError::clsError& error_object() const { return m_objError; }

private:
    KestError::clsError m_objError;
};

// The text made safe inside a single- or double-quoted script string: double quotes become
// apostrophes, apostrophes and parentheses get a backslash, tab and line breaks become \t, \n.
std::string escape_for_script(std::string text);

void RegisterClasses();

}  // namespace KestUIMSLanguage
