#pragma once
// What shapes a run besides the job: the company's presentation settings (Colstat.gra),
// its language texts, the colour palette (Colors.Dat) and the user's preferences
// (PrefSk.Dat).
#include <functional>
#include <string>

#include "runtime/basic_types.h"
#include "runtime/bounded_array.h"

namespace gallery {

using rt::Integer;
using rt::Long;

// Colstat.gra
extern Integer StartPosition;
extern Integer AgeSetBack;
extern std::string CompanyCode;
extern Integer ShowVariable;
extern Integer UsePageNum;
extern Integer UsePrintDialog;
extern std::string CompanyName;

// Language texts InputScr.<code>
extern Integer LanguageTextsOn;
extern rt::Array<std::string> LanguageTexts;        // 0..120
extern Integer LanguageBlockCount;                  // 0..20
extern rt::Array<std::string> LanguageBlockNames;   // 0..20
extern rt::Array<Integer> LanguageBlockStart;       // 0..20
extern std::string AbortMessage;

// Colors.Dat
extern rt::Array<Integer> ColorCodeMap;   // 0..150
extern rt::Array<Long> ColorTable;        // 0..150
extern rt::Array<Integer> ColorQBNumber;  // 0..150
extern rt::Array<Long> GreyLevels;        // 0..7
extern rt::Array<Long> GreyShade;         // 0..7

// PrefSk.Dat
extern Integer ToolbarStyle;
extern Integer ViewWindowState;
extern Integer ViewLeft, ViewTop, ViewWidth, ViewHeight;
extern Integer BorderStyle;
extern Integer UsePencil;
extern Integer PencilColor;
extern Integer PencilWidth;
extern Integer PrintAsOneJob;
extern Integer AgeAxis;
extern Integer MonochromePatterns;
extern Integer TradeshowMode;
extern Integer ZoomMode;
extern Integer FontWarning;

// Stores the viewer window's state and place into ViewWindowState .. ViewHeight before
// the preferences are written; the viewer installs it.
extern std::function<void()> StoreViewerPlace;

// The company name's characters are kept as 16-bit numbers, each the complement of its
// character code in a byte; these turn one into the other.
Integer company_name_code(unsigned char c);
char company_name_char(Integer stored);

void ReadColstatSettings();
Integer FindLanguageText(const std::string& name);
// The language text of a line number; "" outside the texts.
std::string language_text(Long line);
void ReadColors();
void ReadWritePreferences(Integer mode);

void reset_settings_state();

}  // namespace gallery
