/*
 * Two list dialogs that put a chosen class code into a client field. The shared base fills the
 * list and handles OK and double click in Save_Click, which hands the current entry to the virtual
 * store; the dialog closes only when store returns true. The occupation picker may refuse a class
 * or send it to another field, while the industry picker accepts any entry and shows its full
 * description below the list. Both end in store_picked_class, which rewrites the shared list of
 * changed fields.
 */
#include "desk/dialogs/class_pickers.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "desk/core/desk_globals.h"
#include "engine/framework/core/client_fields.h"
#include "platform/message_box.h"
#include "platform/qt/qt_message_handler.h"
#include "runtime/convert.h"
#include "runtime/strings.h"

namespace desk {

namespace {

// The entries are columns padded with blanks, so they line up only in a fixed-pitch font; the
// style hint asks for one where Courier is missing.
QFont list_font() {
    QFont courier("Courier");
    courier.setStyleHint(QFont::TypeWriter);
    courier.setPointSizeF(9.75);
    courier.setBold(false);
    return courier;
}

bool is_questral() { return g_strCompanyID == "QUESTRAL"; }

}  // namespace

// Element 0 holds the count and the field numbers follow from 1. Clearing first drops whatever an
// earlier change had listed.
void store_picked_class(rt::Integer field, const std::string& code) {
    g_aryData(field) = code;
    g_aryChangedFields.clear();
    g_aryChangedFields(0) = 1;
    g_aryChangedFields(1) = field;
}

ClassPicker::ClassPicker(QWidget* parent, std::vector<ClassEntry> entries)
    : ClientDialog(parent), entries_(std::move(entries)) {
    list_ = new QListWidget(this);
    list_->setObjectName("ListBox");
    list_->setFont(list_font());
    // Row k of the list is entries_[k]. Save_Click and the industry footnote index by row, so the
    // list must not be sorted or filtered on its own.
    for (const ClassEntry& e : entries_) list_->addItem(plat::qt::to_q(e.entry));
    connect(list_, &QListWidget::itemDoubleClicked, this, [this] { Save_Click(); });
}

// OK, Cancel and Help side by side from `left`, 1260 twips apart.
void ClassPicker::place_buttons(int left, int top) {
    QPushButton* ok = button("Save", "OK", [this] { Save_Click(); });
    ok->setDefault(true);
    QPushButton* cancel = button("Cancel", "Cancel", [this] { reject(); });
    QPushButton* help = button("Help", "Help", [this] { open_help(); });
    QPushButton* row[3] = {ok, cancel, help};
    // Buttons 1140 wide leave a gap of 120: from a left of 1920 they start at 128, 212 and 296
    // pixels.
    for (int k = 0; k < 3; ++k) row[k]->setGeometry((left + 1260 * k) / 15, top / 15, 1140 / 15, 360 / 15);
}

void ClassPicker::Save_Click() {
    // With no entry chosen the class is that of an empty entry, as the list's text is then.
    const int row = list_->currentRow();
    // The empty entry goes through store like any other, so OK without a row writes an empty code
    // unless store refuses it.
    if (store(row < 0 ? ClassEntry{} : entries_[std::size_t(row)])) accept();
}

// The table is read while the base is constructed, so ProgDir must be set by then. A missing file
// gives an empty list.
OccClass::OccClass(QWidget* parent)
    : ClassPicker(parent, occupation_entries(class_list_lines(ProgDir + "\\Occeng.txt"))) {
    setObjectName("OccClass");
    setWindowTitle("Occupation Class Table ");
    const auto place = [](QWidget* w, int left, int top, int width, int height) {
        w->setGeometry(left / 15, top / 15, width / 15, height / 15);
    };
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(7875 / 15, 4785 / 15);
    place(label("Label1", "Occupations:"), 120, 120, 3000, 255);
    place(list_, 120, 360, 7635, 3180);
    // One carrier's table carries two footnotes under its list.
    const bool footnotes = g_strCompanyID == "ORBANTE";
    const char* const notes[2][3] = {
        {"lblFootnote1", "*", "May be considered 4A if earned income has exceeded $75,000 annually for each of the past two years."},
        {"lblFootnote2", "**", "May be considered for DI only after being employed in this occupation for two years."}};
    // The four labels are created for every carrier and merely hidden where they do not apply.
    for (int k = 0; k < 2; ++k) {
        QLabel* mark = label((std::string(notes[k][0]) + "a").c_str(), notes[k][1]);
        QFont big = mark->font();
        big.setPointSizeF(13.5);
        mark->setFont(big);
        QLabel* note = label((std::string(notes[k][0]) + "b").c_str(), notes[k][2]);
        mark->setVisible(footnotes);
        note->setVisible(footnotes);
        place(mark, 180, 3585 + 240 * k, 300, 360);
        place(note, 480, 3600 + 240 * k, 7275, 240);
    }
    // The buttons sit under the footnotes at 280 pixels, or higher (262.5) without them.
    place_buttons(1920, footnotes ? 280 * 15 : 3937);
    list_->setFocus();
}

// One carrier keeps its classes 1 to 4 in the field that field 370 names.
bool OccClass::store(const ClassEntry& chosen) {
    if (!is_questral()) {
        store_picked_class(kPickedClassField, chosen.code);
        return true;
    }
    // Val takes the number a class starts with: "2A" gives 2 and passes, while "N/A" and the empty
    // class give 0. Returning false keeps the picker open for another choice.
    if (rt::Val(chosen.code) == 0 || chosen.code == "N/A") {
        plat::MsgBox("Invalid Occupation Class.  Valid occupation classes are 1-4.", plat::vbCritical);
        return false;
    }
    // The range check comes before the conversion, so a blank or out-of-range entry falls back to
    // the usual field instead of indexing outside the client fields. "352" sends the class to
    // field 352.
    const double named = rt::Val(g_aryData(kClassTargetField));
    const rt::Integer field = named >= 1 && named <= cf::LastField ? rt::CInt(named) : kPickedClassField;
    store_picked_class(field, chosen.code);
    return true;
}

IndClass::IndClass(QWidget* parent)
    : ClassPicker(parent, industry_entries(class_list_lines(ProgDir + "\\Indeng.txt"))) {
    setObjectName("IndClass");
    setWindowTitle("Industry Class Table");
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint);
    setSizeGripEnabled(true);
    const auto place = [](QWidget* w, int left, int top, int width, int height) {
        w->setGeometry(left / 15, top / 15, width / 15, height / 15);
    };
    resize(10200 / 15, 5175 / 15);
    place(label("Label1", "Industries:"), 0, 0, 3000, 255);
    place(list_, 0, 240, 10155, 3180);
    footnote_ = label("lblFootnote1a",
                      "Choose from the list above.  If the item description is cut-off, select the item and look "
                      "here for the full description.");
    footnote_->setWordWrap(true);
    footnote_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    place(footnote_, 120, 3465, 9885, 735);
    place_buttons(3360, 4320);
    // Connected after the base has filled the list, so the hint stays until a row becomes current.
    // Row -1 means no current entry and keeps the last text.
    connect(list_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0) footnote_->setText(plat::qt::to_q(entries_[std::size_t(row)].description));
    });
    list_->setFocus();
}

bool IndClass::store(const ClassEntry& chosen) {
    store_picked_class(kPickedClassField, chosen.code);
    return true;
}

}  // namespace desk
