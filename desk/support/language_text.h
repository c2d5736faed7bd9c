#pragma once
// The company's second-language texts (InputScr.spa): named sections of text lines,
// looked up by section and position.
#include <string>

#include "runtime/basic_types.h"
#include "runtime/bounded_array.h"

namespace desk {

// True while the language texts are in use (off at start).
extern bool g_Language;

extern rt::Array<std::string> g_aryLanguageLines;     // 0 to 500; 0 is never filled
extern rt::Array<std::string> g_aryLanguageSections;  // 1 to 50, upper case
extern rt::Array<rt::Integer> g_aryLanguageStarts;    // 1 to 50
extern rt::Integer g_intLanguageSectionCount;

// Reads ProgDir & g_strCompanyDir & "\InputScr.spa" while g_Language is on; a missing
// file turns it off. False after a failure (kept in the set-up error globals).
bool ReadLanguageText();
// `start` = first text position of the section, 0 when absent.
bool FindTextSection(const std::string& name, rt::Integer& start);
// Text `n` (from 0) of the section; "" outside the table.
std::string TranslateText(const std::string& section, rt::Integer n);

void reset_language_text();

}  // namespace desk
