#include "platform/output/glyph_text.h"

#include <QCoreApplication>
#include <QFont>
#include <QFontDatabase>
#include <QGlyphRun>
#include <QPainter>
#include <QRawFont>
#include <cstdlib>
#include <map>
#include <memory>

#include "platform/output/font_library.h"
#include "platform/output/gui_session.h"
#include "platform/output/true_type_font.h"
#include "runtime/basic_types.h"

namespace plat {
namespace {

// The database's face of the file's family and style.
QRawFont from_database(const TrueTypeFont& file) {
    const QString family = QString::fromStdString(file.family_name());
    // A configuration that knows no such family, or no font at all, gives a stand-in face
    // without names (asking it for its family crashes): ask the database first.
    if (!QFontDatabase::hasFamily(family)) return QRawFont();
    QFont f(family);
    f.setBold(file.bold());
    f.setItalic(file.italic());
    f.setPixelSize(1000);
    f.setKerning(false);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setStyleStrategy(QFont::NoFontMerging);
    QRawFont raw = QRawFont::fromFont(f);
    if (!raw.isValid() || raw.familyName() != f.family()) return QRawFont();
    return raw;
}

bool same_file(const QRawFont& raw, const TrueTypeFont& file) {
    const QByteArray head = raw.fontTable("head");
    return std::string_view(head.constData(), static_cast<std::size_t>(head.size())) == file.table_data("head");
}

// Programs end their application before they end; one that is ended among the exit handlers
// leaves the fonts to the end of the process: by then Qt's per-thread storage, which their
// release needs, is gone.
bool& process_ending() {
    static bool ending = false;
    return ending;
}

// Marks the process's end in the exit handlers, before whatever was registered so far (the
// application's end among them) runs.
void mark_end_before_exit_handlers() {
    std::atexit([] { process_ending() = true; });
}

// Fonts added to the font database go with the application, which then touches Qt's font
// cache: a session of our own is ended before the end of the process takes the cache down.
void add_to_database(const std::string& path) {
    static const bool ends_first = std::atexit(end_gui_session) == 0;
    static const bool marked = (mark_end_before_exit_handlers(), true);
    (void)ends_first;
    (void)marked;
    QFontDatabase::addApplicationFont(QString::fromStdString(path));
}

// The painters draw with the font database's face of the very file the metrics come from, so
// that a printer's PDF embeds it as a font (a face loaded from bytes is drawn as outlines):
// where the database holds no such face or another file of the family (an older version), the
// file is added to it. Should that fail, the file is loaded on its own.
QRawFont load_painter_font(const FontMetrics& metrics) {
    ensure_gui_session();
    QRawFont raw = from_database(metrics.file());
    if (!raw.isValid() || !same_file(raw, metrics.file())) {
        add_to_database(metrics.path());
        raw = from_database(metrics.file());
    }
    if (!raw.isValid() || !same_file(raw, metrics.file())) raw = QRawFont(QString::fromStdString(metrics.path()), 1000.0);
    if (!raw.isValid()) rt::raise(rt::err::file_not_found, "FontLibrary", "Font file cannot be loaded: " + metrics.path());
    return raw;
}

// Fonts belong to the GUI session: they go with it, never after it.
std::map<std::string, QRawFont>& painter_fonts() {
    static auto* fonts = new std::map<std::string, QRawFont>();
    return *fonts;
}

void drop_painter_fonts() {
    if (!process_ending()) painter_fonts().clear();
}

const QRawFont& painter_font(const FontMetrics& metrics) {
    auto& fonts = painter_fonts();
    auto it = fonts.find(metrics.path());
    if (it == fonts.end()) {
        if (fonts.empty()) qAddPostRoutine(drop_painter_fonts);
        it = fonts.emplace(metrics.path(), load_painter_font(metrics)).first;
        static const bool marked = (mark_end_before_exit_handlers(), true);
        (void)marked;
    }
    return it->second;
}

}  // namespace

void draw_glyph_text(QPainter& painter, const FontMetrics& metrics, double size,
                     QPointF origin, std::string_view text, bool y_up) {
    if (text.empty() || size <= 0) return;
    QRawFont raw = painter_font(metrics);
    raw.setPixelSize(size);
    QList<quint32> glyphs;
    QList<QPointF> positions;
    glyphs.reserve(static_cast<qsizetype>(text.size()));
    positions.reserve(static_cast<qsizetype>(text.size()));
    long units = 0;
    for (unsigned char c : text) {
        glyphs.append(metrics.glyph(c));
        positions.append(QPointF(static_cast<double>(units) * size / 1000.0, 0.0));
        units += metrics.width(c);
    }
    QGlyphRun run;
    run.setRawFont(raw);
    run.setGlyphIndexes(glyphs);
    run.setPositions(positions);
    painter.save();
    painter.translate(origin);
    if (y_up) painter.scale(1.0, -1.0);
    painter.drawGlyphRun(QPointF(0, 0), run);
    painter.restore();
}

}  // namespace plat
