/*
 * Runs the window that copies or exchanges clients between a source and a destination, either of
 * which can be a folder, the web or an XML file, the destination also a data extract. Choosing a
 * folder goes through Dir_Change, which points the global UserDir at it and reloads the global
 * client index, so these globals describe the side loaded last. The constructor keeps the caller's
 * folders and empties g_strCompanyDir while the window is open; closing or destroying the window
 * puts them back. Save_Click copies directly between two folders and hands other pairings to
 * exchange().
 */
#include "desk/dialogs/import_form.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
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
#include "desk/dialogs/client_exchange.h"
#include "desk/dialogs/client_folder_copy.h"
#include "desk/dialogs/import_export_warn_form.h"
#include "desk/support/language_text.h"
#include "platform/message_box.h"
#include "platform/qt/form_font.h"
#include "platform/qt/qt_message_handler.h"
#include "runtime/strings.h"

namespace desk {

namespace {

// The side is the first index of the frames, lists, folders and paths, so one method can serve
// both halves of the window.
constexpr int kSource = 0;
constexpr int kDestination = 1;
constexpr int kTwipsPerPixel = 15;

// Whole-number division drops the remainder: 6390 twips give 426 pixels, and 3192 give 212, not
// 212.8.
int px(int twips) { return twips / kTwipsPerPixel; }

// A control at its place in twips; with no size given, at the size its text needs.
void place(QWidget* w, int left, int top, int width = 0, int height = 0) {
    // A width of 0 asks for the natural size. The height has its own 0, which keeps the height the
    // widget has at that moment.
    if (width == 0) w->adjustSize();
    w->setGeometry(px(left), px(top), width == 0 ? w->width() : px(width), height == 0 ? w->height() : px(height));
}

// The frames' contents sit close to their edges, as in the frames they are laid out in.
void tight(QLayout* layout) {
    layout->setContentsMargins(4, 2, 4, 2);
    layout->setSpacing(2);
}

// A damaged client index or file is reported and the window goes on.
template <class Step>
void reporting_errors(Step&& step) {
    try {
        step();
    } catch (const rt::Error& e) {
        // A step that raises may have left the hourglass on, as a folder copy does, so it is taken
        // off before the box appears. Where no override cursor is set, Qt ignores the call. Errors
        // of other types pass through.
        QApplication::restoreOverrideCursor();
        plat::MsgBox(e.description, plat::vbCritical);
    }
}

QString indexed(const char* name, int k) { return QString("%1(%2)").arg(name).arg(k); }

}  // namespace

bool ClientListItem::operator<(const QListWidgetItem& other) const {
    // Case is ignored first, and the exact text decides only between names that differ in case
    // alone. Without that second step "ANT" and "Ant" would count as equal, and their order would
    // depend on how they were inserted.
    const int order = text().compare(other.text(), Qt::CaseInsensitive);
    return order != 0 ? order < 0 : text() < other.text();
}

// The caller's folders are copied in the initializer list, before the body empties g_strCompanyDir
// and Dir_Change overwrites UserDir.
ImportForm::ImportForm(QWidget* parent)
    : ClientDialog(parent), saved_user_dir_(UserDir), saved_company_dir_(g_strCompanyDir) {
    setObjectName("ImportForm");
    setWindowTitle(plat::qt::to_q(exchange_text(0, "Import / Export Clients")));
    QFont bold = plat::qt::form_font(true);
    setFont(bold);
    setFixedSize(px(6390), px(6465));
    place(label("Label12", "Use Shift+click for group selections.  Use Ctrl+click for single selections."), 600, 75);
    if (g_Language) place(label("Label1", exchange_text(1, "")), 120, 480);
    place(kind_row(kSource), 210, 360, 3840, 435);
    frames_[kSource][kDiskEnd] = folder_frame(kSource);
    frames_[kSource][kWebEnd] = web_frame(kSource);
    frames_[kSource][kXmlEnd] = xml_frame(kSource);
    place(kind_row(kDestination), 216, 3192, 4560, 432);
    place(button("SwapDir", exchange_text(13, "Swap Directories"), [this] { SwapDir_Click(); }), 4800, 3192, 1380, 360);
    frames_[kDestination][kDiskEnd] = folder_frame(kDestination);
    frames_[kDestination][kWebEnd] = web_frame(kDestination);
    frames_[kDestination][kXmlEnd] = xml_frame(kDestination);
    // The three frames of a side share one rectangle; show_frame decides which of them is seen.
    for (int side : {kSource, kDestination})
        for (QWidget* frame : frames_[side]) place(frame, 210, side == kSource ? 765 : 3600, 6000, 2325);
    // The destination agent lies over the destination's frames, left of its list.
    place(destination_agent_row(), 360, 3720, 5700, 315);
    destination_agent_->raise();
    QPushButton* ok = button("Save", "OK", [this] { Save_Click(); });
    ok->setDefault(true);
    place(ok, 840, 6000, 1140, 360);
    place(button("Cancel", "Cancel", [this] { reject(); }), 2100, 6000, 1140, 360);
    place(button("All", "Select All", [this] { All_Click(); }), 3360, 6000, 1140, 360);
    place(button("Help", "Help", [this] { open_help(); }), 4620, 6000, 1140, 360);
    warn_ = new ImportExportWarnForm(this);
    // Taken while g_strCompanyDir still holds the company, since it is emptied just below. From
    // then on UserDir carries the whole folder by itself.
    const std::string folder = shown_path(UserDir + g_strCompanyDir);
    for (QLineEdit* path : paths_) path->setText(plat::qt::to_q(shown_path(UserDir + g_strCompanyDir + "\\kestapps.xml")));
    g_strCompanyDir.clear();
    show_frame(kSource, kDiskEnd);
    show_frame(kDestination, kDiskEnd);
    Dir_Change(kSource, folder);
    // The destination is loaded second, so the window opens with UserDir and the client index on
    // the destination's folder. Both sides start on the same one.
    Dir_Change(kDestination, folder);
    lists_[kSource]->setFocus();
}

ImportForm::~ImportForm() {
    // After reject() the folders are already back; restoring them again here could undo a change
    // the program has made since.
    if (!closed_) restore_user_folder();
}

// Without the web exchange switch the source stays a client folder, and a destination is a
// client folder or a data extract file.
QWidget* ImportForm::kind_row(int side) {
    auto* frame = new QGroupBox(this);
    frame->setObjectName(side == kSource ? "ssfSource" : "ssfDestination");
    // Disabling the box disables its buttons too, so without the switch even the enabled Disk
    // option of the source cannot be clicked.
    if (side == kSource) frame->setEnabled(g_blnWebExchange);
    auto* row = new QHBoxLayout(frame);
    tight(row);
    row->addWidget(side == kSource ? label("Label4", "Source:") : label("Label3", exchange_text(2, "Destination:")));
    auto* group = new QButtonGroup(frame);
    const char* const kinds[] = {"Disk", "Web", "KESTXML", "NET"};
    const int count = side == kSource ? 3 : 4;
    for (int k = 0; k < count; ++k) {
        auto* option = new QRadioButton(kinds[k], frame);
        option->setObjectName(indexed(side == kSource ? "chkSource" : "chkDestination", k));
        // The first option is checked before the signal is connected, so the click handlers do not
        // run while the frames they would switch are still unbuilt.
        option->setChecked(k == 0);
        option->setEnabled(k == kDiskEnd || k == kNetEnd || g_blnWebExchange);
        group->addButton(option);
        row->addWidget(option);
        (side == kSource ? source_kinds_[k] : destination_kinds_[k]) = option;
        // toggled also fires when code changes a button, which SwapDir_Click relies on; clicked
        // would not. The button being switched off reports too and is passed over.
        connect(option, &QRadioButton::toggled, this, [this, side, k](bool on) {
            if (!on) return;
            if (side == kSource) chkSource_Click(k);
            else chkDestination_Click(k);
        });
    }
    row->addStretch();
    return frame;
}

QListWidget* ImportForm::client_list(QWidget* parent, const char* name, int side) {
    auto* list = new QListWidget(parent);
    list->setObjectName(name);
    // Sorting places an added item by ClientListItem's operator<, so the rows do not follow the
    // index order.
    list->setSortingEnabled(true);
    // A destination list only shows what is there.
    list->setSelectionMode(side == kSource ? QAbstractItemView::ExtendedSelection : QAbstractItemView::NoSelection);
    return list;
}

QWidget* ImportForm::folder_frame(int side) {
    auto* frame = new QGroupBox(this);
    frame->setObjectName(indexed(side == kSource ? "fmeSource" : "fmeDestination", kDiskEnd));
    auto* grid = new QGridLayout(frame);
    tight(grid);
    grid->addWidget(side == kSource ? label("Label2", "Directory:") : label("Label5", "Directory:"), 0, 0);
    // here: Linux has no drive letters, so no drive list; in place of the directory list the
    // folder is typed into a box (taken on Enter or on leaving it) or chosen with "...".
    auto* dir = new QLineEdit(frame);
    dir->setObjectName(side == kSource ? "Dir1" : "Dir2");
    // eventFilter compares the watched object with dirs_, so the box has to be both filtered and
    // stored there.
    dir->installEventFilter(this);
    dirs_[side] = dir;
    grid->addWidget(dir, 0, 1);
    QPushButton* browse_button = button(side == kSource ? "Browse1" : "Browse2", "...", [this, side] { browse(side); });
    browse_button->setFixedWidth(28);
    grid->addWidget(browse_button, 0, 2);
    folders_[side] = label(side == kSource ? "SourceDir" : "DestDir", "");
    grid->addWidget(folders_[side], 1, 0, 1, 3);
    lists_[side] = client_list(frame, side == kSource ? "List1" : "List2", side);
    grid->addWidget(lists_[side], 2, 0, 1, 3);
    return frame;
}

void ImportForm::show_frame(int side, int kind) {
    // A kind without a frame of its own, such as the data extract, matches none of the three and
    // hides them all.
    for (int k = 0; k < 3; ++k) frames_[side][k]->setVisible(k == kind);
    // The XML ends use the destination agent too, as it stands: only the web end shows it.
    if (side == kDestination) destination_agent_->setVisible(kind == kWebEnd);
}

void ImportForm::Dir_Change(int side, const std::string& folder) {
    // The path and the box are set before the load. If the load fails, the error box takes the
    // focus from the directory box, and eventFilter then finds the text equal to the stored path
    // and does not load the folder again.
    folder_paths_[side] = folder;
    dirs_[side]->setText(plat::qt::to_q(folder));
    // here: folder names are told apart by letter case on Linux, so the folder is shown, and
    // used, in its own case rather than in lower case.
    folders_[side]->setText(plat::qt::to_q(shown_path(folder)));
    UserDir = RemoveTrailingBackslash(folder);
    // Emptied before the load, which only appends: a folder that cannot be read leaves an empty
    // list rather than the previous folder's clients.
    lists_[side]->clear();
    reporting_errors([this, side] { LoadDirectoryClients(side); });
}

void ImportForm::browse(int side) {
    const std::optional<std::string> folder =
        plat::BrowseForFolder("Choose the client folder", folder_paths_[side]);
    // No folder comes back when the choice is cancelled, and the side stays as it was.
    if (folder) Dir_Change(side, *folder);
}

void ImportForm::LoadDirectoryClients(int side) {
    LoadClientIndex();
    QListWidget* list = lists_[side];
    // The index counts from 1 and keeps deleted clients as entries marked DELETED, so the list can
    // hold fewer rows than g_intClientCount. The two blanks put before a name are removed again in
    // taken_names.
    for (rt::Integer n = 1; n <= g_intClientCount; ++n)
        if (rt::Trim(g_aryClientNames(n)) != "DELETED")
            list->addItem(new ClientListItem(plat::qt::to_q("  " + g_aryClientNames(n))));
}

int ImportForm::chosen(int side) const {
    if (side == kSource) {
        for (int k = 0; k < 3; ++k)
            if (source_kinds_[k]->isChecked()) return k;
        // Reached when a swap has left the source without a checked option; otherwise the
        // exclusive group keeps one checked.
        return kNoEnd;
    }
    for (int k = 0; k < 4; ++k)
        if (destination_kinds_[k]->isChecked()) return k;
    return kNoEnd;
}

QListWidget* ImportForm::source_list() const {
    switch (chosen(kSource)) {
    case kWebEnd: return web_lists_[kSource];
    case kXmlEnd: return xml_lists_[kSource];
    case kDiskEnd: return lists_[kSource];
    default: return nullptr;
    }
}

// The toggle is the window's: it flips whichever source list is shown.
void ImportForm::All_Click() {
    // The state flips even when no source list is shown, and it is not kept per list: after
    // selecting everything in one list, the next press clears whichever list is shown then.
    select_all_ = !select_all_;
    QListWidget* list = source_list();
    if (!list) return;
    for (int i = 0; i < list->count(); ++i) list->item(i)->setSelected(select_all_);
}

void ImportForm::SwapDir_Click() {
    bool source_was[3];
    for (int k = 0; k < 3; ++k) source_was[k] = source_kinds_[k]->isChecked();
    // A data extract has no source counterpart: with it as destination no source is chosen.
    for (QRadioButton* const* options : {&source_kinds_[0], &destination_kinds_[0]}) options[0]->group()->setExclusive(false);
    // An exclusive group refuses to uncheck its checked button, hence the groups are opened for
    // the exchange. With source Disk and destination NET, the source ends with nothing checked and
    // the destination with Disk; the saved source_was is needed because this loop overwrites the
    // source options.
    for (int k = 0; k < 3; ++k) source_kinds_[k]->setChecked(destination_kinds_[k]->isChecked());
    for (int k = 0; k < 3; ++k) destination_kinds_[k]->setChecked(source_was[k]);
    // NET lies outside the two loops. Left checked, it would stand beside the option just taken
    // over from the source when the group becomes exclusive again.
    if (source_was[0] || source_was[1] || source_was[2]) destination_kinds_[kNetEnd]->setChecked(false);
    for (QRadioButton* const* options : {&source_kinds_[0], &destination_kinds_[0]}) options[0]->group()->setExclusive(true);
    // Switching a button off runs no click handler, so a source left without a kind has to have
    // its frames hidden here.
    if (chosen(kSource) == kNoEnd)
        for (QWidget* frame : frames_[kSource]) frame->setVisible(false);
    // Both folders are copied first because Dir_Change overwrites the stored path. The destination
    // is loaded last, as in the constructor, so UserDir ends on its folder.
    const std::string source = folder_paths_[kSource];
    const std::string destination = folder_paths_[kDestination];
    Dir_Change(kSource, destination);
    Dir_Change(kDestination, source);
    const int source_agent = agents_[kSource]->currentIndex();
    const QString source_path = paths_[kSource]->text();
    agents_[kSource]->setCurrentIndex(agents_[kDestination]->currentIndex());
    agents_[kDestination]->setCurrentIndex(source_agent);
    paths_[kSource]->setText(paths_[kDestination]->text());
    paths_[kDestination]->setText(source_path);
    LoadXMLClients(kSource);
    LoadXMLClients(kDestination);
}

std::vector<std::string> ImportForm::taken_names() const {
    std::vector<std::string> names;
    const QListWidget* list = lists_[kSource];
    // Names come in the list's sorted order, and collecting stops at kMostCopiedClients; selected
    // rows beyond that are not in the result.
    for (int i = 0; i < list->count() && names.size() < kMostCopiedClients; ++i)
        if (list->item(i)->isSelected()) names.push_back(rt::LTrim(plat::qt::from_q(list->item(i)->text())));
    return names;
}

void ImportForm::Save_Click() {
    if (chosen(kSource) == kDiskEnd && chosen(kDestination) == kDiskEnd) copy_folders();
    else exchange();
}

void ImportForm::copy_folders() {
    const std::vector<std::string> names = taken_names();
    const std::string source = folder_paths_[kSource];
    const std::string destination = folder_paths_[kDestination];
    // An empty text means the copy may go ahead; otherwise the text is shown and nothing is
    // copied.
    const std::string refusal = folder_copy_refusal(source, destination, names.size());
    if (!refusal.empty()) {
        plat::MsgBox(refusal, plat::vbInformation, "");
        return;
    }
    // Taken off again after the copy, or in reporting_errors when the copy raises. In between,
    // ask() lays an arrow over it and removes only its own.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    reporting_errors([&] {
        const FolderCopyResult result = copy_folder_clients(
            RemoveTrailingBackslash(source), RemoveTrailingBackslash(destination), names,
            [this](const std::string& name) { return warn_->ask(name); });
        QApplication::restoreOverrideCursor();
        report_unreadable(result.unreadable);
    });
    // Runs after a failed copy too, so the list shows whatever reached the destination, and
    // UserDir points there again.
    Dir_Change(kDestination, destination);
    lists_[kSource]->clearSelection();
}

void ImportForm::report_unreadable(const std::vector<std::string>& names) const {
    if (names.empty()) return;
    std::string text = "These clients could not be read and were not copied:";
    for (const std::string& name : names) text += "\r" + name;
    plat::MsgBox(text, plat::vbExclamation);
}

void ImportForm::restore_user_folder() {
    closed_ = true;
    UserDir = saved_user_dir_;
    g_strCompanyDir = saved_company_dir_;
    // The index in memory belongs to the folder shown last, so it is read again once both globals
    // name the caller's folder.
    LoadClientIndex();
}

void ImportForm::reject() {
    // Restored before the dialog closes, so the caller finds its own folder and index in place.
    restore_user_folder();
    ClientDialog::reject();
}

void ImportForm::open_help() const {
    // The help runs with the caller's company folder in place. It is emptied again afterwards,
    // because UserDir already holds the full path while the window is open.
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
            // The key is consumed here; passed on, Enter would also press the default button OK
            // and start the copy.
            Dir_Change(side, typed);
            return true;
        }
        // Leaving the box reloads only when the text differs from the folder in use, so moving the
        // focus around, or leaving after Enter, keeps the list and its selection.
        if (event->type() == QEvent::FocusOut && typed != folder_paths_[side]) Dir_Change(side, typed);
        return false;
    }
    return ClientDialog::eventFilter(watched, event);
}

}  // namespace desk
