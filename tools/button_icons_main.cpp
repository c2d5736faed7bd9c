// The workbench's own toolbar pictures, drawn into PNG files under their freedesktop icon
// names: the desktop's icon theme supplies these names first, and the files stand in
// where the theme has no such icon (or there is no theme at all). Also the workbench's
// own icon, almadesk.png, for its desktop entry.
//   button_icons OUTPUT_FOLDER
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <map>
#include <string>

namespace {

// Draws small pictures with QPainter and saves each as a PNG file with a transparent background.
// main walks the table from pictures and hands each drawing function to save_picture, which gives
// it a new painter scaled so that the canvas always measures 32 by 32 units. Pen and brush stay as
// the last call left them, so the drawing functions set their own or deliberately go on with those
// of a helper. The first file that cannot be written ends the run with status 1.
constexpr int kSize = 32;
constexpr int kApplicationIconSize = 64;
const QColor kInk(46, 52, 54);
const QColor kPaper(250, 250, 248);
const QColor kBlue(52, 101, 164);
const QColor kGreen(78, 154, 6);
const QColor kAmber(245, 121, 0);
const QColor kGrey(136, 138, 133);

using Draw = std::function<void(QPainter&)>;

// Changes only the pen; the brush set before stays in force.
void pen(QPainter& p, const QColor& c, double width = 1.6) {
    p.setPen(QPen(c, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
}

// A sheet outlined in ink: a screen, an envelope, a window.
void sheet(QPainter& p, const QRectF& r) {
    pen(p, kInk, 1.2);
    p.setBrush(kPaper);
    p.drawRect(r);
}

// A sheet of paper with a folded corner, the base of the document pictures.
void page(QPainter& p, const QRectF& r = QRectF(6.5, 3.5, 19, 25)) {
    QPainterPath sheet;
    // The fold cuts the top right corner: on the default page the slanted edge runs from (19.5,
    // 3.5) to (25.5, 9.5).
    const double fold = 6;
    sheet.moveTo(r.left(), r.top());
    sheet.lineTo(r.right() - fold, r.top());
    sheet.lineTo(r.right(), r.top() + fold);
    sheet.lineTo(r.right(), r.bottom());
    sheet.lineTo(r.left(), r.bottom());
    sheet.closeSubpath();
    pen(p, kInk, 1.2);
    p.setBrush(kPaper);
    p.drawPath(sheet);
    // These two strokes are the inner edges of the fold and complete its triangle.
    p.drawLine(QPointF(r.right() - fold, r.top()), QPointF(r.right() - fold, r.top() + fold));
    p.drawLine(QPointF(r.right() - fold, r.top() + fold), QPointF(r.right(), r.top() + fold));
}

// The lines lie at fixed x positions that fit the default page, 3.5 units apart: from 10, three
// lines fall at 10, 13.5 and 17.
void text_lines(QPainter& p, double top, int lines) {
    pen(p, kGrey, 1.2);
    for (int i = 0; i < lines; ++i) p.drawLine(QPointF(10, top + 3.5 * i), QPointF(22, top + 3.5 * i));
}

void magnifier(QPainter& p, const QPointF& centre, double radius) {
    pen(p, kInk, 2.2);
    p.setBrush(QColor(220, 232, 245));
    p.drawEllipse(centre, radius, radius);
    pen(p, kInk, 3.2);
    // Three quarters of the radius both across and down is just outside the circle, so the handle
    // starts at the rim. With radius 8 around (13, 13) it runs from (19, 19) to (26.2, 26.2).
    const double d = radius * 0.75;
    p.drawLine(centre + QPointF(d, d), centre + QPointF(d + radius * 0.9, d + radius * 0.9));
}

void plus_badge(QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(kGreen);
    p.drawEllipse(QPointF(23, 23), 7, 7);
    pen(p, Qt::white, 2.4);
    p.drawLine(QPointF(19.5, 23), QPointF(26.5, 23));
    p.drawLine(QPointF(23, 19.5), QPointF(23, 26.5));
}

void arrow(QPainter& p, const QPointF& from, const QPointF& to, const QColor& c) {
    pen(p, c, 3);
    p.drawLine(from, to);
    // A direction of length 1, which needs two different end points: equal ones would divide by
    // zero.
    const QPointF d = (to - from) / std::hypot(to.x() - from.x(), to.y() - from.y());
    const QPointF n(-d.y(), d.x());
    QPainterPath head;
    // The tip lies 2 units beyond the end point and the base 5 behind it, 5 to each side. For
    // go_next, which ends at (25, 16), the tip is at x 27 and the base runs from y 11 to 21 at x
    // 20.
    head.moveTo(to + d * 2);
    head.lineTo(to - d * 5 + n * 5);
    head.lineTo(to - d * 5 - n * 5);
    head.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawPath(head);
}

void document_new(QPainter& p) {
    page(p);
    text_lines(p, 10, 3);
    // Comes last, so that the badge covers the page's lower right corner.
    plus_badge(p);
}

void document_open(QPainter& p) {
    pen(p, QColor(143, 89, 2), 1.2);
    p.setBrush(QColor(233, 185, 110));
    p.drawRect(QRectF(3.5, 8.5, 25, 18));
    p.drawRect(QRectF(3.5, 6.5, 10, 3));
    // The lighter front is drawn over the folder's back and leans to the right, so the folder
    // looks open.
    p.setBrush(QColor(252, 233, 79));
    QPainterPath flap;
    flap.moveTo(3.5, 26.5);
    flap.lineTo(8.5, 13.5);
    flap.lineTo(30.5, 13.5);
    flap.lineTo(28.5, 26.5);
    flap.closeSubpath();
    p.drawPath(flap);
}

void document_save(QPainter& p) {
    pen(p, kInk, 1.2);
    p.setBrush(kBlue);
    p.drawRoundedRect(QRectF(4.5, 4.5, 23, 23), 2, 2);
    p.setBrush(kPaper);
    p.drawRect(QRectF(9.5, 4.5, 13, 9));
    p.setBrush(QColor(186, 189, 182));
    p.drawRect(QRectF(8.5, 18.5, 15, 9));
    p.setPen(Qt::NoPen);
    p.setBrush(kInk);
    p.drawRect(QRectF(18, 6, 3, 6));
}

void edit_find(QPainter& p) { magnifier(p, QPointF(13, 13), 8); }

void calculator(QPainter& p) {
    pen(p, kInk, 1.2);
    p.setBrush(QColor(211, 215, 207));
    p.drawRoundedRect(QRectF(6.5, 3.5, 19, 25), 2, 2);
    p.setBrush(QColor(138, 226, 52));
    p.drawRect(QRectF(9.5, 6.5, 13, 5));
    p.setPen(Qt::NoPen);
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            // The bottom right key alone is amber.
            p.setBrush(row == 2 && col == 2 ? kAmber : kInk);
            // Steps of 4.6 with keys 3.4 wide leave gaps of 1.2; the last column ends at 22.1,
            // just inside the display's right edge at 22.5.
            p.drawRect(QRectF(9.5 + col * 4.6, 14.5 + row * 4.3, 3.4, 3));
        }
}

void print_preview(QPainter& p) {
    page(p);
    text_lines(p, 9, 3);
    // Drawn after the page, so that the lens covers part of the text lines.
    magnifier(p, QPointF(17, 19), 5.5);
}

void spreadsheet(QPainter& p) {
    page(p);
    pen(p, kGreen, 1);
    // Four lines across and three down make a grid of three rows and two columns.
    for (int i = 0; i < 4; ++i) p.drawLine(QPointF(9, 11.5 + 4 * i), QPointF(23, 11.5 + 4 * i));
    for (int i = 0; i < 3; ++i) p.drawLine(QPointF(9 + 7 * i, 11.5), QPointF(9 + 7 * i, 23.5));
}

void presentation(QPainter& p) {
    sheet(p, QRectF(3.5, 5.5, 25, 17));
    // The legs use the pen that sheet left behind.
    p.drawLine(QPointF(16, 22.5), QPointF(11, 29));
    p.drawLine(QPointF(16, 22.5), QPointF(21, 29));
    p.setPen(Qt::NoPen);
    const QColor bars[] = {kBlue, kAmber, kGreen};
    for (int i = 0; i < 3; ++i) {
        p.setBrush(bars[i]);
        // Bars of 4, 7.5 and 11 units. Since y grows downwards, the height is taken off the common
        // base at 20.
        const double h = 4 + 3.5 * i;
        p.drawRect(QRectF(8 + 6 * i, 20 - h, 4, h));
    }
}

void briefcase(QPainter& p) {
    pen(p, QColor(92, 53, 102), 1.2);
    p.setBrush(QColor(173, 127, 168));
    p.drawRoundedRect(QRectF(4.5, 10.5, 23, 16), 2, 2);
    // Without this the handle would be filled like the case.
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(11.5, 6.5, 9, 4), 1, 1);
    p.drawLine(QPointF(4.5, 17.5), QPointF(27.5, 17.5));
}

void person(QPainter& p) {
    pen(p, kInk, 1.2);
    p.setBrush(QColor(233, 185, 110));
    p.drawEllipse(QPointF(16, 11), 5.5, 5.5);
    p.setBrush(kBlue);
    QPainterPath body;
    body.moveTo(5.5, 28.5);
    // The curve only approaches its control points: the shoulders peak near y 21.4, below the
    // head, which ends at 16.5.
    body.cubicTo(5.5, 19, 26.5, 19, 26.5, 28.5);
    body.closeSubpath();
    p.drawPath(body);
}

void help(QPainter& p) {
    pen(p, QColor(32, 74, 135), 1.2);
    p.setBrush(kBlue);
    p.drawEllipse(QPointF(16, 16), 12.5, 12.5);
    QFont font("Liberation Sans", 17, QFont::Bold);
    // The pixel size replaces the point size given above, so the sign's size is tied to the canvas
    // and not to the screen's resolution.
    font.setPixelSize(19);
    p.setFont(font);
    p.setPen(Qt::white);
    // The rectangle is the whole canvas, which centres the sign on the disc.
    p.drawText(QRectF(0, 0, kSize, kSize), Qt::AlignCenter, "?");
}

void gear(QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(kGrey);
    for (int i = 0; i < 8; ++i) {
        // Each tooth turns from the unrotated state; without save and restore the angles would add
        // up.
        p.save();
        p.translate(16, 16);
        p.rotate(45.0 * i);
        // A tooth reaches from 13 to 7 units off the centre. The disc of radius 9 drawn later
        // hides its inner end, so 4 units stand out.
        p.drawRect(QRectF(-2.5, -13, 5, 6));
        p.restore();
    }
    pen(p, kInk, 1.2);
    p.setBrush(QColor(186, 189, 182));
    p.drawEllipse(QPointF(16, 16), 9, 9);
    p.setBrush(kPaper);
    p.drawEllipse(QPointF(16, 16), 3.5, 3.5);
}

void envelope(QPainter& p) {
    sheet(p, QRectF(3.5, 8.5, 25, 17));
    // The two flap lines meet at (16, 18) and use the pen that sheet left behind.
    p.drawLine(QPointF(3.5, 8.5), QPointF(16, 18));
    p.drawLine(QPointF(28.5, 8.5), QPointF(16, 18));
}

void mail_send(QPainter& p) {
    envelope(p);
    arrow(p, QPointF(14, 27), QPointF(27, 27), kGreen);
}

void send_receive(QPainter& p) {
    arrow(p, QPointF(5, 11), QPointF(24, 11), kGreen);
    arrow(p, QPointF(27, 21), QPointF(8, 21), kBlue);
}

void go_next(QPainter& p) { arrow(p, QPointF(5, 16), QPointF(25, 16), kBlue); }

void globe(QPainter& p) {
    pen(p, QColor(32, 74, 135), 1.4);
    p.setBrush(QColor(114, 159, 207));
    p.drawEllipse(QPointF(16, 16), 12, 12);
    p.setBrush(Qt::NoBrush);
    // The narrow ellipse of the same height stands for the meridians.
    p.drawEllipse(QPointF(16, 16), 5, 12);
    p.drawLine(QPointF(4, 16), QPointF(28, 16));
    // At 6 units from the centre the disc is about 10.4 wide to each side, so these lines of 10 to
    // each side end just inside its edge.
    p.drawLine(QPointF(6, 10), QPointF(26, 10));
    p.drawLine(QPointF(6, 22), QPointF(26, 22));
}

void printer(QPainter& p) {
    pen(p, kInk, 1.2);
    p.setBrush(kPaper);
    p.drawRect(QRectF(9.5, 3.5, 13, 9));
    p.setBrush(QColor(186, 189, 182));
    // The body overlaps the lower edge of the upper sheet, and the sheet drawn after it overlaps
    // the body, so paper seems to pass through.
    p.drawRoundedRect(QRectF(3.5, 11.5, 25, 11), 2, 2);
    p.setBrush(kPaper);
    p.drawRect(QRectF(8.5, 19.5, 15, 9));
    text_lines(p, 23, 2);
    p.setPen(Qt::NoPen);
    p.setBrush(kGreen);
    p.drawEllipse(QPointF(24.5, 15), 1.5, 1.5);
}

void select_all(QPainter& p) {
    pen(p, kBlue, 1.2);
    // The fourth number is the opacity, so the fill is translucent.
    p.setBrush(QColor(114, 159, 207, 90));
    p.drawRect(QRectF(4.5, 4.5, 23, 23));
    text_lines(p, 10, 4);
}

void sort(QPainter& p) {
    pen(p, kInk, 2.4);
    // The lines grow by 4 units each: 4, 8, 12 and 16 long.
    for (int i = 0; i < 4; ++i) p.drawLine(QPointF(5, 8 + 5.5 * i), QPointF(9 + 4 * i, 8 + 5.5 * i));
    arrow(p, QPointF(25, 6), QPointF(25, 25), kBlue);
}

void document(QPainter& p) {
    page(p);
    text_lines(p, 10, 5);
}

void executable(QPainter& p) {
    sheet(p, QRectF(4.5, 6.5, 23, 19));
    // Only the brush changes, so the title bar gets the same ink outline as the window.
    p.setBrush(kBlue);
    p.drawRect(QRectF(4.5, 6.5, 23, 4));
}


// The workbench's own icon, for its desktop entry: a ledger page with the illustrated values
// rising on it.
void application(QPainter& p) {
    page(p, QRectF(5.5, 2.5, 21, 27));
    text_lines(p, 7, 2);
    p.setPen(Qt::NoPen);
    const QColor bars[] = {kBlue, kBlue, kGreen, kGreen};
    for (int i = 0; i < 4; ++i) {
        p.setBrush(bars[i]);
        // Heights of 3, 6, 9 and 12, measured up from the base at 26.
        const double h = 3 + 3 * i;
        p.drawRect(QRectF(9 + 4 * i, 26 - h, 3, h));
    }
    pen(p, kAmber, 1.4);
    p.drawLine(QPointF(9, 20), QPointF(23, 11));
}

bool save_picture(const Draw& draw, int size, const std::string& path) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it has to be cleared before anything is drawn.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // Has to come before the drawing: at 64 pixels the factor is 2, and the same coordinates fill
    // the larger picture.
    painter.scale(double(size) / kSize, double(size) / kSize);
    draw(painter);
    // Ends the painting before the image is saved.
    painter.end();
    if (image.save(QString::fromStdString(path), "PNG")) return true;
    std::cerr << "button_icons: cannot write " << path << "\n";
    return false;
}

// Every name the workbench's button pictures ask the theme for.
const std::map<std::string, Draw>& pictures() {
    // Built once, on the first call. The map is ordered by name, which is also the order in which
    // main writes the files; several names may share one drawing.
    static const std::map<std::string, Draw> table = {
        {"document-new", document_new},
        {"document-open", document_open},
        {"document-save", document_save},
        {"edit-find", edit_find},
        {"accessories-calculator", calculator},
        {"document-print-preview", print_preview},
        {"document-print", printer},
        {"x-office-spreadsheet", spreadsheet},
        {"x-office-presentation", presentation},
        {"x-office-document", document},
        {"x-office-address-book", person},
        {"applications-office", briefcase},
        {"applications-internet", globe},
        {"help-contents", help},
        {"help-browser", help},
        {"help-faq", help},
        {"preferences-system", gear},
        {"mail-send", mail_send},
        {"mail-send-receive", send_receive},
        {"go-next", go_next},
        {"edit-select-all", select_all},
        {"view-sort-ascending", sort},
        {"application-x-executable", executable},
    };
    return table;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: button_icons OUTPUT_FOLDER\n";
        return 2;
    }
    // Has to precede the QGuiApplication, which reads it when it is created. The 0 keeps a
    // platform already set in the environment; otherwise no display is needed.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // Has to exist before the first picture is painted, since the question mark of help needs Qt's
    // fonts.
    QGuiApplication app(argc, argv);
    const std::string folder = argv[1];
    // Files written before a failure stay in place. The output folder has to exist, because saving
    // an image does not create it.
    for (const auto& [name, draw] : pictures())
        if (!save_picture(draw, kSize, folder + "/" + name + ".png")) return 1;
    return save_picture(application, kApplicationIconSize, folder + "/almadesk.png") ? 0 : 1;
}
