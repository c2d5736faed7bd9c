#pragma once
// Texts between the program (Windows-1252, as its files hold them) and the windows (Qt).
#include <QString>
#include <string>

#include "runtime/cp1252.h"

namespace gallery {

inline QString q(const std::string& text) { return QString::fromStdString(rt::cp1252_to_utf8(text)); }
inline std::string from_q(const QString& text) { return rt::utf8_to_cp1252(text.toStdString()); }

}  // namespace gallery
