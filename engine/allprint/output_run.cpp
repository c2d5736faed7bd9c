#include "engine/allprint/output_run.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <cstdlib>
#include <unistd.h>

#include "engine/allprint/print_run.h"
#include "engine/allprint/report_generation.h"
#include "engine/framework/core/case_arrays.h"
#include "engine/framework/core/client_fields.h"
#include "engine/framework/core/control_file.h"
#include "engine/framework/core/control_slots.h"
#include "engine/framework/core/disk_output.h"
#include "engine/framework/core/engine_errors.h"
#include "engine/framework/core/engine_globals.h"
#include "engine/framework/core/product_hooks.h"
#include "engine/framework/core/report_text_slots.h"
#include "engine/framework/output/cls_pdf_file.h"
#include "engine/framework/output/testing_option_fields.h"
#include "engine/framework/reports/pagination.h"
#include "engine/framework/reports/preview_setup.h"
#include "platform/message_box.h"
#include "platform/process.h"
#include "platform/output/pdf_document.h"
#include "runtime/convert.h"
#include "runtime/paths.h"
#include "runtime/strings.h"

namespace engine {
namespace {

namespace tf = testing_field;

bool g_blnRunUnderWay = false;
// A Letter page at 96 pixels to the inch.
constexpr int kLetterWidth = 816, kLetterHeight = 1056;

void join_earlier_pages(const std::string& work);

// A document that a failed run leaves unwritten: the file keeps what it held before. Pages
// appended to an earlier document are joined with it before they take its name.
class RunDocument : public plat::PdfDocument {
public:
    bool complete = false;  // set by the run once every report is printed
    bool merge = false;     // the pages go after those of the earlier document
    void close() override {
        if (complete) plat::PdfDocument::close();
    }

protected:
    void before_finish(const std::string& work_path) override {
        if (merge) join_earlier_pages(work_path);
    }
};

// The device a run draws on, and the one to put back after it.
struct OutputDevices {
    std::unique_ptr<clsPdfFile> pdf;
    RunDocument* document = nullptr;
    std::unique_ptr<plat::OutputDevice> printer;
    // A run to the disk file alone lays its pages out on a Letter page in memory.
    std::unique_ptr<plat::OutputDevice> layout;
    plat::OutputDevice* previous = nullptr;
};

Integer testing(const TestingField& field) { return testing_value(TestingOptions, field); }

bool testing_pdf_destination() {
    return g_intTestingFlag != 0 && testing(tf::Destination) == 1 && testing(tf::PrinterOptions) != 1 &&
           g_intRunKind != 99;
}

// Why the system refuses a document of that name, found by making a file beside it: the
// writer does not always say (a folder that is missing, or that takes no files). Empty when
// a file can be made there.
std::string folder_refusal(const std::string& name) {
    std::string probe = rt::resolve_path(name) + ".probe~XXXXXX";
    const int file = ::mkstemp(probe.data());
    if (file < 0) return std::strerror(errno);
    ::close(file);
    std::remove(probe.c_str());
    return {};
}

// The document could not be made: the name as given, its quote left open.
void pdf_create_error() {
    g_intEngineError = kErrPdfAccess;
    set_report_text(rpt::MessageDetail, "PDF file access error:  '" + g_strPdfFileName);
}

// fault: a document made but not written (a full disk, a folder gone) would end the run as a
// success with no document; it is the same error, with the system's reason (`reason`, when
// the writer gave it) or what went wrong.
void pdf_access_error(std::string reason = {}) {
    g_intEngineError = kErrPdfAccess;
    if (reason.empty()) reason = folder_refusal(g_strPdfFileName);
    if (reason.empty()) reason = "the document could not be written";
    set_report_text(rpt::MessageDetail, "PDF file access error:  '" + g_strPdfFileName + "' (" + reason + ")");
}

// Why the merge program found no room for the joined document, as the system said it: a full
// disk or a spent quota.
std::string disk_full_reason(const std::string& said) {
    std::string text;
    try {
        text = rt::read_file(said);
    } catch (const rt::Error&) {
    }
    return std::strerror(text.find(std::strerror(EDQUOT)) != std::string::npos ? EDQUOT : ENOSPC);
}

// The system's reason that ends a PDF writer's message ("...: '<path>' (No space left on device)").
std::string reason_given(const std::string& description) {
    const std::size_t open = description.rfind("' (");
    if (open == std::string::npos || description.back() != ')') return {};
    return description.substr(open + 3, description.size() - open - 4);
}

bool has_content(const std::string& name) { return rt::file_exists(name) && rt::file_len(name) > 0; }

// An appended document is written on its own into a temporary beside the earlier one, then
// joined with it there, and replaces it only when complete.
bool open_pdf(OutputDevices& d) {
    Integer append =
        g_intTestingFlag != 0 ? testing(tf::DestinationAppend) : rt::CInt(rt::Val(ControlText(ctl_text::DiskAppend)));
    if (g_intPdfPart > 1) append = -1;
    auto document = std::make_unique<RunDocument>();
    document->merge = (append == -1 || append == 1) && has_content(g_strPdfFileName);
    d.document = document.get();
    d.pdf = std::make_unique<clsPdfFile>(std::move(document));
    d.previous = OutputDevice;
    bool created = false;
    try {
        created = d.pdf->CreateDocument(g_strPdfFileName, false, 612, 792, false);
    } catch (const rt::Error&) {
        created = false;
    }
    if (!created) {
        d.pdf.reset();
        pdf_create_error();
        return false;
    }
    OutputDevice = d.pdf.get();
    PdfOutput = -1;
    return true;
}

void open_disk_file() {
    if (rt::Val(ControlText(ctl_text::PrintDestination)) <= 0 || g_intTestingFlag == 0) return;
    std::string name = rt::Trim(ControlText(ctl_text::OutputFile));
    Integer append = rt::CInt(rt::Val(ControlText(ctl_text::DiskAppend)));
    if (g_intPdfPart > 1) append = -1;
    if (name.empty()) {
        name = UserDir + "\\Disk2.asc";
        ControlText(ctl_text::OutputFile) = name;
    }
    OpenDiskFile(static_cast<Integer>(-rt::Val(ControlText(ctl_text::PrintDestination))), name, 1, append);
}

void no_printer_message() {
    plat::MsgBox("No printer selected!\rThis option is not available without a default printer selected.",
                 plat::vbCritical);
}

// False when the run ends here: no printer, or the user cancelled the options.
bool ask_printer_options() {
    if (g_intPdfPart > 1 || g_intOutputKind == -1 || g_intPdfOutput != 0) return true;
    if (!PrinterInstalled || !PrinterInstalled()) {
        no_printer_message();
        return false;
    }
    return !AskPrintOptions || AskPrintOptions();
}

void print_every_report() {
    for (Integer copy = 1; copy <= std::max<Integer>(g_intCopies, 1); ++copy) {
        for (Integer r = 1; r <= ReportCount; ++r) {
            CurrentReport = r;
            const ReportEntry& e = ReportTable(r);
            if (e.ContinuePrevious != 0 || ReportSelected(r) == 0) continue;
            for (Integer k = 0; k <= e.ExtraCopies && g_intCancelPrint == 0; ++k) {
                if (ShowPrintStatus) ShowPrintStatus();
                if (g_intCancelPrint != 0) return;
                ComposeMode = kComposeOutput;
                g_intRunKind = 2;
                LayoutPreview();
                PrintReportRange();
                if (g_intEngineError > 0) return;
            }
        }
    }
}

// Old pages first, then the new ones, under the document's own name. The merge program joins
// them, so only the runs that merge load the PDF library; it stands beside this program, which
// a development layout keeps apart from the data folder. It writes the joined document over
// the new pages' temporary, which takes the document's name when this program finishes it:
// once this program has ended, killed or not, nothing changes the document any more.
// fault: a failed merge leaves the earlier document as it was and says so; going on whatever
// the merge returns, the earlier pages would be deleted with their temporary and the run end
// as a success.
void join_earlier_pages(const std::string& work) {
    const std::string name = rt::resolve_path(g_strPdfFileName);
    const std::string said = rt::resolve_path(session_file(".mrg"));
    plat::ChildProcess merge;
    const bool ended = merge.spawn(rt::app_path() + "/" + kMergeProgram, {name, work, work}, {}, said) &&
                       merge.wait() == plat::ChildProcess::WaitResult::exited;
    const bool merged = ended && merge.exit_code() == 0;
    // A disk without room for the joined document is said as the system says it.
    const bool full = ended && merge.exit_code() == KestBMSMergePDF::kDiskFullExit;
    const std::string reason =
        full ? disk_full_reason(said) : std::string("the earlier document could not be joined to the new pages");
    std::remove(said.c_str());
    if (!merged)
        rt::raise(kErrPdfAccess, "PDFlib", "PDF file access error:  '" + name + "' (" + reason + ")");
}

void finish_pdf(OutputDevices& d) {
    d.document->complete = g_intEngineError == 0;
    try {
        d.pdf->EndDoc();
    } catch (const rt::Error& e) {
        pdf_access_error(reason_given(e.description));
    }
    OutputDevice = d.previous;
    PdfOutput = 0;
    d.pdf.reset();
}

void finish_device(OutputDevices& d) {
    if (d.layout) {
        OutputDevice = d.previous;
        d.layout.reset();
    }
    // fault: a PDF is ended whatever the disk file takes: left open beside a disk file alone
    // it would never be written, and the device would outlive its writer.
    if (d.pdf) return finish_pdf(d);
    if (g_intOutputKind == -1) return;
    if (d.printer) {
        d.printer->EndDoc();
        OutputDevice = d.previous;
    }
}

// The printer and the layout page are drawn with Qt: only the program that has it makes them
// (the print engine without it hands such runs over before it starts them).
std::unique_ptr<plat::OutputDevice> device_or_error(std::unique_ptr<plat::OutputDevice> (*make)(int, int), int width,
                                                    int height) {
    if (make) return make(width, height);
    no_printer_message();
    return nullptr;
}

void run_output() {
    OutputDevices d;
    if (testing_pdf_destination()) g_intPdfOutput = -1;
    if (g_intPdfOutput != 0 && !open_pdf(d)) return;
    open_disk_file();
    ReportSelected.redim(1, kMaxReports);
    for (Integer& selected : ReportSelected) selected = -1;
    g_intAgentCopy = 0;
    if (!ask_printer_options()) return;
    if (g_intPdfOutput == 0 && g_intOutputKind != -1) {
        if (!MakePrinterDevice) {
            no_printer_message();
            return;
        }
        // The PDF printer's file is named before the first report is printed; no name, no print.
        if (!(d.printer = MakePrinterDevice(0, 0))) {
            g_intCancelPrint = -1;
            return;
        }
        d.previous = OutputDevice;
        OutputDevice = d.printer.get();
    } else if (g_intPdfOutput == 0 && OutputDevice == nullptr) {
        // The text goes to the disk file, yet the pages are still laid out on a device.
        if (!(d.layout = device_or_error(MakeLayoutDevice, kLetterWidth, kLetterHeight))) return;
        d.previous = OutputDevice;
        OutputDevice = d.layout.get();
    }
    PaginateReports();
    const Integer remembered = CurrentReport;
    if (ClientData.allocated()) ClientData(cf::SignatureEntries) = "";
    product_module().BeforeOutput();
    if (g_intEngineError == 0) print_every_report();
    finish_device(d);
    if (g_intXmlResult != 0 && rt::file_exists(g_strPdfFileName) && rt::file_len(g_strPdfFileName) > 0)
        if (WriteXmlResultFile) WriteXmlResultFile(g_strPdfFileName, ReportCount);
    if (ClosePrintStatus) ClosePrintStatus();
    CurrentReport = remembered;
}

}  // namespace

void RunOutput() {
    if (g_blnRunUnderWay) return;
    g_blnRunUnderWay = true;
    const Integer pdf_output = g_intPdfOutput;
    run_output();
    g_intRunKind = 1;
    ComposeMode = kComposePreview;
    g_intPdfOutput = pdf_output;
    g_intAgentCopy = 0;
    if (testing(tf::PrinterOptions) > 0 && g_intTestingFlag != 0) CloseDiskFile();
    g_blnRunUnderWay = false;
}

}  // namespace engine
