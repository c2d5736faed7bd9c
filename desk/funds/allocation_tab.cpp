#include "desk/funds/allocation_tab.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <optional>

#include "desk/core/client_database.h"
#include "desk/core/desk_globals.h"
#include "desk/core/premium_allocation_file.h"
#include "desk/core/run_preparation.h"
#include "desk/funds/allocation_module.h"
#include "desk/funds/risk_questions.h"
#include "desk/screens/flex_grid.h"
#include "desk/support/portfolio_file.h"
#include "desk/support/utility_routines.h"
#include "engine/framework/core/client_fields.h"
#include "engine/framework/core/number_format.h"
#include "libs/desktop/assetalloc/cls_asset_alloc.h"
#include "platform/message_box.h"
#include "platform/process.h"
#include "platform/qt/qt_message_handler.h"
#include "platform/qt/window_placement.h"
#include "runtime/convert.h"
#include "runtime/format.h"
#include "runtime/paths.h"
#include "runtime/strings.h"
#include "runtime/variant.h"

namespace desk {

bool g_blnAllocationTab = false;
int AllocationTab::answer_pause_ms = 500;
std::function<bool(const std::string&)> AllocationTab::open_document = plat::open_with_desktop;

rt::Integer g_intInvestRiskCount = 0;
rt::Array<std::string> g_astrInvestRiskList(0, 10);

namespace {

using plat::qt::from_q;
using plat::qt::to_q;

constexpr int kTwips = 15;
constexpr int kViewTop = 84, kViewLeft = 8, kViewWidth = 625, kViewHeight = 410;
constexpr int kSuggestionTop = 28;
constexpr int kAnswerWidthPixels = 485;
constexpr int kMeterTop = 44, kMeterLeft = 440, kBandWidth = 975 / kTwips, kBandHeight = 195 / kTwips;
constexpr rt::Long kButtonText = 0x80000012, kRed = 255;
const char* const kAssetClasses[6] = {"U.S. Stocks", "Non-U.S Stocks", "U.S Bonds", "Non-U.S. Bonds", "Fixed Investments",
                                      "Cash/CDs"};

const char* const kOptionCaptions[5] = {"Risk Tolerance", "Product Allocation", "Current Allocation", "Introduction",
                                        "Report"};

std::string show_text(const std::string& text) { return rt::Replace(text, "\r", "\n"); }

// The Premium allocation field's choice that turns the questionnaire off for one carrier.
bool specified_allocation() {
    return g_strCompanyID == "QXT" && rt::UCase(g_aryData(cf::AllocationStrategy)) == rt::UCase(kSpecifiedAllocation);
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

// A one-dimensional array of variants from `lo` holding `items` in order; nothing (Empty)
// for no items, as an array cannot run from 0 to -1.
rt::Variant variants(rt::Long lo, std::vector<rt::Variant> items) {
    if (items.empty()) return {};
    rt::VarArray a = rt::make_array(rt::VarType::Variant, lo, lo + rt::Long(items.size()) - 1);
    for (std::size_t i = 0; i < items.size(); ++i) a.set({lo + rt::Long(i)}, std::move(items[i]));
    return rt::Variant(std::move(a));
}

// The time horizons 0 to the count (the last left empty), each (MIN, MAX, range count, range
// count, ranges), a range (MIN, MAX, PORTFOLIO INDEX).
rt::Variant time_horizons() {
    rt::VarArray all = rt::make_array(rt::VarType::Variant, 0, g_intTimeHorizonCount);
    for (rt::Integer t = 0; t < g_intTimeHorizonCount; ++t) {
        const TimeHorizon& h = g_aryTimeHorizons(t);
        std::vector<rt::Variant> ranges;
        for (rt::Integer r = 0; r < h.RangeCount; ++r) {
            const RiskPointRange& range = h.Ranges[std::size_t(r)];
            ranges.push_back(variants(1, {range.Min, range.Max, range.PortfolioIndex}));
        }
        all.set({t}, variants(1, {h.Min, h.Max, h.RangeCount, h.RangeCount, variants(0, std::move(ranges))}));
    }
    return rt::Variant(std::move(all));
}

// The portfolios 0 to the count less 1, each (name, CODE, INDEX, entry count, entry count,
// entries), an entry (asset type INDEX, PERCENT).
rt::Variant portfolios() {
    std::vector<rt::Variant> all;
    for (rt::Integer p = 0; p < g_intPortfolioCount; ++p) {
        const Portfolio& portfolio = g_aryPortfolios(p);
        std::vector<rt::Variant> entries;
        for (rt::Integer e = 0; e < portfolio.AssetCount; ++e) {
            const PortfolioAsset& asset = portfolio.Assets[std::size_t(e)];
            entries.push_back(variants(1, {asset.TypeIndex, asset.Percent}));
        }
        all.push_back(variants(1, {portfolio.Name, portfolio.Code, portfolio.Index, portfolio.AssetCount,
                                   portfolio.AssetCount, variants(0, std::move(entries))}));
    }
    return variants(0, std::move(all));
}

// The model name the asset allocation library grades the answers into; none when the
// library cannot be had or fails (it has said why).
std::optional<std::string> graded_model_name() {
    std::unique_ptr<plat::ComObject> object = CreateComponent(KestBMSAssetAlloc::kClassName, "");
    auto* alloc = dynamic_cast<KestBMSAssetAlloc::clsAssetAlloc*>(object.get());
    if (!alloc) return std::nullopt;
    rt::Variant data = client_data_copy(), scores = answer_scores(), horizons = time_horizons(),
                models = portfolios(), points, code, name;
    try {
        alloc->GradeRiskProfileQuestions(g_strCompanyID, g_intTotalQuestions, data, scores, horizons, models, points,
                                         code, name);
    } catch (const rt::Error& e) {
        // fault: passed on, the error would reach an answer's event handler, which has no
        // handler of its own, and end the program; it is shown and the grading stops with the
        // suggestion (field 561 and the caption) as it was.
        plat::MsgBox(rt::CStr(e.number) + " - " + e.description, plat::vbCritical);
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
    // fault: a label of a fixed height (one line beside the model list) would cut off the
    // portfolio's message the caption carries below the suggestion; the label fits its text.
    form.CalcRisk()->adjustSize();
}

// The model list, its choice kept. The target is the chosen model of field 560, else the
// model this grading suggested: a target other than the earlier choice (the list's text, else
// field 560) selects the earlier choice, one equal to it selects the target.
// fault: the list's own selection would apply the model it shows after every answer, over the
// agent's own changes of the allocation, so the refill never applies one; and a client who
// chose no model gets no first entry selected, which the tab would store in field 560 as the
// client's own choice.
void refill_models(AllocationTab& form, const std::string& graded) {
    QComboBox* box = form.InvestRisk();
    std::string choice = from_q(box->currentText());
    if (choice.empty()) choice = g_aryData(kChosenModelField);
    form.filling_models = true;
    box->clear();
    for (rt::Integer m = 0; m < g_udtFundHeader.ModelCount && m < rt::Integer(g_udtFundHeader.ModelNames.size()); ++m)
        box->addItem(to_q(g_udtFundHeader.ModelNames[std::size_t(m)]));
    g_intInvestRiskCount = rt::Integer(std::min(box->count(), int(g_astrInvestRiskList.ubound())));
    for (int k = 1; k <= g_intInvestRiskCount; ++k) g_astrInvestRiskList(k) = from_q(box->itemText(k - 1));
    const bool empty = box->count() == 0;
    box->setVisible(!empty);
    form.Label3_0()->setVisible(!empty);
    box->setCurrentIndex(-1);
    if (!empty) {
        std::string target = rt::UCase(g_aryData(kChosenModelField));
        if (target.empty()) target = rt::UCase(graded);
        const std::string wanted = target != rt::UCase(choice) ? choice : target;
        if (!target.empty() && !wanted.empty()) box->setCurrentIndex(box->findText(to_q(wanted), Qt::MatchFixedString));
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
    // Taller than the input area: the page scrolls it.
    setMinimumSize(kViewLeft + 760, kViewTop + kViewHeight);
    for (int i = 0; i < 5; ++i) {
        options_[std::size_t(i)] = new QRadioButton(kOptionCaptions[i], this);
        options_[std::size_t(i)]->setObjectName(QString("AllocateOption(%1)").arg(i));
        options_[std::size_t(i)]->setGeometry(kViewLeft + i * 150, 4, 146, 20);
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
    build_product_view();
    build_current_view();
}

// The tab sits in the page's scroll area. The class has no meta-object of its own, so
// findChild would take any widget for it: each descendant is cast instead.
AllocationTab* AllocationTab::of(QWidget* page) {
    for (QWidget* child : page->findChildren<QWidget*>())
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
    if (watched == grid_) {
        if (event->type() == QEvent::FocusOut && !quiet) grdPremAlloc_SelChange(true);
        if (event->type() == QEvent::KeyPress) {
            // Every character key is the grid's key press; Tab moves the focus on.
            const QString text = static_cast<QKeyEvent*>(event)->text();
            if (text.size() == 1 && text[0] != '\t') {
                grdPremAlloc_KeyPress(text[0].unicode() < 128 ? char(text[0].unicode()) : '\0');
                return true;
            }
        }
    }
    for (int k = 0; k < 6; ++k) {
        if (watched != fields_[std::size_t(k)]) continue;
        if (event->type() == QEvent::FocusIn) {
            QLineEdit* field = fields_[std::size_t(k)];
            QMetaObject::invokeMethod(field, [field] { field->selectAll(); }, Qt::QueuedConnection);
        }
        if (event->type() == QEvent::FocusOut) AllocateFld_LostFocus(k);
        if (event->type() == QEvent::KeyPress) {
            const QString text = static_cast<QKeyEvent*>(event)->text();
            if (text.size() == 1 && text[0].unicode() >= ' ' && text[0] != '.' && !text[0].isDigit()) return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void AllocationTab::SetupPlanType() {
    // The page kept with the client, unless the last edits changed the case: then the
    // product allocation, where the change shows.
    if (g_aryData(cf::AllocationPage).empty()) g_aryData(cf::AllocationPage) = "2";
    const int option = g_intDataChanged != 0 ? 1 : int(rt::CInt(rt::Val(g_aryData(cf::AllocationPage))));
    read_profile_passed = ReadRiskQuestions();
    g_intCurrentQuestion = 1;
    view_graphic_->hide();
    steps_[0]->setEnabled(false);
    bool incomplete = false;
    filling_models = true;
    GradeRiskQuestions(*this, incomplete);
    filling_models = false;
    ShowRiskQuestion(*this);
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
        // conflict: the message would name "<BaseDir>\Rovo\Quest.cnt", yet the questionnaire's
        // reader looks for it in other places; the reader's routine holds, and the message
        // names the file or folder it did not find.
        if (!read_profile_passed) plat::MsgBox(risk_questions_missing(), plat::vbOKOnly);
        break;
    case 1: product_allocation(); break;
    case 3:
        if (isVisible() && on_introduction) on_introduction();
        break;
    case 4:
        if (isVisible() && on_report) on_report();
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
    // fault: the answer is stored in the client; left unmarked, a close or another client
    // opened next would drop it without asking to save.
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
    // Centred on the screen, not over the main window.
    plat::qt::centre_on_screen(*graphic);
    graphic->show();
}

// The compact arrangement has no models to apply.
void AllocationTab::InvestRisk_Click() {
    if (filling_models || g_udtAllocationOptions.compact_layout) return;
    ApplyAllocationModel(*this, from_q(invest_risk_->currentText()));
    g_blnClientChanged = true;
}

namespace {

// The fund record's description and information file: its 250-character spare text and the
// first of the spare texts after it.
std::string fund_description(const engine::FundRecord& f) { return rt::Trim(f.Fixed46); }
std::string fund_information_file(const engine::FundRecord& f) { return rt::Trim(f.Texts47[0]); }

const engine::FundRecord* fund_named(const std::string& name) {
    const rt::Long position = FundIndexByName(name);
    return position > 0 && std::size_t(position) < g_aryFunds.size() ? &g_aryFunds[std::size_t(position)] : nullptr;
}

double field_number(const QLineEdit* field) {
    try {
        return rt::Val(from_q(field->text()));
    } catch (const rt::Error&) {
        return 0;
    }
}

QColor system_or_number(rt::Long colour, bool text) {
    if (colour == kButtonText) return QApplication::palette().color(QPalette::ButtonText);
    if (colour & 0x80000000) return QApplication::palette().color(text ? QPalette::WindowText : QPalette::Button);
    return colour_of_number(colour);
}

}  // namespace

void AllocationTab::set_colour(QWidget* w, rt::Long colour, bool text) {
    w->setProperty("colour", qlonglong(colour));
    QPalette palette = w->palette();
    palette.setColor(text ? QPalette::WindowText : QPalette::Window, system_or_number(colour, text));
    w->setPalette(palette);
    if (!text) w->setAutoFillBackground(true);
}

rt::Long AllocationTab::colour(const QWidget* w) { return rt::Long(w->property("colour").toLongLong()); }

void AllocationTab::build_product_view() {
    QWidget* view = views_[1];
    grid_ = new FlexGrid(view);
    grid_->setObjectName("grdPremAlloc");
    grid_->setGeometry(0, 32, 425, 250);
    grid_->installEventFilter(this);
    connect(grid_, &QTableWidget::currentCellChanged, this, [this](int, int, int previous_row, int previous_col) {
        fund_moved(previous_row, previous_col);
    });
    connect(grid_, &QTableWidget::cellDoubleClicked, this, [this] { grdPremAlloc_DblClick(); });
    auto label = [view](const char* name, const QString& text, QRect at) {
        auto* l = new QLabel(text, view);
        l->setObjectName(name);
        l->setGeometry(at);
        return l;
    };
    total_caption_ = label("lblAssetAllocTotal", "Total Percentage:", {0, 288, 105, 20});
    total_ = label("lblAssetTotal", "", {108, 288, 40, 20});
    fund_count_ = label("Label3(2)", "", {160, 288, 200, 20});
    fund_desc_ = label("FundDesc", "", {0, 310, 425, 60});
    fund_desc_->setWordWrap(true);
    fund_desc_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    mode_label_ = label("Label3(5)", "Input percentage or dollar amount?", {0, 372, 220, 22});
    const char* const modes[2] = {"Percent", "Amount"};
    for (int k = 0; k < 2; ++k) {
        modes_[std::size_t(k)] = new QRadioButton(modes[k], view);
        modes_[std::size_t(k)]->setObjectName(QString("PctAmtOpt(%1)").arg(k));
        modes_[std::size_t(k)]->setGeometry(225 + k * 90, 372, 85, 22);
        modes_[std::size_t(k)]->hide();
    }
    mode_label_->hide();
    build_meter(view);
    build_asset_types(view);
}

void AllocationTab::build_meter(QWidget* view) {
    // The frame outlines the meter: its greyed bands take the window's own colour, and the
    // labels beside them would otherwise stand beside nothing.
    auto* frame = new QFrame(view);
    frame->setFrameShape(QFrame::Box);
    frame->setLineWidth(1);
    meter_ = frame;
    meter_->setObjectName("picTolerance");
    meter_->setGeometry(kMeterLeft, kMeterTop, kBandWidth, 21 * kBandHeight + 2);
    for (int b = 0; b < 21; ++b) {
        auto* band = new QWidget(meter_);
        band->setObjectName(QString("RiskoMeter(%1)").arg(b));
        band->setGeometry(1, 1 + (20 - b) * kBandHeight, kBandWidth - 2, kBandHeight);
        bands_[std::size_t(b)] = band;
    }
    for (int k = 0; k < 19; ++k) {
        auto* l = new QLabel(view);
        l->setObjectName(QString("Tolerance(%1)").arg(k));
        l->setGeometry(kMeterLeft + kBandWidth + 4, kMeterTop + (19 - k) * kBandHeight - 2, 185 - kBandWidth, 16);
        tolerance_[std::size_t(k)] = l;
    }
    maximum_ = new QLabel(view);
    maximum_->setObjectName("Maximum");
    maximum_->setGeometry(kMeterLeft, kMeterTop - 18, 185, 16);
    minimum_ = new QLabel(view);
    minimum_->setObjectName("Minimum");
    minimum_->setGeometry(kMeterLeft, kMeterTop + 21 * kBandHeight + 2, 185, 16);
    custom_tolerance_ = new QLabel(view);
    custom_tolerance_->setObjectName("CustomTolerance");
    custom_tolerance_->setGeometry(kMeterLeft, kMeterTop + 21 * kBandHeight + 22, 185, 16);
}

void AllocationTab::build_current_view() {
    QWidget* view = views_[2];
    auto* text = new QLabel(
        "Please indicate how your money is invested in the following investment classes. For example, if you had "
        "$10,000 in your overall investment and $1,000 is invested in US Stocks use 10%.",
        view);
    text->setWordWrap(true);
    text->setGeometry(0, 0, 600, 48);
    for (int k = 0; k < 6; ++k) {
        auto* caption = new QLabel(kAssetClasses[k], view);
        caption->setGeometry(20, 62 + k * 30, 170, 22);
        auto* field = new QLineEdit(view);
        field->setObjectName(QString("AllocateFld(%1)").arg(k));
        field->setGeometry(200, 60 + k * 30, 80, 24);
        field->setAlignment(Qt::AlignRight);
        field->installEventFilter(this);
        fields_[std::size_t(k)] = field;
    }
    fields_total_ = new QLabel("100%", view);
    fields_total_->setObjectName("AllocateLabel(8)");
    fields_total_->setGeometry(200, 62 + 6 * 30, 80, 22);
    fields_total_->setAlignment(Qt::AlignRight);
}

// A move of the current cell by the code leaves the cell as a move by the user does.
bool AllocationTab::move_cursor(int row, int col) {
    if (row >= grid_->Rows() || col >= grid_->Cols()) return false;
    if (row != grid_->Row() || col != grid_->Col()) grdPremAlloc_LeaveCell(grid_->Row(), grid_->Col());
    const bool was_quiet = quiet;
    quiet = true;
    grid_->setRow(row);
    grid_->setCol(col);
    quiet = was_quiet;
    return true;
}

void AllocationTab::fund_moved(int previous_row, int previous_col) {
    if (quiet || previous_row < 0 || previous_col < 0) return;
    grdPremAlloc_LeaveCell(previous_row + grid_->FixedRows(), previous_col);
    grdPremAlloc_SelChange(false);
}

std::string AllocationTab::fund_name_of_row() { return rt::Trim(grid_->TextMatrix(grid_->Row(), 0)); }

void AllocationTab::grdPremAlloc_SelChange(bool leaving) {
    g_intAllocCurrentRow = rt::Integer(grid_->Row());
    ShowRiskMeter(*this, leaving);
    // The name cell of a grouped grid is indented: the fund is found by the name itself.
    const std::string name = fund_name_of_row();
    const engine::FundRecord* fund = fund_named(name);
    fund_desc_->setText(to_q(fund && !fund_description(*fund).empty()
                                 ? rt::Trim(fund->FundName) + " - " + fund_description(*fund)
                                 : "Fund description has not been defined for '" + name + "'."));
    move_cursor(g_intAllocCurrentRow, g_intAllocEditColumn);
}

void AllocationTab::grdPremAlloc_LeaveCell(int row, int col) {
    new_entry_ = true;
    if (col != g_intAllocEditColumn || row == 0 || row >= grid_->Rows()) return;
    try {
        grid_->setTextMatrix(row, col, rt::Format(rt::Val(grid_->TextMatrix(row, col)), "###,###,###,##0"));
    } catch (const rt::Error&) {
    }
}

void AllocationTab::grdPremAlloc_KeyPress(char key) {
    if (grid_->Row() < 1) return;
    g_blnClientChanged = true;
    const int row = grid_->Row();
    if (new_entry_) {
        grid_->setTextMatrix(row, g_intAllocEditColumn, "0");
        new_entry_ = false;
    }
    move_cursor(row, g_intAllocEditColumn);
    std::string text = grid_->TextMatrix(row, g_intAllocEditColumn);
    if (key >= '0' && key <= '9') {
        if (text.size() > 2) return;
        text += key;
    } else if (key == '\b') {
        if (!text.empty()) text.pop_back();
    } else {
        return;
    }
    grid_->setTextMatrix(row, g_intAllocEditColumn, rt::CStr(rt::Val(text.empty() ? "0" : text)));
}

void AllocationTab::grdPremAlloc_DblClick() {
    const int row = grid_->Row();
    move_cursor(row, 0);
    const std::string name = fund_name_of_row();
    const engine::FundRecord* fund = fund_named(name);
    const std::string file = fund ? fund_information_file(*fund) : std::string();
    if (file.empty()) {
        plat::MsgBox("An additional information file has not been defined for '" + name + "'.");
    } else if (rt::file_exists(UserDir + "\\" + file)) {
        open_document(rt::resolve_path(UserDir + "\\" + file));
    } else {
        plat::MsgBox("The additional information file for '" + name + "'\r could not be found in " + shown_path(UserDir) + ".",
                     plat::vbCritical);
    }
    move_cursor(row, 2);
}

void AllocationTab::AllocateFld_KeyPress(int index, char key) {
    QLineEdit* field = fields_[std::size_t(index)];
    if (key == '\b') field->backspace();
    else if (key == '.' || (key >= '0' && key <= '9')) field->insert(QString(QChar(key)));
}

void AllocationTab::AllocateFld_LostFocus(int index) {
    QLineEdit* field = fields_[std::size_t(index)];
    const std::string text = engine::FormatByCompany(field_number(field), "##0.00");
    field->setText(to_q(text));
    // fault: the allocation typed is stored in the client; left unmarked, a close or another
    // client opened next would drop it without asking to save.
    if (g_aryData(cf::CurrentAllocationFirst + index) != text) g_blnClientChanged = true;
    g_aryData(cf::CurrentAllocationFirst + index) = text;
    show_current_total();
}

void AllocationTab::show_current_total() {
    double total = 0;
    for (const QLineEdit* field : fields_) total += field_number(field);
    set_colour(fields_total_, total == 100 ? kButtonText : kRed, true);
    fields_total_->setText(to_q(engine::FormatByCompany(total / 100, "##0.00%")));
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
    const rt::Integer chosen = shown_answer(q);
    if (chosen > 0) form.Option1(chosen - 1)->setChecked(true);
}

void GradeRiskQuestions(AllocationTab& form, bool& incomplete) {
    form.CalcRisk()->hide();
    incomplete = false;
    for (rt::Integer q = 1; q <= g_intTotalQuestions; ++q)
        if (!answered(q)) incomplete = true;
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
