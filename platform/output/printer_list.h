#pragma once
// The printers of this computer as the programs list them: the ones CUPS knows, and always
// a PDF printer, as every Windows machine has one. Where CUPS knows no printer (a laptop
// with none installed), the PDF printer is the default, so every print writes a PDF file
// that the user names instead of failing for want of a printer.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

inline constexpr std::string_view kPdfPrinterName = "Print to PDF";

bool is_pdf_printer(std::string_view name);

// What CUPS answers: its printers and the user's default among them ("" for none).
struct CupsPrinters {
    std::vector<std::string> names;
    std::string default_name;
};

// Asks CUPS; the tests put a list of their own here.
extern std::function<CupsPrinters()> g_cupsPrinters;
void reset_printer_list();

// CUPS's printers, then the PDF printer.
std::vector<std::string> printer_names();
// CUPS's default printer; when CUPS names none, its first printer; the PDF printer when it
// knows no printer at all.
std::string default_printer_name();
// True when CUPS knows at least one printer.
bool paper_printer_installed();

// Asks the user for the file the PDF printer writes (the message facade's save dialog);
// "" when the user cancels.
std::string ask_pdf_printer_file();

}  // namespace plat
