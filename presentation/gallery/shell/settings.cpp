/*
 * Loads the program's settings into globals: the company file, the viewer's preferences, the
 * language texts and the colours; it also writes the preferences back. DataDir and ProgramDir must
 * be set beforehand. ReadColstatSettings comes before ReadColors, because it builds the
 * AbortMessage that a missing colour file is reported with. A missing or damaged required file
 * ends the program, while a missing preferences file or language file leaves the defaults in
 * force. Positions in the binary files count from 1.
 */
#include "presentation/gallery/shell/settings.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "presentation/gallery/shell/binary_fields.h"
#include "presentation/gallery/shell/data_folders.h"
#include "presentation/gallery/shell/program_end.h"
#include "presentation/gallery/shell/shared_routines.h"
#include "presentation/gallery/shell/start_up.h"
#include "runtime/convert.h"
#include "runtime/paths.h"
#include "runtime/seq_file.h"
#include "runtime/strings.h"

namespace gallery {

Integer StartPosition = 0;
Integer AgeSetBack = 1;
std::string CompanyCode;
Integer ShowVariable = -1;
Integer UsePageNum = -1;
Integer UsePrintDialog = -1;
std::string CompanyName;

Integer LanguageTextsOn = 0;
rt::Array<std::string> LanguageTexts(0, 120);
// Blocks are numbered from 1, and entry 0 of the name and start arrays is not filled, so 0 can
// mean "not found".
Integer LanguageBlockCount = 0;
rt::Array<std::string> LanguageBlockNames(0, 20);
rt::Array<Integer> LanguageBlockStart(0, 20);
// Empty until the language settings have been read; the path of the missing file is appended to
// it.
std::string AbortMessage;

rt::Array<Integer> ColorCodeMap(0, 150);
rt::Array<Long> ColorTable(0, 150);
rt::Array<Integer> ColorQBNumber(0, 150);
rt::Array<Long> GreyLevels(0, 7);
rt::Array<Long> GreyShade(0, 7);

Integer ToolbarStyle = 1;
Integer ViewWindowState = 2;
Integer ViewLeft = 0, ViewTop = 0, ViewWidth = 0, ViewHeight = 0;
Integer BorderStyle = 0;
Integer UsePencil = -1;
Integer PencilColor = 14;
Integer PencilWidth = 3;
Integer PrintAsOneJob = 0;
Integer AgeAxis = 0;
Integer MonochromePatterns = 0;
Integer TradeshowMode = 0;
Integer ZoomMode = 0;
Integer FontWarning = 10;
// Optional hook, run just before the preferences are written so that the window's current place
// can be put into the View globals.
std::function<void()> StoreViewerPlace;

namespace {

constexpr Long kCompanyRecords = 402;
constexpr Integer kCompanyNameLimit = 80;
// More steps than the 151 possible codes, because a remark in the file uses up a step too.
constexpr Integer kColorSteps = 152;
constexpr Integer kColorLimit = 150;

std::string colstat_path() { return DataDir + "\\Colstat.gra"; }

// The company record c (from 1) of the settings file: each an Integer L, L stored
// characters and 10 further bytes. A negative L steps back.
std::string company_name(const BinaryFields& f, Integer record) {
    Long p = kCompanyRecords;
    for (Integer k = 1; k < record; ++k) {
        // Two bytes for L, two for each stored character and ten more: with L = 5 the next record
        // starts 22 bytes on, at 424. The full L is used here, even where the name itself would be
        // cut at 80.
        p += 2 * Long{f.integer_at(p)} + 12;
        // fault: stepped back before the file's start, the next read would fail the run.
        if (p < 1) AbortDamagedFile(colstat_path(), "A company record lies before the start of the file.");
    }
    // A negative length makes the loop below run zero times and gives an empty name.
    const Integer length = std::min(f.integer_at(p), kCompanyNameLimit);
    std::string name;
    for (Integer i = 0; i < length; ++i) name.push_back(company_name_char(f.integer_at(p + 2 + 2 * i)));
    return name;
}

// Splits the file into named blocks of text lines. Lines are numbered through the whole file, and
// headings, blank lines and lines starting with an apostrophe get no number, so adding a remark
// does not shift the texts that callers reach by block start plus offset.
void read_language_texts(const std::string& path) {
    rt::SeqInput in(path);
    Integer lines = 0;
    while (!in.eof()) {
        const std::string line = in.line_input();
        if (rt::Left(line, 1) == "[") {
            // Checked before the count goes up, since the block arrays end at 20.
            if (LanguageBlockCount == 20) AbortDamagedFile(path, "More than 20 blocks.");
            const Long close = rt::InStr(line, "]");
            // For "[Error Msg]" the bracket closes at 11, so 9 characters are taken from the
            // second one on. Without a closing bracket the rest of the line is the name.
            const std::string name = close > 0 ? rt::Mid(line, 2, close - 2) : rt::Mid(line, 2);
            ++LanguageBlockCount;
            LanguageBlockNames(LanguageBlockCount) = rt::UCase(name);
            // The number the next text line will get: after three lines the block starts at 4.
            LanguageBlockStart(LanguageBlockCount) = static_cast<Integer>(lines + 1);
        } else if (rt::Left(line, 1) != "'" && !rt::Trim(line).empty()) {
            if (lines == 120) AbortDamagedFile(path, "More than 120 text lines.");
            LanguageTexts(++lines) = line;
        }
    }
}

void read_company_settings() {
    const std::string path = colstat_path();
    // here: the path as the file system spells it, not lower-cased, as every missing file's
    // message shows it: a lower-cased path may name another file on Linux.
    if (!CheckFileExists(path)) AbortProgram("Cannot find " + rt::shown_path(path) + LineBreak + "Program aborted.");
    const BinaryFields f = BinaryFields::of_file(path);
    StartPosition = f.integer_at(11);
    AgeSetBack = f.byte_at(18) == 1 ? 0 : 1;
    CompanyCode = f.text_at(23, 3);
    // A stored 0 selects the first company record.
    const Integer record = f.byte_at(148) == 0 ? 1 : f.byte_at(148);
    // The stored flags for variables and the print dialog are inverted: 1 switches off (0) and
    // other values mean on (-1).
    ShowVariable = f.byte_at(171) == 1 ? 0 : -1;
    UsePageNum = f.integer_at(254) == 1 ? 1 : -1;
    UsePrintDialog = f.integer_at(256) == 1 ? 0 : -1;
    CompanyName = company_name(f, record);
}

void read_language_settings() {
    LanguageTextsOn = 0;
    // The language file's extension is the company code, so the company settings have to be read
    // first.
    const std::string texts = ProgramDir + "\\InputScr." + CompanyCode;
    if (CheckFileExists(texts)) {
        const std::string help = ProgramDir + "\\Pennoric" + CompanyCode + ".hlp";
        if (CheckFileExists(help)) HelpFile = help;
        LanguageTextsOn = -1;
        read_language_texts(texts);
    }
    // The English text is set first and stays in use when there is no language file.
    AbortMessage = "Program aborted." + ParagraphBreak + "Cannot locate: " + LineBreak;
    if (LanguageTextsOn) {
        const Integer i = FindLanguageText("Error Msg");
        AbortMessage = language_text(i) + ParagraphBreak + language_text(i + 1) + " " + LineBreak;
    }
}

Integer nearest_item(rt::SeqInput& in) { return rt::to_integer(rt::Val(in.input_string())); }

// Checks each number before it is used as an index, because the colour arrays run from 0 to 150.
Integer colour_index(Integer value, const std::string& path) {
    if (value < 0 || value > kColorLimit) AbortDamagedFile(path, "A colour number outside 0 to 150.");
    return value;
}

void read_colour_codes(rt::SeqInput& in, const std::string& path) {
    for (Integer step = 1; step <= kColorSteps; ++step) {
        const std::string item = in.input_string();
        // The remark is skipped but still counts as one of the 152 steps. The step count decides
        // where the colour records begin, as both readers share one stream.
        if (rt::InStr(item, "'") > 0) continue;
        const Integer code = colour_index(rt::to_integer(rt::Val(item)), path);
        ColorCodeMap(code) = colour_index(nearest_item(in), path);
    }
}

void read_colour_records(rt::SeqInput& in, const std::string& path) {
    while (!in.eof()) {
        const std::string first = in.input_string();
        if (rt::InStr(first, "'") > 0) continue;
        const Integer number = colour_index(rt::to_integer(rt::Val(first)), path);
        // The declarators are evaluated from left to right, so the three items are taken in file
        // order.
        const Integer red = nearest_item(in), green = nearest_item(in), blue = nearest_item(in);
        // Red goes in the low byte: 255, 128, 0 gives 255 + 256 * 128 = 33023.
        ColorTable(number) = Long{red} + 256 * Long{green} + 65536 * Long{blue};
        ColorQBNumber(number) = nearest_item(in);
    }
}

Long grey(Long v) { return v + 256 * v + 65536 * v; }

void fill_greys() {
    constexpr Long levels[] = {255, 248, 240, 224, 176, 128, 64, 0};
    constexpr double shades[] = {0.16, 0.5, 0.03, 0.24, 0.08, 0.7, 0.36};
    for (Integer i = 0; i <= 7; ++i) GreyLevels(i) = grey(levels[i]);
    // Each shade is the share of black: 0.16 gives 256 - 40.96 = 215.04, rounded to 215. Entry 0
    // is not set here, hence the index shifted by one.
    for (Integer i = 1; i <= 7; ++i) GreyShade(i) = grey(static_cast<Long>(std::nearbyint(256 - 256 * shades[i - 1])));
}

struct PreferenceWord {
    Long position;
    Integer* value;
};

// The words of the preferences file in file order; the reserved ones have no global.
std::vector<PreferenceWord> preference_words() {
    return {{801, &ToolbarStyle}, {803, &ViewWindowState}, {805, &ViewLeft},      {807, &ViewTop},
            {809, &ViewWidth},    {811, &ViewHeight},      {813, &BorderStyle},   {815, &UsePencil},
            {817, &PencilColor},  {819, &PrintAsOneJob},   {821, &AgeAxis},       {823, &MonochromePatterns},
            {825, nullptr},       {827, nullptr},          {829, &TradeshowMode}, {831, &ZoomMode},
            {833, &FontWarning}};
}

// The window's place is not reset here, so it survives a read of a missing or short file.
// PencilWidth has no word in the file and returns to 3 with each read.
void set_preference_defaults() {
    ToolbarStyle = 1;
    ViewWindowState = 2;
    BorderStyle = 0;
    UsePencil = -1;
    PencilColor = 14;
    PrintAsOneJob = 0;
    AgeAxis = 0;
    MonochromePatterns = 0;
    TradeshowMode = 0;
    ZoomMode = 0;
    FontWarning = 10;
    PencilWidth = 3;
}

void read_preferences(const std::string& path) {
    if (!CheckFileExists(path)) return;
    const BinaryFields f = BinaryFields::of_file(path);
    // A short file keeps the defaults of the words it does not hold.
    for (const PreferenceWord& w : preference_words())
        if (w.value && f.holds(w.position, 2)) *w.value = f.integer_at(w.position);
}

void write_preferences(const std::string& path) {
    if (StoreViewerPlace) StoreViewerPlace();
    // Starts from the existing file so that bytes outside the listed words are carried over. The
    // last word, at 833, ends at byte 834, which sets the smallest size.
    std::string bytes = CheckFileExists(path) ? rt::read_file(path) : std::string();
    if (bytes.size() < 834) bytes.resize(834, '\0');
    for (const PreferenceWord& w : preference_words()) {
        // Reserved words are written as 0. The unsigned cast keeps the bit pattern, so -1 is
        // stored as FF FF, low byte first.
        const auto v = static_cast<std::uint16_t>(w.value ? *w.value : 0);
        bytes[static_cast<std::size_t>(w.position - 1)] = static_cast<char>(v & 0xFF);
        bytes[static_cast<std::size_t>(w.position)] = static_cast<char>(v >> 8);
    }
    // fault: written in place, a write that fails partway (a full disk) would leave a file
    // half new, half old or cut short; the new file takes the name only once it is whole, so
    // a failed write leaves the earlier preferences as they were.
    rt::replace_file(path, bytes);
}

}  // namespace

// Characters are stored as their complement to 255: "A" (65) becomes 190, and `company_name_char`
// turns 190 back into "A".
Integer company_name_code(unsigned char c) { return static_cast<Integer>(255 - c); }

char company_name_char(Integer stored) {
    return stored >= 0 && stored <= 255 ? static_cast<char>(255 - stored) : '?';
}

void ReadColstatSettings() {
    read_company_settings();
    ReadWritePreferences(0);
    // Any stored value other than -1 counts as off.
    if (PrintAsOneJob != -1) PrintAsOneJob = 0;
    read_language_settings();
}

// Ignores case by comparing upper-case forms. Of two blocks with the same name the first is found,
// and 0 means there is none.
Integer FindLanguageText(const std::string& name) {
    const std::string wanted = rt::UCase(name);
    for (Integer i = 1; i <= LanguageBlockCount; ++i)
        if (LanguageBlockNames(i) == wanted) return LanguageBlockStart(i);
    return 0;
}

// A line outside the array gives an empty text, so a caller may ask for the line after a block's
// start without checking the end.
std::string language_text(Long line) { return line >= 0 && line <= 120 ? LanguageTexts(line) : std::string(); }

void ReadColors() {
    const std::string path = ProgramDir + "\\Colors.Dat";
    if (!CheckFileExists(path)) AbortMissingFile(path);
    try {
        rt::SeqInput in(path);
        read_colour_codes(in, path);
        read_colour_records(in, path);
    } catch (const rt::Error& e) {
        AbortDamagedFile(path, e.description);
    }
    // Runs after the records are read, so colour 0 matches colour 1 even if the file has its own
    // record for 0.
    ColorTable(0) = ColorTable(1);
    ColorQBNumber(0) = 15;
    fill_greys();
}

// Mode 0 reads and any other mode writes. The defaults are set before a read, so words the file
// lacks do not keep values from an earlier read.
void ReadWritePreferences(Integer mode) {
    if (mode == 0) set_preference_defaults();
    const std::string path = DataDir + "\\PrefSk.Dat";
    try {
        if (mode == 0)
            read_preferences(path);
        else
            write_preferences(path);
    } catch (const rt::Error&) {
        // A file that cannot be read keeps the defaults and the words read so far; one that
        // cannot be written (or a window place past 16 bits) ends the write and the routine.
    }
    if (FontWarning != 10 && FontWarning != 11) FontWarning = 10;
}

void reset_settings_state() {
    StartPosition = 0;
    AgeSetBack = 1;
    CompanyCode.clear();
    ShowVariable = -1;
    UsePageNum = -1;
    UsePrintDialog = -1;
    CompanyName.clear();
    LanguageTextsOn = 0;
    LanguageTexts.clear();
    LanguageBlockCount = 0;
    LanguageBlockNames.clear();
    LanguageBlockStart.clear();
    AbortMessage.clear();
    ColorCodeMap.clear();
    ColorTable.clear();
    ColorQBNumber.clear();
    GreyLevels.clear();
    GreyShade.clear();
    // Leaves the window's place alone, so the next line clears it separately.
    set_preference_defaults();
    ViewLeft = ViewTop = ViewWidth = ViewHeight = 0;
}

}  // namespace gallery
