/*
 * The tests check the flag arithmetic, the answers and the layout as plain functions, and then run
 * the real modal box. Display does not return until a button is pressed, so each box test first
 * queues a handler with when_shown; the handler notes what the form shows and clicks a button. The
 * fixture writes a French language file whose line positions match the caption lines of the layout
 * code. The index left in g_intButtonPressed is shared by all boxes, so it tells about the last
 * click alone.
 */
#include "libs/desktop/msgbox/cls_msgbox.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QWindow>
#include <filesystem>
#include <functional>

#include "libs/desktop/modal_test_support.h"
#include "libs/util/fileio/fileio_classes.h"
#include "libs/util/registry/registry_classes.h"
#include "platform/test_scratch.h"
#include "runtime/expect_error.h"
#include "runtime/paths.h"

namespace KestUIDMSMsgbox {
namespace {

// The second row adds 3, 32 and 256 to 291: 291 / 256 rounds to 1, the rest is 35, its low four
// bits give style 3 and what remains is icon 32.
TEST(MsgboxFlags, SplitIntoDefaultButtonStyleAndIcon) {
    const struct {
        rt::Long sum;
        BoxFlags parts;
    } rows[] = {{0, {0, 0, 0}},
                {vbYesNoCancel + vbQuestion + vbDefaultButton2, {1, 3, 32}},
                {vbAbortRetryIgnore + vbExclamation + vbDefaultButton3, {2, 2, 48}},
                {vbRetryCancel + vbInformation, {0, 5, 64}},
                {6, {0, 6, 0}}};
    for (const auto& r : rows) {
        const BoxFlags f = split_flags(r.sum);
        EXPECT_EQ(f.default_button, r.parts.default_button) << r.sum;
        EXPECT_EQ(f.style, r.parts.style) << r.sum;
        EXPECT_EQ(f.icons, r.parts.icons) << r.sum;
    }
    // The quotient here is 40000, above the 32767 a 16-bit number holds, so the split raises error
    // 6 instead of cutting the value.
    EXPECT_BASIC_ERROR(6, split_flags(40000L * 256));
}

TEST(MsgboxFlags, AnswersPerStyleAndButton) {
    // A row has three answers even where the style shows fewer buttons; the spare places repeat
    // the last real answer. The seventh row is the undefined style 6.
    const rt::Integer expected[7][3] = {{1, 1, 1}, {1, 2, 2}, {3, 4, 5}, {6, 7, 2}, {6, 7, 7}, {4, 2, 2}, {-1, -1, -1}};
    for (int style = 0; style <= 6; ++style)
        for (int i = 0; i < 3; ++i) EXPECT_EQ(result_code(style, i), expected[style][i]) << style << "/" << i;
    // 15 is the highest style the four-bit mask can produce.
    EXPECT_EQ(result_code(15, 0), -1);
    EXPECT_EQ(icon_slot(0), 0) << "no icon flag shows the stop icon";
    EXPECT_EQ(icon_slot(vbQuestion), 1);
}

// The short text needs 300 + 895 + 500 = 1695 twips, less than the 4860 of four button widths, so
// the buttons decide. The long one needs 7395 against 2430, so the message decides.
TEST(MsgboxLayout, WidthFollowsButtonsOrMessage) {
    const BoxLayout short_three = lay_out(vbYesNoCancel, 300, 200);
    EXPECT_EQ(short_three.width, 4 * kButtonWidth);
    EXPECT_EQ(short_three.label_top, 200 + (495 - 200) / 2) << "a short label is centred on the icon";
    EXPECT_EQ(short_three.buttons_top, 200 + 495 + 240);
    EXPECT_EQ(short_three.button_lefts[1] - short_three.button_lefts[0], kButtonWidth + 120);

    const BoxLayout tall = lay_out(vbOKOnly, 6000, 900);
    EXPECT_EQ(tall.width, 6000 + 895 + 500);
    EXPECT_EQ(tall.label_top, 200);
    EXPECT_EQ(tall.buttons_top, 200 + 900 + 240) << "the buttons sit under the taller label";
    EXPECT_EQ(tall.button_lefts[0], (tall.width - kButtonWidth) / 2);
    EXPECT_EQ(tall.height, tall.buttons_top + kButtonHeight + 600);
}

QApplication& app() { return kest::desktop_testing::qt_app(); }

void when_shown(std::function<void(frmMsgbox*)> answer) { kest::desktop_testing::when_shown<frmMsgbox>(std::move(answer)); }


// The QApplication has to exist before a widget is built, and the classes are registered before
// Display is called, so the constructor does both ahead of the tests.
class FrenchBox : public ::testing::Test {
protected:
    FrenchBox() {
        app();
        plat::RegisterClasses();
        KestBMSRegistry::RegisterClasses();
        KestBMSFileIO::RegisterClasses();
        RegisterClasses();
        std::string text = "-- Libellés des boutons\r\n[BUTTON_CAPTIONS]\r\nOK\r\nAnnuler\r\n";
        // The filler keeps the numbering right: the captions are found by their line in the
        // section, OK being 1 and Annuler 2, so Abandonner must land on 26 and Non on 30.
        for (int line = 3; line <= 25; ++line) text += "inutilis\xE9\r\n";
        text += "Abandonner\r\nR\xE9\x65ssayer\r\nIgnorer\r\nOui\r\nNon\r\n";
        language_file = dir.file("francais.lng");
        rt::write_file(language_file, text);
    }
    plat::testing::ScratchFolder dir;
    std::string language_file;
    clsMsgbox box;
};

TEST_F(FrenchBox, YesNoCancelShowsFrenchCaptionsAndTheThirdAnswersCancel) {
    std::vector<QString> captions;
    bool question_shown = false, second_has_focus = false;
    // Queued before Display, which blocks; a handler set afterwards would come too late to press a
    // button.
    when_shown([&](frmMsgbox* form) {
        for (int i = 0; i < 3; ++i) captions.push_back(form->cmdButton(i)->text());
        question_shown = form->picIcon(1)->isVisible() && !form->picIcon(0)->isVisible();
        second_has_focus = form->cmdButton(1)->isDefault();
        EXPECT_TRUE(kest::desktop_testing::keep_screenshot(form, "msgbox-yes-no-cancel-fr"));
        form->cmdButton(2)->click();
    });
    EXPECT_EQ(box.Display("Enregistrer les modifications ?", vbYesNoCancel + vbQuestion + vbDefaultButton2, "",
                          language_file),
              2);
    EXPECT_EQ(captions, (std::vector<QString>{"Oui", "Non", "Annuler"}));
    EXPECT_TRUE(question_shown);
    EXPECT_TRUE(second_has_focus);
    // This 2 is the index of the third button, while the 2 returned above is the Cancel answer;
    // they are equal by coincidence.
    EXPECT_EQ(g_intButtonPressed, 2);
}

// The box belongs to the window that was active: it stays out of the task bar.
TEST_F(FrenchBox, TheActiveWindowOwnsTheBox) {
    QWidget owner;
    owner.show();
    QApplication::setActiveWindow(&owner);
    if (QApplication::activeWindow() != &owner) GTEST_SKIP() << "this platform activates no window";
    const QWindow* parent = nullptr;
    when_shown([&](frmMsgbox* form) {
        // A widget without a native window has no handle, hence the test for null before its
        // transient parent is asked for.
        parent = form->windowHandle() ? form->windowHandle()->transientParent() : nullptr;
        form->cmdButton(0)->click();
    });
    box.Display("Fait.", vbOKOnly, "", language_file);
    EXPECT_EQ(parent, owner.windowHandle());
}

TEST_F(FrenchBox, UndefinedStyleGivesMinusOneAndEmptyCaptionIsABlank) {
    QString title;
    bool one_button = false;
    when_shown([&](frmMsgbox* form) {
        title = form->windowTitle();
        one_button = form->cmdButton(0)->text() == "OK" && !form->cmdButton(1)->isVisible();
        form->cmdButton(0)->click();
    });
    EXPECT_EQ(box.Display("x", 6, "", language_file), -1);
    EXPECT_EQ(title, " ");
    EXPECT_TRUE(one_button);
}

TEST_F(FrenchBox, AMissingLanguageFileIsRaisedToTheCaller) {
    // No handler is queued, so the error has to come before the box starts waiting for a click.
    const rt::Error e = rt::testing::error_of([&] { box.Display("x", vbOKOnly, "t", dir.file("absent.lng")); });
    EXPECT_EQ(e.number, 50023);
    EXPECT_EQ(e.source, "KestUIDMSMsgbox.clsMsgbox.Display()");
}

}  // namespace
}  // namespace KestUIDMSMsgbox
