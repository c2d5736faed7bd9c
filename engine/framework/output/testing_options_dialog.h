#pragma once
// "Testing Options": the testers' switches of Testing.cfg (where a test print goes, which
// test reports are added, how the engines start, tracing), read when the dialog opens and
// written by Save.
#include <QDialog>
#include <array>

#include "runtime/basic_types.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace engine {

using rt::Integer;

class TestOptionsForm : public QDialog {
public:
    explicit TestOptionsForm(QWidget* parent = nullptr);

    // Not 0: the form into the record (with its header); 0: the record into the form.
    void EncodeDecodeForm(Integer direction);
    void Save_Click();

    QRadioButton& printer_option(int i) { return *PrinterOptions[i]; }
    QRadioButton& run_option(int i) { return *RunOptions[i]; }
    QRadioButton& print_engine_option(int i) { return *RunOptionsPE[i]; }
    QComboBox& destination() { return *HTMLcmb; }
    QLineEdit& field(int i) { return *Fld[i]; }
    QCheckBox& output_option(int i) { return *OutputOptsCk[i]; }
    QCheckBox& trace() { return *TraceChk; }
    QLineEdit& trace_section() { return *TraceSectNum; }

private:
    QLayout* build_print_frame();
    QLayout* build_output_frame();
    QLayout* build_run_frame();
    void PrinterOptions_Click(int index);
    void UpdateTestOptionControls();
    void Fld_LostFocus(int index);
    void enable(QWidget* control, QLabel* label, bool on);
    bool eventFilter(QObject* watched, QEvent* event) override;

    std::array<QRadioButton*, 3> PrinterOptions{};
    std::array<QRadioButton*, 2> RunOptions{};
    std::array<QRadioButton*, 3> RunOptionsPE{};
    QComboBox* HTMLcmb = nullptr;
    std::array<QLineEdit*, 8> Fld{};
    std::array<QLabel*, 8> FldLabel{};
    QLabel* Label3 = nullptr;
    QCheckBox *HTMLAppendck = nullptr, *PrintAppendCk = nullptr, *BridgeInfoCk = nullptr, *RunImmediateCk = nullptr,
              *GuidelineDetailCk = nullptr, *BypassGuideCk = nullptr, *ShowsolveDetchk = nullptr, *TraceChk = nullptr;
    std::array<QCheckBox*, 7> OutputOptsCk{};
    QLineEdit* TraceSectNum = nullptr;
};

// Opens the dialog centred and modal.
void ShowTestingOptions();

}  // namespace engine
