/*
 * Asks the user where the PDF ledger goes and hands back a path whose folder exists and whose name
 * ends in a PDF extension. The constructor fills the field from proposed_name, browsing may
 * replace that text, and neither is checked until OK runs ValidatePdfPath. That function may
 * lengthen the text it is given, so the OK handler puts it back in the field before it acts on the
 * verdict.
 */
#include "engine/framework/output/pdf_save_as.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "engine/framework/core/case_arrays.h"
#include "engine/framework/core/client_fields.h"
#include "engine/framework/core/data_file_checks.h"
#include "engine/framework/core/engine_globals.h"
#include "engine/framework/output/testing_option_fields.h"
#include "platform/message_box.h"
#include "runtime/paths.h"
#include "runtime/strings.h"

namespace engine {

namespace {

// Paths are written with "\" here; a user on this desktop may type "/".
std::size_t last_separator(const std::string& text) { return text.find_last_of("\\/"); }

void refuse(const char* message) { plat::MsgBox(message, plat::vbCritical); }

std::string proposed_name() {
    std::string name = rt::LCase(ProgDir) + "\\illustration.pdf";
    // ClientData is read further down, so a run without client data has to leave here with the
    // default name.
    if (g_strCompanyID != "BELTRANO" || !ClientData.allocated()) return name;
    const std::string folder = rt::Trim(testing_text(TestingOptions, testing_field::PdfFileName));
    const std::string client = rt::Trim(ClientData(cf::PdfName));
    if (folder.find('\\') == std::string::npos || client.empty()) return name;
    name = folder + "\\" + client + ".pdf";
    // A folder that already ends in a backslash gives a doubled one: "C:\Out\" and "smith" make
    // "C:\Out\\smith.pdf", which this loop turns into "C:\Out\smith.pdf". It searches from the
    // start after each erase, so longer runs shrink to one as well.
    for (std::size_t at; (at = name.find("\\\\")) != std::string::npos;) name.erase(at, 1);
    return name;
}

}  // namespace

bool ValidatePdfPath(std::string& text) {
    const std::size_t slash = last_separator(text);
    // The folder is checked before the extension, so a name wrong in both ways gets only the
    // folder message. The text handed to DirFound keeps its closing separator.
    if (slash == std::string::npos || !DirFound(text.substr(0, slash + 1))) {
        refuse("Directory does not exist.");
        return false;
    }
    const std::string last = text.substr(slash + 1);
    // The dot is looked for after the last separator only, so "/a.b/ledger" counts as having no
    // extension and becomes "/a.b/ledger.pdf".
    const std::size_t dot = last.rfind('.');
    const std::string extension = dot == std::string::npos ? std::string() : last.substr(dot + 1);
    if (extension.empty()) {
        text += ".pdf";
        return true;
    }
    if (rt::UCase(extension) == "PDF") return true;
    refuse("PDF Ledger must be saved as a PDF file type (i.e. illustration.pdf).");
    return false;
}

PDFLedgerSaveAs::PDFLedgerSaveAs(QWidget* parent) : QDialog(parent) {
    setWindowTitle("Save PDF Ledger As");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel("Filename:"), 0, 0);
    txtFilename = new QLineEdit(QString::fromLatin1(proposed_name().c_str()));
    txtFilename->setMinimumWidth(360);
    grid->addWidget(txtFilename, 0, 1);
    cmdBrowsePath = new QPushButton("...");
    grid->addWidget(cmdBrowsePath, 0, 2);
    cmdOK = new QPushButton("OK");
    cmdCancel = new QPushButton("Cancel");
    grid->addWidget(cmdOK, 1, 1, Qt::AlignRight);
    grid->addWidget(cmdCancel, 1, 2);
    cmdOK->setDefault(true);
    txtFilename->selectAll();
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { reject(); });
    connect(cmdBrowsePath, &QPushButton::clicked, this, [this] { cmdBrowsePath_Click(); });
}

void PDFLedgerSaveAs::cmdOK_Click() {
    std::string text = txtFilename->text().toLatin1().toStdString();
    const bool valid = ValidatePdfPath(text);
    txtFilename->setText(QString::fromLatin1(text.c_str()));
    if (!valid) return;
    // Reached only with a valid path, so a refused name leaves the dialog open and m_strPath as it
    // was.
    m_strPath = rt::Trim(text);
    accept();
}

void PDFLedgerSaveAs::cmdBrowsePath_Click() {
    plat::FileDialogOptions options;
    options.file_name = txtFilename->text().toLatin1().toStdString();
    const std::optional<std::string> chosen = plat::ShowOpen(options);
    if (chosen && !chosen->empty()) txtFilename->setText(QString::fromLatin1(rt::LCase(*chosen).c_str()));
}

}  // namespace engine
