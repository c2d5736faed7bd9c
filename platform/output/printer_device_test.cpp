// No printer is attached here: the printer device prints into a PDF file, which
// runs the same painting and paging as a print through CUPS.
#include "platform/output/printer_device.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "platform/message_box.h"
#include "platform/output/printer_list.h"
#include "platform/output/test_scratch.h"
#include "platform/output/tool_run.h"
#include "runtime/full_disk.h"
#include "runtime/paths.h"

namespace plat {
namespace {

TEST(PrinterDevice, PagesAndTextReachTheOutput) {
    ScratchFolder scratch;
    std::filesystem::remove("printed.pdf");
    auto printer = PrinterDevice::to_pdf_file("printed.pdf");
    printer->SetCopies(2);
    EXPECT_EQ(printer->Copies(), 2);
    EXPECT_TRUE(printer->answers_printer_members());
    EXPECT_EQ(printer->DeviceName(), "PDF");
    EXPECT_FALSE(printer->DriverName().empty());
    EXPECT_GT(printer->ScaleWidth(), 0);
    printer->SetCurrentX(100);
    printer->SetCurrentY(100);
    printer->Print("First page");
    EXPECT_THROW(printer->SetCopies(1), rt::Error);  // the document has begun
    printer->NewPage();
    EXPECT_EQ(printer->CurrentY(), 0);
    printer->Print("Second page");
    printer->Line(0, 200, printer->ScaleWidth(), 200, 0);
    printer->EndDoc();
    EXPECT_NE(tool_output("pdfinfo printed.pdf").find("Pages:           2"), std::string::npos);
    const std::string text = tool_output("pdftotext printed.pdf -");
    EXPECT_NE(text.find("First page"), std::string::npos) << text;
    EXPECT_NE(text.find("Second page"), std::string::npos);
}

TEST(PrinterDevice, ANewPageRightBeforeEndDocAddsNoSheet) {
    ScratchFolder scratch;
    auto printer = PrinterDevice::to_pdf_file("sheets.pdf");
    printer->Print("One");
    printer->NewPage();
    printer->NewPage();
    printer->Print("Three");
    printer->NewPage();
    printer->EndDoc();
    EXPECT_NE(tool_output("pdfinfo sheets.pdf").find("Pages:           3"), std::string::npos)
        << "two NewPages in a row leave one blank sheet, the last one none";
}

// Letter paper is 8.5 by 11 inches: 12240 by 15840 twips.
TEST(PrinterDevice, WidthAndHeightAreThePapersInTwips) {
    ScratchFolder scratch;
    auto printer = PrinterDevice::to_pdf_file("letter.pdf");
    printer->qprinter().setPageSize(QPageSize(QPageSize::Letter));
    printer->SetScaleMode(3);
    EXPECT_NEAR(printer->Width(), 12240, 1);
    EXPECT_NEAR(printer->Height(), 15840, 1);
    printer->SetScaleMode(1);
    EXPECT_LE(printer->ScaleWidth(), printer->Width()) << "the printable part lies within the paper";
}

TEST(PrinterDevice, LandscapeTurnsThePrintableArea) {
    ScratchFolder scratch;
    auto printer = PrinterDevice::to_pdf_file("landscape.pdf");
    const double w = printer->ScaleWidth(), h = printer->ScaleHeight();
    printer->SetOrientation(2);
    EXPECT_EQ(printer->Orientation(), 2);
    EXPECT_GT(printer->ScaleWidth(), printer->ScaleHeight());
    EXPECT_NEAR(printer->ScaleWidth() / printer->ScaleHeight(), h / w, 0.05);
}

TEST(PrinterDevice, TheDefaultPrinterCanBeRedirectedIntoPdfFilesOneADocument) {
    ScratchFolder scratch;
    const std::string file = (scratch.path() / "sheets.pdf").string();
    setenv("KEST_PRINTER_PDF", file.c_str(), 1);
    {
        PrinterDevice printer;
        unsetenv("KEST_PRINTER_PDF");
        EXPECT_EQ(printer.DeviceName(), "PDF");
        printer.Print("First job");
        printer.EndDoc();
        printer.Print("Second job");
        printer.EndDoc();
    }
    EXPECT_NE(tool_output("pdftotext '" + file + "' -").find("First job"), std::string::npos);
    const std::string second = (scratch.path() / "sheets-2.pdf").string();
    EXPECT_NE(tool_output("pdftotext '" + second + "' -").find("Second job"), std::string::npos)
        << "the second job does not overwrite the first";
    EXPECT_EQ(run_tool("qpdf --check '" + second + "'").rc, 0);
}

// Qt's PDF writer goes on past a write the disk refuses and ends without an error: the
// document it leaves is taken only when it is whole. On a full disk the file keeps what it
// held, the next document's file is not made at all, nothing is left beside them, and the
// printer error names the file and why.
TEST(PrinterDevice, OnAFullDiskTheFileKeepsWhatItHeldAndThePrinterSaysWhy) {
    ScratchFolder scratch;
    struct FullDisk {
        const char* name;
        const char* reason;
    };
    for (const FullDisk disk : {FullDisk{"a file size limit", "was not written (the document was not written whole)"},
                                FullDisk{"a tmpfs", "was not written (No space left on device)"}}) {
        SCOPED_TRACE(disk.name);
        const std::string folder = (scratch.path() / disk.name).string();
        std::optional<SmallDisk> tmpfs;
        std::optional<FileSizeLimit> limit;
        if (disk.name == std::string("a tmpfs")) {
            tmpfs.emplace(folder, 512 * 1024);
            if (!tmpfs->mounted()) continue;  // no tmpfs can be mounted here
        }
        std::filesystem::create_directories(folder);
        const std::string file = folder + "/Presentation.pdf", second = folder + "/Presentation-2.pdf";
        rt::write_file(file, std::string(12000, 'o'));
        setenv("KEST_PRINTER_PDF", file.c_str(), 1);
        PrinterDevice printer;
        unsetenv("KEST_PRINTER_PDF");
        if (tmpfs) tmpfs->leave_free(0);
        else limit.emplace(4096);
        for (int document = 1; document <= 2; ++document) {
            for (int page = 1; page <= 3; ++page) {
                printer.Print("Sheet " + std::to_string(page) + " " + std::string(80, 'w'));
                printer.Line(0, 0, printer.ScaleWidth(), printer.ScaleHeight(), 0);
                printer.NewPage();
            }
            try {
                printer.EndDoc();
                ADD_FAILURE() << "document " << document << " was taken";
            } catch (const rt::Error& e) {
                EXPECT_EQ(e.source, "Printer");
                const std::string named = "Printer error: '" + (document == 1 ? file : second) + "' ";
                EXPECT_EQ(e.description, named + disk.reason);
            }
        }
        limit.reset();
        EXPECT_EQ(rt::read_file(file), std::string(12000, 'o'));
        std::vector<std::string> left;
        for (const auto& e : std::filesystem::directory_iterator(folder)) left.push_back(e.path().filename().string());
        std::erase(left, ".filler");
        EXPECT_EQ(left, std::vector<std::string>{"Presentation.pdf"});
    }
}

// What CUPS answers, and the printer list the programs make of it.
struct ListCase {
    const char* name;
    CupsPrinters cups;
    std::vector<std::string> listed;
    std::string default_name;
};

void PrintTo(const ListCase& c, std::ostream* os) { *os << c.name; }

class PrinterList : public ::testing::TestWithParam<ListCase> {
protected:
    void TearDown() override { reset_printer_list(); }
};

TEST_P(PrinterList, HoldsCupsPrintersAndAlwaysThePdfPrinter) {
    const ListCase& c = GetParam();
    g_cupsPrinters = [c] { return c.cups; };
    EXPECT_EQ(printer_names(), c.listed);
    EXPECT_EQ(default_printer_name(), c.default_name);
    EXPECT_EQ(paper_printer_installed(), !c.cups.names.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cups, PrinterList,
    ::testing::Values(ListCase{"NoPrinter", {}, {"Print to PDF"}, "Print to PDF"},
                      ListCase{"UsersDefaultHolds", {{"Office", "Laser"}, "Laser"}, {"Office", "Laser", "Print to PDF"}, "Laser"},
                      ListCase{"NoDefaultTakesTheFirst", {{"Office", "Laser"}, ""}, {"Office", "Laser", "Print to PDF"}, "Office"},
                      ListCase{"UnknownDefaultTakesTheFirst", {{"Office"}, "Gone"}, {"Office", "Print to PDF"}, "Office"}),
    [](const ::testing::TestParamInfo<ListCase>& info) { return std::string(info.param.name); });

// With no printer installed the default printer is the PDF printer: a document asks for its
// file as it begins, is written beside it and takes the name whole when it ends.
class PdfPrinter : public ::testing::Test {
protected:
    void SetUp() override {
        unsetenv("KEST_PRINTER_PDF");
        g_cupsPrinters = [] { return CupsPrinters{}; };
        messages = use_scripted_messages();
    }
    void TearDown() override {
        reset_printer_list();
        set_message_handler(nullptr);
    }
    static int pages_of(const std::string& pdf) {
        const std::string info = tool_output("pdfinfo '" + pdf + "'");
        const std::size_t at = info.find("Pages:");
        return at == std::string::npos ? -1 : std::stoi(info.substr(at + 6));
    }
    std::shared_ptr<ScriptedMessageHandler> messages;
    ScratchFolder scratch;
};

TEST_F(PdfPrinter, WritesTheWholeDocumentToTheFileTheUserNames) {
    const std::string file = (scratch.path() / "statement.pdf").string();
    rt::write_file(file, "the earlier file");
    messages->answer_text(file);
    PrinterDevice printer;
    EXPECT_TRUE(printer.is_pdf_printer());
    EXPECT_TRUE(printer.prints_to_file());
    EXPECT_EQ(printer.DeviceName(), "Print to PDF");
    printer.Print("First page");
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_EQ(messages->shown()[0].kind, ScriptedMessageHandler::Kind::save_file);
    EXPECT_EQ(messages->shown()[0].prompt, "Save Print Output As");
    printer.NewPage();
    printer.Print("Second page");
    EXPECT_EQ(rt::read_file(file), "the earlier file") << "the file keeps what it held until the document ends";
    printer.EndDoc();
    EXPECT_EQ(pages_of(file), 2);
    EXPECT_EQ(run_tool("qpdf --check '" + file + "'").rc, 0);
    EXPECT_NE(tool_output("pdftotext '" + file + "' -").find("Second page"), std::string::npos);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(scratch.path()), std::filesystem::directory_iterator()),
              1)
        << "no temporary left";

    // The next document asks again; a name without an extension gets ".pdf".
    messages->answer_text((scratch.path() / "second").string());
    printer.Print("Another document");
    printer.EndDoc();
    EXPECT_EQ(messages->shown().size(), 2u);
    EXPECT_EQ(pages_of((scratch.path() / "second.pdf").string()), 1);
    EXPECT_EQ(pages_of(file), 2);
}

TEST_F(PdfPrinter, ACancelledFileNamePrintsNothingAndAnAbortedDocumentLeavesTheFile) {
    messages->answer_text(std::nullopt);
    {
        PrinterDevice printer;
        EXPECT_FALSE(printer.choose_file());
        EXPECT_TRUE(printer.cancelled());
        printer.Print("Nowhere");
        printer.NewPage();
        printer.Print("Nowhere either");
        printer.EndDoc();
        EXPECT_FALSE(printer.cancelled()) << "the next document asks again";
    }
    EXPECT_TRUE(std::filesystem::is_empty(scratch.path()));

    const std::string file = (scratch.path() / "kept.pdf").string();
    rt::write_file(file, "kept");
    messages->answer_text(file);
    PrinterDevice printer;
    printer.Print("Dropped");
    printer.AbortDoc();
    EXPECT_EQ(rt::read_file(file), "kept");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(scratch.path()), std::filesystem::directory_iterator()),
              1)
        << "no temporary left";
}

// Every printer into a file prints on US letter paper, as the programs' own PDF files do,
// whatever the system's default paper: the PDF printer of the list, the stand-in for paper
// and a printer made for one file.
// A link planted beside the file where a temporary of a fixed name would be: the printer writes
// into a temporary of the device's own making, so the link's file outside stays as it was
// and the document is a file, not the link.
TEST_F(PdfPrinter, ALinkPlantedBesideTheFileIsNeverWrittenThrough) {
    namespace fs = std::filesystem;
    const std::string file = (scratch.path() / "linked.pdf").string();
    const std::string outside = (scratch.path() / "outside").string();
    fs::create_directories(outside);
    rt::write_file(outside + "/target", "not the document's");
    for (const char* planted : {".part~", ".tmp", "~"}) fs::create_symlink(outside + "/target", file + planted);
    messages->answer_text(file);
    PrinterDevice printer;
    printer.Print("Through no link");
    printer.EndDoc();
    EXPECT_EQ(rt::read_file(outside + "/target"), "not the document's");
    EXPECT_FALSE(fs::is_symlink(file));
    EXPECT_NE(tool_output("pdftotext '" + file + "' -").find("Through no link"), std::string::npos);
}

TEST_F(PdfPrinter, EveryPrinterIntoAFilePrintsOnLetterPaper) {
    const std::string named = (scratch.path() / "named.pdf").string(), stand_in = (scratch.path() / "stand-in.pdf").string(),
                      own = (scratch.path() / "own.pdf").string();
    messages->answer_text(named);
    auto pdf_printer = std::make_unique<PrinterDevice>();
    setenv("KEST_PRINTER_PDF", stand_in.c_str(), 1);
    auto redirected = std::make_unique<PrinterDevice>();
    unsetenv("KEST_PRINTER_PDF");
    const struct {
        const char* name;
        std::unique_ptr<PrinterDevice> printer;
        std::string file;
    } rows[] = {{"the PDF printer", std::move(pdf_printer), named},
                {"the stand-in for paper", std::move(redirected), stand_in},
                {"a printer made for one file", PrinterDevice::to_pdf_file(own), own}};
    for (const auto& row : rows) {
        EXPECT_NEAR(row.printer->Width(), 12240, 1) << row.name;
        EXPECT_NEAR(row.printer->Height(), 15840, 1) << row.name;
        row.printer->Print("A sheet");
        row.printer->EndDoc();
        EXPECT_NE(tool_output("pdfinfo '" + row.file + "'").find("612 x 792 pts (letter)"), std::string::npos) << row.name;
    }
}

}  // namespace
}  // namespace plat
