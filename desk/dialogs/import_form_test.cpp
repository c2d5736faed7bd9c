/*
 * Drives the client import/export window with key presses and direct calls, then checks the copied
 * clients, the messages, the layout and the global client state. The fixture fills the user's
 * folder with three clients, makes an empty second folder and leaves an unsaved client in the
 * globals, so that a test can see whether the window disturbs it. Window, helpers and client
 * routines share the folder globals, the field array and the loaded index, so helpers that visit
 * another folder must put the folders and fields back. The copies made here run from folder to
 * folder.
 */
#include "desk/dialogs/import_form.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include "desk/core/client_index.h"
#include "desk/dialogs/client_folder_copy.h"
#include "desk/dialogs/dialog_test_fixture.h"
#include "desk/dialogs/import_export_warn_form.h"
#include "runtime/paths.h"

namespace desk {
namespace {

class ImportFormTest : public testing::ClientFolderTest {
protected:
    void SetUp() override {
        ClientFolderTest::SetUp();
        // The ages tell copies apart: 61, 40 and 33 here against 90, 80 and 70 for the same names
        // in the clash test. Roe, Bob is client number 2, which the unreadable client test relies
        // on.
        add_client("Doe, Ann", "61");
        add_client("Roe, Bob", "40");
        add_client("Zed, Zoe", "33");
        // Taken before a window opens, because opening one points UserDir elsewhere.
        user = shown_path(UserDir + g_strCompanyDir);
        other = inst.root + "/Exchange";
        rt::mkdir_all(other);
        // The window's own client is new and unsaved.
        g_aryData(1) = "Working, Wendy";
        g_aryData(2) = "45";
        // Index entries are numbered from 1, so 0 says that the client in g_aryData has no entry
        // yet.
        g_intCurrentClient = 0;
        LoadClientIndex();
    }

    // Clients saved straight into a folder other than the user's.
    void add_other_client(const std::string& name, const std::string& age) {
        // add_client writes to the folder the globals name, so they are pointed at the other
        // folder and then put back. The company part is emptied because it is appended to UserDir.
        const std::string user_dir = UserDir, company = g_strCompanyDir;
        const auto fields = g_aryData;
        UserDir = other;
        g_strCompanyDir.clear();
        add_client(name, age);
        UserDir = user_dir;
        g_strCompanyDir = company;
        g_aryData = fields;
        g_intCurrentClient = 0;
        LoadClientIndex();
    }

    // The name and age of every client of the folder's index.
    static std::vector<std::string> clients_of(const std::string& folder) {
        // The folders and the fields are put back, but the loaded index and g_intCurrentClient
        // stay as this folder left them. A test has to check those two before calling this, or
        // have them reloaded.
        const std::string user_dir = UserDir, company = g_strCompanyDir;
        const auto fields = g_aryData;
        UserDir = folder;
        g_strCompanyDir.clear();
        LoadClientIndex();
        std::vector<std::string> out;
        for (rt::Integer n = 1; n <= g_intClientCount; ++n) {
            g_intCurrentClient = n;
            rt::Integer mode = 0;
            LoadClientFile(mode);
            // The name comes from the index and the age from the client's file, so an entry
            // replaced under its old spelling reads "DOE, ANN 61".
            out.push_back(g_aryClientNames(n) + " " + g_aryData(2));
        }
        std::sort(out.begin(), out.end());
        UserDir = user_dir;
        g_strCompanyDir = company;
        g_aryData = fields;
        return out;
    }

    // The window with the other folder typed in as the destination.
    std::unique_ptr<ImportForm> open_form() {
        auto form = std::make_unique<ImportForm>();
        form->show();
        // Ctrl+A selects the folder already in the box, so typing replaces it, and Return commits
        // it. The destination is then the last folder listed, hence the current one.
        testing::focus(form->Dir2());
        testing::press(Qt::Key_A, Qt::ControlModifier);
        testing::type(other);
        testing::press(Qt::Key_Return);
        return form;
    }

    // Each overwrite question answered with the next button; the names asked are noted.
    void answer_warnings(std::vector<const char*> buttons) {
        // Has to be called before the copy starts. It arms one handler, which after its own press
        // arms the next with the remaining buttons: given No and Yes, the first question gets No
        // and the second Yes. The list is captured by value because the handler runs after this
        // call has returned.
        if (buttons.empty()) return;
        testing::when_shown<ImportExportWarnForm>([this, buttons](ImportExportWarnForm* form) {
            asked.push_back(form->ClientName()->text().toStdString());
            if (asked.size() == 1) testing::keep_screenshot(form, "ImportExportWarnForm");
            testing::focus(form->findChild<QPushButton*>(buttons.front()));
            testing::press(Qt::Key_Space);
            answer_warnings({buttons.begin() + 1, buttons.end()});
        });
    }

    static void select_all_by_keys(ImportForm& form) {
        testing::focus(form.List1());
        testing::press(Qt::Key_A, Qt::ControlModifier);
    }

    std::string user, other;
    std::vector<std::string> asked;
};

TEST_F(ImportFormTest, SelectedClientsAreCopiedByKeysAndTheWindowsClientStays) {
    auto form = open_form();
    EXPECT_EQ(form->windowTitle(), "Import / Export Clients");
    EXPECT_EQ(form->folder(0), user);
    EXPECT_EQ(form->folder(1), other);
    EXPECT_EQ(UserDir, other);
    EXPECT_EQ(g_strCompanyDir, "");
    ASSERT_EQ(form->List1()->count(), 3);
    EXPECT_EQ(form->List2()->count(), 0);
    testing::focus(form->List1());
    testing::press(Qt::Key_Home);                     // Doe, Ann
    testing::press(Qt::Key_Down, Qt::ShiftModifier);  // and Roe, Bob
    ASSERT_EQ(form->List1()->selectedItems().size(), 2);
    testing::keep_screenshot(form.get(), "ImportForm");
    testing::press(Qt::Key_Return);
    EXPECT_TRUE(messages->shown().empty());
    EXPECT_EQ(form->List2()->count(), 2);
    EXPECT_TRUE(form->List1()->selectedItems().isEmpty());
    EXPECT_EQ(g_aryData(1), "Working, Wendy");
    EXPECT_EQ(g_intCurrentClient, 0);
    EXPECT_EQ(clients_of(other), (std::vector<std::string>{"Doe, Ann 61", "Roe, Bob 40"}));
    testing::press(Qt::Key_Escape, Qt::NoModifier, {}, form.get());
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(shown_path(UserDir + g_strCompanyDir), user);
    // clients_of left the other folder's two clients in the index, so 3 shows that closing
    // reloaded the user's.
    EXPECT_EQ(g_intClientCount, 3);
    EXPECT_EQ(clients_of(user).size(), 3u);
}

// The window keeps its size and its controls their places; the lists sort without regard
// to letter case, and a folder is shown whole.
TEST_F(ImportFormTest, TheWindowIsFixedAndItsListsSortWithoutLetterCase) {
    add_client("alpha, Al", "50");
    LoadClientIndex();
    auto form = open_form();
    EXPECT_EQ(form->size(), QSize(426, 431));
    EXPECT_EQ(form->minimumSize(), form->maximumSize());
    EXPECT_EQ(form->font().family(), "MS Sans Serif");
    EXPECT_TRUE(form->font().bold());
    struct Place {
        const char* name;
        QRect rect;
    };
    // Rects are x, y, width and height within the parent. ssfDestination starts at 212 and is 28
    // high, so the frame below it starts at 240.
    for (const Place& p : {Place{"Save", {56, 400, 76, 24}}, Place{"Cancel", {140, 400, 76, 24}},
                           Place{"All", {224, 400, 76, 24}}, Place{"Help", {308, 400, 76, 24}},
                           Place{"SwapDir", {320, 212, 92, 24}}, Place{"ssfSource", {14, 24, 256, 29}},
                           Place{"ssfDestination", {14, 212, 304, 28}}, Place{"fmeSource(0)", {14, 51, 400, 155}},
                           Place{"fmeDestination(0)", {14, 240, 400, 155}}}) {
        const QWidget* w = form->findChild<QWidget*>(p.name);
        ASSERT_NE(w, nullptr) << p.name;
        EXPECT_EQ(w->geometry(), p.rect) << p.name;
    }
    std::vector<std::string> shown;
    for (int i = 0; i < form->List1()->count(); ++i) shown.push_back(form->List1()->item(i)->text().toStdString());
    // Plain character order would put the small a of alpha after Zed, so its first place shows
    // that case is ignored. The two blanks are part of each row's text.
    EXPECT_EQ(shown, (std::vector<std::string>{"  alpha, Al", "  Doe, Ann", "  Roe, Bob", "  Zed, Zoe"}));
    const QLabel* source = form->findChild<QLabel*>("SourceDir");
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->text().toStdString(), user);
    EXPECT_TRUE(source->toolTip().isEmpty());
}

TEST_F(ImportFormTest, ClashesAskInAnyLetterCase) {
    // In "no skips one", No leaves DOE, ANN at 90, Yes turns Roe, Bob from 80 to 40, and Zed, Zoe
    // has no counterpart and is copied without a question. In "cancel stops", the client already
    // replaced stays replaced, Roe, Bob keeps 80 and Zed, Zoe is not copied.
    const struct {
        const char* name;
        std::vector<const char*> buttons;
        std::vector<std::string> asked;
        std::vector<std::string> result;
        bool zoe_there = false;
    } cases[] = {
        // A replaced entry keeps the name its index holds.
        {"yes to all asks once", {"All"}, {"Doe, Ann"}, {"DOE, ANN 61", "Roe, Bob 40", "Zed, Zoe 33"}},
        {"no skips one", {"No", "Yes"}, {"Doe, Ann", "Roe, Bob"}, {"DOE, ANN 90", "Roe, Bob 40", "Zed, Zoe 33"}},
        {"cancel stops", {"Yes", "Cancel"}, {"Doe, Ann", "Roe, Bob"}, {"DOE, ANN 61", "Roe, Bob 80"}},
        {"cancel at the third keeps two", {"Yes", "Yes", "Cancel"}, {"Doe, Ann", "Roe, Bob", "Zed, Zoe"},
         {"DOE, ANN 61", "Roe, Bob 40", "Zed, Zoe 70"}, true},
    };
    for (const auto& c : cases) {
        std::filesystem::remove_all(other);
        rt::mkdir_all(other);
        add_other_client("DOE, ANN", "90");
        add_other_client("Roe, Bob", "80");
        if (c.zoe_there) add_other_client("Zed, Zoe", "70");
        asked.clear();
        auto form = open_form();
        select_all_by_keys(*form);
        answer_warnings(c.buttons);
        testing::press(Qt::Key_Return);
        EXPECT_EQ(asked, c.asked) << c.name;
        EXPECT_FALSE(form->warning()->isVisible()) << c.name;
        EXPECT_EQ(g_aryData(1), "Working, Wendy") << c.name;
        EXPECT_EQ(clients_of(other), c.result) << c.name;
    }
}

TEST_F(ImportFormTest, TheLastFailingCheckIsReportedAndNothingIsCopied) {
    auto form = open_form();
    // In the first case both the folder check and the selection check fail, and the message about
    // the selection wins, which shows that it is the later check.
    const struct {
        const char* name;
        std::string destination;
        bool select;
        const char* message;
    } cases[] = {
        {"same folder, nothing chosen", user, false, "You must select at least one client from the source directory."},
        {"same folder", user, true, "The source directory cannot be the same as the destination directory."},
        {"missing destination", inst.root + "/Nowhere", true, "The destination directory does not exist."},
    };
    for (const auto& c : cases) {
        // Cleared before Dir_Change, so the count of one also proves that choosing a missing
        // folder raises no message until Save_Click.
        messages->clear();
        form->Dir_Change(1, c.destination);
        if (c.select) select_all_by_keys(*form);
        else form->List1()->clearSelection();
        form->Save_Click();
        ASSERT_EQ(messages->shown().size(), 1u) << c.name;
        EXPECT_EQ(messages->shown()[0].prompt, c.message) << c.name;
        EXPECT_EQ(messages->shown()[0].style, plat::vbInformation) << c.name;
    }
    EXPECT_TRUE(clients_of(other).empty());
    EXPECT_EQ(clients_of(user).size(), 3u);
}

TEST_F(ImportFormTest, SelectAllTogglesAndSwapTradesTheFolders) {
    add_other_client("Other, Olga", "50");
    auto form = open_form();
    testing::focus(form->findChild<QPushButton*>("All"));
    testing::press(Qt::Key_Space);
    EXPECT_EQ(form->List1()->selectedItems().size(), 3);
    testing::press(Qt::Key_Space);
    EXPECT_TRUE(form->List1()->selectedItems().isEmpty());
    form->SwapDir_Click();
    EXPECT_EQ(form->folder(0), other);
    EXPECT_EQ(form->folder(1), user);
    ASSERT_EQ(form->List1()->count(), 1);
    EXPECT_EQ(form->List1()->item(0)->text(), "  Other, Olga");
    EXPECT_EQ(form->List2()->count(), 3);
    EXPECT_EQ(UserDir, user);

    // A data extract has no source side: swapped, no source is chosen and the destination
    // takes the source's kind.
    form->chkDestination(3)->setChecked(true);
    form->SwapDir_Click();
    for (int k = 0; k < 3; ++k) EXPECT_FALSE(form->chkSource(k)->isChecked()) << "source " << k;
    EXPECT_TRUE(form->chkDestination(0)->isChecked());
    EXPECT_FALSE(form->chkDestination(3)->isChecked());
    EXPECT_FALSE(form->List1()->isVisible());
    EXPECT_TRUE(form->List2()->isVisible());
}

TEST_F(ImportFormTest, AnUnreadableClientIsNotCopiedAndIsNamed) {
    // Damaged after the index was built, so Roe, Bob is still listed and can be selected. The
    // clients before and after are copied all the same.
    rt::write_file(client_file_path(2), "damaged");
    auto form = open_form();
    select_all_by_keys(*form);
    testing::press(Qt::Key_Return);
    EXPECT_EQ(clients_of(other), (std::vector<std::string>{"Doe, Ann 61", "Zed, Zoe 33"}));
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_EQ(messages->shown()[0].prompt, "These clients could not be read and were not copied:\rRoe, Bob");
}

TEST_F(ImportFormTest, ADamagedDestinationIndexIsReportedAndTheWindowGoesOn) {
    // One node whose left link points back at itself: a search for a lower name never ends.
    const auto record = [](char left, const std::string& name) {
        std::string r = std::string(1, left) + '\0' + name;
        r.resize(kIndexRecordLength, ' ');
        // Set after the padding, as the string is too short for these positions until then: with
        // ZZZ it has 5 characters.
        r[27] = r[28] = '\0';
        return r;
    };
    // Doe, Ann sorts below ZZZ, so the search takes left link 1, which leads to the same node
    // again.
    rt::write_file(other + "/Client.KEY", record(0, "1") + record(1, "ZZZ"));
    auto form = open_form();
    select_all_by_keys(*form);
    testing::press(Qt::Key_Return);
    ASSERT_FALSE(messages->shown().empty());
    EXPECT_EQ(messages->shown().back().style, plat::vbCritical);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(g_aryData(1), "Working, Wendy");
    EXPECT_EQ(g_intCurrentClient, 0);
}

TEST_F(ImportFormTest, F1OpensTopic31WithTheCompanyFolderInPlace) {
    std::vector<std::string> folders;
    g_showDialogHelp = [&](rt::Long topic) {
        EXPECT_EQ(topic, 31);
        folders.push_back(g_strCompanyDir);
    };
    auto form = open_form();
    testing::focus(form->List1());
    testing::press(Qt::Key_F1);
    // One entry means that help opened once with the company folder set; the empty value
    // afterwards shows that it was back only for the call.
    EXPECT_EQ(folders, (std::vector<std::string>{"\\Larkspur"}));
    EXPECT_EQ(g_strCompanyDir, "");
}

}  // namespace
}  // namespace desk
