#include "desk/mainwin/button_pictures.h"

#include <QApplication>
#include <QStyle>

#include "desk/core/desk_globals.h"
#include "desk/mainwin/button_lists.h"
#include "runtime/paths.h"

namespace desk {

namespace {

// The freedesktop icon name of each picture: the desktop's icon theme draws the buttons as
// it draws every other program's.
constexpr const char* kThemeNames[kButtonPictureCount] = {
    "document-open",         "document-save",         "edit-find",             "accessories-calculator",
    "document-print-preview", "x-office-spreadsheet", "x-office-presentation", "applications-office",
    "x-office-address-book", "help-contents",         "document-new",          "preferences-system",
    "mail-send-receive",     "view-sort-ascending",   "applications-office",   "document-print",
    "edit-select-all",       "help-browser",          "view-sort-ascending",   "x-office-document",
    "x-office-address-book", "applications-internet", "applications-office",   "applications-office",
    "x-office-document",     "x-office-document",     "x-office-document",     "go-next",
    "go-next",               "applications-internet", "mail-send",             "help-faq",
    "application-x-executable", "application-x-executable", "application-x-executable",
    "application-x-executable", "application-x-executable", "application-x-executable",
    "application-x-executable", "application-x-executable",
};

// Where the theme has no such icon, the picture shipped in the program folder under the
// same name; a folder without it still gets the style's plain file picture.
QIcon shipped_picture(const std::string& name) {
    const std::string file = ProgDir + "\\Icons\\" + name + ".png";
    if (!ProgDir.empty() && rt::file_exists(file)) return QIcon(QString::fromStdString(rt::resolve_path(file)));
    return QApplication::style()->standardIcon(QStyle::SP_FileIcon);
}

}  // namespace

ButtonPictures::ButtonPictures() {
    for (int v = 0; v < kButtonPictureCount; ++v)
        pictures_[v] = QIcon::fromTheme(QString::fromLatin1(kThemeNames[v]), shipped_picture(kThemeNames[v]));
}

const char* ButtonPictures::theme_name(int v) { return kThemeNames[v]; }

const QIcon& ButtonPictures::picture(int v) const { return pictures_[v]; }

void ButtonPictures::LoadCustomIcon() {
    const std::string icon = ProgDir + "\\ani.ico";
    if (!rt::file_exists(icon)) return;
    const QIcon custom(QString::fromStdString(rt::resolve_path(icon)));
    if (!custom.isNull()) pictures_[kCustomIconPicture] = custom;
}

}  // namespace desk
