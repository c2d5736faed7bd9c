#pragma once
// The main window's allocation tab (input section 2001): five views chosen by option buttons
// ("Risk Tolerance", "Product Allocation", "Current Allocation", "Introduction", "Report"),
// the label of the questionnaire's suggestion above them and the model list of the product
// view. The allocation routines work on its controls by the names the window gives them.
#include <QWidget>
#include <array>
#include <functional>

#include "runtime/basic_types.h"

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace desk {

// True when one of the plan's input tabs is section 2001.
extern bool g_blnAllocationTab;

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

    // Section 2001 is on one of the plan's tabs: the questionnaire is read, question 1 shown
    // and graded, and the view kept in client field 347 chosen.
    void SetupPlanType();

    // The window's handlers of the questionnaire.
    void AllocateOption_Click(int index);
    void AssetAllocButton_Click(int index);
    void lblResponse_Click(int index);
    void ViewGraphic_Click();
    void InvestRisk_Click();

    // While true, changes of the model list apply no model (the grading refills it).
    bool filling_models = false;
    bool read_profile_passed = false;  // g_blnReadProfilePassed
    // How long a chosen answer stays in view before the next question, in milliseconds.
    static int answer_pause_ms;

    // The product view's own work, set by the window: the grid fill, a chosen model.
    std::function<void()> on_product_view;
    std::function<void(const std::string&)> on_model_chosen;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build_question_view();
    void build_suggestion();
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
};

// The asset allocation library that grades the questionnaire, created by class name.
void register_allocation_library();

// The questionnaire on the tab: the question on view, the grading of every answer.
void ShowRiskQuestion(AllocationTab& form);
// `incomplete` true when a question has no answer; the grade is stored in field 561.
void GradeRiskQuestions(AllocationTab& form, bool& incomplete);

}  // namespace desk
