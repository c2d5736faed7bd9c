/*
 * Lets a tester run two program folders over chosen clients and hands the two output files to a
 * compare program. The form works through program-wide globals: opening it saves UserDir and
 * g_strCompanyDir, empties the second and points the first at the test-case folder, from which the
 * case list is filled. Compare first validates the boxes, then runs the prior folder, then the
 * current one, as ticked, and starts the compare program last. Cancel, Escape and the window's
 * close button meet in one method that puts the globals back a single time.
 */
#include "desk/dialogs/testing_form.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>

#include "desk/core/client_database.h"
#include "desk/core/desk_globals.h"
#include "desk/screens/form_utilities.h"
#include "platform/message_box.h"
#include "platform/qt/form_font.h"
#include "platform/qt/qt_message_handler.h"
#include "runtime/paths.h"
#include "runtime/strings.h"

namespace desk {

std::function<bool(const std::string&, const std::vector<std::string>&)> g_startCompareProgram =
    [](const std::string& program, const std::vector<std::string>& files) {
        QStringList args;
        // Each path becomes its own list entry, so a path with spaces reaches the program as one
        // argument without quoting.
        for (const std::string& f : files) args << plat::qt::to_q(f);
        return QProcess::startDetached(plat::qt::to_q(program), args);
    };

namespace {

// The client value rides on the list item itself: the list sorts its rows, so a row number could
// not lead back to the case it was made from.
constexpr int kNumberRole = Qt::UserRole;

std::string text_of(const QLineEdit* box) { return plat::qt::from_q(box->text()); }

// Takes off backslashes and slashes alike, however many: "a/b//" becomes "a/b". The size test
// leaves a lone "/" standing, so the root folder does not turn into an empty path, and an empty
// path is returned as it came.
std::string strip_trailing_slash(std::string path) {
    while (path.size() > 1 && (path.back() == '\\' || path.back() == '/')) path.pop_back();
    return path;
}

// here: another program's top-level windows cannot be walked on every Linux desktop; the
// workbench windows of this program are counted: their captions begin "Alma - ".
int main_windows() {
    int count = 0;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test; a caption with "Alma - " further in is not counted.
        if (w->isVisible() && plat::qt::from_q(w->windowTitle()).rfind("Alma - ", 0) == 0) ++count;
        QApplication::processEvents();
    }
    return count;
}

// A read-only box still shows and copies its path, but takes a new one only from code, as the
// browse buttons do. The parent widget owns the box.
QLineEdit* path_box(QWidget* parent, const char* name, bool read_only) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setReadOnly(read_only);
    if (read_only) box->setStyleSheet("color: gray");
    return box;
}

}  // namespace

TestingForm::TestingForm(QWidget* parent) : ClientDialog(parent) {
    setObjectName("TestingForm");
    setWindowTitle("Testing");
    // Positions are given in fifteenths of a pixel, as the division shows: a left of 120 becomes
    // pixel 8, and the form's 9555 by 5145 becomes 637 by 343.
    const auto place = [](QWidget* w, int left, int top, int width, int height) {
        w->setGeometry(left / 15, top / 15, width / 15, height / 15);
    };
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(9555 / 15, 5145 / 15);
    QFont regular = plat::qt::form_font(false);
    setFont(regular);
    QFont bold = regular;
    bold.setBold(true);
    // A frame's controls are placed within it, as on the designed form; only its caption is bold.
    const auto in = [&place, &regular](QWidget* frame, QWidget* w, int left, int top, int width, int height) {
        // Qt hides a widget when its parent changes, hence the show() below. The font is set on
        // the control itself because it would otherwise take over the frame's bold one.
        w->setParent(frame);
        w->setFont(regular);
        w->show();
        place(w, left, top, width, height);
    };

    auto* cases = new QGroupBox("Test Cases", this);
    cases->setFont(bold);
    place(cases, 120, 120, 4695, 4455);
    txtCasesPathName = path_box(cases, "txtCasesPathName", true);
    in(cases, label("lblCasesPath", "Path:"), 240, 390, 480, 255);
    in(cases, txtCasesPathName, 720, 360, 3375, 285);
    in(cases, button("cmdBrowseCases", "...", [this] {
           browse_folder(txtCasesPathName, "Select the directory where the Test Cases are.");
       }), 4200, 360, 285, 285);
    auto* hint = label("Label2", "Use Shift+click for group selections.  Use Ctrl+click for single selections.");
    hint->setWordWrap(true);
    in(cases, hint, 240, 720, 2580, 435);
    lstTestCases = new QListWidget(cases);
    lstTestCases->setObjectName("lstTestCases");
    // Rows are kept in order of their text, and selected_cases() hands the cases on in that same
    // order.
    lstTestCases->setSortingEnabled(true);
    lstTestCases->setSelectionMode(QAbstractItemView::ExtendedSelection);
    connect(lstTestCases, &QListWidget::itemSelectionChanged, this, [this] { show_selected_count(); });
    in(cases, lstTestCases, 240, 1140, 3015, 3180);
    in(cases, button("cmdSelectAll", "Select All", [this] { cmdSelectAll_Click(); }), 3360, 1920, 1140, 360);
    in(cases, button("cmdUnselectAll", "Unselect All", [this] { cmdUnselectAll_Click(); }), 3360, 2400, 1140, 360);
    in(cases, label("lblClientSelected", "Clients Selected:"), 3360, 3840, 1320, 255);
    lblClientsSelectedVal = label("lblClientsSelectedVal", "0");
    lblClientsSelectedVal->setAlignment(Qt::AlignRight);
    in(cases, lblClientsSelectedVal, 3480, 4080, 615, 255);

    auto* prior = new QGroupBox("Prior Version to Compare", this);
    prior->setFont(bold);
    place(prior, 4920, 120, 4575, 855);
    txtPriorPathName = path_box(prior, "txtPriorPathName", true);
    in(prior, label("lblPriorPath", "Path:"), 240, 390, 480, 255);
    in(prior, txtPriorPathName, 720, 360, 3255, 285);
    in(prior, button("cmdBrowsePrior", "...", [this] {
           browse_folder(txtPriorPathName, "Select the directory where the Prior Version to Compare is.");
       }), 4080, 360, 285, 285);

    auto* output = new QGroupBox("Output Files", this);
    output->setFont(bold);
    place(output, 4920, 1440, 4575, 1815);
    txtCurrentOutput = path_box(output, "txtCurrentOutput", false);
    txtPriorOutput = path_box(output, "txtPriorOutput", false);
    chkRecreateCur = new QCheckBox("Recreate Current Output File", output);
    chkRecreatePrior = new QCheckBox("Recreate Prior Output File", output);
    in(output, label("lblCurrentOutput", "Current:"), 120, 390, 720, 255);
    in(output, txtCurrentOutput, 840, 360, 3135, 285);
    in(output, button("cmdBrowseCurrentOutput", "...", [this] { browse_file(txtCurrentOutput); }), 4080, 360, 285, 285);
    in(output, chkRecreateCur, 840, 720, 3135, 255);
    in(output, label("lblPriorOutput", "Prior:"), 120, 1110, 720, 255);
    in(output, txtPriorOutput, 840, 1080, 3135, 285);
    in(output, button("cmdBrowsePriorOutput", "...", [this] { browse_file(txtPriorOutput); }), 4080, 1080, 285, 285);
    in(output, chkRecreatePrior, 840, 1440, 3135, 255);

    auto* util = new QGroupBox("Compare Utility", this);
    util->setFont(bold);
    place(util, 4920, 3720, 4575, 855);
    txtCompareUtil = path_box(util, "txtCompareUtil", true);
    in(util, label("lblCompareUtil", "Filename:"), 120, 390, 840, 255);
    in(util, txtCompareUtil, 960, 360, 3015, 285);
    in(util, button("cmdBrowseCompareUtil", "...", [this] { browse_file(txtCompareUtil); }), 4080, 360, 285, 285);

    place(button("cmdCompare", "Compare", [this] { cmdCompare_Click(); }), 2940, 4680, 1140, 360);
    place(button("cmdCancel", "Cancel", [this] { cmdCancel_Click(); }), 4200, 4680, 1140, 360);
    place(button("cmdHelp", "Help", [this] { open_help(); }), 5460, 4680, 1140, 360);
    // The search goes down into the frames too, so it has to come after the last button is made;
    // one added later would stay clickable during a run. The case list joins them because
    // run_version() reads the selection anew for each version.
    for (QPushButton* b : findChildren<QPushButton*>()) commands_.push_back(b);
    commands_.push_back(lstTestCases);

    // Both folders must be saved before set_cases_path() below overwrites UserDir. The company
    // folder is emptied because the starting path already has it joined to UserDir; left in place
    // it would count twice.
    m_strSavedUserDir = UserDir;
    m_strSavedCompanyDir = g_strCompanyDir;
    g_strCompanyDir.clear();
    // here: the versions compared are program folders, which on Linux are not the user's
    // folder; this one's is the current version. No path is put in lower case: Linux paths
    // are case-sensitive, and a lower-cased one names another folder.
    txtPriorPathName->setText(plat::qt::to_q(shown_path(ProgDir)));
    const std::string cases_path = UserDir + m_strSavedCompanyDir;
    set_cases_path(cases_path);
    // The two output names are derived from the folder at opening only. Choosing another test-case
    // folder later leaves these boxes as they are.
    txtCurrentOutput->setText(plat::qt::to_q(shown_path(cases_path + "\\current.txt")));
    txtPriorOutput->setText(plat::qt::to_q(shown_path(cases_path + "\\prior.txt")));
    chkRecreateCur->setChecked(true);
    chkRecreatePrior->setChecked(true);
    txtCompareUtil->setText(plat::qt::to_q(default_compare_program()));
}

void TestingForm::set_cases_path(const std::string& path) {
    txtCasesPathName->setText(plat::qt::to_q(shown_path(path)));
    // Override cursors form a stack in Qt, so this call needs its matching restore below, or the
    // wait cursor would stay on.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // UserDir has to change before the list is filled, since the index is loaded again there and
    // should be that of the new folder.
    UserDir = strip_trailing_slash(path);
    FillTestCaseList();
    QApplication::restoreOverrideCursor();
    // The new list starts with nothing selected, so the number and its colour are worked out
    // afresh.
    show_selected_count();
}

void TestingForm::FillTestCaseList() {
    LoadClientIndex();
    lstTestCases->clear();
    for (const TestCase& c : listed_test_cases()) {
        // The two leading spaces are a margin for display; selected_cases() trims them off again
        // to get the bare name.
        auto* item = new QListWidgetItem(plat::qt::to_q("  " + c.name));
        item->setData(kNumberRole, c.client);
        lstTestCases->addItem(item);
    }
}

void TestingForm::show_selected_count() {
    const auto count = static_cast<std::size_t>(lstTestCases->selectedItems().size());
    lblClientsSelectedVal->setText(QString::number(count));
    // Red is just a warning at this point and blocks nothing. The same count goes into the request
    // that compare_refusal() judges.
    lblClientsSelectedVal->setStyleSheet(count > kMostTestCases ? "color: red" : "");
}

void TestingForm::cmdSelectAll_Click() { lstTestCases->selectAll(); }
void TestingForm::cmdUnselectAll_Click() { lstTestCases->clearSelection(); }

std::vector<TestCase> TestingForm::selected_cases() const {
    std::vector<TestCase> cases;
    // Walks the rows instead of asking for selectedItems(), whose order Qt does not promise, so
    // both versions get the clients in list order.
    for (int i = 0; i < lstTestCases->count(); ++i) {
        const QListWidgetItem* item = lstTestCases->item(i);
        if (item->isSelected())
            cases.push_back({rt::Trim(plat::qt::from_q(item->text())), static_cast<rt::Integer>(item->data(kNumberRole).toInt())});
    }
    return cases;
}

bool TestingForm::ValidateCompare() {
    // One counted window is taken to be this program's own and left out of other_main_windows.
    // With none counted the sum would be -1, which is raised to 0.
    CompareRequest request{.recreate_prior = chkRecreatePrior->isChecked(),
                           .recreate_current = chkRecreateCur->isChecked(),
                           .listed = static_cast<std::size_t>(lstTestCases->count()),
                           .selected = static_cast<std::size_t>(lstTestCases->selectedItems().size()),
                           .prior_folder = text_of(txtPriorPathName),
                           .current_program_folder = ProgDir,
                           .current_output = text_of(txtCurrentOutput),
                           .prior_output = text_of(txtPriorOutput),
                           .compare_program = text_of(txtCompareUtil),
                           .other_main_windows = std::max(0, main_windows() - 1)};
    const std::string refusal = compare_refusal(request);
    // compare_refusal() may change the program path in the request, so the box is refilled from
    // it, on a refusal as well. cmdCompare_Click() later reads the path from this box.
    txtCompareUtil->setText(plat::qt::to_q(request.compare_program));
    if (refusal.empty()) return true;
    plat::MsgBox(refusal, plat::vbCritical);
    return false;
}

void TestingForm::run_version(const std::string& folder, const std::string& output) {
    VersionRun run;
    run.program_folder = folder;
    run.output_file = output;
    // Uses the saved company folder because the global one is empty while the form is open.
    run.company_folder = m_strSavedCompanyDir;
    run.company_number = g_intCompanyNumber;
    // Lets the windows repaint while the version runs. It also lets clicks through, which is why
    // the caller disables the commands first.
    run.pump = [] { QApplication::processEvents(); };
    const std::string problem = RunTestVersion(run, selected_cases());
    // A problem is shown but not passed on, so the caller carries on with the next version and the
    // comparison.
    if (!problem.empty()) plat::MsgBox(problem, plat::vbExclamation);
}

void TestingForm::enable_commands(bool on) {
    for (QWidget* w : commands_) w->setEnabled(on);
}

void TestingForm::cmdCompare_Click() {
    if (!ValidateCompare()) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // fault: the wait lets the window take clicks: a second Compare while a version runs
    // would rewrite the interchange file that version is reading, and start it twice on it.
    enable_commands(false);
    // Catching the error here lets the buttons and the cursor be set right below. An error in the
    // prior run skips the current run.
    try {
        // With a box unticked that version is not run, and the output file named in its box is
        // compared as it stands.
        if (chkRecreatePrior->isChecked()) run_version(text_of(txtPriorPathName), text_of(txtPriorOutput));
        if (chkRecreateCur->isChecked()) run_version(ProgDir, text_of(txtCurrentOutput));
    } catch (const rt::Error& e) {
        show_run_time_error(e);
    }
    enable_commands(true);
    QApplication::restoreOverrideCursor();
    const std::string program = text_of(txtCompareUtil);
    const std::vector<std::string> files{rt::resolve_path(text_of(txtPriorOutput)),
                                         rt::resolve_path(text_of(txtCurrentOutput))};
    // here: no shell verb opens a program with parameters on Linux: it is started directly.
    g_startCompareProgram(rt::resolve_path(program), files);
}

void TestingForm::cmdCancel_Click() {
    // Closing can lead here more than once, through the button, reject() and closeEvent(). The
    // flag keeps a later pass from loading the index again or overwriting globals that have since
    // moved on.
    if (!restored_) {
        restored_ = true;
        UserDir = m_strSavedUserDir;
        g_strCompanyDir = m_strSavedCompanyDir;
        // Comes after both folders are back, so that the program's index is again that of the
        // user's own clients.
        LoadClientIndex();
    }
    // Calls done() and not reject(), since reject() is overridden to call this method and would go
    // round without end.
    done(QDialog::Rejected);
}

void TestingForm::closeEvent(QCloseEvent* event) {
    event->accept();
    cmdCancel_Click();
}

void TestingForm::open_help() const {
    // Help runs with the real company folder, which is emptied again afterwards for the test-case
    // list. UserDir stays on the test-case folder meanwhile.
    g_strCompanyDir = m_strSavedCompanyDir;
    ClientDialog::open_help();
    g_strCompanyDir.clear();
}

void TestingForm::browse_folder(QLineEdit* box, const std::string& title) {
    const std::string chosen = rt::Trim(BrowseForFolder(text_of(box), title));
    if (chosen.empty()) return;
    // The test-case box cannot simply take the new text: UserDir and the list must follow it,
    // which set_cases_path() sees to. For other boxes the text is all there is to change.
    if (box == txtCasesPathName) set_cases_path(strip_trailing_slash(chosen));
    else box->setText(plat::qt::to_q(strip_trailing_slash(chosen)));
}

void TestingForm::browse_file(QLineEdit* box) {
    plat::FileDialogOptions options;
    options.file_name = text_of(box);
    const std::optional<std::string> chosen = plat::ShowOpen(options);
    // A cancelled dialog gives no value and a blank name is ignored, so in both cases the box
    // keeps its old path.
    if (chosen && !rt::Trim(*chosen).empty()) box->setText(plat::qt::to_q(rt::Trim(*chosen)));
}

}  // namespace desk
