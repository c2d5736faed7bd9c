#include "platform/qt/qt_message_handler.h"

#include <QApplication>
#include <QFileDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QInputDialog>
#include <QMessageBox>
#include <QString>
#include <QStringList>

#include "runtime/cp1252.h"

namespace plat::qt {

QString to_q(const std::string& text) { return QString::fromStdString(rt::cp1252_to_utf8(text)); }

std::string from_q(const QString& text) { return rt::utf8_to_cp1252(text.toStdString()); }

namespace {

QMessageBox::Icon icon_of(int style) {
    switch (msgbox_icon(style)) {
    case vbCritical: return QMessageBox::Critical;
    case vbQuestion: return QMessageBox::Question;
    case vbExclamation: return QMessageBox::Warning;
    case vbInformation: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

struct ButtonOf {
    int answer;
    QMessageBox::StandardButton button;
};

std::vector<ButtonOf> buttons_of(int style) {
    using B = QMessageBox;
    switch (msgbox_buttons(style)) {
    case vbOKCancel: return {{vbOK, B::Ok}, {vbCancel, B::Cancel}};
    case vbAbortRetryIgnore: return {{vbAbort, B::Abort}, {vbRetry, B::Retry}, {vbIgnore, B::Ignore}};
    case vbYesNoCancel: return {{vbYes, B::Yes}, {vbNo, B::No}, {vbCancel, B::Cancel}};
    case vbYesNo: return {{vbYes, B::Yes}, {vbNo, B::No}};
    case vbRetryCancel: return {{vbRetry, B::Retry}, {vbCancel, B::Cancel}};
    default: return {{vbOK, B::Ok}};
    }
}

// Room for the title on the window's title bar: its text and the bar's buttons.
constexpr int kTitleBarButtons = 120;

int title_room(const QString& title) {
    return QFontMetrics(QApplication::font("QMdiSubWindowTitleBar")).horizontalAdvance(title) + kTitleBarButtons;
}

// A box the caller gives no caption carries the program's name, as every such box of the
// suite does.
QString caption(const std::string& title) {
    return title.empty() ? QGuiApplication::applicationDisplayName() : to_q(title);
}

std::optional<std::string> chosen(const QString& path) {
    if (path.isEmpty()) return std::nullopt;
    return from_q(path);
}

}  // namespace

std::string qt_name_filters(const std::string& filter) {
    if (filter.empty()) return {};
    std::string out;
    std::size_t pos = 0;
    bool first = true;
    while (pos <= filter.size()) {
        const auto bar1 = filter.find('|', pos);
        const std::string label = filter.substr(pos, bar1 - pos);
        if (bar1 == std::string::npos) break;
        const auto bar2 = filter.find('|', bar1 + 1);
        std::string patterns = filter.substr(bar1 + 1, bar2 == std::string::npos ? bar2 : bar2 - bar1 - 1);
        for (char& c : patterns)
            if (c == ';') c = ' ';
        if (!first) out += ";;";
        first = false;
        // Qt reads the patterns from the parentheses of the label.
        out += label.find('(') == std::string::npos ? label + " (" + patterns + ")" : label;
        if (bar2 == std::string::npos) break;
        pos = bar2 + 1;
    }
    return out;
}

std::string message_lines(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r') {
            out += text[i];
            continue;
        }
        // The messages break their lines with a carriage return, alone or before a line feed.
        out += '\n';
        if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    }
    return out;
}

int QtMessageHandler::msg_box(const std::string& prompt, int style, const std::string& title) {
    QMessageBox box(icon_of(style), caption(title), to_q(message_lines(prompt)));
    // A box sized for a short text would cut a long title short.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(title_room(box.windowTitle()), 0, QSizePolicy::Minimum), grid->rowCount(), 0, 1,
                      grid->columnCount());
    const auto buttons = buttons_of(style);
    for (const auto& b : buttons) box.addButton(b.button);
    const auto def = static_cast<std::size_t>(msgbox_default_button(style) - 1);
    box.setDefaultButton(buttons[def < buttons.size() ? def : 0].button);
    const int clicked = box.exec();
    for (const auto& b : buttons)
        if (b.button == clicked) return b.answer;
    // Closing the window counts as Cancel where there is one, else the default.
    for (const auto& b : buttons)
        if (b.answer == vbCancel) return vbCancel;
    return msgbox_default_answer(style);
}

std::optional<std::string> QtMessageHandler::input_box(const std::string& prompt,
                                                       const std::string& title,
                                                       const std::string& default_text) {
    bool ok = false;
    const QString text = QInputDialog::getText(nullptr, caption(title), to_q(message_lines(prompt)), QLineEdit::Normal,
                                               to_q(default_text), &ok);
    if (!ok) return std::nullopt;
    return from_q(text);
}

std::optional<std::string> QtMessageHandler::open_file(const FileDialogOptions& options) {
    const QString dir = to_q(options.initial_dir.empty() ? options.file_name : options.initial_dir);
    return chosen(QFileDialog::getOpenFileName(nullptr, to_q(options.title), dir,
                                               to_q(qt_name_filters(options.filter))));
}

std::optional<std::string> QtMessageHandler::save_file(const FileDialogOptions& options) {
    QFileDialog dialog(nullptr, to_q(options.title), to_q(options.initial_dir),
                       to_q(qt_name_filters(options.filter)));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    if (!options.default_ext.empty()) dialog.setDefaultSuffix(to_q(options.default_ext));
    if (!options.file_name.empty()) dialog.selectFile(to_q(options.file_name));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return chosen(dialog.selectedFiles().front());
}

std::optional<std::string> QtMessageHandler::browse_folder(const std::string& prompt,
                                                           const std::string& initial_dir) {
    return chosen(QFileDialog::getExistingDirectory(nullptr, to_q(prompt), to_q(initial_dir)));
}

void install_qt_message_handler() { set_message_handler(std::make_shared<QtMessageHandler>()); }

}  // namespace plat::qt
