#include "desk/dialogs/class_pickers.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>

#include "desk/core/desk_globals.h"
#include "engine/framework/core/client_fields.h"
#include "platform/message_box.h"
#include "platform/qt/qt_message_handler.h"
#include "runtime/convert.h"
#include "runtime/strings.h"

namespace desk {

namespace {

QFont list_font() {
    QFont courier("Courier");
    courier.setStyleHint(QFont::TypeWriter);
    courier.setPointSizeF(9.75);
    courier.setBold(false);
    return courier;
}

bool is_questral() { return g_strCompanyID == "QUESTRAL"; }

}  // namespace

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
    for (const ClassEntry& e : entries_) list_->addItem(plat::qt::to_q(e.entry));
    connect(list_, &QListWidget::itemDoubleClicked, this, [this] { Save_Click(); });
}

void ClassPicker::Save_Click() {
    // With no entry chosen the class is that of an empty entry, as the list's text is then.
    const int row = list_->currentRow();
    if (store(row < 0 ? ClassEntry{} : entries_[std::size_t(row)])) accept();
}

OccClass::OccClass(QWidget* parent)
    : ClassPicker(parent, occupation_entries(class_list_lines(ProgDir + "\\Occeng.txt"))) {
    setObjectName("OccClass");
    setWindowTitle("Occupation Class Table ");
    auto* grid = new QGridLayout(this);
    grid->addWidget(label("Label1", "Occupations:"), 0, 0, 1, 3);
    list_->setMinimumSize(7635 / 15, 3180 / 15);
    grid->addWidget(list_, 1, 0, 1, 3);
    // One carrier's table carries two footnotes under its list.
    const bool footnotes = g_strCompanyID == "ORBANTE";
    const char* const notes[2][3] = {
        {"lblFootnote1", "*", "May be considered 4A if earned income has exceeded $75,000 annually for each of the past two years."},
        {"lblFootnote2", "**", "May be considered for DI only after being employed in this occupation for two years."}};
    for (int k = 0; k < 2; ++k) {
        QLabel* mark = label((std::string(notes[k][0]) + "a").c_str(), notes[k][1]);
        QFont big = mark->font();
        big.setPointSizeF(13.5);
        mark->setFont(big);
        QLabel* note = label((std::string(notes[k][0]) + "b").c_str(), notes[k][2]);
        note->setWordWrap(true);
        mark->setVisible(footnotes);
        note->setVisible(footnotes);
        grid->addWidget(mark, 2 + k, 0, Qt::AlignTop);
        grid->addWidget(note, 2 + k, 1, 1, 2);
    }
    standard_buttons(grid, 4, "Save", "OK", [this] { Save_Click(); });
    list_->setFocus();
}

// One carrier keeps its classes 1 to 4 in the field that field 370 names.
bool OccClass::store(const ClassEntry& chosen) {
    if (!is_questral()) {
        store_picked_class(kPickedClassField, chosen.code);
        return true;
    }
    if (rt::Val(chosen.code) == 0 || chosen.code == "N/A") {
        plat::MsgBox("Invalid Occupation Class.  Valid occupation classes are 1-4.", plat::vbCritical);
        return false;
    }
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
    auto* grid = new QGridLayout(this);
    grid->addWidget(label("Label1", "Industries:"), 0, 0, 1, 3);
    list_->setMinimumSize(10155 / 15, 3180 / 15);
    grid->addWidget(list_, 1, 0, 1, 3);
    footnote_ = label("lblFootnote1a",
                      "Choose from the list above.  If the item description is cut-off, select the item and look "
                      "here for the full description.");
    footnote_->setWordWrap(true);
    grid->addWidget(footnote_, 2, 0, 1, 3);
    grid->setRowStretch(1, 1);
    standard_buttons(grid, 3, "Save", "OK", [this] { Save_Click(); });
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
