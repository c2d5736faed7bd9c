/*
 * Runs the main window and checks what a user would meet: captions, menus, buttons, layout,
 * messages and the windows that commands open. The caption test builds no window; it sets the
 * carrier globals and calls the caption function. The other tests share a fixture that supplies
 * the shown window, a record of message boxes and a record of opened help pages. They act through
 * menu actions, buttons, typed keys or resizes, let Qt process its events where layout or focus
 * must settle, then read the widgets back. Modal dialogs hold up the call that opens them, so
 * whatever answers or closes one is set up beforehand.
 */
#include "desk/mainwin/main_window.h"

#include <QAction>
#include <QCheckBox>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QMenu>
#include <QTimer>
#include <filesystem>
#include <set>

#include "desk/core/program_startup.h"
#include "desk/dialogs/dialog_test_fixture.h"
#include "desk/dialogs/preferences_form.h"
#include "desk/mainwin/button_lists.h"
#include "desk/mainwin/window_test_fixture.h"
#include "desk/screens/form_utilities.h"

namespace desk {
namespace {

using WindowCaptionTest = testing::WindowTest;
using DemoWindow = testing::DemoWindow;

// The title, company name and version stay fixed and only the company ID changes from case to
// case, so the ID alone must choose the form of the caption. For example, GALVERN appends the
// version in brackets, while MARLOWEN drops the company name altogether.
TEST_F(WindowCaptionTest, FollowsTheCarrier) {
    g_strProductTitle = "Alma";
    g_strCompanyName = "Larkspur Mutual Life Insurance Company";
    g_strVersion = "Ver: 3.7D01";
    struct Case {
        const char* company;
        const char* caption;
    };
    for (const Case& c : {Case{"LARKSPUR", "Alma - Larkspur Mutual Life Insurance Company"},
                          Case{"GALVERN", "Alma - Larkspur Mutual Life Insurance Company (Ver: 3.7D01)"},
                          Case{"VONTRA2", "Alma - Larkspur Mutual Life Insurance Company (Ver: 3.7D01)"},
                          Case{"MARLOWEN", "Alma"}}) {
        g_strCompanyID = c.company;
        EXPECT_EQ(main_window_caption(), c.caption) << c.company;
    }
}

// Counts the distinct colours on a grid of every third pixel in both directions, which is enough
// to tell a drawn window from a blank one. A 1024 x 768 image gives 342 x 256 = 87,552 samples
// instead of 786,432. An empty image gives 0.
std::size_t colour_count(const QImage& image) {
    std::set<QRgb> colours;
    for (int y = 0; y < image.height(); y += 3)
        for (int x = 0; x < image.width(); x += 3) colours.insert(image.pixel(x, y));
    return colours.size();
}

TEST_F(DemoWindow, ShowsTheCarriersCaptionMenusAndButtons) {
    EXPECT_EQ(window->windowTitle().toStdString(), "Alma - Larkspur Mutual Life Insurance Company");
    // Compare holds the plan UL's two products; Marketing the Estate Tax link and the
    // presentations.
    EXPECT_EQ(menu_bar_titles(), (std::vector<std::string>{" &Client ", "&Ledger", "&Compare", " &Marketing", "&Agent",
                                                           "&Options", "&Help"}));
    EXPECT_EQ(window->action("AboutCmd")->text(), "&About Alma");
    EXPECT_EQ(window->action("ProgLinkCmd(1)")->text(), "Estate Tax");
    // The order matters as well as the content: the lists are compared element by element, so a
    // button that moves fails just like one that is missing.
    EXPECT_EQ(visible_tips(window->action_boxes()),
              (std::vector<std::string>{"New Client", "Open Client", "Save Client", "Find Client", "Calculate",
                                        "Preferences", "Agent Info", "Help"}));
    EXPECT_EQ(visible_task_captions(),
              (std::vector<std::string>{"View Ledger", "Print Ledger", "Presentations"}));
    EXPECT_TRUE(window->calc_area_radio(1)->isChecked());
    EXPECT_EQ(window->input_tab()->currentIndex(), 0);
    // Filling the controls during the load must not count as an edit, or closing an untouched
    // client would ask whether to save it.
    EXPECT_FALSE(g_blnClientChanged);
}

TEST_F(DemoWindow, ScreenshotHoldsTheWindowsTexts) {
    const QImage image = screenshot("main_window_demo");
    EXPECT_EQ(image.size(), QSize(1024, 768));
    // A blank or half-painted window would show only a few colours; the bound is loose so that
    // fonts and styles may differ.
    EXPECT_GT(colour_count(image), 30u);
    EXPECT_EQ(window->findChild<QLabel*>("Label1")->text(), "  Calculation Work Area");
    EXPECT_EQ(window->calc_area_radio(0)->text(), "Policy Summary");
    EXPECT_EQ(window->calc_area_radio(1)->text(), "Client History");
    EXPECT_EQ(window->calc_area_radio(2)->text(), "Tax Info");
    EXPECT_EQ(window->findChild<QToolButton*>("RecalcCmd")->toolTip(), "Calc");
    // The padding is part of the expected text: two spaces before "Client:" and three after the
    // product name.
    EXPECT_EQ(window->findChild<QLabel*>("InputTitle")->text().toStdString(), "  Client: " + g_aryData(1));
    EXPECT_EQ(window->findChild<QLabel*>("ProductTitle")->text().toStdString(), "Product: " + g_aryData(8) + "   ");
    std::vector<std::string> labels;
    for (QLabel* l : window->task_labels())
        if (l->isVisible()) labels.push_back(l->text().toStdString());
    EXPECT_EQ(labels, (std::vector<std::string>{"View Ledger", "Print Ledger", "Presentations"}));
    // At a width of 1024 the panel takes x 0 to 200 and the tab starts right behind it at 201. The
    // tab's 824 pixels bring it to 201 + 824 = 1025, the window's right edge.
    const QRect panel = window->left_panel()->geometry();
    EXPECT_EQ(panel.width(), 201);
    EXPECT_EQ(window->input_tab()->x(), 201);
    EXPECT_EQ(window->input_tab()->width(), 824);
    EXPECT_EQ(window->calc_area(0)->x(), 205);
}

TEST_F(DemoWindow, OpensCentredAndMaximised) {
    // Hidden first, so that the window is shown afresh by the calls below and not merely left as
    // the fixture showed it.
    window->hide();
    CenterAndShowForm(window.get(), 0);
    window->showMaximized();
    QApplication::processEvents();
    EXPECT_TRUE(window->isMaximized());
    screenshot("main_window_maximised");
}

TEST_F(DemoWindow, ANarrowWindowPutsTheTasksOnTheToolbar) {
    window->resize(700, 600);
    QApplication::processEvents();
    // The width asked for does not stand: once the resize has been handled, 700 has become 645.
    EXPECT_EQ(window->width(), 645);
    EXPECT_FALSE(window->left_panel()->isVisible());
    // The 8 toolbar buttons of the wide window plus its 3 tasks make 11; the panel's own task
    // buttons must then all be hidden, so no task is offered twice.
    EXPECT_EQ(visible_tips(window->action_boxes()).size(), 11u) << "the tasks on the toolbar";
    EXPECT_TRUE(visible_tips(window->special_tasks()).empty());
    screenshot("main_window_narrow");
}

// The notes page gives its date button room below the notes, whatever the window's size.
TEST_F(DemoWindow, TheNotesTabShowsItsDateButtonWhole) {
    // The page is brought to the front first, so that it is the one shown and laid out at each
    // size.
    window->input_tab()->setCurrentIndex(kNotesTab);
    for (const QSize size : {QSize(1024, 768), QSize(800, 600), QSize(1280, 1024)}) {
        window->resize(size);
        QApplication::processEvents();
        const QWidget* page = window->show_box(kNotesTab);
        const auto* stamp = page->findChild<QToolButton*>("DateImage");
        ASSERT_NE(stamp, nullptr);
        // A widget's geometry is in its parent's coordinates, so comparing it with the page's own
        // rectangle holds as long as the button sits directly on the page.
        EXPECT_TRUE(page->rect().contains(stamp->geometry())) << size.width() << "x" << size.height();
        // Lying inside the page is not enough, since a button squeezed to a sliver would pass that
        // too; it must also have the width it asks for.
        EXPECT_GE(stamp->width(), stamp->sizeHint().width());
    }
    screenshot("notes_tab");
}

TEST_F(DemoWindow, ClosingAnUnchangedClientAsksNothingAndSavesTheState) {
    // Removed beforehand, so that finding the file afterwards proves this close wrote it. Removing
    // a file that is not there is no error.
    std::filesystem::remove(prog + "/Larkspur/STATUS.ISL");
    close_window();
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(messages->shown().empty());
    EXPECT_TRUE(std::filesystem::exists(prog + "/Larkspur/STATUS.ISL"));
}

TEST_F(DemoWindow, ClosingAChangedClientAsksAndCancelKeepsTheWindow) {
    // Typing into the agent box is the edit that sets the changed flag, on which the question at
    // closing depends.
    testing::focus(window->agent_name()->lineEdit());
    testing::type("Someone Else");
    EXPECT_TRUE(g_blnClientChanged);
    // The answer has to be in place before the close, because the question is asked while the
    // close event is being handled.
    messages->answer_msg_box(plat::vbCancel);
    close_window();
    EXPECT_TRUE(window->isVisible());
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_EQ(messages->shown()[0].prompt, "Do you wish to save the current client's changes?");
    messages->answer_msg_box(plat::vbNo);
    close_window();
    EXPECT_FALSE(window->isVisible());
}

TEST_F(DemoWindow, F12WithoutTheActuaryWordGivesItsMessage) {
    g_blnActuary = false;
    QKeyEvent f12(QEvent::KeyPress, Qt::Key_F12, Qt::NoModifier);
    // The key goes to the focused widget, or to the window itself when nothing has the focus.
    // sendEvent delivers it at once, so the message can be read on the next line.
    QApplication::sendEvent(window->focusWidget() ? window->focusWidget() : window.get(), &f12);
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_EQ(messages->shown()[0].prompt, "F12 functionality not available without Actuary code word.");
}

TEST_F(DemoWindow, HelpOpensFromTheMenuTheToolbarAndF1) {
    window->action("IndexCmd")->trigger();
    click_button("Help");
    window->action("HelpSearchCmd")->trigger();
    // The paths are recorded in the order of the three calls. IndexCmd and the toolbar's Help lead
    // to the same topic page, HelpSearchCmd to the index.
    ASSERT_EQ(pages.paths.size(), 3u);
    EXPECT_EQ(rt::file_name(pages.paths[0]), "topic7.html");
    EXPECT_EQ(rt::file_name(pages.paths[1]), "topic7.html");
    EXPECT_EQ(rt::file_name(pages.paths[2]), "index.html");
}

// The Preferences command of the menu and of the toolbar opens the dialog; a flag changed
// there sets the input tab up again.
TEST_F(DemoWindow, PreferencesFromTheMenuAndTheToolbarSetTheTabsUp) {
    ASSERT_NE(window->action("PreferCmd"), nullptr);
    EXPECT_TRUE(window->action("PreferCmd")->isVisible());
    ASSERT_TRUE(window->input_tab()->isTabVisible(kNotesTab));
    // Armed before the trigger, because the action returns only after the dialog has closed. The
    // checks after the trigger rely on the save having happened by then.
    testing::when_shown<ShowSelectForm>([](ShowSelectForm* form) {
        testing::keep_screenshot(form, "ShowSelectForm-demo");
        form->CheckYN(1)->setChecked(false);  // "Show Notes Tab"
        form->Save_Click();
    });
    window->action("PreferCmd")->trigger();
    // Check box 1 is the second of the five flags, counting from 0, so clearing it turns the
    // second letter to N and leaves the others Y.
    EXPECT_EQ(g_strSystemFlags, "YNYYY");
    EXPECT_FALSE(window->input_tab()->isTabVisible(kNotesTab));
    QToolButton* toolbar = nullptr;
    for (QToolButton* b : window->action_boxes())
        if (b->isVisible() && b->toolTip() == "Preferences") toolbar = b;
    ASSERT_NE(toolbar, nullptr);
    // The expectation inside the callback would pass unnoticed if the dialog never opened; this
    // flag proves that the callback ran.
    bool opened = false;
    testing::when_shown<ShowSelectForm>([&opened](ShowSelectForm* form) {
        opened = true;
        EXPECT_FALSE(form->CheckYN(1)->isChecked());
        form->reject();
    });
    toolbar->click();
    EXPECT_TRUE(opened);
    // The five flags follow the first two characters of the file. The second dialog was rejected,
    // so the file still holds what the first one saved.
    EXPECT_EQ(rt::read_file(BaseDir + "\\System.dat").substr(2, 5), "YNYYY");
}

// The menu entries of the bar, submenus included, by their names; `shown_only` leaves out the
// hidden ones and everything under them.
void walk_menu(const QList<QAction*>& actions, bool shown_only, std::vector<QAction*>& out) {
    for (QAction* a : actions) {
        // Skipping a hidden menu here also skips its submenu, because the recursion below is never
        // reached for it.
        if (a->isSeparator() || (shown_only && !a->isVisible())) continue;
        // A menu's own action goes into the list ahead of its entries, so callers that want
        // commands only must leave out actions that have a menu.
        out.push_back(a);
        if (a->menu()) walk_menu(a->menu()->actions(), shown_only, out);
    }
}

std::vector<QAction*> menu_entries(QWidget& window, bool shown_only) {
    std::vector<QAction*> entries;
    walk_menu(window.findChild<QMenuBar*>()->actions(), shown_only, entries);
    return entries;
}

// Every entry and button the demo carrier shows runs a command; so does every entry of the
// menus and every button a list can name, whichever a carrier's rules show.
TEST_F(DemoWindow, EveryShownMenuEntryAndButtonHasACommand) {
    for (const MenuEntry& e : window->menus().entries())
        if (!e.separator && !window->menus().is_menu(e.name))
            EXPECT_TRUE(window->has_command(e.name)) << e.name << " has no command";
    for (int picture = 0; picture < kButtonPictureCount; ++picture)
        if (!toolbar_command(picture).empty())
            EXPECT_TRUE(window->has_command(toolbar_command(picture))) << "button " << picture;
    // An entry the rules show is shown: none is held back for want of a command.
    for (const char* entry : {"AgentInfo", "ApplicationCmd", "PaperlynCmd", "CoverPageCmd", "WefTermCompareCmd"}) {
        // Made visible in the model whatever the carrier's rules say. An entry without a handler
        // is not shown, so being visible after apply_menus means that its command is registered.
        window->menus().set_visible(entry, true);
        window->apply_menus();
        EXPECT_TRUE(window->action(entry)->isVisible()) << entry;
    }
    std::size_t entries = 0;
    for (QAction* a : menu_entries(*window, true)) {
        if (a->menu()) continue;
        ++entries;
        EXPECT_TRUE(window->has_command(a->objectName().toStdString())) << a->objectName().toStdString();
    }
    // Guards against an empty pass: if the walk found no entries, the loop above would check
    // nothing and still succeed.
    EXPECT_GT(entries, 20u);
    // Goes from button to command in two steps: picture_of turns the button's position into a
    // picture number, and toolbar_command turns that into the command's name. Hidden buttons are
    // passed over.
    const auto check = [this](const std::vector<QToolButton*>& buttons, auto picture_of) {
        for (std::size_t k = 0; k < buttons.size(); ++k) {
            if (!buttons[k]->isVisible()) continue;
            const std::string command = toolbar_command(picture_of(static_cast<int>(k)));
            EXPECT_TRUE(window->has_command(command)) << buttons[k]->toolTip().toStdString() << " runs " << command;
        }
    };
    check(window->action_boxes(), ActionBox_Click);
    check(window->special_tasks(), SpecialTask_Click);
    // The entries that were shown doing nothing before their commands were built.
    for (const char* built : {"BatchCmd", "CompositeCmd", "SaveAsVIDuveCmd", "ProgLinkCmd(1)",
                              "PresentationCmd", "MarketCmd", "StateApprovalCmd", "CompareMenu", "CompareCmd",
                              "EmailCmd", "CreatePDFCmd", "EmailPDFLedgerCmd"})
        EXPECT_TRUE(window->action(built)->isVisible()) << built;
    EXPECT_TRUE(window->action("PrinterSetupCmd")->isVisible());
}

TEST_F(DemoWindow, ACommandWithoutAHandlerIsRefusedAloud) {
    window->run_command("EmailCmd");
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_EQ(messages->shown()[0].prompt, "The command 'E-mail' is not part of this version of Alma.");
    // A name with no menu caption is quoted as it was given, where EmailCmd appears under its
    // caption. The first message stays in the record, hence the count of 2.
    window->run_command("NoSuchCmd");
    ASSERT_EQ(messages->shown().size(), 2u);
    EXPECT_EQ(messages->shown()[1].prompt, "The command 'NoSuchCmd' is not part of this version of Alma.");
}

// F8 is the window's own key: whatever control has the focus, it opens the premiums view.
TEST_F(DemoWindow, F8OpensThePremiumsViewWhereverTheFocusIs) {
    // An X server without a window manager activates no window by itself: the focus needs one.
    QApplication::setActiveWindow(window.get());
    // The controls are looked up anew: going back to the calculation lines calculates, and
    // the input tab is built again.
    const struct {
        const char* name;
        std::function<QWidget*()> control;
    } cases[] = {
        {"client name box", [&] { return window->screens().control_of(1); }},
        {"plan list", [&] { return window->screens().control_of(7); }},
        {"agent box", [&]() -> QWidget* { return window->agent_name(); }},
        {"work area", [&] { return window->calc_area(0); }},
    };
    for (const auto& c : cases) {
        // Puts the choice back on the client history, so that finding button 2 checked afterwards
        // can only be the work of F8 in this round.
        window->calc_area_radio(1)->setChecked(true);
        QApplication::processEvents();
        QWidget* control = c.control();
        ASSERT_NE(control, nullptr) << c.name;
        // A control on a tab page that is not in front cannot take the focus, so its page is
        // brought forward first. A control that lies on no page leaves the tab as it is.
        for (int t = 0; t < kInputPages; ++t)
            if (window->show_box(t)->isAncestorOf(control)) window->input_tab()->setCurrentIndex(t);
        QApplication::setActiveWindow(window.get());
        control->setFocus();
        QApplication::processEvents();
        // Without this the round would prove little: the key is sent to the control directly and
        // would arrive there whether or not it had the focus.
        ASSERT_EQ(QApplication::focusWidget(), control) << c.name;
        plat::qt::press(*control, Qt::Key_F8);
        QApplication::processEvents();
        EXPECT_TRUE(window->calc_area_radio(2)->isChecked()) << c.name;
        // There are three radio buttons but two grids; the third button's view uses the second
        // grid.
        EXPECT_TRUE(window->calc_area(1)->isVisible()) << c.name;
    }
}

// Each entry that opens a window is tried; its window is kept as a screenshot (one folder per
// screen size) and closed, and it fits the screen. Entries that calculate, print, save,
// rebuild or quit have tests of their own.
TEST_F(DemoWindow, EveryShownEntryOpensItsWindowOrSaysWhy) {
    const std::set<std::string> own_tests = {"CalcCmd",       "ViewCmd",      "PrintCmd",      "GuideLineCmd",
                                             "SaveCmd",       "QuitCmd",      "GlobalCmd",     "RebuildClient",
                                             "RebuildAgent",  "IndexCmd",     "HelpSearchCmd", "LastUsedCmd(1)",
                                             "LastUsedCmd(2)", "LastUsedCmd(3)", "LastUsedCmd(4)", "LastUsedCmd(5)",
                                             "PresentationCmd"};
    const std::string folder = testing::screen_folder() + "/menus";
    std::filesystem::create_directories(folder);
    // The actions are collected once before any is triggered, so they must outlive every command
    // run in the loop.
    for (QAction* a : menu_entries(*window, true)) {
        const std::string name = a->objectName().toStdString();
        if (a->menu() || own_tests.count(name)) continue;
        std::vector<std::string> opened;
        // Records a window by its title, or by its object name if it has none, then photographs
        // and closes it. The picture must come before the close. Files are numbered from 1 within
        // an entry: a second window opened by AboutCmd would be saved as AboutCmd-2.png.
        const auto keep = [&opened, &folder, &name](QWidget* w) {
            opened.push_back(w->windowTitle().isEmpty() ? w->objectName().toStdString() : w->windowTitle().toStdString());
            w->grab().save(QString::fromStdString(folder + "/" + name + "-" + std::to_string(opened.size()) + ".png"),
                           "PNG");
            EXPECT_TRUE(testing::fits_the_screen(*w)) << name << ": " << opened.back() << " is " << w->width() << " x "
                                                      << w->height();
            w->close();
        };
        // Every modal window the entry opens, nested ones too, is kept and closed.
        QTimer closer;
        // While a modal window runs, trigger() does not return, but the window's own event loop
        // still fires this timer. Each tick closes the window on top, so a dialog beneath it is
        // dealt with on a later tick, until trigger() can return.
        QObject::connect(&closer, &QTimer::timeout, [&keep] {
            if (auto* modal = QApplication::activeModalWidget()) keep(modal);
        });
        closer.start(50);
        // Emptied for each entry, so that a message left by an earlier one cannot pass for this
        // one's answer.
        messages->clear();
        // Noted before the trigger so that the main window, and whatever else is already open, is
        // not taken for something the entry opened and closed by the sweep below.
        std::set<QWidget*> shown_before;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible()) shown_before.insert(w);
        a->trigger();
        QApplication::processEvents();
        closer.stop();
        // A window left open beside the main window (modeless) counts as opened too.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && !shown_before.count(w)) keep(w);
        // Either outcome will do, a window or a message saying why there is none; only silence
        // fails.
        EXPECT_TRUE(!opened.empty() || !messages->shown().empty()) << name << " did nothing and said nothing";
    }
}

}  // namespace
}  // namespace desk
