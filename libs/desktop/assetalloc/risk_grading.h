#pragma once
// The carriers' rules that turn questionnaire answers into risk points and a suggested model
// portfolio. The workbench grades through this as well as outside callers of the class.
#include <functional>
#include <string>

#include "runtime/basic_types.h"

namespace KestBMSAssetAlloc {

struct RiskGrade {
    double RiskPoints = 0;
    std::string ModelCode;
    std::string ModelName;
};

// The answer number a stored answer text stands for: its leading number to the nearest whole
// (halves to even); below 0 or above 20 it is no answer (0).
rt::Integer answer_number(const std::string& stored_answer);

// Points of question q: `points(q, a)` for the chosen answer a of question q.
using AnswerOf = std::function<rt::Integer(rt::Integer q)>;
using PointsOf = std::function<double(rt::Integer q, rt::Integer a)>;

// Grades N questions under the rule of the company code (trimmed, any case).
RiskGrade grade_risk_profile(const std::string& company_id, rt::Integer total_questions, const AnswerOf& answer,
                             const PointsOf& points);

}  // namespace KestBMSAssetAlloc
