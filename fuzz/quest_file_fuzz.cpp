// The workbench's risk questionnaire (QUEST.CNT): a file is read whole into the tables or
// refused, and what is read never reaches past them or the client's answer fields.
#include "desk/core/desk_globals.h"
#include "desk/funds/risk_questions.h"
#include "fuzz/desk_case.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::fresh_workbench();
    desk::reset_risk_questions();
    fuzz::put_file(desk::ProgDir + "\\QUEST.CNT", std::string_view(reinterpret_cast<const char*>(data), size));
    const bool read = desk::ReadRiskQuestions();
    fuzz::require(desk::g_intTotalQuestions >= 0 && desk::g_intTotalQuestions <= desk::kMaxRiskQuestions,
                  "question count");
    fuzz::require(read || desk::g_intTotalQuestions == 0, "a refused file leaves no questions");
    for (rt::Integer q = 1; q <= desk::g_intTotalQuestions; ++q) (void)desk::stored_answer(q);
    return 0;
}
