#include "desk/mainwin/button_pictures.h"

#include <QApplication>
#include <QFont>
#include <QPainter>
#include <QPixmap>
#include <QStyle>

#include "desk/core/desk_globals.h"
#include "desk/mainwin/button_lists.h"
#include "platform/qt/qt_message_handler.h"
#include "runtime/paths.h"

namespace desk {

namespace {

// A drawn picture: a coloured tile with a short mark, so every button is told apart
// without artwork files.
struct Drawn {
    const char* mark;
    QRgb colour;
};
constexpr Drawn kDrawn[40] = {
    {"Op", 0x2e6da4}, {"Sv", 0x2e6da4}, {"Fd", 0x2e6da4}, {"=", 0x3c8d3c},  {"Vw", 0x8a5a00},
    {"Gr", 0x6a3d9a}, {"Pr", 0x6a3d9a}, {"Ww", 0x6a3d9a}, {"Ag", 0x555555}, {"?", 0x1f78b4},
    {"Nw", 0x2e6da4}, {"Pf", 0x555555}, {"IE", 0x555555}, {"Cp", 0x8a5a00}, {"AM", 0xb15928},
    {"Pt", 0x8a5a00}, {"Cm", 0x8a5a00}, {"Mn", 0x555555}, {"TC", 0x8a5a00}, {"Su", 0x8a5a00},
    {"OA", 0x555555}, {"iQ", 0xb15928}, {"Qv", 0xb15928}, {"Qv", 0xb15928}, {"Su", 0x8a5a00},
    {"Su", 0x8a5a00}, {"Su", 0x8a5a00}, {"UL", 0xb15928}, {"VU", 0xb15928}, {"Wf", 0xb15928},
    {"@", 0x1f78b4},  {"Tr", 0x1f78b4}, {"@", 0x1f78b4},  {"@", 0x1f78b4},  {"@", 0x1f78b4},
    {"Ov", 0x6a3d9a}, {"Rp", 0x6a3d9a}, {"Mk", 0x6a3d9a}, {"DP", 0x555555}, {"eL", 0x1f78b4},
};

QIcon drawn_picture(const Drawn& d) {
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor(d.colour));
    painter.setPen(QColor(d.colour).darker(140));
    painter.drawRoundedRect(QRectF(1.5, 1.5, 29, 29), 6, 6);
    painter.setPen(Qt::white);
    QFont font("Liberation Sans", 11, QFont::Bold);
    painter.setFont(font);
    painter.drawText(pixmap.rect(), Qt::AlignCenter, d.mark);
    return QIcon(pixmap);
}

}  // namespace

ButtonPictures::ButtonPictures() {
    for (int v = 0; v < kButtonPictureCount; ++v) pictures_[v] = drawn_picture(kDrawn[v]);
}

const QIcon& ButtonPictures::picture(int v) const { return pictures_[v]; }

void ButtonPictures::LoadCustomIcon() {
    const std::string icon = ProgDir + "\\ani.ico";
    if (!rt::file_exists(icon)) return;
    const QIcon custom(QString::fromStdString(rt::resolve_path(icon)));
    if (!custom.isNull()) pictures_[kCustomIconPicture] = custom;
}

}  // namespace desk
