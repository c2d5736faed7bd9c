#include "platform/output/printer_list.h"

#include <QPrinterInfo>
#include <algorithm>

#include "platform/message_box.h"
#include "platform/output/gui_session.h"

namespace plat {
namespace {

CupsPrinters ask_cups() {
    ensure_gui_session();  // the print support's plugin needs the GUI session
    CupsPrinters cups;
    for (const QString& name : QPrinterInfo::availablePrinterNames()) cups.names.push_back(name.toStdString());
    cups.default_name = QPrinterInfo::defaultPrinterName().toStdString();
    return cups;
}

}  // namespace

std::function<CupsPrinters()> g_cupsPrinters = ask_cups;

void reset_printer_list() { g_cupsPrinters = ask_cups; }

bool is_pdf_printer(std::string_view name) { return name == kPdfPrinterName; }

std::vector<std::string> printer_names() {
    std::vector<std::string> names = g_cupsPrinters().names;
    names.emplace_back(kPdfPrinterName);
    return names;
}

std::string default_printer_name() {
    const CupsPrinters cups = g_cupsPrinters();
    if (cups.names.empty()) return std::string(kPdfPrinterName);
    const bool known = std::find(cups.names.begin(), cups.names.end(), cups.default_name) != cups.names.end();
    return known ? cups.default_name : cups.names.front();
}

bool paper_printer_installed() { return !g_cupsPrinters().names.empty(); }

std::string ask_pdf_printer_file() {
    FileDialogOptions options;
    options.title = "Save Print Output As";
    options.filter = "PDF Document (*.pdf)|*.pdf";
    options.default_ext = "pdf";
    std::string path = ShowSave(options).value_or(std::string());
    if (!path.empty() && path.find('.', path.find_last_of('/') + 1) == std::string::npos) path += ".pdf";
    return path;
}

}  // namespace plat
