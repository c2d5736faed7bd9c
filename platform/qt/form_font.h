#pragma once
// The font the forms were designed in; the desktop shows its nearest sans serif.
#include <QFont>

namespace plat::qt {

inline QFont form_font(bool bold, double points = 8.25) {
    QFont font("MS Sans Serif");
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

}  // namespace plat::qt
