#include "platform/output/printer_device.h"

#include <QPrinterInfo>
#include <cstdio>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include "platform/output/gui_session.h"
#include "platform/output/pdf_document.h"
#include "platform/output/printer_list.h"
#include "runtime/file_group.h"
#include "runtime/io_error.h"
#include "runtime/paths.h"

namespace plat {

namespace {

// A printer into a file has no paper of its own: it takes the US letter sheet that the
// programs' own PDF files have, until a print dialog chooses another.
void letter_paper(QPrinter& printer) { printer.setPageSize(QPageSize(QPageSize::Letter)); }

}  // namespace

PrinterDevice::PrinterDevice() : PrinterDevice(std::string()) {
    const char* pdf = std::getenv("KEST_PRINTER_PDF");
    if (pdf == nullptr || *pdf == '\0') return;
    redirect_ = pdf;
    pdf_printer_ = false;
    printer_.setOutputFormat(QPrinter::PdfFormat);
    letter_paper(printer_);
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
    select_printer(printer_name.empty() ? default_printer_name() : printer_name);
}

std::unique_ptr<PrinterDevice> PrinterDevice::to_pdf_file(const std::string& path) {
    auto device = std::make_unique<PrinterDevice>();
    device->pdf_printer_ = false;
    device->redirect_.clear();
    device->printer_.setOutputFormat(QPrinter::PdfFormat);
    letter_paper(device->printer_);
    device->printer_.setOutputFileName(QString::fromStdString(path));
    return device;
}

// A document left open is printed, as the end of a program prints what it left in the spooler.
PrinterDevice::~PrinterDevice() {
    try {
        EndDoc();
    } catch (const rt::Error&) {
    }
}

void PrinterDevice::select_printer(const std::string& printer_name) {
    require_not_begun();
    pdf_printer_ = plat::is_pdf_printer(printer_name);
    if (pdf_printer_) {
        printer_.setOutputFormat(QPrinter::PdfFormat);
        letter_paper(printer_);
        return;
    }
    printer_.setOutputFormat(QPrinter::NativeFormat);
    if (!printer_name.empty()) printer_.setPrinterName(QString::fromStdString(printer_name));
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

bool PrinterDevice::is_pdf_printer() const {
    // The desktop's print dialog may have chosen a paper printer for it since.
    return pdf_printer_ && printer_.outputFormat() == QPrinter::PdfFormat;
}

bool PrinterDevice::prints_to_file() const {
    if (!redirect_.empty()) return false;  // the stand-in for paper prints as paper does
    return is_pdf_printer() || (printer_.outputFormat() == QPrinter::PdfFormat && !printer_.outputFileName().isEmpty());
}

// A file the desktop's print dialog (or the program) gave the printer is the document's;
// otherwise the user is asked.
bool PrinterDevice::choose_file() {
    if (is_pdf_printer() && pdf_file_.empty() && !cancelled_) {
        const std::string given = printer_.outputFileName().toStdString();
        pdf_file_ = !given.empty() && given != own_file_name_ ? given : ask_pdf_printer_file();
        cancelled_ = pdf_file_.empty();
    }
    return !cancelled_;
}

void PrinterDevice::set_file_name(const std::string& path) {
    printer_.setOutputFileName(QString::fromStdString(path));
    own_file_name_ = path;
}

std::string PrinterDevice::target_file() {
    if (!redirect_.empty()) return document_path(redirect_, ++documents_);
    if (is_pdf_printer()) return choose_file() ? pdf_file_ : std::string();
    // A file the desktop's print dialog chose, or the one the device was made for.
    return printer_.outputFormat() == QPrinter::PdfFormat ? printer_.outputFileName().toStdString() : std::string();
}

void PrinterDevice::begin_document() {
    final_file_ = target_file();
    auto p = std::make_unique<QPainter>();
    if (cancelled_) {
        // The pages are drawn as the printer's, and kept nowhere.
        discarded_ = QPicture();
        p->begin(&discarded_);
    } else {
        if (!final_file_.empty()) begin_work_file();
        if (!p->begin(&printer_)) {
            restore_file_name();
            final_file_.clear();
            work_.reset();
            rt::raise(482, "Printer", "Printer error");
        }
    }
    p->setRenderHint(QPainter::Antialiasing);
    painter_ = std::move(p);
}

// The printer writes the document into a temporary beside its file, made by this device alone
// (created exclusively under a unique name): no link planted beside the file can take it.
void PrinterDevice::begin_work_file() {
    try {
        work_ = std::make_unique<rt::AsideWriter>(final_file_, true);
    } catch (const rt::WriteError& e) {
        const std::string why = not_written(std::strerror(e.system_error));
        final_file_.clear();
        rt::raise(482, "Printer", why);
    }
    set_file_name(work_->temporary());
}

std::string PrinterDevice::not_written(const std::string& reason) const {
    return "Printer error: '" + rt::shown_path(final_file_) + "' was not written (" + reason + ")";
}

QPainter& PrinterDevice::painter() {
    if (!painter_) begin_document();
    if (page_pending_) {
        page_pending_ = false;
        if (!cancelled_) printer_.newPage();
    }
    return *painter_;
}

double PrinterDevice::pixel_width() const { return printer_.pageRect(QPrinter::DevicePixel).width(); }
double PrinterDevice::pixel_height() const { return printer_.pageRect(QPrinter::DevicePixel).height(); }

rt::Integer PrinterDevice::ColorBits() const { return printer_.colorMode() == QPrinter::Color ? 24 : 1; }

std::string PrinterDevice::DeviceName() const {
    if (is_pdf_printer()) return std::string(kPdfPrinterName);
    if (printer_.outputFormat() == QPrinter::PdfFormat && !printer_.outputFileName().isEmpty()) return "PDF";
    return printer_.printerName().toStdString();
}

std::string PrinterDevice::DriverName() const {
    if (printer_.outputFormat() == QPrinter::PdfFormat) return "Qt PDF";
    const QString model = QPrinterInfo::printerInfo(printer_.printerName()).makeAndModel();
    return model.isEmpty() ? "CUPS" : model.toStdString();
}

std::string PrinterDevice::Port() const {
    if (!final_file_.empty()) return final_file_;
    if (is_pdf_printer()) return pdf_file_.empty() ? "a PDF file" : pdf_file_;
    if (!printer_.outputFileName().isEmpty()) return printer_.outputFileName().toStdString();
    // here: a print queue has no port; where its printer stands (the queue's location) takes
    // the port's place, or the print system that holds the queue: "Office on CUPS", never
    // the queue's name twice.
    if (printer_.printerName().isEmpty()) return {};
    const QString location = QPrinterInfo::printerInfo(printer_.printerName()).location().trimmed();
    return location.isEmpty() ? "CUPS" : location.toStdString();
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

namespace {

// The offset that a PDF's cross-reference entry or its startxref line gives, or -1.
long number_at(const std::string& bytes, std::size_t at) {
    std::size_t end = at;
    while (end < bytes.size() && end - at < 12 && bytes[end] >= '0' && bytes[end] <= '9') ++end;
    return end == at ? -1 : std::stol(bytes.substr(at, end - at));
}

std::size_t skip_blanks(const std::string& bytes, std::size_t at) {
    while (at < bytes.size() && (bytes[at] == ' ' || bytes[at] == '\r' || bytes[at] == '\n')) ++at;
    return at;
}

// Whether the printer's document is whole: it ends with its trailer and every object its
// cross-reference table lists stands where the table says. Qt's PDF writer goes on past a
// write the system refused, so a document cut by a full disk reaches its end all the same
// with pieces missing or nothing at all.
bool whole_pdf(const std::string& bytes) {
    const std::size_t eof = bytes.rfind("%%EOF");
    if (bytes.compare(0, 5, "%PDF-") != 0 || eof == std::string::npos || skip_blanks(bytes, eof + 5) != bytes.size())
        return false;
    const std::size_t start = bytes.rfind("startxref", eof);
    if (start == std::string::npos) return false;
    const long xref = number_at(bytes, skip_blanks(bytes, start + 9));
    if (xref < 0 || static_cast<std::size_t>(xref) >= start || bytes.compare(xref, 4, "xref") != 0) return false;
    std::size_t at = skip_blanks(bytes, xref + 4);
    const long first = number_at(bytes, at);
    at = skip_blanks(bytes, bytes.find_first_not_of("0123456789", at));
    const long count = number_at(bytes, at);
    if (first != 0 || count <= 0) return false;
    at = skip_blanks(bytes, bytes.find_first_not_of("0123456789", at));
    constexpr std::size_t kEntry = 20;
    for (long object = 0; object < count; ++object, at += kEntry) {
        if (at + kEntry > start) return false;
        if (bytes[at + 17] != 'n') continue;
        const long offset = number_at(bytes, at);
        const std::string head = std::to_string(object) + " ";
        if (offset < 0 || static_cast<std::size_t>(offset) >= xref || bytes.compare(offset, head.size(), head) != 0)
            return false;
    }
    return true;
}

// Why the printer's document did not reach the disk whole. Qt's writer keeps the system's
// reason to itself; a file system with no room left is a full disk.
std::string cut_reason(const std::string& path) {
    struct statvfs fs;
    if (::statvfs(rt::parent_path(path).c_str(), &fs) == 0 && (fs.f_bavail == 0 || fs.f_bfree == 0))
        return std::strerror(ENOSPC);
    return "the document was not written whole";
}

}  // namespace

// The document written whole beside its name takes the name once it is on the disk; one that
// was not is dropped and the file keeps what it held.
std::string PrinterDevice::finish_file(bool written) {
    std::string why;
    if (!written) {
        why = "Printer error";
    } else {
        const std::string work = work_->temporary();
        std::string bytes;
        try {
            bytes = rt::read_file(work);
        } catch (const rt::Error& e) {
            why = e.description;
        }
        if (why.empty() && !whole_pdf(bytes)) why = cut_reason(work);
        try {
            if (why.empty()) work_->commit();
        } catch (const rt::WriteError& e) {
            why = std::strerror(e.system_error);
        }
        if (!why.empty()) why = not_written(why);
    }
    work_.reset();  // the temporary goes, unless it took the name
    return why;
}

void PrinterDevice::EndDoc() {
    page_pending_ = false;
    std::string failure;
    if (painter_) {
        const bool printed = painter_->end();
        painter_.reset();
        if (!final_file_.empty()) failure = finish_file(printed);
        else if (!printed) failure = "Printer error";
    }
    next_document();
    home();
    if (!failure.empty()) rt::raise(482, "Printer", failure);
}

void PrinterDevice::AbortDoc() {
    page_pending_ = false;
    if (painter_) {
        if (!cancelled_) printer_.abort();
        painter_->end();
        painter_.reset();
    }
    work_.reset();
    next_document();
}

// The printer's file is the document's name again: the next document's, save the PDF
// printer's, which asks anew.
void PrinterDevice::restore_file_name() {
    if (!final_file_.empty()) set_file_name(final_file_);
}

void PrinterDevice::next_document() {
    restore_file_name();
    final_file_.clear();
    cancelled_ = false;
    pdf_file_.clear();
}

}  // namespace plat
