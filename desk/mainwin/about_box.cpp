/*
 * Builds the borderless box that names the installation and also serves as the splash. The wording
 * is gathered first, from the company globals, the program file and the language lines, into an
 * AboutTexts; lay_out then picks the picture, has about_layout work out the heights from that
 * picture's real size, and places the labels. Keeping text and arithmetic apart from the widgets
 * lets both be checked without a form. ShowSplash and CloseSplash share one pointer to the splash
 * in place, while the form itself closes on a key, a click or the loss of focus.
 */
#include "desk/mainwin/about_box.h"

#include <unistd.h>

#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <algorithm>
#include <memory>

#include "desk/core/company_options.h"
#include "desk/core/desk_globals.h"
#include "desk/screens/form_utilities.h"
#include "desk/support/language_text.h"
#include "desk/support/utility_routines.h"
#include "platform/qt/qt_message_handler.h"
#include "engine/framework/core/number_format.h"
#include "runtime/convert.h"
#include "runtime/paths.h"
#include "runtime/strings.h"

namespace desk {

namespace {

// Design places in pixels (the form's twips divided by 15).
constexpr int kFormWidth = 466;
constexpr int kLineHeight = 17;
// Holds four text rows at 8, 24, 40 and 56; the last ends at 56 + 17 = 73, inside the 77.
constexpr int kBottomHeight = 77;
constexpr int kMargin = 16;
// Clears a company line placed at 12, which ends at 12 + 17 = 29.
constexpr int kLogoTop = 32;

std::string doubled_ampersands(const std::string& text) { return rt::Replace(text, "&", "&&"); }

// Trailing blanks must go, or company_line would take them for the last two characters of the
// code.
std::string version_code() { return rt::RTrim(g_udtCompanyOptions.VersionSuffix); }

// Both title_line and company_line ask this, so the version moves from one line to the other and
// never stands on both.
bool glenva_version_on_company_line() { return g_strCompanyID == "GLENVA" && g_intCompanyNumber != 7; }

std::string title_line() {
    std::string title = g_strCompanyID == "TORVANE" ? "VELOR VUL Illustration System" : g_strProductTitle + " 2001";
    // Mid counts from 1, so "Ver: 3.730" gives "3.730" from its sixth character on.
    if (!glenva_version_on_company_line() && g_strCompanyID != "KARVO") title += " / " + rt::Mid(g_strVersion, 6);
    return title;
}

std::string company_line() {
    if (g_strCompanyID == "MARLOWEN") return {};
    std::string line = doubled_ampersands(g_strCompanyName);
    if (glenva_version_on_company_line()) {
        const std::string code = version_code();
        // A code of "101" becomes "1.01": the first character, a point, then the last two.
        line += " " + rt::Left(code, 1) + "." + rt::Right(code, 2);
    }
    return line;
}

std::string logo_file() {
    // The order is the precedence: Company.bmp wins when both files are there.
    for (const char* name : {"\\Company.bmp", "\\AlmaAbt.bmp"})
        if (FileExist(ProgDir + name)) return ProgDir + name;
    return {};
}

std::string modified_line() {
    const std::string program = ProgDir + "\\AlmaDesk";
    // With no program file to date, the line stays empty and its label shows nothing.
    if (!rt::file_exists(program)) return {};
    const double when = rt::file_datetime(program);
    return "Modified:  " + engine::FormatByCompany(when, "mmm d, yyyy") + " at " +
           engine::FormatByCompany(when, "h:mm AM/PM");
}

// Replaces the caption and publisher lines by their translations, found at fixed distances from
// where the "About" section starts. Without a language or without that section the texts already
// in t stay as they are.
void language_lines(AboutTexts& t) {
    if (!g_Language) return;
    rt::Integer p = 0;
    FindTextSection("About", p);
    if (p <= 0) return;
    t.memory_caption = g_aryLanguageLines(p + 2);
    t.publisher1 = g_aryLanguageLines(p + 3);
    t.publisher2 = g_aryLanguageLines(p + 4);
}

QString q(const std::string& text) { return plat::qt::to_q(text); }

// The parent widget owns the label and deletes it, so callers may drop the returned pointer.
QLabel* label(QWidget* parent, const std::string& text, int x, int y, int w) {
    auto* l = new QLabel(q(text), parent);
    l->setGeometry(x, y, w, kLineHeight);
    return l;
}

// The picture the form carries when the carrier gives none.
QPixmap own_logo() {
    // The size counts in the layout: lay_out hands the picture's width and height to about_layout.
    QPixmap pixmap(133, 44);
    pixmap.fill(QColor(0, 51, 102));
    QPainter painter(&pixmap);
    painter.setPen(Qt::white);
    QFont font("Liberation Serif", 20, QFont::Bold);
    painter.setFont(font);
    painter.drawText(pixmap.rect(), Qt::AlignCenter, "Alma");
    return pixmap;
}

// The splash in place, or null. It does not own the form, which deletes itself after closing; the
// destroyed handler in ShowSplash clears it.
QWidget* g_splash = nullptr;

}  // namespace

std::string memory_text(std::uint64_t memory_bytes) {
    // CLng rounds to the nearest whole number: 3,221,225,472 / 1,048,000 is about 3073.69 and
    // gives 3074.
    const rt::Long megabytes = rt::CLng(static_cast<double>(memory_bytes) / 1048000.0);
    return engine::FormatByCompany(megabytes, "") + "MB";
}

std::uint64_t physical_memory_bytes() {
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long size = sysconf(_SC_PAGE_SIZE);
    // sysconf reports failure as -1, which ends up here as 0 bytes. Both factors are widened
    // before multiplying so the product is formed in 64 bits.
    return pages > 0 && size > 0 ? static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(size) : 0;
}

AboutTexts about_texts(std::uint64_t memory_bytes) {
    AboutTexts t;
    t.title = title_line();
    t.company = company_line();
    t.modified = modified_line();
    t.memory_caption = "System memory:";
    t.memory = memory_text(memory_bytes);
    // here: as the file system spells it; a lower-cased path names no folder on this system.
    t.folder = shown_path(ProgDir);
    t.publisher1 = "Kest Software Systems";
    t.publisher2 = "All rights reserved.";
    t.logo_file = logo_file();
    // Has to follow the default caption and publisher lines above, since it overwrites them.
    language_lines(t);
    return t;
}

// Here h is the height of one text line. A logo file puts the company line at the top, over the
// logo; the form's own picture puts it lower, just above the bottom panel.
AboutLayout about_layout(bool has_logo_file, int h, int bottom_height, int logo_height, int form_width,
                         int logo_width) {
    AboutLayout out;
    // The bottom panel, the logo and two text lines: 77 + 44 + 2 * 17 = 155 for the form's own
    // picture.
    const int b = bottom_height + logo_height + 2 * h;
    if (has_logo_file) {
        // The fractions are cut off, not rounded: with b = 155 and h = 17 the form is 180 high and
        // the outer panel 176. The bottom panel then starts at 155 + 8 - 77 = 86.
        out.form_height = static_cast<int>(b + 1.5 * h);
        out.outer_height = static_cast<int>(b + 1.25 * h);
        out.bottom_top = b + h / 2 - bottom_height;
        out.company_top = 12;
    } else {
        // With b = 155 and h = 17 the form is 240 high and the bottom panel starts at 240 - 17 -
        // 77 = 146. The company line goes 1.5 lines higher, 25.5 rounded to 26, so at 120.
        out.form_height = b + 5 * h;
        out.outer_height = out.form_height - 6;
        out.bottom_top = out.form_height - h - bottom_height;
        out.company_top = out.bottom_top - rt::CLng(1.5 * h);
        out.company_left_aligned = true;
    }
    out.logo_left = (form_width - logo_width) / 2 - 2;
    return out;
}

AboutForm::AboutForm(QWidget* parent) : QDialog(parent, Qt::FramelessWindowHint | Qt::Dialog) {
    setObjectName("AboutForm");
    lay_out(about_texts(physical_memory_bytes()));
}

void AboutForm::lay_out(const AboutTexts& t) {
    auto* outer = new QFrame(this);
    outer->setObjectName("Panel(0)");
    outer->setFrameStyle(QFrame::Panel | QFrame::Raised);
    auto* logo = new QLabel(outer);
    logo->setObjectName("AboutLogo");
    QPixmap picture;
    if (!t.logo_file.empty()) picture.load(QString::fromStdString(rt::resolve_path(t.logo_file)));
    // A file that is there but cannot be read as a picture counts as no file, so picture, frame
    // and layout all fall back together.
    const bool has_file = !picture.isNull();
    if (!has_file) picture = own_logo();
    logo->setPixmap(picture);
    logo->setFrameStyle(has_file ? QFrame::Box | QFrame::Plain : QFrame::NoFrame);
    logo->resize(picture.size());
    // Needs the picture already chosen, because its height sets the height of the whole form.
    const AboutLayout l = about_layout(has_file, kLineHeight, kBottomHeight, picture.height(), kFormWidth,
                                       picture.width());
    setFixedSize(kFormWidth, l.form_height);
    outer->setGeometry(0, 0, kFormWidth, l.outer_height);
    // The line doubles each ampersand for a label that takes one as a mnemonic; this label
    // shows its text as it stands, so it shows what such a label shows: one ampersand.
    QLabel* company = label(outer, rt::Replace(t.company, "&&", "&"), kMargin, l.company_top, kFormWidth - 2 * kMargin);
    company->setObjectName("Label(2)");
    company->setAlignment(l.company_left_aligned ? Qt::AlignLeft : Qt::AlignHCenter);
    company->setTextFormat(Qt::PlainText);
    logo->move(l.logo_left, kLogoTop);
    auto* bottom = new QFrame(outer);
    bottom->setObjectName("Panel(1)");
    bottom->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    bottom->setGeometry(12, l.bottom_top, kFormWidth - 24, kBottomHeight);
    QLabel* title = label(bottom, t.title, 12, 8, 241);
    title->setObjectName("Label(1)");
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    label(bottom, t.modified, 12, 24, 229)->setObjectName("Label(0)");
    QLabel* memory = label(bottom, t.memory_caption, 12, 40, 81);
    memory->setObjectName("Label(7)");
    // The caption takes the room its text needs in the desktop's font; the figure follows it.
    memory->resize(std::max(memory->width(), memory->fontMetrics().horizontalAdvance(memory->text())), kLineHeight);
    // With the caption at its least width of 81 the figure starts at 12 + 81 + 4 = 97; a wider
    // caption pushes it further right.
    label(bottom, t.memory, std::max(96, memory->x() + memory->width() + 4), 40, 65)->setObjectName("Label(9)");
    QLabel* folder = label(bottom, t.folder, 12, 56, bottom->width() - 24);
    folder->setObjectName("Label(8)");
    folder->setTextFormat(Qt::PlainText);
    // A long folder keeps its ends in sight; the whole path is the label's tip.
    folder->setToolTip(folder->text());
    // Eliding replaces the label's own text, so the tip has to be taken from it beforehand.
    folder->setText(folder->fontMetrics().elidedText(folder->text(), Qt::ElideMiddle, folder->width()));
    label(bottom, t.publisher1, 268, 8, 161)->setObjectName("Label(4)");
    label(bottom, t.publisher2, 268, 24, 169)->setObjectName("Label(5)");
}

void AboutForm::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        close();
        return;
    }
    QDialog::keyPressEvent(event);
}

// A click anywhere on the form, its labels or its panels closes it (they pass the click on).
void AboutForm::mousePressEvent(QMouseEvent*) { close(); }

bool AboutForm::event(QEvent* event) {
    // Going to another window dismisses the box; one that is already hidden is not closed again.
    // Even with WA_DeleteOnClose the object outlives close(), as Qt defers the deletion, so the
    // base call below still has a valid form.
    if (event->type() == QEvent::WindowDeactivate && isVisible()) close();
    return QDialog::event(event);
}

void ShowSplash() {
    // At most one splash is in place: an earlier one is closed before the pointer moves on to the
    // new one.
    CloseSplash();
    auto* splash = new AboutForm;
    splash->setAttribute(Qt::WA_DeleteOnClose);
    g_splash = splash;
    // A splash closed for a second one goes later than the second one comes: only the one
    // in place is forgotten, or the second would stay on the screen for good.
    QObject::connect(splash, &QObject::destroyed, [splash] {
        if (g_splash == splash) g_splash = nullptr;
    });
    CenterAndShowForm(splash, 0);
}

void CloseSplash() {
    // The pointer stays set until the form is really destroyed, so a second call before then just
    // closes a hidden form again.
    if (g_splash) g_splash->close();
}

}  // namespace desk
