#include "engine/framework/output/testing_options_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <cmath>

#include "engine/framework/core/control_file.h"
#include "engine/framework/core/control_slots.h"
#include "engine/framework/output/form_utilities.h"
#include "engine/framework/output/testing_option_fields.h"
#include "runtime/convert.h"
#include "runtime/strings.h"

namespace engine {

namespace {

namespace tf = testing_field;

// Fld(0) to Fld(7): the record field each text box holds (the years are numbers).
constexpr const TestingField* kFieldOf[] = {&tf::DiskFileName, &tf::EngineSourcePath, &tf::OldEngineSourcePath,
                                            &tf::EngineSourceParameters, &tf::OldEngineSourceParameters,
                                            &tf::DetailStartYear, &tf::DetailStopYear, &tf::PdfFileName};
constexpr const char* kFieldCaption[] = {"File Name",       "VB CE Path",          "QBX Path",
                                         "VB CE Parameters", "QBX Parameters",      "Shift F6 Start year",
                                         "Shift F6 Stop year", "File Name"};
constexpr const TestingField* kOutputOption[] = {&tf::PremiumSummary, &tf::TestReport3, &tf::TestReport4,
                                                 &tf::TestReport5, &tf::TestReport6, &tf::InputSummary,
                                                 &tf::XmlOutput};
constexpr const char* kOutputCaption[] = {"Prem. Summary", "Test Report 3", "Test Report 4", "Test Report 5",
                                          "Test Report 6", "Input Summary", "XML- need temp!"};

QString latin(const std::string& s) { return QString::fromLatin1(s.c_str()); }
std::string text_of(const QLineEdit* e) { return e->text().toLatin1().toStdString(); }

// The whole number at the start of a text, rounded half to even as an Integer is, kept
// within the 16-bit range.
Integer whole_number(const std::string& text) {
    return rt::CInt(std::clamp(rt::Val(text), -32768.0, 32767.0));
}

Integer checked(const QCheckBox* box) { return box->isChecked() ? 1 : 0; }

int chosen(const auto& buttons) {
    for (std::size_t i = 0; i < buttons.size(); ++i)
        if (buttons[i]->isChecked()) return static_cast<int>(i);
    return 0;
}

// The main program's version text compares at or below "Ver: 3.6": no destination choice.
bool old_main_program() { return ControlText.allocated() && rt::Left(ControlText(ctl_text::Version), 8) <= "Ver: 3.6"; }

}  // namespace

TestOptionsForm::TestOptionsForm(QWidget* parent) : QDialog(parent) {
    setWindowTitle("Testing Options");
    auto* layout = new QVBoxLayout(this);
    auto frame = [layout](const char* title, QLayout* inner) {
        auto* box = new QGroupBox(title);
        box->setLayout(inner);
        layout->addWidget(box);
    };
    frame("Print Options (put in control file)", build_print_frame());
    frame("Output Options", build_output_frame());
    frame("Run Options", build_run_frame());
    auto* buttons = new QHBoxLayout;
    auto* save = new QPushButton("&Save");
    auto* close = new QPushButton("&Close");
    auto* help = new QPushButton("&Help");
    buttons->addWidget(save);
    buttons->addWidget(close);
    buttons->addWidget(help);
    layout->addLayout(buttons);
    connect(save, &QPushButton::clicked, this, [this] { Save_Click(); });
    connect(close, &QPushButton::clicked, this, [this] { reject(); });

    TestingConfig(0);
    EncodeDecodeForm(0);
}

QLayout* TestOptionsForm::build_print_frame() {
    auto* g = new QGridLayout;
    const char* printer[] = {"Print", "Disk File", "Both"};
    auto* group = new QButtonGroup(this);
    for (int i = 0; i < 3; ++i) {
        PrinterOptions[i] = new QRadioButton(printer[i]);
        group->addButton(PrinterOptions[i]);
        g->addWidget(PrinterOptions[i], 0, i);
        connect(PrinterOptions[i], &QRadioButton::clicked, this, [this, i] { PrinterOptions_Click(i); });
    }
    Label3 = new QLabel("Destination");
    HTMLcmb = new QComboBox;
    HTMLcmb->addItems({"Printer", "PDF File"});
    connect(HTMLcmb, &QComboBox::currentIndexChanged, this, [this] { UpdateTestOptionControls(); });
    HTMLAppendck = new QCheckBox("Append");
    PrintAppendCk = new QCheckBox("Append");
    BridgeInfoCk = new QCheckBox("Bridge Info");
    g->addWidget(Label3, 1, 0);
    g->addWidget(HTMLcmb, 1, 1);
    for (int i : {7, 0}) {
        FldLabel[i] = new QLabel(kFieldCaption[i]);
        Fld[i] = new QLineEdit;
        Fld[i]->setMaxLength(static_cast<int>(kFieldOf[i]->width));
    }
    g->addWidget(FldLabel[7], 2, 0);
    g->addWidget(Fld[7], 2, 1);
    g->addWidget(HTMLAppendck, 2, 2);
    g->addWidget(FldLabel[0], 3, 0);
    g->addWidget(Fld[0], 3, 1);
    g->addWidget(PrintAppendCk, 3, 2);
    g->addWidget(BridgeInfoCk, 4, 0);
    return g;
}

QLayout* TestOptionsForm::build_output_frame() {
    auto* g = new QGridLayout;
    for (int i = 0; i < 7; ++i) {
        OutputOptsCk[i] = new QCheckBox(kOutputCaption[i]);
        g->addWidget(OutputOptsCk[i], i / 4, i % 4);
    }
    return g;
}

QLayout* TestOptionsForm::build_run_frame() {
    auto* g = new QGridLayout;
    auto* calc = new QButtonGroup(this);
    auto* print = new QButtonGroup(this);
    const char* run[] = {"Executable", "Source Code", "None for Shift-f6/Executable"};
    g->addWidget(new QLabel("Calc Engine"), 0, 0);
    g->addWidget(new QLabel("Print Engine"), 1, 0);
    for (int i = 0; i < 3; ++i) {
        if (i < 2) {
            RunOptions[i] = new QRadioButton(run[i]);
            calc->addButton(RunOptions[i]);
            g->addWidget(RunOptions[i], 0, i + 1);
            connect(RunOptions[i], &QRadioButton::toggled, this, [this] { UpdateTestOptionControls(); });
        }
        RunOptionsPE[i] = new QRadioButton(run[i]);
        print->addButton(RunOptionsPE[i]);
        g->addWidget(RunOptionsPE[i], 1, i + 1);
        connect(RunOptionsPE[i], &QRadioButton::toggled, this, [this] { UpdateTestOptionControls(); });
    }
    for (int i = 1; i <= 6; ++i) {
        FldLabel[i] = new QLabel(kFieldCaption[i]);
        Fld[i] = new QLineEdit;
        if (kFieldOf[i]->text) Fld[i]->setMaxLength(static_cast<int>(kFieldOf[i]->width));
        g->addWidget(FldLabel[i], 1 + i, 0);
        g->addWidget(Fld[i], 1 + i, 1, 1, 3);
    }
    RunImmediateCk = new QCheckBox("Run Immediate?");
    GuidelineDetailCk = new QCheckBox("Guide/7Pay Detail");
    BypassGuideCk = new QCheckBox("Bypass Guide Tests");
    ShowsolveDetchk = new QCheckBox("Show solve monthly detail");
    TraceChk = new QCheckBox("Trace Lookup table");
    TraceSectNum = new QLineEdit;
    g->addWidget(RunImmediateCk, 8, 0);
    g->addWidget(GuidelineDetailCk, 8, 1);
    g->addWidget(BypassGuideCk, 8, 2);
    g->addWidget(ShowsolveDetchk, 9, 0);
    g->addWidget(TraceChk, 9, 1);
    g->addWidget(new QLabel("Section # (0=all)"), 9, 2);
    g->addWidget(TraceSectNum, 9, 3);
    connect(TraceChk, &QCheckBox::toggled, this, [this] { UpdateTestOptionControls(); });
    for (QLineEdit* f : Fld) f->installEventFilter(this);
    return g;
}

void TestOptionsForm::enable(QWidget* control, QLabel* label, bool on) {
    control->setEnabled(on);
    if (label != nullptr) label->setStyleSheet(on ? "color: rgb(0,0,0)" : "color: rgb(128,128,128)");
}

void TestOptionsForm::PrinterOptions_Click(int index) {
    const bool disk = index != 0;
    enable(Fld[0], FldLabel[0], disk);
    PrintAppendCk->setEnabled(disk);
    BridgeInfoCk->setEnabled(disk);
    UpdateTestOptionControls();
}

void TestOptionsForm::UpdateTestOptionControls() {
    const bool destination = !old_main_program() && !PrinterOptions[1]->isChecked();
    enable(HTMLcmb, Label3, destination);
    const bool pdf_file = destination && HTMLcmb->currentIndex() == 1;
    enable(Fld[7], FldLabel[7], pdf_file);
    HTMLAppendck->setEnabled(pdf_file);
    const bool source = RunOptions[1]->isChecked() || RunOptionsPE[1]->isChecked();
    for (int i = 1; i <= 4; ++i) enable(Fld[i], FldLabel[i], source);
    RunImmediateCk->setEnabled(source);
    TraceSectNum->setEnabled(TraceChk->isChecked());
}

void TestOptionsForm::Fld_LostFocus(int index) {
    if (index != 5 && index != 6) return;
    Integer year = whole_number(text_of(Fld[index]));
    if (year == 0) year = index == 5 ? 1 : 99;
    Fld[index]->setText(QString::number(year));
}

bool TestOptionsForm::eventFilter(QObject* watched, QEvent* event) {
    for (int i = 0; i < 8; ++i) {
        if (watched != Fld[i]) continue;
        if (event->type() == QEvent::FocusIn) QTimer::singleShot(0, Fld[i], [] { SelectAllText(); });
        if (event->type() == QEvent::FocusOut) Fld_LostFocus(i);
    }
    return QDialog::eventFilter(watched, event);
}

void TestOptionsForm::EncodeDecodeForm(Integer direction) {
    TestingOptionsRecord& r = TestingOptions;
    if (direction != 0) {
        r.stamp_header();
        set_testing_value(r, tf::PrinterOptions, static_cast<Integer>(chosen(PrinterOptions)));
        set_testing_value(r, tf::RunOptions, static_cast<Integer>(chosen(RunOptions)));
        set_testing_value(r, tf::RunOptionsPE, static_cast<Integer>(chosen(RunOptionsPE)));
        set_testing_value(r, tf::Destination, static_cast<Integer>(HTMLcmb->currentIndex()));
        for (int i = 0; i < 8; ++i) {
            if (kFieldOf[i]->text) set_testing_text(r, *kFieldOf[i], text_of(Fld[i]));
            else set_testing_value(r, *kFieldOf[i], whole_number(text_of(Fld[i])));
        }
        for (int i = 0; i < 7; ++i) set_testing_value(r, *kOutputOption[i], checked(OutputOptsCk[i]));
        const std::pair<QCheckBox*, const TestingField*> boxes[] = {
            {HTMLAppendck, &tf::DestinationAppend}, {PrintAppendCk, &tf::PrintAppend}, {BridgeInfoCk, &tf::BridgeInfo},
            {RunImmediateCk, &tf::RunImmediate}, {GuidelineDetailCk, &tf::GuidelineDetail},
            {BypassGuideCk, &tf::BypassGuideTests}, {ShowsolveDetchk, &tf::ShowSolveDetail}, {TraceChk, &tf::TraceLookup}};
        for (const auto& [box, field] : boxes) set_testing_value(r, *field, checked(box));
        set_testing_value(r, tf::TraceSection, whole_number(text_of(TraceSectNum)));
        return;
    }
    const int destination = testing_value(r, tf::Destination);
    HTMLcmb->setCurrentIndex(destination >= HTMLcmb->count() || destination < 0 ? HTMLcmb->count() - 1 : destination);
    for (int i = 0; i < 8; ++i)
        Fld[i]->setText(kFieldOf[i]->text ? latin(rt::Trim(testing_text(r, *kFieldOf[i])))
                                          : QString::number(testing_value(r, *kFieldOf[i])));
    Fld_LostFocus(5);
    Fld_LostFocus(6);
    for (int i = 0; i < 7; ++i) OutputOptsCk[i]->setChecked(testing_value(r, *kOutputOption[i]) != 0);
    HTMLAppendck->setChecked(testing_value(r, tf::DestinationAppend) != 0);
    PrintAppendCk->setChecked(testing_value(r, tf::PrintAppend) != 0);
    BridgeInfoCk->setChecked(testing_value(r, tf::BridgeInfo) != 0);
    RunImmediateCk->setChecked(testing_value(r, tf::RunImmediate) != 0);
    GuidelineDetailCk->setChecked(testing_value(r, tf::GuidelineDetail) != 0);
    BypassGuideCk->setChecked(testing_value(r, tf::BypassGuideTests) != 0);
    ShowsolveDetchk->setChecked(testing_value(r, tf::ShowSolveDetail) != 0);
    TraceChk->setChecked(testing_value(r, tf::TraceLookup) != 0);
    TraceSectNum->setText(QString::number(testing_value(r, tf::TraceSection)));
    const int printer = std::clamp<int>(testing_value(r, tf::PrinterOptions), 0, 2);
    PrinterOptions[printer]->setChecked(true);
    RunOptions[std::clamp<int>(testing_value(r, tf::RunOptions), 0, 1)]->setChecked(true);
    RunOptionsPE[std::clamp<int>(testing_value(r, tf::RunOptionsPE), 0, 2)]->setChecked(true);
    PrinterOptions_Click(printer);
}

void TestOptionsForm::Save_Click() {
    EncodeDecodeForm(1);
    TestingConfig(1);
    accept();
}

void ShowTestingOptions() {
    TestOptionsForm form;
    CenterAndShow(form, 1);
}

}  // namespace engine
