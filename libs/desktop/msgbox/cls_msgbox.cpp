/*
 * Shows a modal message box and returns a code for the button pressed. Display splits the flags,
 * has RefreshForm measure the message and lay out the form, runs it, and turns the pressed slot
 * and the style into the result. The slot travels from the form to Display through
 * g_intButtonPressed. The layout is worked out in twips and converted to pixels when widgets are
 * placed, and the button captions come from a language file.
 */
#include "libs/desktop/msgbox/cls_msgbox.h"

#include <QApplication>
#include <QWindow>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

#include "libs/desktop/language/cls_language.h"
#include "platform/qt/qt_message_handler.h"

namespace KestUIDMSMsgbox {

namespace {

constexpr int kTwipsPerPixel = 15;
// Integer division drops the remainder: 100 twips give 6 pixels.
int px(int twips) { return twips / kTwipsPerPixel; }

std::string routine(const char* name) { return std::string("KestUIDMSMsgbox.clsMsgbox.") + name + "()"; }

// Each layout step logs its own failure and raises it on, as every routine of the box does.
template <class F>
auto step(KestError::clsError& err, const char* name, F&& body) {
    // Steps are nested, so a failure in SetupMessage passes through RefreshForm and Display as
    // well. The body's result is handed back, which is how Display returns its code.
    return KestError::guarded(err, routine(name), std::forward<F>(body));
}

}  // namespace

frmMsgbox::frmMsgbox() : message_(new QLabel(this)) {
    // With CustomizeWindowHint Qt adds no default decorations, so the title bar is requested
    // without a close button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);
    // Text that looks like markup is shown as typed; by default QLabel would detect and render it.
    message_->setTextFormat(Qt::PlainText);
    // The position in this list is the icon slot, so its order has to agree with icon_slot.
    static const QStyle::StandardPixmap pictures[] = {QStyle::SP_MessageBoxCritical, QStyle::SP_MessageBoxQuestion,
                                                       QStyle::SP_MessageBoxWarning,
                                                       QStyle::SP_MessageBoxInformation};
    for (std::size_t slot = 0; slot < icons_.size(); ++slot) {
        icons_[slot] = new QLabel(this);
        icons_[slot]->setPixmap(style()->standardIcon(pictures[slot]).pixmap(32, 32));
        icons_[slot]->hide();
    }
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        buttons_[i] = new QPushButton(this);
        buttons_[i]->setAutoDefault(false);
        // The index is captured by value, so each button reports its own slot. Any button ends the
        // dialog as Accepted; the answer lies in the slot, not in the dialog's result.
        connect(buttons_[i], &QPushButton::clicked, this, [this, i] {
            g_intButtonPressed = static_cast<rt::Integer>(i);
            done(QDialog::Accepted);
        });
    }
}

rt::Integer clsMsgbox::Display(const std::string& p_strMessage, rt::Long p_intButtons, const std::string& p_strCaption,
                               const std::string& p_strLanguageFile) {
    return step(m_objError, "Display", [&] {
        // A new form for each call starts with its icons hidden and no default button chosen.
        frmMsgbox form;
        const BoxFlags flags = split_flags(p_intButtons);
        m_strMessage = p_strMessage;
        m_strCaption = p_strCaption;
        m_strLanguageFile = p_strLanguageFile;
        RefreshForm(form, flags);
        // Owned by the active window, so that the box stays out of the task bar.
        if (QWidget* owner = QApplication::activeWindow(); owner && owner->windowHandle()) {
            // Calling winId makes Qt create the native window; before that windowHandle would be
            // null and could not take a parent.
            form.winId();
            form.windowHandle()->setTransientParent(owner->windowHandle());
        }
        QApplication::beep();
        form.exec();
        return step(m_objError, "SetRC", [&] { return result_code(flags.style, g_intButtonPressed); });
    });
}

void clsMsgbox::RefreshForm(frmMsgbox& form, const BoxFlags& flags) {
    step(m_objError, "RefreshForm", [&] {
        const int slot = icon_slot(flags.icons);
        QLabel* picture = form.picIcon(slot);
        step(m_objError, "SetupIcon", [&] { picture->show(); });

        // Declared outside the step because the buttons and the form's size need it too.
        BoxLayout layout;
        step(m_objError, "SetupMessage", [&] {
            const QString text = plat::qt::to_q(plat::qt::message_lines(m_strMessage));
            // No word wrap is requested, so lines break only where the message breaks them. A text
            // 200 pixels wide goes to lay_out as 3000 twips.
            const QRect size = form.fontMetrics().boundingRect(QRect(), Qt::TextExpandTabs, text);
            layout = lay_out(flags.style, size.width() * kTwipsPerPixel, size.height() * kTwipsPerPixel);
            form.lblMessage()->setText(text);
            form.lblMessage()->setGeometry(px(layout.label_left), px(layout.label_top), size.width(), size.height());
            picture->setGeometry(px(layout.icon_left), px(layout.icon_top), px(layout.icon_size), px(layout.icon_size));
        });

        form.setWindowTitle(plat::qt::to_q(m_strCaption.empty() ? std::string(" ") : m_strCaption));
        SetupButtons(form, flags, layout);
        // The size is fixed before the move because centring uses it: a 400-pixel form on a
        // 1920-pixel screen starts 760 from its left edge.
        form.setFixedSize(px(layout.width), px(layout.height));
        if (const QScreen* screen = QApplication::primaryScreen()) {
            const QRect area = screen->geometry();
            form.move(area.x() + (area.width() - form.width()) / 2, area.y() + (area.height() - form.height()) / 2);
        }
    });
}

void clsMsgbox::SetupButtons(frmMsgbox& form, const BoxFlags& flags, const BoxLayout& layout) {
    step(m_objError, "SetupButtons", [&] {
        auto language = plat::CreateObjectAs<KestUIMSLanguage::clsLanguage>(KestUIMSLanguage::kClassName);
        // ReadLanguageFile accepts only arrays that were never sized. If it fails, the error
        // leaves Display before the box is shown.
        rt::Variant sections = rt::VarArray(rt::VarType::Variant), texts = rt::VarArray(rt::VarType::Variant), total;
        language->ReadLanguageFile(m_strLanguageFile, sections, texts, total, false);
        // One entry for each button of the style, from the left slot on: the caption's line within
        // the BUTTON_CAPTIONS section. Its length is the number of buttons shown.
        const std::vector<rt::Long> lines = caption_lines(flags.style);
        for (int i = 0; i < 3; ++i) {
            QPushButton* button = form.cmdButton(i);
            if (i >= static_cast<int>(lines.size())) {
                button->hide();
                continue;
            }
            const std::string caption = language->TranslateText("BUTTON_CAPTIONS", sections, texts,
                                                                static_cast<rt::Long>(total.number()), lines[static_cast<std::size_t>(i)]);
            button->setText(plat::qt::to_q(caption));
            button->setGeometry(px(layout.button_lefts[static_cast<std::size_t>(i)]), px(layout.buttons_top),
                                px(kButtonWidth), px(kButtonHeight));
            button->show();
        }
        // The default button takes the focus; one the style hides leaves it on the first.
        const int count = static_cast<int>(lines.size());
        // With two buttons, a default of 2 is out of range and becomes 0.
        const int first = flags.default_button < count && flags.default_button >= 0 ? flags.default_button : 0;
        form.cmdButton(first)->setFocus(Qt::OtherFocusReason);
        form.cmdButton(first)->setDefault(true);
    });
}

void RegisterClasses() {
    plat::RegisterClassOf<clsMsgbox>(kClassName);
    // SetupButtons creates the language class by name, so it has to be registered along with the
    // box.
    KestUIMSLanguage::RegisterClasses();
}

}  // namespace KestUIDMSMsgbox
