#pragma once
// The printer: a canvas over QPrinter, which prints through CUPS.
#include <QPainter>
#include <QPrinter>
#include <memory>

#include "platform/output/painter_canvas.h"

namespace plat {

class PrinterDevice : public PainterCanvas {
public:
    // The system's default printer; with KEST_PRINTER_PDF naming a file, a printer that
    // prints into that file instead (each further document into "<name>-2.pdf", "-3", ...),
    // so that a whole print road can run where no printer is attached.
    PrinterDevice();
    // A named printer; an empty name is the default one.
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
    void EndDoc() override;

    QPrinter& qprinter() { return printer_; }

protected:
    QPainter& painter() override;
    double pixel_width() const override;
    double pixel_height() const override;
    double dpi_x() const override { return printer_.resolution(); }
    double dpi_y() const override { return printer_.resolution(); }

private:
    void require_not_begun() const;

    QPrinter printer_;
    std::unique_ptr<QPainter> painter_;
    std::string redirect_;
    int documents_ = 0;
    bool page_pending_ = false;
};

}  // namespace plat
