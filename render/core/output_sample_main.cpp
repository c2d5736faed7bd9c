// output_sample: draws a two-page sample through the drawing vocabulary, once on
// the PDF writer and once on preview pictures, the way report composition does
// (the PDF members on a PDF run, the canvas members otherwise).
//
//   output_sample <file.pdf> [<picture prefix>]   pictures: <prefix>-1.png, <prefix>-2.png
#include <QImage>
#include <QPainter>
#include <cstdio>
#include <string>

#include "engine/framework/output/cls_pdf_file.h"
#include "platform/output/qt_image_file.h"
#include "platform/output/gui_session.h"
#include "platform/output/picture_device.h"
#include "render/core/cls_device.h"
#include "render/core/pdf_module.h"

namespace {

using plat::OutputDevice;

// Sample pictures made on the spot: a PNG and a JPEG with a clear shape.
void make_images(const std::string& png, const std::string& jpg) {
    QImage image(120, 80, QImage::Format_RGB32);
    image.fill(QColor(40, 90, 200));
    QPainter p(&image);
    p.fillRect(20, 20, 80, 40, QColor(250, 210, 40));
    p.end();
    image.save(QString::fromStdString(png), "PNG");
    image.mirrored(true, false).save(QString::fromStdString(jpg), "JPEG", 90);
}

// Draws in points; `k` turns points into the device's units.
class Page {
public:
    Page(OutputDevice& d, bool pdf, double k) : d_(d), pdf_(pdf), k_(k) {}

    void font(const char* name, double size, bool bold = false, bool italic = false, bool underline = false) {
        d_.SetFontName(name);
        d_.SetFontSize(size);
        d_.SetFontBold(bold);
        d_.SetFontItalic(italic);
        d_.SetFontUnderline(underline);
    }

    void text(double x, double y, const std::string& s) {
        d_.SetCurrentX(x * k_);
        d_.SetCurrentY(y * k_);
        if (pdf_) d_.PrintToPDF(s);
        else d_.Print(s);
    }

    // Right edge at x, as ledger numbers stand.
    void right_text(double x, double y, const std::string& s) { text(x - d_.TextWidth(s) / k_, y, s); }

    void line(int x1, int y1, int x2, int y2, rt::Integer thick) {
        if (pdf_) {
            d_.DrawLine("(" + std::to_string(x1) + "," + std::to_string(y1) + ")-(" + std::to_string(x2) + "," +
                            std::to_string(y2) + ")",
                        thick);
            return;
        }
        d_.SetDrawWidth(static_cast<rt::Integer>(std::max(1.0, std::abs(thick) * 0.25 * k_ + 0.5)));
        d_.Line(x1 * k_, y1 * k_, x2 * k_, y2 * k_, d_.ForeColor());
        d_.SetDrawWidth(1);
    }

    void box(int x1, int y1, int x2, int y2) {
        rt::Integer thick = 4;
        if (pdf_) {
            line(x1, y1, x2, y1, thick);
            line(x2, y1, x2, y2, thick);
            line(x2, y2, x1, y2, thick);
            line(x1, y2, x1, y1, thick);
            return;
        }
        d_.Line(x1 * k_, y1 * k_, x2 * k_, y2 * k_, d_.ForeColor(), plat::LineShape::box);
    }

    void arc(double cx, double cy, double r, double from, double to) {
        if (pdf_) d_.DrawArc(cx, cy, r, from, to);
        else d_.Arc(cx * k_, cy * k_, r * k_, from, to);
    }

    void picture(const std::string& file, int x1, int y1, int x2, int y2) {
        if (pdf_) d_.DrawImageFile(file, static_cast<rt::Integer>(x1), static_cast<rt::Integer>(y1),
                                   static_cast<rt::Integer>(x2), static_cast<rt::Integer>(y2));
        else d_.PaintPicture(file, x1 * k_, y1 * k_, x2 * k_, y2 * k_);
    }

    void bookmark(const std::string& title) {
        if (pdf_) d_.BookMark(title);
    }

private:
    OutputDevice& d_;
    bool pdf_;
    double k_;
};

void draw_first_page(Page& p, OutputDevice& d, const std::string& png, const std::string& jpg) {
    p.bookmark("Fonts, lines and pictures");
    p.font("Times New Roman", 18, true);
    p.text(72, 60, "Output devices sample");
    p.font("Times New Roman", 12);
    p.text(72, 100, "Times New Roman regular, ");
    d.SetFontItalic(true);
    p.text(72 + 150, 100, "italic");
    p.font("Arial", 12);
    p.text(72, 125, "Arial regular");
    p.font("Arial", 12, true, true);
    p.text(250, 125, "Arial bold italic");
    p.font("Courier", 11);
    p.text(72, 150, "Courier 0123456789");
    p.font("Arial", 12, false, false, true);
    p.text(72, 175, "Underlined Arial");
    p.font("Arial", 12);
    d.SetForeColor(0x0000C0);  // dark red
    p.text(300, 175, "Coloured text");
    d.SetForeColor(0);
    const rt::Integer widths[] = {0, 2, 4, 8, 16};
    for (int i = 0; i < 5; ++i) p.line(72, 220 + 20 * i, 300, 220 + 20 * i, widths[i]);
    p.box(340, 210, 540, 310);
    p.arc(440, 260, 40, 0, 180);
    p.picture(png, 72, 340, 252, 460);
    p.picture(jpg, 300, 340, 480, 460);
    p.font("Helvetica", 10);
    p.text(72, 480, "PNG picture");
    p.text(300, 480, "JPEG picture");
}

void draw_second_page(Page& p) {
    p.bookmark("Ledger");
    p.font("Times New Roman", 16, true);
    p.text(72, 60, "Illustrated values");
    p.font("Arial", 10, true);
    const char* heads[] = {"Year", "Age", "Premium", "Cash Value", "Death Benefit"};
    const int cols[] = {110, 160, 280, 400, 540};
    for (int c = 0; c < 5; ++c) p.right_text(cols[c], 100, heads[c]);
    p.line(72, 116, 540, 116, 4);
    p.font("Arial", 10);
    for (int year = 1; year <= 20; ++year) {
        const double y = 110 + year * 16;
        p.right_text(cols[0], y, std::to_string(year));
        p.right_text(cols[1], y, std::to_string(44 + year));
        p.right_text(cols[2], y, "1,200.00");
        p.right_text(cols[3], y, std::to_string(900 * year) + ".00");
        p.right_text(cols[4], y, "250,000");
    }
    p.line(72, 460, 540, 460, 4);
    p.font("Times New Roman", 9, false, true);
    p.text(72, 480, "Values are not guaranteed.");
}

bool write_pdf(const std::string& file, const std::string& png, const std::string& jpg) {
    engine::clsPdfFile pdf;
    if (!pdf.CreateDocument(file, false, 612, 792, false)) return false;
    Page page(pdf, true, 1.0);
    // The watermark goes on through the rendering library, as every page start does.
    KestBSKObject2::clsDevice& state = KestBSKObject2::EnsureDeviceState();
    state.SetOutputType(KestBSKObject2::PDF);
    state.SetDeviceWidth(612);
    state.SetDeviceHeight(792);
    state.SetDeviceColor(true);
    KestBSKObject2::ShowWatermarkPDF(pdf.GetPDFObj(), "SAMPLE ONLY");
    draw_first_page(page, pdf, png, jpg);
    pdf.NewPage();
    KestBSKObject2::ShowWatermarkPDF(pdf.GetPDFObj(), "SAMPLE ONLY");
    draw_second_page(page);
    pdf.EndDoc();
    return true;
}

bool write_pictures(const std::string& prefix, const std::string& png, const std::string& jpg) {
    const double k = 96.0 / 72.0;
    for (int n = 1; n <= 2; ++n) {
        plat::PictureDevice picture(816, 1056, 96);
        Page page(picture, false, k);
        if (n == 1) draw_first_page(page, picture, png, jpg);
        else draw_second_page(page);
        if (!picture.save_png(prefix + "-" + std::to_string(n) + ".png")) return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: output_sample <file.pdf> [<picture prefix>]\n");
        return 2;
    }
    plat::ensure_gui_session();
    plat::use_qt_image_reader();
    const std::string pdf = argv[1];
    const std::string png = pdf + ".sample.png", jpg = pdf + ".sample.jpg";
    try {
        make_images(png, jpg);
        if (!write_pdf(pdf, png, jpg)) {
            std::fprintf(stderr, "cannot write %s\n", pdf.c_str());
            return 1;
        }
        if (argc > 2 && !write_pictures(argv[2], png, jpg)) {
            std::fprintf(stderr, "cannot write the pictures\n");
            return 1;
        }
    } catch (const rt::Error& e) {
        std::fprintf(stderr, "error %d: %s (%s)\n", e.number, e.description.c_str(), e.source.c_str());
        return 1;
    }
    return 0;
}
