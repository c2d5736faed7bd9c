#pragma once
// The printer: a canvas over QPrinter, which prints through CUPS, or into a PDF file: the PDF
// printer of the printer list, or a file chosen in the desktop's print dialog.
#include <QPainter>
#include <QPicture>
#include <QPrinter>
#include <memory>

#include "platform/output/painter_canvas.h"

namespace rt {
class AsideWriter;
}

namespace plat {

class PrinterDevice : public PainterCanvas {
public:
    // The default printer of the printer list; with KEST_PRINTER_PDF naming a file, a printer
    // that prints into that file instead (each further document into "<name>-2.pdf", "-3",
    // ...), so that a whole print road can run where no printer is attached.
    PrinterDevice();
    // A printer of the list; an empty name is the default one.
    explicit PrinterDevice(const std::string& printer_name);
    // A printer that prints into a PDF file instead of on paper.
    static std::unique_ptr<PrinterDevice> to_pdf_file(const std::string& path);
    ~PrinterDevice() override;

    DeviceKind kind() const override { return DeviceKind::printer; }
    std::string_view class_name() const override { return "Printer"; }
    rt::Integer ColorBits() const override;

    bool answers_printer_members() const override { return true; }
    std::string DeviceName() const override;
    std::string DriverName() const override;
    std::string Port() const override;

    // Copies and orientation (1 portrait, 2 landscape) apply to a document not yet begun.
    rt::Integer Copies() const;
    void SetCopies(rt::Integer copies);
    rt::Integer Orientation() const;
    void SetOrientation(rt::Integer orientation);

    // The paper's size in twips, whatever the scale mode.
    double Width() const override;
    double Height() const override;

    // The next sheet begins with the next drawing, so a NewPage right before EndDoc adds
    // no blank sheet.
    void NewPage() override;
    // The document is printed; a PDF file is written beside its name and takes the name
    // only now, whole, so a file of that name keeps what it held until then.
    void EndDoc() override;
    // Drops the document begun: nothing of it is printed, a PDF file keeps what it held.
    void AbortDoc();

    // The PDF printer of the printer list: it asks for its file when a document begins.
    bool is_pdf_printer() const;
    // The documents go into a file the user named, not to paper or a stand-in for it: one
    // print run then keeps to one document, since each new document would replace the file.
    bool prints_to_file() const;
    // The PDF printer asks for its file now, not when the first page is drawn; false when the
    // user cancels. Other printers answer true.
    bool choose_file();
    // The user cancelled the PDF printer's file: the document goes nowhere.
    bool cancelled() const { return cancelled_; }
    // Makes a printer of the list this device's (a print dialog's choice); a document not
    // yet begun.
    void select_printer(const std::string& printer_name);

    QPrinter& qprinter() { return printer_; }

protected:
    QPainter& painter() override;
    double pixel_width() const override;
    double pixel_height() const override;
    double dpi_x() const override { return printer_.resolution(); }
    double dpi_y() const override { return printer_.resolution(); }

private:
    void require_not_begun() const;
    void begin_document();
    // The file this document ends as; "" for paper.
    std::string target_file();
    // The document written beside its file takes the file's name; "" when it did, else why not.
    std::string finish_file(bool written);
    void begin_work_file();
    // "Printer error: '<file>' was not written (<reason>)".
    std::string not_written(const std::string& reason) const;
    void set_file_name(const std::string& path);
    void restore_file_name();
    void next_document();

    QPrinter printer_;
    std::unique_ptr<QPainter> painter_;
    std::string redirect_;
    std::string final_file_;  // the file the document begun ends as
    std::unique_ptr<rt::AsideWriter> work_;  // the temporary it is written in until then
    std::string pdf_file_;    // the PDF printer's file, named for the next document
    std::string own_file_name_;  // the file name this device last gave the printer
    QPicture discarded_;      // what a cancelled document is drawn on
    int documents_ = 0;
    bool page_pending_ = false;
    bool pdf_printer_ = false;
    bool cancelled_ = false;
};

}  // namespace plat
