// No printer is attached here: the printer device prints into a PDF file, which
// runs the same painting and paging as a print through CUPS.
#include "platform/output/printer_device.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/output/test_scratch.h"
#include "platform/output/tool_run.h"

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

}  // namespace
}  // namespace plat
