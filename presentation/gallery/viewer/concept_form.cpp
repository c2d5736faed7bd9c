// Show Concept: the first window of a job that lets the user choose the concepts; it views
// or prints the chosen ones and comes back after each run until it is cancelled.
#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>

#include "platform/message_box.h"
#include "presentation/gallery/shell/concept_lists.h"
#include "presentation/gallery/shell/navigation.h"
#include "presentation/gallery/shell/program_end.h"
#include "presentation/gallery/shell/settings.h"
#include "presentation/gallery/shell/start_up.h"
#include "presentation/gallery/viewer/dialog_forms.h"
#include "presentation/gallery/viewer/page_display.h"
#include "presentation/gallery/viewer/qt_text.h"
#include "presentation/gallery/viewer/windows.h"
#include "runtime/strings.h"

namespace gallery {
namespace {

QPointer<SelectConceptForm>& the_form() {
    static auto* form = new QPointer<SelectConceptForm>;
    return *form;
}

// An entry marked "**" is never viewed or printed.
bool takeable(const QListWidgetItem* item) { return from_q(item->text()).find("**") == std::string::npos; }

}  // namespace

SelectConceptForm::SelectConceptForm() {
    fixed(*this, "SelectConceptForm", Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint);
    setWindowTitle("Show Concept");
    set_busy(true);
    auto* label = new QLabel("Select from the list below:", this);
    ConceptList = new QListWidget(this);
    ConceptList->setSelectionMode(QAbstractItemView::MultiSelection);
    const char* const show[2] = {"View", "Print"};
    for (int i = 0; i < 2; ++i) {
        ShowCmd[std::size_t(i)] = new QPushButton(show[i], this);
        ShowCmd[std::size_t(i)]->setObjectName(i == 0 ? "ViewCmd" : "PrintCmd");
        connect(ShowCmd[std::size_t(i)], &QPushButton::clicked, [this, i] { guarded([this, i] { ShowCmd_Click(i); }); });
    }
    CancelCmd = new QPushButton("Cancel", this);
    SelectCmd = new QPushButton("Select", this);
    HelpCmd = new QPushButton("Help", this);
    const Integer c = LanguageTextsOn ? FindLanguageText("Command Button") : Integer(0);
    SetLanguageCaption(ShowCmd[0], c, 12);
    SetLanguageCaption(ShowCmd[1], c, 13);
    SetLanguageCaption(CancelCmd, c, 1);
    SetLanguageCaption(SelectCmd, c, 14);
    SetLanguageCaption(HelpCmd, c, 2);
    if (LanguageTextsOn) {
        const Integer s = FindLanguageText("Select Window");
        setWindowTitle(q(language_text(s)));
        label->setText(q(language_text(s + 1)));
    }
    std::vector<std::string> names;
    Integer count = 0;
    ReadConceptNames(ConceptDir, names, count);
    auto name_of = [&](Integer number) {
        // The names count from 1, each padded to its field.
        return number >= 1 && std::size_t(number) < names.size() ? rt::RTrim(shown_concept_name(names[std::size_t(number)]))
                                                                    : std::string();
    };
    if (ConceptCount < 1) {
        ConceptCount = std::max<Integer>(count, 0);
        for (Integer i = 1; i <= ConceptCount; ++i) entry_concept.push_back(i);
    } else {
        for (Integer j = 1; j <= ConceptCount; ++j) entry_concept.push_back(JobEntries(j));
    }
    for (Integer number : entry_concept) ConceptList->addItem(q(name_of(number)));
    auto* grid = new QGridLayout(this);
    grid->addWidget(label, 0, 0, 1, 5);
    grid->addWidget(ConceptList, 1, 0, 1, 5);
    grid->addWidget(ShowCmd[0], 2, 0);
    grid->addWidget(ShowCmd[1], 2, 1);
    grid->addWidget(CancelCmd, 2, 2);
    grid->addWidget(SelectCmd, 2, 3);
    grid->addWidget(HelpCmd, 2, 4);
    connect(SelectCmd, &QPushButton::clicked, [this] { SelectCmd_Click(); });
    connect(CancelCmd, &QPushButton::clicked, [this] { guarded([this] { CancelCmd_Click(); }); });
    connect(HelpCmd, &QPushButton::clicked, [] { guarded([] { ShowHelp(1); }); });
    set_busy(false);
}

void SelectConceptForm::showEvent(QShowEvent* event) {
    StopSlideTimer();
    QDialog::showEvent(event);
}

bool SelectConceptForm::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate) StopSlideTimer();
    return QDialog::event(event);
}

void SelectConceptForm::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1) {
        guarded([] { ShowHelp(1); });
        return;
    }
    QDialog::keyPressEvent(event);
}

void SelectConceptForm::SelectCmd_Click() {
    select_all = !select_all;
    for (int i = 0; i < ConceptList->count(); ++i) ConceptList->item(i)->setSelected(select_all);
}

void SelectConceptForm::ShowCmd_Click(int index) {
    // Nothing chosen selects every entry and tries again; a list of which nothing can be
    // shown says so and stays, where it once would have tried without end.
    for (int attempt = 0; attempt < 3; ++attempt) {
        RunMode = index == 0 ? 2 : 5;
        ConceptCount = 0;
        // fault: the job's list holds 500 concepts; a 501st chosen would be written past its
        // end, a write that fails the run. The first 500 chosen are shown or printed.
        for (int i = 0; i < ConceptList->count() && ConceptCount < kJobEntryLimit; ++i) {
            const QListWidgetItem* item = ConceptList->item(i);
            if (item->isSelected() && takeable(item)) JobEntries(++ConceptCount) = entry_concept[std::size_t(i)];
        }
        if (ConceptCount >= 1) {
            hide();
            CurrentPage = 1;
            RunJob();
            return;
        }
        SelectCmd_Click();
    }
    plat::MsgBox("Must select at least one concept.", plat::vbInformation);
}

// The program ends at once: the caller file, the caller and the preferences stay as they are.
void SelectConceptForm::CancelCmd_Click() { EndProgram(0); }

void SelectConceptForm::reject() { close(); }

void SelectConceptForm::closeEvent(QCloseEvent* event) {
    QDialog::closeEvent(event);
    guarded([this] { CancelCmd_Click(); });
}

void show_concept_choice() {
    QPointer<SelectConceptForm>& form = the_form();
    if (!form) form = new SelectConceptForm;
    ShowFormCentered(*form, 0);
}

SelectConceptForm* concept_choice() { return the_form().data(); }

}  // namespace gallery
