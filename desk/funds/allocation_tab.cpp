#include "desk/funds/allocation_tab.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <optional>

#include "desk/core/client_database.h"
#include "desk/core/desk_globals.h"
#include "desk/core/premium_allocation_file.h"
#include "desk/funds/risk_questions.h"
#include "desk/support/portfolio_file.h"
#include "desk/support/utility_routines.h"
#include "engine/framework/core/number_format.h"
#include "libs/desktop/assetalloc/cls_asset_alloc.h"
#include "platform/message_box.h"
#include "platform/qt/qt_message_handler.h"
#include "runtime/convert.h"
#include "runtime/strings.h"
#include "runtime/variant.h"

namespace desk {

bool g_blnAllocationTab = false;
int AllocationTab::answer_pause_ms = 500;

namespace {

using plat::qt::from_q;
using plat::qt::to_q;

constexpr int kTwips = 15;
constexpr int kViewTop = 84, kViewLeft = 8, kViewWidth = 625, kViewHeight = 410;
constexpr int kSuggestionTop = 28;
constexpr int kAnswerWidthPixels = 485;

const char* const kOptionCaptions[5] = {"Risk Tolerance", "Product Allocation", "Current Allocation", "Introduction",
                                        "Report"};

std::string show_text(const std::string& text) { return rt::Replace(text, "\r", "\n"); }

// The Premium allocation field's choice that turns the questionnaire off for one carrier.
bool specified_allocation() {
    return g_strCompanyID == "QXT" && rt::UCase(g_aryData(995)) == rt::UCase(kSpecifiedAllocation);
}

// Arguments of the library's grading: the client data as variants, the answer scores.
rt::Variant client_data_copy() {
    rt::Variant data = rt::make_array(rt::VarType::Variant, g_aryData.lbound(), g_aryData.ubound());
    for (rt::Long i = g_aryData.lbound(); i <= g_aryData.ubound(); ++i) data.array().set({i}, g_aryData(i));
    return data;
}

rt::Variant answer_scores() {
    rt::VarArray scores(rt::VarType::Variant, {{0, 30}, {0, kMaxRiskAnswers}});
    for (rt::Long q = 0; q <= 30; ++q)
        for (rt::Long a = 0; a <= kMaxRiskAnswers; ++a) scores.set({q, a}, g_avarAnswerScores(q, a));
    return rt::Variant(std::move(scores));
}

// The model name the asset allocation library grades the answers into; none when the
// library cannot be had or fails (it has said why).
std::optional<std::string> graded_model_name() {
    std::unique_ptr<plat::ComObject> object = CreateComponent(KestBMSAssetAlloc::kClassName, "");
    auto* alloc = dynamic_cast<KestBMSAssetAlloc::clsAssetAlloc*>(object.get());
    if (!alloc) return std::nullopt;
    rt::Variant data = client_data_copy(), scores = answer_scores(), horizons, portfolios, points, code, name;
    try {
        alloc->GradeRiskProfileQuestions(g_strCompanyID, g_intTotalQuestions, data, scores, horizons, portfolios,
                                         points, code, name);
    } catch (const rt::Error& e) {
        plat::MsgBox(rt::CStr(e.number) + " - " + e.description, plat::vbOKOnly);
        return std::nullopt;
    }
    return name.text();
}

// The suggestion, followed by the message of the portfolio of that name.
void show_suggestion(AllocationTab& form, const std::string& model) {
    std::string caption = "Your suggested risk tolerance based on questionnaire responses is:  " + model + "  ( <---- )";
    for (rt::Integer p = 0; p < g_intPortfolioCount; ++p) {
        const Portfolio& portfolio = g_aryPortfolios(p);
        if (portfolio.Name != model) continue;
        int top = 195;
        if (!portfolio.Message.empty()) {
            caption += "\r     " + rt::Replace(portfolio.Message, "\\n", "\r     ");
            top = 0;
        }
        form.CalcRisk()->move(form.CalcRisk()->x(), kSuggestionTop + top / kTwips);
        break;
    }
    form.CalcRisk()->setText(to_q(show_text(caption)));
    form.CalcRisk()->adjustSize();
}

// The model list, its choice kept: the earlier choice, else the chosen model of field 560,
// else the suggestion of this grading.
void refill_models(AllocationTab& form, const std::string& graded) {
    QComboBox* box = form.InvestRisk();
    std::string previous = from_q(box->currentText());
    if (previous.empty()) previous = g_aryData(kChosenModelField);
    form.filling_models = true;
    box->clear();
    for (rt::Integer m = 0; m < g_udtFundHeader.ModelCount && m < rt::Integer(g_udtFundHeader.ModelNames.size()); ++m)
        box->addItem(to_q(g_udtFundHeader.ModelNames[std::size_t(m)]));
    const bool empty = box->count() == 0;
    box->setVisible(!empty);
    form.Label3_0()->setVisible(!empty);
    box->setCurrentIndex(-1);
    if (!empty) {
        const std::string target = rt::UCase(g_aryData(kChosenModelField).empty() ? graded : g_aryData(kChosenModelField));
        const std::string wanted = target.empty() ? std::string() : target != rt::UCase(previous) ? previous : target;
        if (target.empty()) box->setCurrentIndex(0);
        else box->setCurrentIndex(box->findText(to_q(wanted), Qt::MatchFixedString));
    }
    form.filling_models = false;
}

void pause_for(int milliseconds) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < milliseconds) QApplication::processEvents(QEventLoop::AllEvents, 20);
}

}  // namespace

AllocationTab::AllocationTab(QWidget* parent) : QWidget(parent) {
    setObjectName("AllocationTab");
    for (int i = 0; i < 5; ++i) {
        options_[std::size_t(i)] = new QRadioButton(kOptionCaptions[i], this);
        options_[std::size_t(i)]->setObjectName(QString("AllocateOption(%1)").arg(i));
        options_[std::size_t(i)]->setGeometry(kViewLeft + i * 130, 4, 126, 20);
        connect(options_[std::size_t(i)], &QRadioButton::clicked, this, [this, i] { AllocateOption_Click(i); });
    }
    for (int i = 0; i < 3; ++i) {
        views_[std::size_t(i)] = new QWidget(this);
        views_[std::size_t(i)]->setObjectName(QString("AllocateView(%1)").arg(i));
        views_[std::size_t(i)]->setGeometry(kViewLeft, kViewTop, kViewWidth, kViewHeight);
        views_[std::size_t(i)]->hide();
    }
    build_suggestion();
    build_question_view();
}

AllocationTab* AllocationTab::of(QWidget* page) {
    for (QObject* child : page->children())
        if (auto* tab = dynamic_cast<AllocationTab*>(child)) return tab;
    return nullptr;
}

void AllocationTab::build_suggestion() {
    calc_risk_ = new QLabel(this);
    calc_risk_->setObjectName("CalcRisk");
    calc_risk_->setWordWrap(true);
    calc_risk_->setGeometry(kViewLeft, kSuggestionTop, 760, 13);
    calc_risk_->setFixedWidth(760);
    calc_risk_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    calc_risk_->hide();
    models_label_ = new QLabel("Update fund selections based on ", views_[1]);
    models_label_->setObjectName("Label3(0)");
    models_label_->setGeometry(0, 4, 200, 22);
    invest_risk_ = new QComboBox(views_[1]);
    invest_risk_->setObjectName("InvestRisk");
    invest_risk_->setGeometry(205, 2, 220, 24);
    invest_risk_->hide();
    models_label_->hide();
    connect(invest_risk_, &QComboBox::activated, this, [this] { InvestRisk_Click(); });
}

void AllocationTab::build_question_view() {
    QWidget* view = views_[0];
    question_number_ = new QLabel(view);
    question_number_->setObjectName("lblQuestionNumber");
    question_number_->setGeometry(8, 4, 300, 20);
    QFont bold = question_number_->font();
    bold.setBold(true);
    question_number_->setFont(bold);
    question_ = new QLabel(view);
    question_->setObjectName("lblQuestion");
    question_->setWordWrap(true);
    question_->setGeometry(8, 30, 600, 48);
    for (int i = 0; i < 5; ++i) {
        auto* answer = new QRadioButton(view);
        answer->setObjectName(QString("Option1(%1)").arg(i));
        answer->setGeometry(24, 90 + i * 36, 20, 20);
        answer->setAutoExclusive(false);
        connect(answer, &QRadioButton::clicked, this, [this, i] { lblResponse_Click(i); });
        answers_[std::size_t(i)] = answer;
        auto* response = new QLabel(view);
        response->setObjectName(QString("lblResponse(%1)").arg(i));
        response->setGeometry(48, 90 + i * 36, kAnswerWidthPixels, 20);
        response->installEventFilter(this);
        responses_[std::size_t(i)] = response;
    }
    const char* const steps[2] = {"<< Previous", "Next >>"};
    for (int i = 0; i < 2; ++i) {
        steps_[std::size_t(i)] = new QPushButton(steps[i], view);
        steps_[std::size_t(i)]->setObjectName(QString("AssetAllocButton(%1)").arg(i));
        steps_[std::size_t(i)]->setGeometry(24 + i * 120, 290, 110, 26);
        connect(steps_[std::size_t(i)], &QPushButton::clicked, this, [this, i] { AssetAllocButton_Click(i); });
    }
    view_graphic_ = new QPushButton("View Graphic", view);
    view_graphic_->setObjectName("ViewGraphic");
    view_graphic_->setGeometry(270, 290, 110, 26);
    view_graphic_->hide();
    connect(view_graphic_, &QPushButton::clicked, this, [this] { ViewGraphic_Click(); });
}

bool AllocationTab::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease)
        for (int i = 0; i < 5; ++i)
            if (watched == responses_[std::size_t(i)]) lblResponse_Click(i);
    return QWidget::eventFilter(watched, event);
}

void AllocationTab::SetupPlanType() {
    read_profile_passed = ReadRiskQuestions();
    g_intCurrentQuestion = 1;
    view_graphic_->hide();
    steps_[0]->setEnabled(false);
    bool incomplete = false;
    filling_models = true;
    GradeRiskQuestions(*this, incomplete);
    filling_models = false;
    ShowRiskQuestion(*this);
    const std::string kept = g_aryData(347);
    const int option = kept.empty() ? 2 : int(rt::CInt(rt::Val(kept)));
    for (int i = 0; i <= 3; ++i) {
        if (i != option) {
            options_[std::size_t(i)]->setChecked(false);
            continue;
        }
        options_[std::size_t(i)]->setChecked(true);
        AllocateOption_Click(i);
    }
}

void AllocationTab::AllocateOption_Click(int index) {
    for (int i = 0; i < 3; ++i) views_[std::size_t(i)]->setVisible(i == index);
    switch (index) {
    case 0:
        for (QPushButton* step : steps_) step->setVisible(read_profile_passed);
        if (!read_profile_passed) plat::MsgBox(risk_questions_missing(), plat::vbOKOnly);
        break;
    case 1:
        if (on_product_view) on_product_view();
        break;
    default: break;
    }
}

void AllocationTab::show_view_graphic() {
    view_graphic_->setVisible(g_strCompanyID == "KESTWDEV" && g_intCurrentQuestion == 7);
}

// Past the last question the product allocation opens, back at question 1.
void AllocationTab::next_question() {
    steps_[0]->setEnabled(true);
    if (++g_intCurrentQuestion <= g_intTotalQuestions) return;
    g_intCurrentQuestion = 1;
    options_[1]->setChecked(true);
    AllocateOption_Click(1);
    steps_[0]->setEnabled(false);
}

void AllocationTab::AssetAllocButton_Click(int index) {
    if (index == 0) {
        steps_[1]->setEnabled(true);
        if (g_intCurrentQuestion <= 2) {
            g_intCurrentQuestion = 1;
            steps_[0]->setEnabled(false);
        } else {
            --g_intCurrentQuestion;
        }
    } else {
        next_question();
    }
    ShowRiskQuestion(*this);
    show_view_graphic();
}

void AllocationTab::lblResponse_Click(int index) {
    const rt::Integer answer = rt::Integer(index + 1);
    if (g_intCurrentQuestion > kMaxRiskQuestions || stored_answer(g_intCurrentQuestion) == answer) {
        answers_[std::size_t(index)]->setChecked(stored_answer(g_intCurrentQuestion) == answer);
        return;
    }
    g_aryData(kRiskAnswerField + g_intCurrentQuestion) = engine::FormatByCompany(rt::Long(answer), "");
    g_blnClientChanged = true;
    for (int i = 0; i < 5; ++i) answers_[std::size_t(i)]->setChecked(i == index);
    pause_for(answer_pause_ms);
    bool incomplete = false;
    GradeRiskQuestions(*this, incomplete);
    next_question();
    show_view_graphic();
    ShowRiskQuestion(*this);
}

void AllocationTab::ViewGraphic_Click() {
    auto* graphic = new QDialog(window(), Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    graphic->setObjectName("RiskTolGraphic");
    graphic->setAttribute(Qt::WA_DeleteOnClose);
    graphic->setWindowTitle(to_q("Risk Tolerance Graphic - Question " + std::to_string(g_intCurrentQuestion)));
    graphic->setFixedSize(10815 / kTwips, 4695 / kTwips);
    auto* picture = new QLabel(graphic);
    picture->setObjectName("Picture1");
    picture->setGeometry(0, 0, 10815 / kTwips, 4710 / kTwips);
    new QShortcut(QKeySequence(Qt::Key_Escape), graphic, [graphic] { graphic->close(); });
    graphic->setModal(false);
    graphic->show();
}

void AllocationTab::InvestRisk_Click() {
    if (filling_models || !on_model_chosen) return;
    on_model_chosen(from_q(invest_risk_->currentText()));
    g_blnClientChanged = true;
}

void register_allocation_library() { KestBMSAssetAlloc::RegisterClasses(); }

void ShowRiskQuestion(AllocationTab& form) {
    if (specified_allocation()) {
        form.lblQuestionNumber()->clear();
        form.lblQuestion()->setText(
            to_q("Risk Tolerance questions are not used when the Premium allocation field on the Policy tab is set to '" +
                 std::string(kSpecifiedAllocation) + "'."));
        for (int i = 0; i < 5; ++i) {
            form.Option1(i)->hide();
            form.lblResponse(i)->hide();
        }
        form.CalcRisk()->hide();
        return;
    }
    const rt::Integer q = g_intCurrentQuestion;
    form.lblQuestionNumber()->setText(
        g_intTotalQuestions ? to_q("Question " + engine::FormatByCompany(rt::Long(q), "") + " of " +
                                   std::to_string(g_intTotalQuestions))
                            : QString());
    const bool in_table = q >= 0 && q <= 30;
    form.lblQuestion()->setText(in_table ? to_q(g_astrQuestions(q)) : QString());
    for (int i = 0; i < 5; ++i) {
        const std::string text = in_table ? rt::Trim(g_astrQuestionAnswers(q, i + 1)) : std::string();
        const bool shown = !text.empty();
        form.lblResponse(i)->hide();
        form.Option1(i)->setVisible(shown);
        form.Option1(i)->setChecked(false);
        if (shown) {
            form.lblResponse(i)->setText(to_q(text));
            form.lblResponse(i)->setFixedWidth(kAnswerWidthPixels);
        }
        form.lblResponse(i)->setVisible(shown);
    }
    const rt::Integer chosen = stored_answer(q);
    if (chosen > 0) form.Option1(chosen - 1)->setChecked(true);
}

void GradeRiskQuestions(AllocationTab& form, bool& incomplete) {
    form.CalcRisk()->hide();
    incomplete = false;
    for (rt::Integer q = 1; q <= g_intTotalQuestions; ++q)
        if (stored_answer(q) == 0) incomplete = true;
    std::string graded;
    if (!incomplete) {
        if (g_intTotalQuestions == 0) {
            form.CalcRisk()->clear();
            form.CalcRisk()->show();
        } else {
            const std::optional<std::string> model = graded_model_name();
            if (!model) return;
            graded = *model;
            g_aryData(kSuggestedModelField) = graded;
            show_suggestion(form, graded);
            form.CalcRisk()->show();
        }
    }
    refill_models(form, graded);
}

}  // namespace desk
