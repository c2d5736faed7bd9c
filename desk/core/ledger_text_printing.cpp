#include "desk/core/ledger_text_printing.h"

#include <QApplication>
#include <QFontDatabase>
#include <QLabel>
#include <QPushButton>
#include <cstdint>
#include <optional>

#include "desk/core/desk_globals.h"
#include "desk/core/ledger_pages.h"
#include "desk/support/language_text.h"
#include "engine/framework/core/number_format.h"
#include "engine/framework/output/form_utilities.h"
#include "engine/framework/output/printing_status.h"
#include "platform/output/printer_device.h"
#include "platform/qt/busy_cursor.h"
#include "runtime/paths.h"
#include "runtime/strings.h"

namespace desk {

bool g_blnToPrinter = false;
rt::Integer g_intPrintFromPage = kAllPagesFrom, g_intPrintToPage = kAllPagesTo;
rt::Integer g_blnPrintCancelled = 0;
double g_varLedgerFontSize = 8.25;
std::vector<rt::Long> g_aryLedgerPageStarts;
rt::Integer g_intLedgerPageCount = 99;
plat::OutputDevice* g_ledgerViewArea = nullptr;
std::function<std::unique_ptr<plat::OutputDevice>()> g_makeLedgerPrinter;

namespace {

constexpr double kPrinterFontSize = 12;
constexpr rt::Integer kTwips = 1;
constexpr rt::Long kPrinterRecord = 30;
constexpr rt::Integer kHighestPrinter = 38;

// Bold, italic and underline as the style codes last switched them.
struct LineStyle {
    bool bold = false, italic = false, underline = false;
};

// A little-endian 16-bit number at a 1-based byte position; bytes past the file's end read
// as 0, as a binary read there gives.
rt::Integer integer_at(const std::string& path, std::size_t position) {
    std::string bytes = rt::read_file(path);
    if (bytes.size() < position + 1) bytes.resize(position + 1, '\0');
    const auto lo = static_cast<unsigned char>(bytes[position - 1]), hi = static_cast<unsigned char>(bytes[position]);
    return static_cast<rt::Integer>(static_cast<std::uint16_t>(lo | hi << 8));
}

rt::Integer printer_number() {
    const rt::Integer n = integer_at(UserDir + "\\Colstat.gra", 7);
    if (n >= 0 && n <= kHighestPrinter) return n;
    return integer_at(UserDir + "\\CMP.TXT", 25);
}

// Switches the style a code names; an unknown code switches nothing.
void apply_style_code(const std::string& code, const LedgerStyleCodes& codes, LineStyle& style) {
    bool* const targets[] = {&style.underline, &style.bold, &style.italic};
    for (std::size_t k = 0; k < codes.size(); ++k)
        if (!codes[k].empty() && code == codes[k]) *targets[k / 2] = k % 2 == 0;
}

void print_piece(plat::OutputDevice& device, const std::string& text, const LineStyle& style) {
    if (text.empty()) return;
    device.SetFontBold(style.bold);
    device.SetFontItalic(style.italic);
    device.SetFontUnderline(style.underline);
    device.Print(text);
}

// One line: the text between style codes in the style they switch to, then a new line; or,
// not cut at its codes, the whole line in the current style.
void output_line(plat::OutputDevice& device, const std::string& line, const LedgerStyleCodes& codes,
                 LineStyle& style, bool cut_at_codes = true) {
    device.SetCurrentX(0);
    std::size_t pos = 0;
    if (cut_at_codes) {
        for (std::size_t esc = line.find(kStyleEscape); esc != std::string::npos; esc = line.find(kStyleEscape, pos)) {
            print_piece(device, line.substr(pos, esc - pos), style);
            apply_style_code(line.substr(esc, kStyleCodeLength), codes, style);
            pos = std::min(line.size(), esc + kStyleCodeLength);
        }
    }
    print_piece(device, line.substr(pos), style);
    device.SetCurrentX(0);
    device.SetCurrentY(device.CurrentY() + device.TextHeight("H"));
}

bool in_range(std::size_t page) {
    if (g_intPrintFromPage == kAllPagesFrom && g_intPrintToPage == kAllPagesTo) return true;
    return static_cast<rt::Long>(page) >= g_intPrintFromPage && static_cast<rt::Long>(page) <= g_intPrintToPage;
}

// The status window while a job prints: its Cancel, pressed also by Enter and Escape, sets
// the cancel flag; the job closes it when it ends.
class PrintingStatus {
public:
    PrintingStatus() {
        if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) return;
        window_ = std::make_unique<engine::PrinterStatus>(g_blnPrintCancelled, nullptr, nullptr,
                                                          engine::PrinterStatus::Keys::workbench);
        window_->copies_caption().setText("1");
        language_captions();
    }
    void show_page(std::size_t page) {
        if (!window_) return;
        const std::string number = engine::FormatByCompany(static_cast<rt::Long>(page), "", 1, 1);
        window_->page_caption().setText(QString::fromLatin1(("Printing page: " + number).c_str()));
        if (!window_->isVisible()) engine::CenterAndShow(*window_, 0);
        QApplication::processEvents();
    }

private:
    // In the language texts' "Printing" section: the caption, "Number of Copies:" and "Cancel"
    // are its entries 0, 10 and 11.
    void language_captions() {
        rt::Integer s = 0;
        if (!g_Language || !FindTextSection("Printing", s) || s <= 0) return;
        const auto text = [](int k) { return QString::fromLatin1(TranslateText("Printing", k).c_str()); };
        window_->setWindowTitle(text(0));
        window_->copies_label().setText(text(10));
        window_->cancel_button().setText(text(11));
    }

    std::unique_ptr<engine::PrinterStatus> window_;
};

// The first installed font whose name begins with "Courier".
std::string first_courier_font() {
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr)
        for (const QString& family : QFontDatabase::families())
            if (family.startsWith("Courier")) return family.toStdString();
    // here: a desktop with no such font; the font system puts its own fixed-pitch font in
    // the place of "Courier New".
    return "Courier New";
}

void set_printer_font(plat::OutputDevice& printer) {
    if (rt::Left(printer.FontName(), 7) != "Courier") {
        printer.SetFontName(first_courier_font());
        printer.SetFontSize(kPrinterFontSize);
    }
    printer.SetScaleMode(kTwips);
}

void print_lines(plat::OutputDevice& printer, const LedgerPage& page, const LedgerStyleCodes& codes,
                 LineStyle& style) {
    for (const std::string& line : page.lines) {
        // A page longer than the sheet goes on on the next sheet.
        if (printer.CurrentY() > 0 && printer.CurrentY() + printer.TextHeight("H") > printer.ScaleHeight())
            printer.NewPage();
        output_line(printer, line, codes, style);
    }
}

void print_range(const std::string& text, const LedgerStyleCodes& codes) {
    const std::vector<LedgerPage> pages = ledger_pages(text);
    std::unique_ptr<plat::OutputDevice> printer;
    PrintingStatus status;
    // The style a code switched stays on the device from page to page.
    LineStyle style;
    for (std::size_t n = 1; n <= pages.size() && g_blnPrintCancelled == 0; ++n) {
        if (!in_range(n)) continue;
        status.show_page(n);
        if (g_blnPrintCancelled != 0) break;
        if (!printer) {
            printer = g_makeLedgerPrinter ? g_makeLedgerPrinter() : std::make_unique<plat::PrinterDevice>();
            set_printer_font(*printer);
        } else {
            printer->NewPage();
        }
        print_lines(*printer, pages[n - 1], codes, style);
    }
    // A range that holds no page of the file starts no job: no blank sheet comes out.
    if (printer) printer->EndDoc();
}

// Start (0-based) of `page`, learning the starts of the pages before it on the way; the last
// page's number when the file has fewer pages. fault: the page index has no fixed end (one of
// 25 pages stops the viewer with a subscript error at page 26), and a page is read to its form
// feed, not to 5280 bytes of it (a longer page would show cut and end the ledger there, every
// later page out of reach).
std::size_t page_start(const std::string& text, rt::Integer& page) {
    if (g_aryLedgerPageStarts.size() < 2) g_aryLedgerPageStarts.assign(2, 0);
    g_aryLedgerPageStarts[1] = 1;
    for (rt::Integer p = 1; p < page; ++p) {
        if (static_cast<std::size_t>(p + 1) < g_aryLedgerPageStarts.size() && g_aryLedgerPageStarts[p + 1] > 0)
            continue;
        const LedgerPage walked = read_ledger_page(text, static_cast<std::size_t>(g_aryLedgerPageStarts[p] - 1));
        if (walked.last) {
            page = p;
            break;
        }
        g_aryLedgerPageStarts.resize(std::max<std::size_t>(g_aryLedgerPageStarts.size(), p + 2), 0);
        g_aryLedgerPageStarts[p + 1] = static_cast<rt::Long>(walked.next) + 1;
    }
    return static_cast<std::size_t>(g_aryLedgerPageStarts[page] - 1);
}

void view_page(const std::string& text, rt::Integer& page, const LedgerStyleCodes& codes) {
    if (g_ledgerViewArea == nullptr) return;
    plat::OutputDevice& area = *g_ledgerViewArea;
    area.Cls();
    area.SetCurrentX(0);
    area.SetCurrentY(0);
    area.SetFontName("Courier New");
    area.SetFontSize(g_varLedgerFontSize);
    if (page < 1) page = 1;
    const LedgerPage shown = read_ledger_page(text, page_start(text, page));
    // The area keeps the style of the page shown before.
    LineStyle style{area.FontBold(), area.FontItalic(), area.FontUnderline()};
    for (std::size_t k = 0; k < shown.lines.size(); ++k) {
        const bool feed_line = shown.feed_in_last_line && k + 1 == shown.lines.size();
        // The line that a form feed ends the page with is shown as it stands, codes and all.
        output_line(area, shown.lines[k], codes, style, !feed_line);
    }
    if (shown.last) {
        g_intLedgerPageCount = page;
        return;
    }
    g_aryLedgerPageStarts.resize(std::max<std::size_t>(g_aryLedgerPageStarts.size(), page + 2), 0);
    g_aryLedgerPageStarts[page + 1] = static_cast<rt::Long>(shown.next) + 1;
}

}  // namespace

std::string ledger_text_path() { return UserDir + g_strCompanyDir + "\\Disk.Asc"; }

LedgerStyleCodes ledger_style_codes() {
    LedgerStyleCodes codes;
    const std::string company = rt::UCase(g_strCompanyID);
    if (company != "MOSTRA" && company != "GLENVA") return codes;
    const rt::Integer printer = printer_number();
    if (printer < 1) return codes;
    const std::string bytes = rt::read_file(ProgDir + "\\Printer.dat");
    const std::size_t at = static_cast<std::size_t>(printer - 1) * kPrinterRecord;
    if (bytes.size() < at + kPrinterRecord) return codes;
    for (std::size_t k = 0; k < codes.size(); ++k) codes[k] = bytes.substr(at + k * kStyleCodeLength, kStyleCodeLength);
    return codes;
}

void PrintAsciiLedger(rt::Integer& page) {
    g_blnPrintCancelled = 0;
    const plat::qt::BusyCursor busy;
    const LedgerStyleCodes codes = ledger_style_codes();
    const std::string text = rt::read_file(ledger_text_path());
    if (g_blnToPrinter) print_range(text, codes);
    else view_page(text, page, codes);
}

void reset_ledger_text_printing() {
    g_blnToPrinter = false;
    g_intPrintFromPage = kAllPagesFrom;
    g_intPrintToPage = kAllPagesTo;
    g_blnPrintCancelled = 0;
    g_varLedgerFontSize = 8.25;
    g_aryLedgerPageStarts.clear();
    g_intLedgerPageCount = 99;
    g_ledgerViewArea = nullptr;
    g_makeLedgerPrinter = nullptr;
}

}  // namespace desk
