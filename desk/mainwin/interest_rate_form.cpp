/*
 * Edits the rates of one rate table in place and writes them back after a range check. The
 * constructor lays out fixed slots, then reads the table into global arrays and keeps the numbers
 * of the editable records in rows_. The scroll bar's value is the row shown in slot 0, and a
 * change of it refills the slots from those arrays. Typed text reaches g_aryRateValues when a box
 * loses the focus, on a move key or at Save; the check and the write work from the arrays, not
 * from the boxes.
 */
#include "desk/mainwin/interest_rate_form.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <algorithm>

#include "desk/core/company_rules.h"
#include "desk/core/desk_data_files.h"
#include "desk/core/desk_globals.h"
#include "desk/mainwin/help_topics.h"
#include "desk/mainwin/schedule_grid.h"
#include "desk/screens/form_utilities.h"
#include "desk/support/language_text.h"
#include "platform/message_box.h"
#include "runtime/convert.h"
#include "runtime/strings.h"

namespace desk {

namespace {

constexpr int kRateHelp = 50;

QString q(const std::string& s) { return QString::fromStdString(s); }

// Eight blanks in the date field mark a record whose rate can be edited here; a record with a date
// such as "01/01/25" gets no row.
bool is_rate_record(const RateRecord& r) { return r.Date == std::string(8, ' '); }

std::string rate_text(rt::Single v) { return rt::Trim(rt::Str(v)); }

// The leading number of a typed rate: blanks skipped, digits with one decimal point, a sign
// and an exponent; text without one is 0.
rt::Single typed_rate(const QString& text) { return rt::Single(rt::Val(text.toStdString())); }

// The texts of the language section, when the texts are in use.
std::string section_text(int k, const std::string& english) {
    if (!g_Language) return english;
    rt::Integer p = 0;
    FindTextSection("Interest Rates", p);
    return p > 0 ? g_aryLanguageLines(p + k) : english;
}

}  // namespace

void show_rate_form(rt::Integer table, QWidget* parent) {
    RateChange form(table, parent);
    CenterAndShowForm(&form, 1);
}

// build() has to come first, because load() writes into the labels, boxes and scroll bar that it
// creates.
RateChange::RateChange(rt::Integer table, QWidget* parent) : QDialog(parent), table_(table) {
    setObjectName("RateChange");
    build();
    load();
}

void RateChange::build() {
    setFixedSize(432, 286);
    const auto label = [this](const char* text, int x, int y, int w) { return placed_label(this, text, x, y, w, 17); };
    label1_ = label("Product Description", 36, 40, 190);
    label3_ = label("Current rate (%)", 228, 28, 70);
    label5_ = label("New rate (%)", 304, 28, 70);
    label3_->setWordWrap(true);
    label5_->setWordWrap(true);
    label3_->setFixedHeight(28);
    label5_->setFixedHeight(28);
    for (int s = 0; s < kRateSlots; ++s) {
        // Slots are 16 pixels apart, so slot 9 starts at 60 + 9 * 16 = 204 and ends at 220, level
        // with the foot of the scroll bar.
        const int y = 60 + s * 16;
        desc_[s] = label("", 36, y, 89);
        desc1_[s] = label("", 124, y, 93);
        current_[s] = label("", 228, y, 69);
        QFont bold = current_[s]->font();
        bold.setBold(true);
        current_[s]->setFont(bold);
        new_[s] = new QLineEdit(this);
        new_[s]->setGeometry(304, y, 69, 16);
        new_[s]->setAlignment(Qt::AlignRight);
        new_[s]->setFrame(false);
        // The filter is what stores typed text and turns move keys into row changes; a box without
        // it would keep its text to itself.
        new_[s]->installEventFilter(this);
    }
    scroll_ = new QScrollBar(Qt::Vertical, this);
    scroll_->setGeometry(380, 60, 17, 161);
    // This moves the value from Qt's initial 0 to 1, since rows count from 1. It comes before the
    // connect, so it does not yet call ShowRows.
    scroll_->setRange(1, 1);
    connect(scroll_, &QScrollBar::valueChanged, this, [this] { ShowRows(); });
    const auto button = [this](const char* text, int x) {
        auto* b = new QPushButton(text, this);
        b->setGeometry(x, 256, 76, 24);
        // In a QDialog an auto-default button is pressed by Return, which would take the key away
        // from moving between the rates.
        b->setAutoDefault(false);
        return b;
    };
    connect(button("Save", 84), &QPushButton::clicked, this, [this] { Save_Click(); });
    connect(button("Cancel", 168), &QPushButton::clicked, this, [this] { reject(); });
    connect(button("Help", 252), &QPushButton::clicked, this, [] { ShowHelpTopic(kRateHelp); });
}

void RateChange::load() {
    const std::string caption = g_aryRateFileName(table_);
    setWindowTitle(q(caption + " " + section_text(0, "Interest Rate Update")));
    if (g_strCompanyID == "MERLACK") label3_->setText("Default rate (%)");
    std::string mode = "Read";
    rt::Integer complain = -1, failed = 0;
    ReadWriteRateFile(mode, table_, complain, failed);
    // After a failed read rows_ stays empty, so row_count() is 0 and Save_Click returns before it
    // writes.
    if (failed) return;
    // Rows and record numbers differ as soon as a dated record is passed over: if record 1 has a
    // date and 2 to 4 have none, rows_ is {2, 3, 4} and row 1 is record 2.
    for (int i = 1; i <= g_intRateCount; ++i)
        if (is_rate_record(g_aryRateRecords(i))) rows_.push_back(i);
    const bool split = g_strCompanyID == "BERGOL";
    for (int s = 0; s < kRateSlots; ++s) {
        desc1_[s]->setVisible(split);
        // Without the split the first label takes over the second one's space, 89 * 2 = 178
        // pixels. The width doubles on each run, so load() must run once per form.
        if (!split) desc_[s]->setFixedWidth(desc_[s]->width() * 2);
    }
    if (g_Language) {
        label1_->setText(q(section_text(1, "")));
        label3_->setText(q(section_text(2, "")));
        label5_->setText(q(section_text(3, "")));
    }
    // The range ends at the last row, not at the last full page, so row 30 of 30 can stand alone
    // in slot 0. The max keeps the range valid when there are no rows.
    scroll_->setRange(1, std::max(1, row_count()));
    scroll_->setPageStep(5);
    scroll_->setValue(1);
    // setValue(1) sends no signal when the value is 1 already, so the first fill has to be asked
    // for.
    ShowRows();
}

void RateChange::ShowRows() {
    for (int s = 0; s < kRateSlots; ++s) {
        const int row = scroll_->value() + s;
        // Slots past the last row are blanked, or they would go on showing the rows from before
        // the scroll.
        if (row > row_count()) {
            for (QLabel* l : {desc_[s], desc1_[s], current_[s]}) l->clear();
            new_[s]->clear();
            continue;
        }
        const RateRecord& r = g_aryRateRecords(record_of(row));
        const std::string desc = rt::Trim(r.Label);
        if (g_strCompanyID != "BERGOL") {
            desc_[s]->setText(q(desc));
            desc1_[s]->clear();
        } else if (rt::Val(desc) != 0) {
            desc_[s]->clear();
            desc1_[s]->setText(q(desc));
        } else {
            // Splits after the first word: for "GOLD PLAN" the blank is at 4, so w is 5, the first
            // label gets "Gold " and the second "PLAN". A single word goes wholly to the first
            // label.
            std::size_t w = desc.find(' ');
            w = w == std::string::npos ? desc.size() : w + 1;
            desc_[s]->setText(q(rt::UCase(desc.substr(0, 1)) + rt::LCase(desc.substr(1, w - 1))));
            desc1_[s]->setText(q(rt::LTrim(desc.substr(w))));
        }
        current_[s]->setText(q(rate_text(r.Rate)));
        new_[s]->setText(q(rate_text(g_aryRateValues(record_of(row)))));
    }
}

void RateChange::take_slot(int slot) {
    const int row = scroll_->value() + slot;
    // An empty slot below the last row has no record behind it, so text typed there is dropped.
    if (row < 1 || row > row_count()) return;
    g_aryRateValues(record_of(row)) = typed_rate(new_[slot]->text());
}

void RateChange::MoveRow(int& slot, int key) {
    const int step = row_move_step(key);
    if (step == 0) return;
    // Stored before slot changes and before any scroll, because ShowRows overwrites the boxes.
    take_slot(slot);
    slot += step;
    if (slot >= 0 && slot < kRateSlots) return;
    // A move past either edge keeps the focus at that edge and scrolls by the whole step: slot 3
    // with a step of 10 gives 13, so slot becomes 9 and the value goes from 1 to 11.
    slot = slot < 0 ? 0 : kRateSlots - 1;
    take_slot(slot);
    scroll_->setValue(std::clamp(scroll_->value() + step, scroll_->minimum(), scroll_->maximum()));
}

rt::Integer RateChange::CheckRates() {
    for (int row = 1; row <= row_count(); ++row) {
        const RateRecord& r = g_aryRateRecords(record_of(row));
        const rt::Single v = g_aryRateValues(record_of(row));
        // Both bounds are valid. The typed number was narrowed to a Single like the stored bounds,
        // so a typed 5.1 equals a maximum of 5.1.
        if (v >= r.Status && v <= r.Third) continue;
        // Puts the bad row in the last slot where it can: row 25 scrolls to 16 and sits in slot 9,
        // while row 4 scrolls to 1 and sits in slot 3. The slot is worked out from the value after
        // the scroll.
        scroll_->setValue(row - 9 >= 1 ? row - 9 : 1);
        QLineEdit* box = new_[row - scroll_->value()];
        SafeSetFocus(box);
        box->selectAll();
        QApplication::beep();
        // fault: the company formatter without a mask writes a single's bounds by their binary
        // value (4.30000019073486 for 4.3): they are written as the single reads.
        plat::MsgBox(section_text(7, "Valid rates are") + " " + rate_text(r.Status) + "% - " +
                         rate_text(r.Third) + "% for " + rt::Trim(r.Label) + ".",
                     plat::vbExclamation, section_text(8, "Rate error!"));
        return 3;
    }
    return 0;
}

void RateChange::Save_Click() {
    // A box that still has the focus has had no FocusOut to store its text, so it is taken here
    // before the check reads the array.
    for (int s = 0; s < kRateSlots; ++s)
        if (new_[s]->hasFocus()) take_slot(s);
    if (rows_.empty() || CheckRates() > 0) return;
    std::string mode = "Write";
    rt::Integer complain = -1, failed = 0;
    try {
        ReadWriteRateFile(mode, table_, complain, failed);
    } catch (const std::exception& e) {
        // fault: closed without a word, a write that failed would pass for one made: it is
        // said. Nothing was replaced, and the form closes as after any write.
        plat::MsgBox("The interest rates could not be saved." + g_strLineBreak + e.what(), plat::vbExclamation);
    }
    accept();
}

bool RateChange::eventFilter(QObject* watched, QEvent* event) {
    for (int s = 0; s < kRateSlots; ++s) {
        if (watched != new_[s]) continue;
        if (event->type() == QEvent::FocusIn) {
            // Queued so that the selection is made after the current event is done; a mouse press
            // that gave the focus would otherwise clear it again.
            QMetaObject::invokeMethod(new_[s], [box = new_[s]] { box->selectAll(); }, Qt::QueuedConnection);
        } else if (event->type() == QEvent::FocusOut) {
            take_slot(s);
        } else if (event->type() == QEvent::KeyPress) {
            // MoveRow changes its argument to the slot that should get the focus, so it is given a
            // copy of s. For a key that is no move it does nothing, and the box handles the key
            // itself.
            int slot = s;
            const int key = static_cast<QKeyEvent*>(event)->key();
            MoveRow(slot, key);
            if (row_move_step(key) == 0) return false;
            SafeSetFocus(new_[slot]);
            // The key is used up here, so neither the box nor the dialog acts on it as well.
            return true;
        }
        return false;
    }
    return QDialog::eventFilter(watched, event);
}

void RateChange::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1) {
        ShowHelpTopic(kRateHelp);
        return;
    }
    QDialog::keyPressEvent(event);
}

}  // namespace desk
