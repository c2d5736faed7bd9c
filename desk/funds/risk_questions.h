#pragma once
// The risk tolerance questionnaire QUEST.CNT as the workbench keeps it: question texts and
// picture names, each answer's text and score, one set for the whole program.
#include <string>

#include "engine/framework/core/client_fields.h"
#include "runtime/basic_types.h"
#include "runtime/bounded_array.h"

namespace desk {

inline constexpr rt::Integer kMaxRiskQuestions = 24;  // answer 535 + q must stay below the chosen model
inline constexpr rt::Integer kMaxRiskAnswers = 5;     // one option button an answer
inline constexpr rt::Long kRiskAnswerField = cf::RiskAnswerBase;  // + q: the answer chosen for question q
inline constexpr rt::Long kChosenModelField = cf::ChosenModel;
inline constexpr rt::Long kSuggestedModelField = cf::SuggestedModel;

extern rt::Integer g_intTotalQuestions;
extern rt::Array<std::string> g_astrQuestions;             // questions 0 to 30
extern rt::Array2<std::string> g_astrQuestionAnswers;      // [question 0 to 30, answer 0 to 5]
extern rt::Array2<double> g_avarAnswerScores;              // [question 0 to 30, answer 0 to 5]
extern rt::Array<std::string> g_astrQuestionPictureFiles;  // questions 0 to 30
extern rt::Integer g_intCurrentQuestion;

// Where the questionnaire is read from: BaseDir\ALLOCATE\QUEST.CNT, else ProgDir\QUEST.CNT.
std::string risk_questions_path();

// What a missing questionnaire is said as: the file, or the folder of the first place when
// that folder is missing.
std::string risk_questions_missing();

// Reads the questionnaire into the tables, emptied first. A missing file or one the tables
// cannot hold is said in a message and gives false with no questions.
bool ReadRiskQuestions();

// The answer number stored for question q (0: none).
rt::Integer stored_answer(rt::Integer question);

// The answer whose button shows question q's stored answer: the stored number less 1 brought
// to a whole number (halves to even) names the button; 0 when it names none.
rt::Integer shown_answer(rt::Integer question);
// True when question q's stored answer reads as a number other than 0 and names no answer
// beyond the buttons.
bool answered(rt::Integer question);

void reset_risk_questions();

}  // namespace desk
