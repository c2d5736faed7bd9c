#pragma once
// The main window's allocation tab (input section 2001): five views chosen by option buttons
// ("Risk Tolerance", "Product Allocation", "Current Allocation", "Introduction", "Report"),
// the label of the questionnaire's suggestion above them and the model list of the product
// view. The allocation routines work on its controls by the names the window gives them.
#include <QWidget>
#include <array>
#include <functional>

#include "runtime/basic_types.h"
#include "runtime/bounded_array.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace desk {

class FlexGrid;

// True when one of the plan's input tabs is section 2001.
extern bool g_blnAllocationTab;
// A copy of the allocation model list as the last grading filled it: entries 1 to the count.
extern rt::Integer g_intInvestRiskCount;
extern rt::Array<std::string> g_astrInvestRiskList;

// The Premium allocation field's choice (client field 995, any case) under which one carrier
// lists its funds flat and asks no risk questions.
inline constexpr const char* kSpecifiedAllocation = "Specified Allocation";

class AllocationTab : public QWidget {
public:
    explicit AllocationTab(QWidget* parent = nullptr);

    // The tab on a page of the input tab, none on other pages.
    static AllocationTab* of(QWidget* page);

    QRadioButton* AllocateOption(int i) const { return options_[std::size_t(i)]; }
    QWidget* AllocateView(int i) const { return views_[std::size_t(i)]; }
    QLabel* lblQuestionNumber() const { return question_number_; }
    QLabel* lblQuestion() const { return question_; }
    QRadioButton* Option1(int i) const { return answers_[std::size_t(i)]; }
    QLabel* lblResponse(int i) const { return responses_[std::size_t(i)]; }
    QPushButton* AssetAllocButton(int i) const { return steps_[std::size_t(i)]; }
    QPushButton* ViewGraphic() const { return view_graphic_; }
    QLabel* CalcRisk() const { return calc_risk_; }
    QComboBox* InvestRisk() const { return invest_risk_; }
    QLabel* Label3_0() const { return models_label_; }

    // The product view: the fund grid, the risk meter and the totals.
    FlexGrid* grdPremAlloc() const { return grid_; }
    QRadioButton* PctAmtOpt(int i) const { return modes_[std::size_t(i)]; }
    QLabel* Label3_2() const { return fund_count_; }
    QLabel* Label3_5() const { return mode_label_; }
    QLabel* FundDesc() const { return fund_desc_; }
    QWidget* picTolerance() const { return meter_; }
    QWidget* RiskoMeter(int band) const { return bands_[std::size_t(band)]; }
    QLabel* Tolerance(int k) const { return tolerance_[std::size_t(k)]; }
    QLabel* Minimum() const { return minimum_; }
    QLabel* Maximum() const { return maximum_; }
    QLabel* CustomTolerance() const { return custom_tolerance_; }
    QLabel* lblAssetAllocTotal() const { return total_caption_; }
    QLabel* lblAssetTotal() const { return total_; }
    // The current allocation view.
    // The asset-type list and its seven labels, and the warning the window shows for TORVANE.
    QListWidget* lstAssetTypes() const { return asset_types_; }
    QLabel* asset_type_label(int k) const { return asset_labels_[std::size_t(k)]; }
    QLabel* lblWarningMessage() const { return warning_; }
    QLineEdit* AllocateFld(int k) const { return fields_[std::size_t(k)]; }
    QLabel* AllocateLabel8() const { return fields_total_; }

    // A band's colour and a label's text colour, as colour numbers (&HBBGGRR, or a system
    // colour &H80000000 + n).
    static void set_colour(QWidget* w, rt::Long colour, bool text);
    static rt::Long colour(const QWidget* w);

    // Section 2001 is on one of the plan's tabs: the questionnaire is read, question 1 shown
    // and graded, and the view kept in client field 347 chosen.
    void SetupPlanType();

    // The window's handlers of the questionnaire.
    void AllocateOption_Click(int index);
    void AssetAllocButton_Click(int index);
    void lblResponse_Click(int index);
    void ViewGraphic_Click();
    void InvestRisk_Click();
    void lstAssetTypes_Click();
    // The fund grid's handlers.
    void grdPremAlloc_SelChange(bool leaving);
    void grdPremAlloc_LeaveCell(int row, int col);
    void grdPremAlloc_KeyPress(char key);
    void grdPremAlloc_DblClick();
    void AllocateFld_KeyPress(int index, char key);
    void AllocateFld_LostFocus(int index);

    // The current allocation's total below its fields: red unless exactly 100%.
    void show_current_total();
    // While true the module moves the grid's cursor itself: no cell is left by the agent.
    bool quiet = false;
    // While true, changes of the model list apply no model (the grading refills it).
    bool filling_models = false;
    bool read_profile_passed = false;  // g_blnReadProfilePassed
    // How long a chosen answer stays in view before the next question, in milliseconds.
    static int answer_pause_ms;

    // The views that run outside the tab, set by the window: the overview presentation, the
    // allocation report.
    std::function<void()> on_introduction;
    std::function<void()> on_report;
    // Runs after the tab stored its view into the client (the pairs, the entry mode, the
    // model, the current allocation): the window's other controls of those fields follow.
    std::function<void()> on_client_changed;
    // Opens a fund's information file (the desktop's opener).
    static std::function<bool(const std::string&)> open_document;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build_question_view();
    void build_suggestion();
    void build_product_view();
    void build_meter(QWidget* view);
    void build_current_view();
    void product_allocation();
    void build_asset_types(QWidget* view);
    void show_asset_types(bool shown);
    void set_grid_enabled(bool enabled);
    bool risk_answers_given();
    void list_asset_types();
    void compact_layout();
    void fund_moved(int previous_row, int previous_col);
    bool move_cursor(int row, int col);
    std::string fund_name_of_row();
    void next_question();
    void show_view_graphic();

    std::array<QRadioButton*, 5> options_{};
    std::array<QWidget*, 3> views_{};
    QLabel* question_number_ = nullptr;
    QLabel* question_ = nullptr;
    std::array<QRadioButton*, 5> answers_{};
    std::array<QLabel*, 5> responses_{};
    std::array<QPushButton*, 2> steps_{};
    QPushButton* view_graphic_ = nullptr;
    QLabel* calc_risk_ = nullptr;
    QComboBox* invest_risk_ = nullptr;
    QLabel* models_label_ = nullptr;

    FlexGrid* grid_ = nullptr;
    std::array<QRadioButton*, 2> modes_{};
    QLabel* mode_label_ = nullptr;
    QLabel* fund_count_ = nullptr;
    QLabel* fund_desc_ = nullptr;
    QWidget* meter_ = nullptr;
    std::array<QWidget*, 21> bands_{};
    std::array<QLabel*, 19> tolerance_{};
    QLabel* minimum_ = nullptr;
    QLabel* maximum_ = nullptr;
    QLabel* custom_tolerance_ = nullptr;
    QLabel* total_caption_ = nullptr;
    QLabel* total_ = nullptr;
    std::array<QLineEdit*, 6> fields_{};
    QLabel* fields_total_ = nullptr;
    QListWidget* asset_types_ = nullptr;
    std::array<QLabel*, 7> asset_labels_{};
    QLabel* warning_ = nullptr;
    bool new_entry_ = false;  // the next digit typed starts a new number
};

// The asset allocation library that grades the questionnaire, created by class name.
void register_allocation_library();

// The questionnaire on the tab: the question on view, the grading of every answer.
void ShowRiskQuestion(AllocationTab& form);
// `incomplete` true when a question has no answer; the grade is stored in field 561.
void GradeRiskQuestions(AllocationTab& form, bool& incomplete);

}  // namespace desk
