#pragma once
// The print run: every run's preparation (colours, page numbers, date and time texts, the
// device and the first position) and, while printing, the loop over the copies and the
// positions of the range, one sheet per page (two half-page frames on one sheet, a chain
// of pages drawn over each other on one sheet), each sheet finished with its border and
// stamps. The printer is the system's; the program draws on it as on the page picture.
#include <string>

#include "presentation/gallery/drawing/surface.h"
#include "platform/output/printer_device.h"
#include "runtime/basic_types.h"

namespace gallery {

using rt::Integer;

extern Integer PrinterLandscape;
extern Integer PrintCancelled;

// The printer as the program draws on it. A new page is turned only when something is
// drawn on it, so a job that ends after its last sheet carries no empty page.
class GalleryPrinter : public SurfaceOf<plat::PrinterDevice> {
public:
    void NewPage() override;
    void EndDoc() override;
    // Drops the document begun and not yet printed.
    void abandon();
    bool begun() const { return begun_; }
    int pages() const { return pages_; }
    int documents() const { return documents_; }

protected:
    QPainter& painter() override;

private:
    bool begun_ = false, page_pending_ = false;
    int pages_ = 0, documents_ = 0;
};

// The printer, made when first needed; tests may put one of their own.
GalleryPrinter& ThePrinter();
void use_printer(std::unique_ptr<GalleryPrinter> printer);

void PrintPresentation();
Integer IsPrinterLandscape();
bool IsPrinterColor();
void GetPrinterNames(std::string& device, std::string& driver, std::string& port);
// The printer in pixels, its sheet and printable part measured for the page mapping.
void prepare_printer_scale();
// A print given up before its first page (the print dialog's Cancel, the PDF printer's file
// not named): the viewer it came from shows its page again; otherwise the run ends as after
// the print, which returns to the concept choice where the job began there.
void PrintNotStarted();
// The status window's Cancel: the document ends at once and the run stops.
void CancelPrinting();

void reset_print_run_state();

}  // namespace gallery
