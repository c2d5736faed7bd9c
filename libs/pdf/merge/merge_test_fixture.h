#pragma once
// For the merge library's tests: small PDFs made on the spot (plain pages, and a form
// built field by field with qpdf's object API), and what qpdf and poppler read back.
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <QBuffer>
#include <QImage>
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/output/gui_session.h"
#include "platform/output/pdf_document.h"
#include "platform/output/tool_run.h"
#include "platform/test_scratch.h"

#include <gtest/gtest.h>

namespace KestBMSMergePDF::testing {

// A form field of the fixture: text, check box ("/Yes" shows "TICKED") or push button.
struct FixtureField {
    enum Kind { text, check_box, push_button } kind;
    std::string name;
    int x, y;
};

inline std::string write_form_pdf(const std::string& path, const std::vector<FixtureField>& fields) {
    using QOH = QPDFObjectHandle;
    QPDF pdf;
    pdf.emptyPDF();
    QOH font = pdf.makeIndirectObject(
        QOH::parse("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>"));
    QOH fonts = QOH::newDictionary();
    fonts.replaceKey("/Helv", font);
    QOH resources = QOH::newDictionary();
    resources.replaceKey("/Font", fonts);
    QOH page = pdf.makeIndirectObject(QOH::parse("<< /Type /Page /MediaBox [0 0 612 792] >>"));
    page.replaceKey("/Resources", resources);
    page.replaceKey("/Contents", QOH::newStream(&pdf, "BT /Helv 12 Tf 72 760 Td (Application form) Tj ET"));
    QOH annots = QOH::newArray();
    for (const FixtureField& f : fields) {
        QOH w = pdf.makeIndirectObject(QOH::parse("<< /Type /Annot /Subtype /Widget /F 4 >>"));
        w.replaceKey("/T", QOH::newUnicodeString(f.name));
        w.replaceKey("/Rect", QOH::newArray(std::vector<QOH>{QOH::newInteger(f.x), QOH::newInteger(f.y),
                                                             QOH::newInteger(f.x + 150), QOH::newInteger(f.y + 20)}));
        w.replaceKey("/P", page);
        w.replaceKey("/DA", QOH::newString("/Helv 10 Tf 0 g"));
        if (f.kind == FixtureField::text) {
            w.replaceKey("/FT", QOH::newName("/Tx"));
        } else if (f.kind == FixtureField::check_box) {
            w.replaceKey("/FT", QOH::newName("/Btn"));
            w.replaceKey("/V", QOH::newName("/Off"));
            w.replaceKey("/AS", QOH::newName("/Off"));
            QOH on = QOH::newStream(&pdf, "BT /Helv 8 Tf 2 6 Td (TICKED) Tj ET");
            on.getDict().replaceKey("/BBox", QOH::parse("[0 0 150 20]"));
            on.getDict().replaceKey("/Resources", resources);
            QOH off = QOH::newStream(&pdf, "");
            off.getDict().replaceKey("/BBox", QOH::parse("[0 0 150 20]"));
            QOH states = QOH::newDictionary();
            states.replaceKey("/Yes", on);
            states.replaceKey("/Off", off);
            QOH ap = QOH::newDictionary();
            ap.replaceKey("/N", states);
            w.replaceKey("/AP", ap);
        } else {
            w.replaceKey("/FT", QOH::newName("/Btn"));
            w.replaceKey("/Ff", QOH::newInteger(65536));
        }
        annots.appendItem(w);
    }
    page.replaceKey("/Annots", annots);
    QPDFPageDocumentHelper(pdf).addPage(QPDFPageObjectHelper(page), false);
    QOH form = QOH::newDictionary();
    form.replaceKey("/Fields", annots);
    QOH dr = QOH::newDictionary();
    dr.replaceKey("/Font", fonts);
    form.replaceKey("/DR", dr);
    form.replaceKey("/DA", QOH::newString("/Helv 10 Tf 0 g"));
    pdf.getRoot().replaceKey("/AcroForm", pdf.makeIndirectObject(form));
    QPDFWriter writer(pdf, path.c_str());
    writer.write();
    return path;
}

// A letter-size PDF whose pages say "<label> page k".
inline std::string write_plain_pdf(const std::string& path, const std::string& label, int pages) {
    plat::PdfDocument doc;
    doc.open_file(path);
    for (int k = 1; k <= pages; ++k) {
        doc.begin_page(612, 792);
        doc.setfont(doc.findfont("Helvetica", "winansi", 0), 12);
        doc.show_xy(label + " page " + std::to_string(k), 72, 700);
        doc.end_page();
    }
    doc.close();
    return path;
}

// A small red PNG picture as Base64 text, as a signature arrives.
inline std::string base64_png(int width, int height) {
    plat::ensure_gui_session();
    QImage image(width, height, QImage::Format_RGB888);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toBase64().toStdString();
}

inline std::string text_of(const std::string& path) { return plat::tool_output("pdftotext '" + path + "' -"); }

// The uncompressed objects and content streams, to find the drawing operators in.
inline std::string qdf_of(const std::string& path) {
    return plat::tool_output("qpdf --qdf --object-streams=disable '" + path + "' -");
}

inline bool check_passes(const std::string& path) { return plat::run_tool("qpdf --check '" + path + "'").rc == 0; }

inline int page_count(const std::string& path) {
    return std::stoi(plat::tool_output("qpdf --show-npages '" + path + "'"));
}

// Nothing but `expected` (and the scratch folder's own settings and logs) in the folder:
// no work file, picture or copy left behind.
inline void expect_only_files(const std::string& folder, const std::vector<std::string>& expected) {
    for (const auto& e : std::filesystem::directory_iterator(folder)) {
        const std::string name = e.path().filename().string();
        if (name == "logs" || name == "registry.ini") continue;
        EXPECT_NE(std::find(expected.begin(), expected.end(), name), expected.end()) << "left behind: " << name;
    }
}

}  // namespace KestBMSMergePDF::testing
