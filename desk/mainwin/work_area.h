#pragma once
// The calculation work area under the input tab: its three views ("Policy Summary",
// "Client History", "Tax Info"), the calculation lines with their saved clients and the
// line commands, the Calc button, and the run and report commands of the Ledger menu.
#include <QObject>
#include <string>

#include "runtime/basic_types.h"

class QPushButton;

namespace desk {

class MainMenu;

// Set while the input tab changes the selected view by code: the change then refreshes
// nothing.
extern bool g_blnQuietViewSwitch;
// The guideline premiums open the guideline window instead of the tax view.
extern bool g_blnGuidelineMessage;

// True, and said, when a request of the window is asked for while another one still runs (its
// ledger preview open): the new one is not run.
bool said_request_still_running();
// The window's input changed while a request waits: the case that request ran is not read
// back over it when it ends.
void keep_input_typed_while_a_request_waits();

class WorkArea : public QObject {
public:
    explicit WorkArea(MainMenu& window);
    ~WorkArea() override;

    void CalcAreaRadio_Click(int index);
    void CalcMenu_Click();
    void CalcArea_DblClick(int index);
    void CalcLineView_Click();
    void CalcLinePrint_Click();
    void CalcLineSaveAs_Click();
    void CalcLineDelete_Click();
    void CalcLineDeleteAll_Click();
    void RecalcCmd_Click();
    void ShowPremiumsOrGuidelines(QWidget* requester);

    // The request with a client field switched to "YES" for its length: 302 summary ledger,
    // 375 break-even, 376 premium matrix, 533 factors report.
    void report_request(rt::Long field);
    void PrintCmd_Click();
    void FactorsRptCmd_Click();

    QPushButton* calc_menu_button() const { return calc_menu_; }

private:
    void hook_window();
    void register_commands();
    int selected_view() const;
    void enable_line_commands();
    void view_line(bool print);
    void request(rt::Integer action);

    MainMenu& window_;
    QPushButton* calc_menu_ = nullptr;
};

}  // namespace desk
