/*
 * Tests the questionnaire reader by itself and then at work behind the allocation tab. The first
 * fixture writes small QUEST.CNT texts into the test's own folders and looks at the global tables
 * and the recorded messages. The second builds on it: it copies in the demo carrier's files, reads
 * them and opens a real tab. Answers given there pass through the click handler into the client
 * fields from 536 on, and the tests read the outcome back from fields and widgets. Those tables
 * and fields are shared by the whole program, so each test starts by resetting them.
 */
#include "desk/funds/risk_questions.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "desk/core/premium_allocation_file.h"
#include "desk/dialogs/dialog_test_fixture.h"
#include "desk/funds/allocation_tab.h"
#include "desk/screens/flex_grid.h"
#include "desk/support/portfolio_file.h"
#include "libs/desktop/assetalloc/cls_asset_alloc.h"
#include "platform/class_factory.h"
#include "runtime/paths.h"

namespace desk {
namespace {

// The tables under test are globals that outlive a test, so the fixture empties them before each
// one.
class RiskQuestionsTest : public testing::ClientFolderTest {
protected:
    void SetUp() override {
        ClientFolderTest::SetUp();
        reset_risk_questions();
        reset_portfolio_tables();
        // Makes room for the fields used below, among them the fund pairs from 421, the answers
        // from 536 and the chosen model in 560.
        g_aryData.redim(0, 999);
    }
    void TearDown() override {
        reset_premium_allocation_file();
        ClientFolderTest::TearDown();
    }
    // Writes to the second place the reader looks, so this text is read as long as the ALLOCATE
    // folder holds no QUEST.CNT.
    void program_questions(const std::string& text) const { inst.write(inst.prog + "/QUEST.CNT", text); }
    std::vector<std::string> prompts() const {
        std::vector<std::string> out;
        for (const auto& m : messages->shown()) out.push_back(m.prompt);
        return out;
    }
};

// One text holds the format's special cases together: answers before the first question, lines
// without a slash, a score that is no number, a second slash, a picture name and a closing mark.
TEST_F(RiskQuestionsTest, ReadsQuestionsAnswersScoresAndPictureNames) {
    program_questions(
        "9/before any question\r\n"
        "*\r\nFirst\\n question\r\n"
        "1 /  blanks kept after the slash\r\n"
        "a comment without a slash\r\n\r\n"
        "x/not a number scores 0\r\n"
        "7/a/b\r\n"
        "*chart.bmp,12\r\nSecond\r\n"
        "2.5/only\\n one\r\n"
        "*\r\n");  // a closing mark with no text after it
    ASSERT_TRUE(ReadRiskQuestions());
    // The closing "*" is the last line and has no text after it, so it opens no third question.
    EXPECT_EQ(g_intTotalQuestions, 2);
    // The file holds a backslash and the letter n as two characters, not a line break, and the
    // reader takes both out.
    EXPECT_EQ(g_astrQuestions(1), "First question");
    EXPECT_EQ(g_astrQuestionPictureFiles(1), "");
    // The name runs from after the "*" up to the comma, so "*chart.bmp,12" gives "chart.bmp" and
    // the rest is dropped.
    EXPECT_EQ(g_astrQuestionPictureFiles(2), "chart.bmp");
    EXPECT_EQ(g_astrQuestionAnswers(1, 1), "  blanks kept after the slash");
    EXPECT_EQ(g_avarAnswerScores(1, 1), 1);
    // The comment and the blank line have no slash and use up no answer number, so the "x" line is
    // answer 2. Its score does not read as a number and becomes 0.
    EXPECT_EQ(g_avarAnswerScores(1, 2), 0);
    // The line is split at its first slash; later ones belong to the answer's text.
    EXPECT_EQ(g_astrQuestionAnswers(1, 3), "a/b");
    EXPECT_EQ(g_avarAnswerScores(1, 3), 7);
    EXPECT_EQ(g_astrQuestionAnswers(1, 4), "");
    EXPECT_EQ(g_astrQuestionAnswers(2, 1), "only one");
    EXPECT_EQ(g_avarAnswerScores(2, 1), 2.5);
    // Before any "*" the question number is still 0, so the answer lands in row 0, outside the
    // questions counted from 1.
    EXPECT_EQ(g_astrQuestionAnswers(0, 1), "before any question");
    EXPECT_TRUE(messages->shown().empty());
}

TEST_F(RiskQuestionsTest, TheAllocateFolderComesFirstAndAMissingFileIsNamed) {
    program_questions("*\r\nIn the program folder\r\n1/yes\r\n");
    inst.write(inst.base + "/ALLOCATE/QUEST.CNT", "*\r\nIn the allocate folder\r\n1/yes\r\n");
    ASSERT_TRUE(ReadRiskQuestions());
    EXPECT_EQ(g_astrQuestions(1), "In the allocate folder");

    // The ALLOCATE folder itself stays for now. The reader then falls back to the program folder,
    // and the first message names the file there; once the folder is gone too, the second names
    // the folder.
    std::filesystem::remove(inst.base + "/ALLOCATE/QUEST.CNT");
    std::filesystem::remove(inst.prog + "/QUEST.CNT");
    EXPECT_FALSE(ReadRiskQuestions());
    std::filesystem::remove_all(inst.base + "/ALLOCATE");
    EXPECT_FALSE(ReadRiskQuestions());
    // The tables are emptied before the file is looked for, so the question read earlier is gone
    // although nothing replaced it.
    EXPECT_EQ(g_intTotalQuestions, 0);
    EXPECT_EQ(prompts(), (std::vector<std::string>{inst.prog + "/QUEST.CNT not found", inst.base + "/ALLOCATE not found"}));
    for (const auto& shown : messages->shown()) EXPECT_EQ(shown.style, plat::vbOKOnly);
}

// Answers of question 25 on would land in the chosen and suggested model fields; a sixth
// answer has no button: such a file is refused, and nothing of an earlier one stays.
TEST_F(RiskQuestionsTest, RefusesWhatTheTablesCannotHoldAndKeepsNothingStale) {
    program_questions("*\r\nOld question\r\n1/a\r\n2/b\r\n3/c\r\n");
    ASSERT_TRUE(ReadRiskQuestions());
    std::string many;
    // One question more than the limit of 24. The first 24 are already in the tables when the 25th
    // is met.
    for (int q = 1; q <= 25; ++q) many += "*\r\nQ" + std::to_string(q) + "\r\n1/yes\r\n";
    program_questions(many);
    EXPECT_FALSE(ReadRiskQuestions());
    EXPECT_EQ(g_intTotalQuestions, 0);
    // Neither the old question nor the new "Q1" may stay: a refusal empties the half-filled
    // tables.
    EXPECT_EQ(g_astrQuestions(1), "");
    program_questions("*\r\nSix answers\r\n1/a\r\n2/b\r\n3/c\r\n4/d\r\n5/e\r\n6/f\r\n");
    EXPECT_FALSE(ReadRiskQuestions());
    // One message from each refused file; the reading that worked said nothing.
    ASSERT_EQ(messages->shown().size(), 2u);
    EXPECT_NE(messages->shown()[0].prompt.find("at most 24 questions of at most 5 answers"), std::string::npos);

    program_questions("*\r\nNew question\r\n1/only\r\n");
    ASSERT_TRUE(ReadRiskQuestions());
    EXPECT_EQ(g_astrQuestionAnswers(1, 2), "") << "the old second answer is gone";
    many.clear();
    // Exactly 24 questions still fit, which fixes the limit from the other side.
    for (int q = 1; q <= 24; ++q) many += "*\r\nQ" + std::to_string(q) + "\r\n1/yes\r\n";
    program_questions(many);
    EXPECT_TRUE(ReadRiskQuestions());
    EXPECT_EQ(g_intTotalQuestions, 24);
}

TEST_F(RiskQuestionsTest, AnotherReadingLeavesNothingOfTheLastOne) {
    program_questions("*\r\nFirst\r\n1/a\r\n2/b\r\n3/c\r\n*pic.bmp\r\nSecond\r\n1/x\r\n");
    ASSERT_TRUE(ReadRiskQuestions());
    // With no comma the name runs to the end of the line.
    ASSERT_EQ(g_astrQuestionPictureFiles(2), "pic.bmp");
    // The same two questions, now with one answer fewer and no picture, so a slot that is not
    // emptied would show its old content.
    program_questions("*\r\nFirst\r\n1/a\r\n2/b\r\n*\r\nSecond\r\n1/x\r\n");
    ASSERT_TRUE(ReadRiskQuestions());
    EXPECT_EQ(g_astrQuestionAnswers(1, 3), "") << "no third answer shown from the last reading";
    EXPECT_EQ(g_avarAnswerScores(1, 3), 0);
    EXPECT_EQ(g_astrQuestionPictureFiles(2), "");
}

// Lines end at a carriage return (with or without a line feed after it); a line feed
// alone stays in the line.
TEST_F(RiskQuestionsTest, ALineFeedAloneEndsNoLine) {
    program_questions("*\nLF question\n1/lf answer\n");
    ASSERT_TRUE(ReadRiskQuestions());
    // The whole text is one line that starts with "*" and is also the last, so it is taken as a
    // closing mark. The reading still succeeds, with no questions.
    EXPECT_EQ(g_intTotalQuestions, 0) << "one line: a question mark with nothing after it";
    // Mixes a bare CR with CR LF, and puts a lone line feed inside an answer, where it must stay.
    program_questions("*\rCR question\r1/cr answer\r\n*\r\nSecond\r\n1/a\nb\r\n");
    ASSERT_TRUE(ReadRiskQuestions());
    EXPECT_EQ(g_intTotalQuestions, 2);
    EXPECT_EQ(g_astrQuestions(1), "CR question");
    EXPECT_EQ(g_astrQuestionAnswers(1, 1), "cr answer");
    EXPECT_EQ(g_astrQuestionAnswers(2, 1), "a\nb");
}

// The demo carrier's questionnaire and portfolios on the allocation tab, answered as an
// agent answers them.
class RiskTabTest : public RiskQuestionsTest {
protected:
    // The order matters: the libraries and files must be there before the premium allocation and
    // portfolios are read, and those before the tab sets up its plan.
    void SetUp() override {
        RiskQuestionsTest::SetUp();
        register_ini_library();
        register_allocation_library();
        AllocationTab::answer_pause_ms = 0;
        inst.write(inst.prog + "/QUEST.CNT", rt::read_file(std::string(KEST_PROG_DIR) + "/QUEST.CNT"));
        for (const char* file : {"premalloc.ini", "PremAl.Ali", "Portfolio.INI"})
            inst.write(inst.company + "/" + file, rt::read_file(std::string(KEST_PROG_DIR) + "/Larkspur/" + file));
        g_aryData(8) = "Larkspur Flex UL";
        ReadWritePremAlloc("READ");
        ReadPortfoliosText();
        tab = std::make_unique<AllocationTab>();
        tab->resize(800, 520);
        tab->show();
        tab->SetupPlanType();
    }
    // Answers are counted from 1 here, as they are stored, while the tab's labels are counted from
    // 0.
    void answer(int a) { tab->lblResponse_Click(a - 1); }
    std::string number() const { return tab->lblQuestionNumber()->text().toStdString(); }

    std::unique_ptr<AllocationTab> tab;
};

// Walks the whole questionnaire: the suggestion stays hidden until the sixth answer, then the
// grade is stored and the product allocation opens. The suggested model must not be taken for one
// the client chose.
TEST_F(RiskTabTest, SixAnswersGradeModerateAndOpenTheProductAllocation) {
    EXPECT_EQ(number(), "Question 1 of 6");
    EXPECT_FALSE(tab->Option1(4)->isHidden());  // question 1 has five answers
    EXPECT_EQ(tab->lblResponse(0)->text(), "Within 2 years");
    EXPECT_FALSE(tab->AssetAllocButton(0)->isEnabled());
    EXPECT_TRUE(tab->AllocateView(2)->isVisible()) << "no view kept: Current Allocation";
    const int answers[] = {3, 3, 2, 2, 3, 2};
    for (int q = 1; q <= 6; ++q) {
        EXPECT_TRUE(tab->CalcRisk()->isHidden()) << "question " << q << " still open";
        answer(answers[q - 1]);
        // After the sixth answer the tab goes back to question 1, so there is no seventh number to
        // check.
        if (q < 6) {
            EXPECT_EQ(number(), "Question " + std::to_string(q + 1) + " of 6");
        }
    }
    // The answer to question q is kept in field 535 + q, so 541 holds the answer to question 6.
    EXPECT_EQ(g_aryData(541), "2");
    EXPECT_EQ(g_aryData(kSuggestedModelField), "Moderate");
    const std::string caption = tab->CalcRisk()->text().toStdString();
    // rfind from position 0 gives 0 exactly when the caption starts with this text; what follows
    // it is left open.
    EXPECT_EQ(caption.rfind("Your suggested risk tolerance based on questionnaire responses is:  Moderate  ( <---- )\n     An even split", 0), 0u)
        << caption;
    EXPECT_TRUE(tab->CalcRisk()->isVisible());
    EXPECT_GE(tab->CalcRisk()->height(), tab->CalcRisk()->sizeHint().height()) << "the message below is not cut off";
    EXPECT_EQ(g_intCurrentQuestion, 1);
    EXPECT_TRUE(tab->AllocateOption(1)->isChecked());
    EXPECT_TRUE(tab->AllocateView(1)->isVisible());
    EXPECT_EQ(tab->grdPremAlloc()->TextMatrix(1, 0), "Fixed  (50%)") << "grouped by the Moderate portfolio";
    EXPECT_FALSE(tab->AssetAllocButton(0)->isEnabled());
    EXPECT_EQ(tab->InvestRisk()->currentText(), "") << "no model chosen: the suggestion is not taken for one";
    EXPECT_EQ(g_aryData(kChosenModelField), "");
    EXPECT_EQ(g_aryData(421), "") << "the refill applies no model";
    EXPECT_TRUE(g_blnClientChanged);

    // The answer already stored changes nothing; another one grades again.
    answer(3);
    // The stored answer to question 1 is already 3, so the click moves nothing on.
    EXPECT_EQ(g_intCurrentQuestion, 1);
    answer(1);
    EXPECT_EQ(g_intCurrentQuestion, 2);
    answer(1);
    // The answers are now 1, 1, 2, 2, 3, 2: the two changed ones are enough to move the grade from
    // Moderate.
    EXPECT_EQ(g_aryData(kSuggestedModelField), "Conservative") << "the shortest horizon";

    // Unanswering a question hides the suggestion and keeps the last one.
    g_aryData(538).clear();
    // Starts as the opposite of what is expected, so the check below fails if the grading never
    // sets it.
    bool incomplete = false;
    GradeRiskQuestions(*tab, incomplete);
    EXPECT_TRUE(incomplete);
    EXPECT_TRUE(tab->CalcRisk()->isHidden());
    EXPECT_EQ(g_aryData(kSuggestedModelField), "Conservative");
}

TEST_F(RiskTabTest, PreviousStopsAtOneAndNextWrapsToTheProductAllocation) {
    // The handler is called directly, past the disabled button, to show that it stops at question
    // 1 by itself.
    tab->AssetAllocButton_Click(0);
    EXPECT_EQ(g_intCurrentQuestion, 1);
    EXPECT_FALSE(tab->AssetAllocButton(0)->isEnabled());
    // Five steps from question 1 reach question 6, the last; the next click after that wraps
    // round.
    for (int k = 0; k < 5; ++k) tab->AssetAllocButton_Click(1);
    EXPECT_EQ(number(), "Question 6 of 6");
    EXPECT_EQ(tab->lblQuestion()->text(), "How much can your yearly credits vary from one year to the next?");
    EXPECT_TRUE(tab->Option1(4)->isHidden()) << "four answers";
    EXPECT_FALSE(tab->Option1(3)->isHidden());
    EXPECT_TRUE(tab->AssetAllocButton(0)->isEnabled());
    tab->AssetAllocButton_Click(1);
    EXPECT_EQ(g_intCurrentQuestion, 1);
    EXPECT_TRUE(tab->AllocateOption(1)->isChecked());
    EXPECT_FALSE(tab->ViewGraphic()->isVisible());
}

// The question's picture opens modeless, centred on the screen whatever the main window's place.
TEST_F(RiskTabTest, TheQuestionsPictureIsCentredOnTheScreen) {
    // Puts the window in the corner, so that a picture centred on the window would miss the middle
    // of the screen.
    tab->window()->move(0, 0);
    tab->ViewGraphic_Click();
    QDialog* graphic = nullptr;
    // The click hands back no dialog, so it is sought among the open windows by its object name.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "RiskTolGraphic") graphic = qobject_cast<QDialog*>(w);
    ASSERT_NE(graphic, nullptr);
    EXPECT_FALSE(graphic->isModal());
    const QPoint centre = tab->window()->screen()->availableGeometry().center();
    // A few pixels are allowed on each axis, so the place need not match exactly.
    EXPECT_LE(std::abs(graphic->geometry().center().x() - centre.x()), 3);
    EXPECT_LE(std::abs(graphic->geometry().center().y() - centre.y()), 3);
    graphic->close();
}

TEST_F(RiskTabTest, TheModelListKeepsTheChosenModelAndHidesWhenEmpty) {
    for (int q = 1; q <= 6; ++q) g_aryData(535 + q) = "3";
    // Written in lower case on purpose: the list must still find "Aggressive".
    g_aryData(kChosenModelField) = "aggressive";
    tab->InvestRisk()->clear();  // a new client: the model chosen in its field 560
    g_aryData(421) = "1";        // the agent's own shares since the model was chosen
    g_aryData(422) = "100";
    bool incomplete = true;
    GradeRiskQuestions(*tab, incomplete);
    EXPECT_FALSE(incomplete);
    EXPECT_EQ(tab->InvestRisk()->currentText(), "Aggressive");
    EXPECT_EQ(g_aryData(422), "100") << "the refill shows the chosen model without applying it again";
    ASSERT_GE(g_intInvestRiskCount, 1);
    // The global list counts from 1, the box from 0.
    EXPECT_EQ(g_astrInvestRiskList(1), tab->InvestRisk()->itemText(0).toStdString());
    tab->InvestRisk()->setCurrentIndex(0);
    // Qt sends activated for a user's choice and not for setCurrentIndex, so the test sends it
    // itself.
    Q_EMIT tab->InvestRisk()->activated(0);
    EXPECT_EQ(g_aryData(422), "80") << "the Conservative model's fixed account";

    g_udtFundHeader.ModelCount = 0;
    GradeRiskQuestions(*tab, incomplete);
    EXPECT_TRUE(tab->InvestRisk()->isHidden());
    EXPECT_TRUE(tab->Label3_0()->isHidden());
}

// The compact arrangement of the product allocation has no models: a model chosen in the
// box changes no fund and no client.
TEST_F(RiskTabTest, TheCompactLayoutAppliesNoChosenModel) {
    for (int q = 1; q <= 6; ++q) g_aryData(535 + q) = "3";
    g_aryData(kChosenModelField) = "aggressive";
    tab->InvestRisk()->clear();
    bool incomplete = true;
    GradeRiskQuestions(*tab, incomplete);
    // A share that the Conservative model would overwrite with 80, so any applying of the model
    // shows.
    g_aryData(422) = "55";
    g_udtAllocationOptions.compact_layout = true;
    // Cleared after the grading, so that a change seen later can come from the choice alone.
    g_blnClientChanged = false;
    tab->InvestRisk()->setCurrentIndex(0);
    Q_EMIT tab->InvestRisk()->activated(0);
    EXPECT_EQ(g_aryData(422), "55");
    EXPECT_FALSE(g_blnClientChanged);
    g_udtAllocationOptions.compact_layout = false;
    // The same signal with the compact layout off does apply the model, which proves that the
    // layout held it back before.
    Q_EMIT tab->InvestRisk()->activated(0);
    EXPECT_EQ(g_aryData(422), "80") << "the Conservative model's fixed account";
    EXPECT_TRUE(g_blnClientChanged);
}

// A client file may hold any text in an answer field: one that is no answer 1 to 5 leaves
// its question open instead of reaching past the answer buttons.
TEST_F(RiskTabTest, AStoredAnswerBeyondTheButtonsIsNoAnswer) {
    g_aryData(536) = "7";
    ShowRiskQuestion(*tab);
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(tab->Option1(i)->isChecked());
    // Questions 2 to 6 are answered, so the incomplete result can come from question 1 alone.
    for (int q = 2; q <= 6; ++q) g_aryData(535 + q) = "2";
    bool incomplete = false;
    GradeRiskQuestions(*tab, incomplete);
    EXPECT_TRUE(incomplete);
}

// A stored answer names its button by the number less 1 brought to a whole number, and
// counts as given whenever it reads as a number other than 0 within the buttons.
TEST_F(RiskTabTest, AStoredAnswerIsReadAsANumber) {
    struct Row {
        const char* stored;
        int button;  // -1: none checked
        bool given;
    };
    // Halves go to the even number: "1.5" less 1 is 0.5 and gives button 0, "2.5" less 1 is 1.5
    // and gives button 2. "0.4" and "-1" fall below button 0 and check none, yet count as given
    // because they are not 0.
    for (const Row& r : {Row{"1.5", 0, true}, Row{"2.5", 2, true}, Row{"0.4", -1, true}, Row{"-1", -1, true},
                         Row{"", -1, false}, Row{"0", -1, false}, Row{"5", 4, true}}) {
        g_aryData(536) = r.stored;
        ShowRiskQuestion(*tab);
        for (int i = 0; i < 5; ++i) EXPECT_EQ(tab->Option1(i)->isChecked(), i == r.button) << r.stored << " button " << i;
        EXPECT_EQ(answered(1), r.given) << r.stored;
    }
}

// A client who chose no model and has no suggestion yet is shown none: the tab would store
// a model shown as the client's own choice.
TEST_F(RiskTabTest, NoModelIsShownAsChosenBeforeAnyChoice) {
    bool incomplete = false;
    GradeRiskQuestions(*tab, incomplete);
    EXPECT_TRUE(incomplete);
    // The box must have models in it, or the missing selection checked next would prove nothing.
    EXPECT_GT(tab->InvestRisk()->count(), 0);
    EXPECT_EQ(tab->InvestRisk()->currentIndex(), -1);
}

// A grading library that cannot be had is said and leaves the suggestion as it was; the
// answer is kept and the questionnaire goes on.
TEST_F(RiskTabTest, AGradingThatFailsIsShownAndKeepsTheSuggestion) {
    g_aryData(kSuggestedModelField) = "Balanced";
    // With these five stored, the answer to question 1 completes the set and starts the grading.
    for (int q = 2; q <= 6; ++q) g_aryData(535 + q) = "2";
    plat::UnregisterClass(KestBMSAssetAlloc::kClassName);
    // Drops earlier messages, so that the first one found below comes from the failed grading.
    messages->clear();
    EXPECT_NO_THROW(answer(3));
    // Registered again before the checks, since a failed ASSERT leaves the test at once.
    register_allocation_library();
    ASSERT_FALSE(messages->shown().empty());
    EXPECT_EQ(messages->shown()[0].prompt.rfind("Cannot load:", 0), 0u) << messages->shown()[0].prompt;
    EXPECT_EQ(g_aryData(536), "3");
    EXPECT_EQ(g_aryData(kSuggestedModelField), "Balanced");
    EXPECT_EQ(g_intCurrentQuestion, 2);
}

TEST_F(RiskTabTest, AMissingQuestionnaireIsSaidWhereTheProgramLooks) {
    // The fixture's tab has already read the file, so it is removed and the plan set up a second
    // time.
    std::filesystem::remove(inst.prog + "/QUEST.CNT");
    tab->SetupPlanType();
    EXPECT_EQ(number(), "");
    tab->AllocateOption_Click(0);
    EXPECT_TRUE(tab->AssetAllocButton(1)->isHidden());
    ASSERT_FALSE(messages->shown().empty());
    // The file was taken from the program folder, but the message names the ALLOCATE folder,
    // because that one does not exist in this test.
    EXPECT_EQ(messages->shown().back().prompt, inst.base + "/ALLOCATE not found");
    EXPECT_EQ(messages->shown().back().style, plat::vbOKOnly) << "a plain OK box";
}

}  // namespace
}  // namespace desk
