#include "presentation/gallery/viewer/print_run.h"

#include <QCoreApplication>
#include <QPrinter>
#include <memory>

#include "platform/message_box.h"
#include "presentation/gallery/drawing/border_stamps.h"
#include "presentation/gallery/drawing/text_fields.h"
#include "presentation/gallery/shell/concept_lists.h"
#include "presentation/gallery/shell/navigation.h"
#include "presentation/gallery/shell/page_definitions.h"
#include "presentation/gallery/shell/bridge_values.h"
#include "presentation/gallery/shell/printing.h"
#include "presentation/gallery/shell/program_end.h"
#include "presentation/gallery/shell/settings.h"
#include "presentation/gallery/shell/start_up.h"
#include "presentation/gallery/viewer/page_display.h"
#include "presentation/gallery/viewer/qt_text.h"
#include "presentation/gallery/viewer/windows.h"
#include "runtime/dates.h"
#include "runtime/format.h"
#include "runtime/strings.h"

namespace gallery {

Integer PrinterLandscape = 0;
Integer PrintCancelled = 0;

namespace {

std::unique_ptr<GalleryPrinter>& printer_slot() {
    static auto* slot = new std::unique_ptr<GalleryPrinter>;
    return *slot;
}

Integer FirstPosition = 1, LastPosition = 0, ChainLength = 1;

void set_date_texts() {
    std::string date = "mmm d, yyyy", long_date = "m" + date, time = "h:mm am/pm";
    if (LanguageTextsOn) {
        const Integer i = FindLanguageText("Date/Time");
        if (!rt::Trim(language_text(i)).empty()) {
            date = long_date = language_text(i);
            time = language_text(i + 1);
        }
    }
    const rt::Date now = rt::Now();
    DateText = rt::FormatDate(now, date);
    DateLongText = rt::FormatDate(now, long_date);
    TimeText = rt::FormatDate(now, time);
    DateTimeText = DateText + "   " + TimeText;
    LastPageText = rt::Format(rt::Long{LastPageNumber});
}

bool landscape_refused(bool any_half) {
    if (PrinterLandscape != 1 || !Printing || !any_half) return false;
    const std::string text = "Your printer is configured to print in landscape mode." + ParagraphBreak +
                             "This presentation contains pages that were designed to be printed in portrait "
                             "orientation.  (Printer orientation can be changed by selecting Printer Setup.)" +
                             ParagraphBreak + "Do you wish to continue?";
    return plat::MsgBox(text, plat::vbInformation + plat::vbYesNo) == plat::vbNo;
}

void choose_range() {
    // fault: the frame being edited (position -1) has no page number; looking it up there
    // would read before the list's start and fail the run. Its current page is that frame
    // alone, with no page number: the run ends after it, not at the list's end.
    if (PrintFromPage == -1 && CurrentPage == -1) {
        PrintFromPage = PrintToPage = 0;
        LastPosition = CurrentPage;
        return;
    }
    if (PrintFromPage == -1) PrintFromPage = PrintToPage = PageNumber(std::clamp<Integer>(CurrentPage, 0, kPositionLimit));
    if (PrintFromPage <= 0 && PrintToPage <= 0) return;
    FirstPosition = position_of_page(PrintFromPage);
    LastPosition = static_cast<Integer>(position_of_page(static_cast<Integer>(PrintToPage + 1)) - 1);
}

void reset_position() {
    FrameNumber = CurrentPage;
    SheetHalf = 1;
    ChainLength = 1;
    if (RunMode == 2 || RunMode == 5) CurrentPage = FirstPosition;
}

// fault: a file printer keeps the whole run in one document. A document of its own for each
// sheet (or each copy) would replace the file the user named with that sheet alone, and
// every sheet before it would be lost.
bool one_document(GalleryPrinter& p) { return PrintAsOneJob || p.prints_to_file(); }

void finish_sheet() {
    PrintBorderAndStamps();
    GalleryPrinter& p = ThePrinter();
    if (one_document(p))
        p.NewPage();
    else
        p.EndDoc();
    p.SetFontTransparent(true);
    p.SetScaleMode(3);
}

void print_position() {
    // fault: a position off the list (the frame being edited, -1, or the lower half's turn
    // past the list's last position) has no effect stored with it; looking it up there would
    // read past the list's ends and fail the run. Such a position never chains.
    const bool chained = CurrentPage >= 1 && CurrentPage <= kPositionLimit && PageEffect(CurrentPage) == 12 &&
                         CurrentPage < LastPosition;
    ChainLength = chained ? static_cast<Integer>(ChainLength + 1) : Integer(1);
    ShowCurrentPage();
    if (ChainLength == 1) {
        if (FrameLayout == 2)
            SheetHalf = static_cast<Integer>(SheetHalf % 2 + 1);
        else if (SheetHalf == 2)
            SheetHalf = 1;
        if (SheetHalf == 1) finish_sheet();
    }
    ++CurrentPage;
    QCoreApplication::processEvents();
}

void print_copies() {
    PrintCancelled = 0;
    GalleryPrinter& p = ThePrinter();
    while (PrintCopies > 0) {
        reset_position();
        while ((CurrentPage <= LastPosition || SheetHalf == 2) && !PrintCancelled && !p.cancelled()) print_position();
        if (p.prints_to_file())
            p.NewPage();
        else
            p.EndDoc();
        --PrintCopies;
    }
    p.EndDoc();
}

// A print run that printed nothing: the viewer it was started from shows its page again.
bool back_to_viewer() {
    set_busy(false);
    if (!viewer_visible()) return false;
    Printing = 0;
    RestoreViewingMode();
    SetupOutputDevice();
    GoToPage(-1);
    return true;
}

// The presentation's name, which the print jobs carry: the concepts of a page list, the
// frame of a single-frame run.
std::string presentation_title() {
    std::string title;
    if (RunMode == 2 || RunMode == 5) {
        for (Integer i = 1; i <= std::min<Integer>(ConceptCount, kJobEntryLimit); ++i) {
            const std::string name = rt::Trim(JumpNames(i));
            if (!name.empty()) title += (title.empty() ? "" : ", ") + name;
        }
    } else if (CurrentPage >= 1 && CurrentPage <= kPositionLimit) {
        title = rt::Trim(JumpNames(CurrentPage));
    }
    return title.empty() ? std::string("Gallery") : title;
}

// The message of a printer that failed; the run's document is dropped and the program goes
// on: back to the viewer, or to the print dialog when no viewer shows. A job printed without
// the dialog has nobody to choose again: it ends, failed.
void printer_failed(const rt::Error& e) {
    ThePrinter().abandon();
    close_print_status();
    std::string device, driver, port;
    GetPrinterNames(device, driver, port);
    plat::MsgBox(e.description + ParagraphBreak + "The pages could not be printed on " + device + ".",
                 plat::vbExclamation);
    if (back_to_viewer()) return;
    if (!UsePrintDialog || !ShowPrintDialog) EndProgram(1);
    show_print_dialog();
}

}  // namespace

void GalleryPrinter::NewPage() {
    if (begun_) page_pending_ = true;
}

void GalleryPrinter::EndDoc() {
    const bool had = begun_;
    page_pending_ = false;
    begun_ = false;
    PrinterDevice::EndDoc();
    if (had) ++documents_;
}

void GalleryPrinter::abandon() {
    page_pending_ = begun_ = false;
    AbortDoc();
}

QPainter& GalleryPrinter::painter() {
    QPainter& p = PrinterDevice::painter();
    if (!begun_) {
        begun_ = true;
        ++pages_;
    }
    if (page_pending_) {
        page_pending_ = false;
        if (!cancelled()) qprinter().newPage();
        SetCurrentX(0);
        SetCurrentY(0);
        ++pages_;
    }
    return p;
}

GalleryPrinter& ThePrinter() {
    std::unique_ptr<GalleryPrinter>& slot = printer_slot();
    if (!slot) slot = std::make_unique<GalleryPrinter>();
    PrinterCanvas = slot.get();
    return *slot;
}

void use_printer(std::unique_ptr<GalleryPrinter> printer) {
    printer_slot() = std::move(printer);
    PrinterCanvas = printer_slot().get();
}

Integer IsPrinterLandscape() { return ThePrinter().Orientation() == 2 ? 1 : 0; }

bool IsPrinterColor() { return ThePrinter().qprinter().colorMode() == QPrinter::Color; }

void GetPrinterNames(std::string& device, std::string& driver, std::string& port) {
    GalleryPrinter& p = ThePrinter();
    device = p.DeviceName();
    driver = p.DriverName();
    port = p.Port();
}

void prepare_printer_scale() {
    GalleryPrinter& p = ThePrinter();
    p.SetScaleMode(3);
    const QPrinter& q = p.qprinter();
    const QRectF paper = q.paperRect(QPrinter::Inch), page = q.pageRect(QPrinter::Inch);
    Printer.width_twips = paper.width() * 1440;
    Printer.height_twips = paper.height() * 1440;
    Printer.scale_width_twips = page.width() * 1440;
    Printer.scale_height_twips = page.height() * 1440;
    Printer.twips_per_pixel_x = static_cast<rt::Single>(1440.0 / q.resolution());
    Printer.twips_per_pixel_y = Printer.twips_per_pixel_x;
}

void PrintPresentation() {
    if (Printing) {
        GalleryPrinter& p = ThePrinter();
        p.EndDoc();
        p.SetScaleMode(3);
        set_busy(true);
        PrinterLandscape = IsPrinterLandscape();
    }
    ReadColors();
    bool any_half = false;
    NumberPages(any_half);
    FirstPosition = StartPosition;
    // fault: a print from a start before the list's first position would look up the positions
    // before it, which do not exist, and fail the run; it starts at the first position.
    if (Printing && FirstPosition < 1) FirstPosition = 1;
    LastPosition = PageCount;
    set_date_texts();
    SetupOutputDevice();
    // The warning comes before the document is begun, so Printer Setup can still turn the paper.
    if (landscape_refused(any_half)) {
        set_busy(false);
        show_print_dialog();
        return;
    }
    if (!Printing) {
        reset_position();
        return;
    }
    try {
        if (!ThePrinter().choose_file()) return PrintNotStarted();
        ThePrinter().qprinter().setDocName(q(presentation_title()));
        ThePrinter().Print(" ");
        choose_range();
        print_copies();
    } catch (const rt::Error& e) {
        if (e.source != "Printer") throw;
        return printer_failed(e);
    }
    set_busy(false);
    RestoreViewingMode();
    ExitViewer(0);
}

void PrintNotStarted() {
    if (back_to_viewer()) return;
    RestoreViewingMode();
    ExitViewer(0);
}

void CancelPrinting() {
    ThePrinter().EndDoc();
    PrintCancelled = -1;
}

void reset_print_run_state() {
    PrinterLandscape = PrintCancelled = 0;
    FirstPosition = 1;
    LastPosition = 0;
    ChainLength = 1;
    printer_slot().reset();
}

}  // namespace gallery
