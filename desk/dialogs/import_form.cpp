#include "desk/dialogs/import_form.h"

#include <QApplication>
#include <QButtonGroup>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include "desk/core/client_database.h"
#include "desk/core/desk_globals.h"
#include "desk/dialogs/client_folder_copy.h"
#include "desk/dialogs/import_export_warn_form.h"
#include "desk/support/language_text.h"
#include "platform/message_box.h"
#include "platform/qt/qt_message_handler.h"
#include "runtime/strings.h"

namespace desk {

namespace {

constexpr int kSource = 0;
constexpr int kDestination = 1;

std::string exchange_text(rt::Integer offset, const std::string& text) {
    return dialog_text("Import/Export", offset, text);
}

constexpr int kFolderWidth = 520;

// A damaged client index or file is reported and the window goes on.
template <class Step>
void reporting_errors(Step&& step) {
    try {
        step();
    } catch (const rt::Error& e) {
        QApplication::restoreOverrideCursor();
        plat::MsgBox(e.description, plat::vbCritical, "Message");
    }
}

QString indexed(const char* name, int k) { return QString("%1(%2)").arg(name).arg(k); }

}  // namespace

ImportForm::ImportForm(QWidget* parent)
    : ClientDialog(parent), saved_user_dir_(UserDir), saved_company_dir_(g_strCompanyDir) {
    setObjectName("ImportForm");
    setWindowTitle(plat::qt::to_q(exchange_text(0, "Import / Export Clients")));
    auto* grid = new QGridLayout(this);
    grid->addWidget(label("Label12", "Use Shift+click for group selections.  Use Ctrl+click for single selections."),
                    0, 0, 1, 4);
    if (g_Language) grid->addWidget(label("Label1", exchange_text(1, "")), 1, 0, 1, 4);
    grid->addWidget(kind_row(kSource), 2, 0, 1, 4);
    grid->addWidget(folder_frame(kSource), 3, 0, 1, 4);
    grid->addWidget(kind_row(kDestination), 4, 0, 1, 3);
    grid->addWidget(button("SwapDir", exchange_text(13, "Swap Directories"), [this] { SwapDir_Click(); }), 4, 3);
    grid->addWidget(folder_frame(kDestination), 5, 0, 1, 4);
    standard_buttons(grid, 6, "Save", "OK", [this] { Save_Click(); });
    grid->addWidget(button("All", "Select All", [this] { All_Click(); }), 6, 3);
    warn_ = new ImportExportWarnForm(this);
    const std::string folder = shown_path(UserDir + g_strCompanyDir);
    g_strCompanyDir.clear();
    Dir_Change(kSource, folder);
    Dir_Change(kDestination, folder);
    lists_[kSource]->setFocus();
}

ImportForm::~ImportForm() {
    if (!closed_) restore_user_folder();
}

// Only client folders are exchanged here: the XML, web and data-extract kinds need the
// exchange procedures, which this window does not have, so their options stay disabled.
QWidget* ImportForm::kind_row(int side) {
    auto* frame = new QGroupBox(this);
    frame->setObjectName(side == kSource ? "ssfSource" : "ssfDestination");
    auto* row = new QHBoxLayout(frame);
    row->addWidget(side == kSource ? label("Label4", "Source:") : label("Label3", exchange_text(2, "Destination:")));
    auto* group = new QButtonGroup(frame);
    const char* const kinds[] = {"Disk", "Web", "KESTXML", "NET"};
    const int count = side == kSource ? 3 : 4;
    for (int k = 0; k < count; ++k) {
        auto* option = new QRadioButton(kinds[k], frame);
        option->setObjectName(indexed(side == kSource ? "chkSource" : "chkDestination", k));
        option->setChecked(k == 0);
        option->setEnabled(k == 0);
        group->addButton(option);
        row->addWidget(option);
        (side == kSource ? source_kinds_[k] : destination_kinds_[k]) = option;
    }
    row->addStretch();
    return frame;
}

QWidget* ImportForm::folder_frame(int side) {
    auto* frame = new QGroupBox(this);
    frame->setObjectName(indexed(side == kSource ? "fmeSource" : "fmeDestination", 0));
    auto* grid = new QGridLayout(frame);
    grid->addWidget(side == kSource ? label("Label2", "Directory:") : label("Label5", "Directory:"), 0, 0);
    auto* dir = new QLineEdit(frame);
    dir->setObjectName(side == kSource ? "Dir1" : "Dir2");
    dir->installEventFilter(this);
    dirs_[side] = dir;
    grid->addWidget(dir, 0, 1);
    grid->addWidget(button(side == kSource ? "Browse1" : "Browse2", "...", [this, side] { browse(side); }), 0, 2);
    folders_[side] = label(side == kSource ? "SourceDir" : "DestDir", "");
    grid->addWidget(folders_[side], 1, 0, 1, 3);
    auto* list = new QListWidget(frame);
    list->setObjectName(side == kSource ? "List1" : "List2");
    list->setSortingEnabled(true);
    // The destination list only shows what the folder holds.
    list->setSelectionMode(side == kSource ? QAbstractItemView::ExtendedSelection : QAbstractItemView::NoSelection);
    list->setMinimumSize(380, 140);
    lists_[side] = list;
    grid->addWidget(list, 2, 0, 1, 3);
    return frame;
}

void ImportForm::Dir_Change(int side, const std::string& folder) {
    folder_paths_[side] = folder;
    dirs_[side]->setText(plat::qt::to_q(folder));
    // A deep folder is shortened in its middle, so the window keeps its size.
    QLabel* shown = folders_[side];
    shown->setToolTip(plat::qt::to_q(shown_path(folder)));
    shown->setText(shown->fontMetrics().elidedText(shown->toolTip(), Qt::ElideMiddle, kFolderWidth));
    UserDir = RemoveTrailingBackslash(folder);
    lists_[side]->clear();
    reporting_errors([this, side] { LoadDirectoryClients(side); });
}

void ImportForm::browse(int side) {
    const std::optional<std::string> folder =
        plat::BrowseForFolder("Choose the client folder", folder_paths_[side]);
    if (folder) Dir_Change(side, *folder);
}

void ImportForm::LoadDirectoryClients(int side) {
    LoadClientIndex();
    QListWidget* list = lists_[side];
    for (rt::Integer n = 1; n <= g_intClientCount; ++n)
        if (rt::Trim(g_aryClientNames(n)) != "DELETED") list->addItem(plat::qt::to_q("  " + g_aryClientNames(n)));
}

void ImportForm::All_Click() {
    select_all_ = !select_all_;
    for (int i = 0; i < lists_[kSource]->count(); ++i) lists_[kSource]->item(i)->setSelected(select_all_);
}

void ImportForm::SwapDir_Click() {
    const std::string source = folder_paths_[kSource];
    const std::string destination = folder_paths_[kDestination];
    Dir_Change(kSource, destination);
    Dir_Change(kDestination, source);
}

std::vector<std::string> ImportForm::taken_names() const {
    std::vector<std::string> names;
    const QListWidget* list = lists_[kSource];
    for (int i = 0; i < list->count() && names.size() < kMostCopiedClients; ++i)
        if (list->item(i)->isSelected()) names.push_back(rt::LTrim(plat::qt::from_q(list->item(i)->text())));
    return names;
}

void ImportForm::Save_Click() {
    const std::vector<std::string> names = taken_names();
    const std::string source = folder_paths_[kSource];
    const std::string destination = folder_paths_[kDestination];
    const std::string refusal = folder_copy_refusal(source, destination, names.size());
    if (!refusal.empty()) {
        plat::MsgBox(refusal, plat::vbInformation, "");
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    reporting_errors([&] {
        const FolderCopyResult result = copy_folder_clients(
            RemoveTrailingBackslash(source), RemoveTrailingBackslash(destination), names,
            [this](const std::string& name) { return warn_->ask(name); });
        QApplication::restoreOverrideCursor();
        report_unreadable(result.unreadable);
    });
    Dir_Change(kDestination, destination);
    lists_[kSource]->clearSelection();
}

void ImportForm::report_unreadable(const std::vector<std::string>& names) const {
    if (names.empty()) return;
    std::string text = "These clients could not be read and were not copied:";
    for (const std::string& name : names) text += "\r" + name;
    plat::MsgBox(text, plat::vbExclamation, "Message");
}

void ImportForm::restore_user_folder() {
    closed_ = true;
    UserDir = saved_user_dir_;
    g_strCompanyDir = saved_company_dir_;
    LoadClientIndex();
}

void ImportForm::reject() {
    restore_user_folder();
    ClientDialog::reject();
}

void ImportForm::open_help() const {
    g_strCompanyDir = saved_company_dir_;
    ClientDialog::open_help();
    g_strCompanyDir.clear();
}

// A folder typed into a directory box takes effect on Enter or on leaving the box; the
// path is used as typed, so the box is not one of the quote-cleaning text boxes.
bool ImportForm::eventFilter(QObject* watched, QEvent* event) {
    for (int side : {kSource, kDestination}) {
        if (watched != dirs_[side]) continue;
        const std::string typed = plat::qt::from_q(dirs_[side]->text());
        const auto* key = event->type() == QEvent::KeyPress ? static_cast<QKeyEvent*>(event) : nullptr;
        if (key && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            Dir_Change(side, typed);
            return true;
        }
        if (event->type() == QEvent::FocusOut && typed != folder_paths_[side]) Dir_Change(side, typed);
        return false;
    }
    return ClientDialog::eventFilter(watched, event);
}

}  // namespace desk
