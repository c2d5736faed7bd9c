#include "platform/output/printer_device.h"

#include <QPrinterInfo>
#include <cstdlib>

#include "platform/output/gui_session.h"

namespace plat {

PrinterDevice::PrinterDevice() : PrinterDevice(std::string()) {
    const char* pdf = std::getenv("KEST_PRINTER_PDF");
    if (pdf == nullptr || *pdf == '\0') return;
    redirect_ = pdf;
    printer_.setOutputFormat(QPrinter::PdfFormat);
    printer_.setOutputFileName(QString::fromStdString(redirect_));
}

namespace {

// QPrinter needs the GUI session before it is built.
QPrinter::PrinterMode session_mode() {
    ensure_gui_session();
    return QPrinter::HighResolution;
}

}  // namespace

PrinterDevice::PrinterDevice(const std::string& printer_name) : printer_(session_mode()) {
    if (!printer_name.empty()) printer_.setPrinterName(QString::fromStdString(printer_name));
}

std::unique_ptr<PrinterDevice> PrinterDevice::to_pdf_file(const std::string& path) {
    auto device = std::make_unique<PrinterDevice>();
    device->printer_.setOutputFormat(QPrinter::PdfFormat);
    device->printer_.setOutputFileName(QString::fromStdString(path));
    return device;
}

PrinterDevice::~PrinterDevice() {
    if (painter_) painter_->end();
}

namespace {

// Document n of a redirected printer: the file itself, then "<stem>-n<extension>".
std::string document_path(const std::string& file, int n) {
    if (n <= 1) return file;
    const std::size_t slash = file.rfind('/'), dot = file.rfind('.');
    const bool has_ext = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    const std::string stem = has_ext ? file.substr(0, dot) : file, ext = has_ext ? file.substr(dot) : "";
    return stem + "-" + std::to_string(n) + ext;
}

}  // namespace

QPainter& PrinterDevice::painter() {
    if (!painter_) {
        if (!redirect_.empty()) printer_.setOutputFileName(QString::fromStdString(document_path(redirect_, ++documents_)));
        auto p = std::make_unique<QPainter>();
        if (!p->begin(&printer_))
            rt::raise(482, "Printer", "Printer error");
        p->setRenderHint(QPainter::Antialiasing);
        painter_ = std::move(p);
    }
    if (page_pending_) {
        page_pending_ = false;
        printer_.newPage();
    }
    return *painter_;
}

double PrinterDevice::pixel_width() const { return printer_.pageRect(QPrinter::DevicePixel).width(); }
double PrinterDevice::pixel_height() const { return printer_.pageRect(QPrinter::DevicePixel).height(); }

rt::Integer PrinterDevice::ColorBits() const { return printer_.colorMode() == QPrinter::Color ? 24 : 1; }

std::string PrinterDevice::DeviceName() const {
    if (printer_.outputFormat() == QPrinter::PdfFormat && !printer_.outputFileName().isEmpty())
        return "PDF";
    return printer_.printerName().toStdString();
}

std::string PrinterDevice::DriverName() const {
    if (printer_.outputFormat() == QPrinter::PdfFormat && !printer_.outputFileName().isEmpty())
        return "Qt PDF";
    const QString model = QPrinterInfo::printerInfo(printer_.printerName()).makeAndModel();
    return model.isEmpty() ? "CUPS" : model.toStdString();
}

std::string PrinterDevice::Port() const {
    if (!printer_.outputFileName().isEmpty()) return printer_.outputFileName().toStdString();
    return printer_.printerName().toStdString();
}

void PrinterDevice::require_not_begun() const {
    if (painter_) rt::raise(396, "Printer", "Property cannot be set within a page");
}

rt::Integer PrinterDevice::Copies() const { return static_cast<rt::Integer>(printer_.copyCount()); }

void PrinterDevice::SetCopies(rt::Integer copies) {
    require_not_begun();
    printer_.setCopyCount(std::max<int>(copies, 1));
}

rt::Integer PrinterDevice::Orientation() const {
    return printer_.pageLayout().orientation() == QPageLayout::Landscape ? 2 : 1;
}

void PrinterDevice::SetOrientation(rt::Integer orientation) {
    require_not_begun();
    printer_.setPageOrientation(orientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
}

double PrinterDevice::Width() const { return printer_.paperRect(QPrinter::Point).width() * 20; }
double PrinterDevice::Height() const { return printer_.paperRect(QPrinter::Point).height() * 20; }

void PrinterDevice::NewPage() {
    painter();
    page_pending_ = true;
    home();
}

void PrinterDevice::EndDoc() {
    page_pending_ = false;
    if (painter_) {
        painter_->end();
        painter_.reset();
    }
    home();
}

}  // namespace plat
