// The web and XML-file ends of the import/export window: their frames, agent lists and
// client lists, and the exchange its OK button starts for every pair but folder to folder.
#include <algorithm>

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include "desk/core/agent_database.h"
#include "desk/core/desk_globals.h"
#include "desk/dialogs/client_exchange.h"
#include "desk/dialogs/import_export_warn_form.h"
#include "desk/dialogs/import_form.h"
#include "desk/dialogs/net_parms_form.h"
#include "desk/exchange/web_settings.h"
#include "libs/importexport/ui/ui_classes.h"
#include "platform/http/http_client.h"
#include "platform/message_box.h"
#include "platform/qt/qt_message_handler.h"
#include "runtime/strings.h"

namespace desk {

namespace {

// These index the two-element member arrays, such as agents_ and web_lists_, so one method serves
// either half of the window.
constexpr int kSource = 0;
constexpr int kDestination = 1;
// Holds the row's index into ClientList::entries; a negative value marks a row with no client
// behind it, which taken_ids passes over.
constexpr int kEntryRole = Qt::UserRole;
// Each list item carries its entry's id, so a list leads back to its own entries whatever
// the other lists of the side show.
constexpr int kIdRole = Qt::UserRole + 1;

const char* side_word(int side) { return side == kSource ? "source" : "destination"; }

}  // namespace

QWidget* ImportForm::web_frame(int side) {
    auto* frame = new QGroupBox(this);
    frame->setObjectName(side == kSource ? "fmeSource(1)" : "fmeDestination(1)");
    auto* grid = new QGridLayout(frame);
    grid->setContentsMargins(4, 2, 4, 2);
    grid->setSpacing(2);
    web_lists_[side] = client_list(frame, side == kSource ? "lstSourceWebClients" : "lstDestinationWebClients", side);
    // The destination agent's row lies over the top of the destination's frame.
    if (side == kDestination) grid->setRowMinimumHeight(0, 24);
    // Only the source's agent box lives inside its web frame. The destination's is built by
    // destination_agent_row, because the web, XML and data extract destinations all refill and use
    // it.
    if (side == kSource) {
        grid->addWidget(label("Label6", "Agent:"), 0, 0);
        agents_[kSource] = new QComboBox(frame);
        agents_[kSource]->setObjectName("cmbSourceAgent");
        grid->addWidget(agents_[kSource], 0, 1);
        grid->addWidget(label("lblSourceStatus", ""), 0, 2);
        connect(agents_[kSource], &QComboBox::currentIndexChanged, this, [this] { agent_chosen(kSource); });
    }
    grid->addWidget(web_lists_[side], 1, 0, 1, 3);
    return frame;
}

QWidget* ImportForm::xml_frame(int side) {
    auto* frame = new QGroupBox(this);
    frame->setObjectName(side == kSource ? "fmeSource(2)" : "fmeDestination(2)");
    auto* grid = new QGridLayout(frame);
    grid->setContentsMargins(4, 2, 4, 2);
    grid->setSpacing(2);
    grid->addWidget(side == kSource ? label("Label9", "Pathname:") : label("Label10", "Pathname:"), 0, 0);
    paths_[side] = new QLineEdit(frame);
    paths_[side]->setObjectName(side == kSource ? "txtSourcePath" : "txtDestinationPath");
    // Nothing here listens for edits to the path. Read only keeps a typed path from disagreeing
    // with the list below it; cmdXML_Click sets the path and reloads the list together.
    paths_[side]->setReadOnly(true);
    grid->addWidget(paths_[side], 0, 1);
    QPushButton* choose = button(side == kSource ? "cmdSourceXML" : "cmdDestinationXML", "...", [this, side] { cmdXML_Click(side); });
    choose->setFixedWidth(28);
    grid->addWidget(choose, 0, 2);
    xml_lists_[side] = client_list(frame, side == kSource ? "lstSourceXMLClients" : "lstDestinationXMLClients", side);
    grid->addWidget(xml_lists_[side], 1, 0, 1, 3);
    grid->addWidget(label(side == kSource ? "Label8" : "Label11", ""), 2, 0, 1, 3);
    return frame;
}

QWidget* ImportForm::destination_agent_row() {
    destination_agent_ = new QWidget(this);
    auto* row = new QHBoxLayout(destination_agent_);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(label("Label7", "Agent:"));
    agents_[kDestination] = new QComboBox(destination_agent_);
    agents_[kDestination]->setObjectName("cmbDestinationAgent");
    row->addWidget(agents_[kDestination], 1);
    // agent_chosen fills the web or the XML list, so both destination frames must exist before the
    // index first changes. Qt changes it as soon as an item enters an empty box, unless signals
    // are blocked as in RefreshAgentList.
    connect(agents_[kDestination], &QComboBox::currentIndexChanged, this, [this] { agent_chosen(kDestination); });
    return destination_agent_;
}

void ImportForm::chkSource_Click(int index) {
    show_frame(kSource, index);
    // A web source gets its list by way of RefreshAgentList and agent_chosen, while an XML source
    // needs no agent and is read at once.
    if (index == kWebEnd) RefreshAgentList(kSource);
    if (index == kXmlEnd) LoadXMLClients(kSource);
}

void ImportForm::chkDestination_Click(int index) {
    // A data extract has no frame of its own, as frames_ holds three a side, so it borrows the XML
    // frame with its path and list.
    show_frame(kDestination, index == kNetEnd ? kXmlEnd : index);
    if (index != kDiskEnd) RefreshAgentList(kDestination);
}

// The agent list filled again; the list of the side follows the agent then chosen, or says
// that none is.
void ImportForm::RefreshAgentList(int side) {
    QComboBox* combo = agents_[side];
    // The agent chosen before is kept, the first one when none was.
    const int before = std::max(combo->currentIndex(), 0);
    std::vector<std::string> names;
    int selected = -1;
    LoadAgentIndex();
    FillAgentList(names, selected);
    {
        // Clearing and refilling would each move the index and run agent_chosen for agents nobody
        // picked. The block ends with these braces, and the one call below then loads the list
        // even when the index came out unchanged.
        const QSignalBlocker quiet(combo);
        combo->clear();
        for (const std::string& name : names) combo->addItem(plat::qt::to_q(name));
        // The position is carried over, not the name. From position 2, four agents now keep 2, but
        // with two left it is out of range and FillAgentList's choice is used. A negative choice
        // leaves the box without an agent.
        combo->setCurrentIndex(selected >= 0 && before < combo->count() ? before : selected);
    }
    agent_chosen(side);
}

void ImportForm::agent_chosen(int side) {
    // For XML and data extract destinations, a new agent rereads the file at the chosen path
    // instead of calling the web service.
    if (side == kDestination && chosen(kDestination) != kWebEnd) LoadXMLClients(kDestination);
    else LoadWebClients(side);
}

void ImportForm::show_list(QListWidget* list, const ClientList& clients) {
    list->clear();
    for (const ClientList::Item& item : clients.items) {
        auto* row = new ClientListItem(plat::qt::to_q(item.text));
        row->setData(kEntryRole, item.entry);
        // An entry outside the vector cannot be looked up, so such a row is shown without an id.
        if (item.entry >= 0 && item.entry < static_cast<int>(clients.entries.size()))
            row->setData(kIdRole, plat::qt::to_q(clients.entries[item.entry].ID));
        list->addItem(row);
    }
    if (!clients.message.empty()) plat::MsgBox(clients.message, plat::vbOKOnly);
}

bool ImportForm::LoadXMLClients(int side) {
    const ClientList clients =
        LoadXMLClientList(plat::qt::from_q(paths_[side]->text()), side == kDestination);
    show_list(xml_lists_[side], clients);
    return clients.ok;
}

bool ImportForm::LoadWebClients(int side) {
    const std::string shown = plat::qt::from_q(agents_[side]->currentText());
    ClientList clients;
    // The two checks throw into the same catch that receives errors from the service, so a missing
    // agent, a missing logon and a failed call all end in failed_list and are shown in one way.
    try {
        const std::string agent = rt::LTrim(shown);
        if (agent.empty())
            throw rt::Error(50002, "LoadWebClients",
                            std::string("Please select a ") + side_word(side) + " agent from the dropdown above.");
        const std::string logon = GetAgentWebLogon(agent);
        if (logon.empty())
            throw rt::Error(50002, "LoadWebClients", std::string(side == kSource ? "The source agent (" : "The destination agent (") +
                                                          shown + ") does not have an Agent ID.");
        auto service = plat::CreateObjectAs<KestUIMSImportExport::clsImport>("KestUIMSImportExport.clsImport");
        std::string answer;
        service->ListClientsOnWeb(g_strCompanyID, logon, web_address(GetWebListClientURL()), answer);
        clients = ReadWebClientList(answer);
    } catch (const rt::Error& e) {
        clients = failed_list(e.number == plat::http::kCannotConnect ? "Cannot connect to the website" : e.description);
    }
    show_list(web_lists_[side], clients);
    return clients.ok;
}

void ImportForm::cmdXML_Click(int side) {
    plat::FileDialogOptions options;
    options.file_name = plat::qt::from_q(paths_[side]->text());
    options.default_ext = ".xml";
    options.filter = "KestXML (*.xml)|*.xml";
    // A cancelled dialog gives no value: the old path stays, and its list is read once more.
    const std::optional<std::string> file = side == kSource ? plat::ShowOpen(options) : plat::ShowSave(options);
    if (file) paths_[side]->setText(plat::qt::to_q(*file));
    LoadXMLClients(side);
}

// Ids come in list order, not in the order of clicking. A folder source gives none, since its
// clients go by name. With rows 0, 1 and 3 selected and entry -1 on row 3, two ids are returned.
std::vector<std::string> ImportForm::taken_ids() const {
    std::vector<std::string> ids;
    const int side_kind = chosen(kSource);
    if (side_kind != kWebEnd && side_kind != kXmlEnd) return ids;
    const QListWidget* list = side_kind == kWebEnd ? web_lists_[kSource] : xml_lists_[kSource];
    for (int i = 0; i < list->count(); ++i) {
        const QListWidgetItem* item = list->item(i);
        if (item->isSelected() && item->data(kEntryRole).toInt() >= 0)
            ids.push_back(plat::qt::from_q(item->data(kIdRole).toString()));
    }
    return ids;
}

ExchangeEnds ImportForm::exchange_ends() const {
    ExchangeEnds ends;
    ends.source = chosen(kSource);
    ends.destination = chosen(kDestination);
    ends.source_folder = folder_paths_[kSource];
    ends.destination_folder = folder_paths_[kDestination];
    if (ends.source == kDiskEnd) ends.source_names = taken_names();
    ends.source_ids = taken_ids();
    ends.source_agent = plat::qt::from_q(agents_[kSource]->currentText());
    ends.destination_agent = plat::qt::from_q(agents_[kDestination]->currentText());
    ends.source_path = plat::qt::from_q(paths_[kSource]->text());
    ends.destination_path = plat::qt::from_q(paths_[kDestination]->text());
    // Rows are indented for display, so "  Doe, Ann" is handed on as "Doe, Ann".
    for (int i = 0; i < lists_[kDestination]->count(); ++i)
        ends.destination_names.push_back(rt::LTrim(plat::qt::from_q(lists_[kDestination]->item(i)->text())));
    // The global folders follow the last listing while the window is open, so the user's own pair
    // is handed over from the saved copies.
    ends.saved_user_dir = saved_user_dir_;
    ends.saved_company_dir = saved_company_dir_;
    return ends;
}

void ImportForm::exchange() {
    const ExchangeEnds ends = exchange_ends();
    ExchangeQuestions questions;
    questions.ask = [this](const std::string& name) { return warn_->ask(name); };
    questions.net_parms = [this]() -> std::optional<std::string> {
        // Qt stacks override cursors. The wait cursor comes off while the user works in the dialog
        // and goes back on for either result, so the restore after ExchangeClients still finds one
        // to remove.
        QApplication::restoreOverrideCursor();
        NetParms parms(this);
        const bool chosen_ok = parms.exec() == QDialog::Accepted;
        QApplication::setOverrideCursor(Qt::WaitCursor);
        if (!chosen_ok) return std::nullopt;
        return parms.map_file();
    };
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Read after the try, so declared before it. When ExchangeClients throws, nothing is assigned
    // and outcome keeps its initial value.
    ExchangeOutcome outcome;
    try {
        outcome = ExchangeClients(ends, questions);
        QApplication::restoreOverrideCursor();
        if (!outcome.message.empty())
            plat::MsgBox(outcome.message, outcome.critical ? plat::vbCritical : plat::vbInformation, "");
        report_unreadable(outcome.unreadable);
    } catch (const rt::Error& e) {
        QApplication::restoreOverrideCursor();
        plat::MsgBox(e.description, plat::vbOKOnly);
    }
    warn_->hide();
    // After a message the lists are not reloaded, and the source selection stays for another
    // attempt.
    if (!outcome.message.empty()) return;
    switch (ends.destination) {
    case kDiskEnd:
        // Dir_Change both relists the folder and makes it the current client folder again, which
        // filling the list alone would not do.
        Dir_Change(kDestination, folder_paths_[kDestination]);
        lists_[kSource]->clearSelection();
        break;
    case kWebEnd: LoadWebClients(kDestination); break;
    case kXmlEnd:
    case kNetEnd: LoadXMLClients(kDestination); break;
    default: break;
    }
}

}  // namespace desk
