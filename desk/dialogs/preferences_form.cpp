/*
 * Shows the workstation preferences as check boxes and radio buttons and stores them on OK. The
 * constructor builds the controls with captions from the language texts, then load_settings copies
 * the global settings into them. Save_Click goes the other way, first into the globals and then to
 * the settings file, so Cancel has nothing to undo. The globals must hold the current settings
 * before the form is built.
 */
#include "desk/dialogs/preferences_form.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>

#include "desk/core/desk_globals.h"
#include "desk/core/system_settings.h"
#include "desk/support/product_lists.h"
#include "platform/message_box.h"
#include "platform/qt/form_font.h"
#include "platform/qt/qt_message_handler.h"
#include "runtime/strings.h"

namespace desk {

namespace {

// For boxes 0 to 3 the number is also the caption's offset in the language section.
constexpr int kAllFieldsBox = 0;
constexpr int kScrollBox = 3;
constexpr int kAllocationBox = 4;
// The flag characters the boxes 0 to 2 stand for; characters 4 and 5 are always "Y".
constexpr int kFlagBoxes = 3;

const char* const kChecks[5] = {"Show all fields on Client Tab", "Show Notes Tab", "Use Wallpaper File: Wallppr.jpg",
                                "Scroll entire ledger (headings and numbers)",
                                "Show Asset Allocation Tab (where applicable)"};
const char* const kOLifeOptions[3] = {"Always use", "Ask at startup", "Never use"};

std::string text(rt::Integer offset, const std::string& english) { return dialog_text("Preferences", offset, english); }

QString indexed(const char* name, int k) { return QString("%1(%2)").arg(name).arg(k); }

}  // namespace

ShowSelectForm::ShowSelectForm(QWidget* parent) : ClientDialog(parent) {
    setObjectName("ShowSelectForm");
    setWindowTitle(plat::qt::to_q(text(4, "Preferences")));
    // The design is in twips, 15 to a pixel: the form is 5385 / 15 = 359 pixels wide.
    const auto px = [](int twips) { return twips / 15; };
    setFixedSize(px(5385), px(4335));
    QFont bold = plat::qt::form_font(true);
    setFont(bold);
    for (int k = 0; k < 5; ++k) {
        // The allocation box keeps its own caption: the language section has none for it.
        const std::string caption = k < kAllocationBox ? text(k, kChecks[k]) : kChecks[k];
        checks_[k] = new QCheckBox(plat::qt::to_q(caption), this);
        checks_[k]->setObjectName(indexed("CheckYN", k));
        checks_[k]->setGeometry(px(840), px(570 + 300 * k), px(3735), px(255));
    }
    label("OLifeLabel", text(6, "Use Olife clients (if system is present)"))
        ->setGeometry(px(840), px(2130), px(3255), px(255));
    QFont plain = bold;
    plain.setBold(false);
    for (int k = 0; k < 3; ++k) {
        // Offsets 7 to 9 hold the option captions; 4 is the window title and 6 the heading above
        // the options.
        olife_[k] = new QRadioButton(plat::qt::to_q(text(7 + k, kOLifeOptions[k])), this);
        olife_[k]->setObjectName(indexed("OLifeOpt", k));
        olife_[k]->setFont(plain);
        olife_[k]->setGeometry(px(840), px(2490 + 300 * k), px(1995), px(195));
    }
    QPushButton* ok = button("Save", "OK", [this] { Save_Click(); });
    ok->setDefault(true);
    ok->setGeometry(px(840), px(3900), px(1140), px(360));
    button("Cancel", "Cancel", [this] { reject(); })->setGeometry(px(2100), px(3900), px(1140), px(360));
    button("Help", "Help", [this] { open_help(); })->setGeometry(px(3360), px(3900), px(1140), px(360));
    // here: the desktop's stand-in for "MS Sans Serif" is wider; a caption wider than its
    // designed place keeps its whole text.
    for (QWidget* w : findChildren<QWidget*>())
        if (qobject_cast<QCheckBox*>(w) || qobject_cast<QLabel*>(w) || qobject_cast<QRadioButton*>(w))
            w->resize(std::max(w->width(), w->sizeHint().width()), w->height());
    // Needs all the boxes and options to exist, because it sets their states.
    load_settings();
    // Box 0 is hidden and disabled, so the focus starts on the next one.
    checks_[1]->setFocus();
}

void ShowSelectForm::load_settings() {
    checks_[kAllocationBox]->setVisible(g_blnScreen2001);
    if (g_blnScreen2001) checks_[kAllocationBox]->setChecked(g_blnShowAllocationTab != 0);
    // The box is out of reach but is still loaded and saved below, so its flag survives an OK.
    checks_[kAllFieldsBox]->setEnabled(false);
    checks_[kAllFieldsBox]->setVisible(false);
    checks_[kScrollBox]->setChecked(g_blnScrollLedger != 0);
    // Mid counts from 1, so box k reads character k + 1. Anything other than "N" counts as on:
    // "xNz" gives on, off, on.
    for (int k = 0; k < kFlagBoxes; ++k) checks_[k]->setChecked(rt::Mid(g_strSystemFlags, k + 1, 1) != "N");
    // A stored choice outside 0 to 2, such as 7, selects "Always use" and keeps the index inside
    // the array.
    const rt::Integer use = g_intOLifeUse >= 0 && g_intOLifeUse <= 2 ? g_intOLifeUse : 0;
    olife_[use]->setChecked(true);
}

void ShowSelectForm::Save_Click() {
    // True is stored as -1, which has all bits set when written as a 16-bit number.
    const auto value = [](const QCheckBox* box) { return rt::Integer(box->isChecked() ? -1 : 0); };
    // When the box is not offered its state was not loaded, so copying it would overwrite the
    // setting with an unrelated value.
    if (g_blnScreen2001) g_blnShowAllocationTab = value(checks_[kAllocationBox]);
    g_blnScrollLedger = value(checks_[kScrollBox]);
    g_strSystemFlags.clear();
    for (int k = 0; k < kFlagBoxes; ++k) g_strSystemFlags += checks_[k]->isChecked() ? "Y" : "N";
    // The string is rebuilt to five characters whatever was read, so "NNNNN" comes out as "NNNYY".
    g_strSystemFlags += "YY";
    // Radio buttons under one parent exclude each other, so at most one of them sets the choice.
    for (int k = 0; k < 3; ++k)
        if (olife_[k]->isChecked()) g_intOLifeUse = rt::Integer(k);
    try {
        write_system_settings(g_blnScreen2001);
    } catch (const rt::Error& e) {
        // The settings hold for this session all the same.
        plat::MsgBox("The preferences could not be saved to '" + shown_path(system_settings_file()) + "'." +
                         g_strLineBreak + e.description,
                     plat::vbExclamation);
    }
    accept();
}

}  // namespace desk
