#include "desk/funds/risk_questions.h"

#include <vector>

#include "desk/core/desk_globals.h"
#include "desk/support/utility_routines.h"
#include "platform/message_box.h"
#include "runtime/convert.h"
#include "runtime/paths.h"
#include "runtime/strings.h"

namespace desk {

rt::Integer g_intTotalQuestions = 0;
rt::Array<std::string> g_astrQuestions(0, 30);
rt::Array2<std::string> g_astrQuestionAnswers(0, 30, 0, 5);
rt::Array2<double> g_avarAnswerScores(0, 30, 0, 5);
rt::Array<std::string> g_astrQuestionPictureFiles(0, 30);
rt::Integer g_intCurrentQuestion = 1;

namespace {

// A line ends at CR or CR LF; a line feed alone is a character of the line.
std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::string line;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '\r') {
            line += c;
            continue;
        }
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        lines.push_back(std::move(line));
        line.clear();
    }
    if (!line.empty()) lines.push_back(std::move(line));
    return lines;
}

std::string without_line_marks(std::string text) { return rt::Replace(text, "\\n", ""); }

bool is_question(const std::string& line) { return !line.empty() && line[0] == '*'; }

void clear_tables() {
    g_intTotalQuestions = 0;
    g_astrQuestions.clear();
    g_astrQuestionAnswers.clear();
    g_avarAnswerScores.clear();
    g_astrQuestionPictureFiles.clear();
}

// The questionnaire holds more than the tables and the client's answer fields can take.
bool refuse(const std::string& path) {
    clear_tables();
    plat::MsgBox(shown_path(path) + " cannot be used: a risk questionnaire holds at most " + std::to_string(kMaxRiskQuestions) +
                     " questions of at most " + std::to_string(kMaxRiskAnswers) + " answers each.",
                 plat::vbExclamation);
    return false;
}

// Reads the lines into the tables; false when they do not fit.
bool fill_tables(const std::vector<std::string>& lines) {
    rt::Integer question = 0, answer = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        if (is_question(line)) {
            if (i + 1 == lines.size()) break;  // a closing "*" has no text: it ends the file
            if (++question > kMaxRiskQuestions) return false;
            answer = 0;
            if (line.size() > 1) g_astrQuestionPictureFiles(question) = line.substr(1, line.find(',') - 1);
            g_astrQuestions(question) = without_line_marks(lines[++i]);
            continue;
        }
        const std::size_t slash = line.find('/');
        if (slash == std::string::npos) continue;
        if (++answer > kMaxRiskAnswers) {
            if (question == 0) continue;  // never shown: what stands before question 1 is ignored
            return false;
        }
        g_avarAnswerScores(question, answer) = rt::Val(line.substr(0, slash));
        g_astrQuestionAnswers(question, answer) = without_line_marks(line.substr(slash + 1));
    }
    g_intTotalQuestions = question;
    return true;
}

}  // namespace

std::string risk_questions_path() {
    const std::string path = BaseDir + "\\ALLOCATE\\QUEST.CNT";
    return FileExist(path) ? path : ProgDir + "\\QUEST.CNT";
}

std::string risk_questions_missing() {
    const std::string folder = BaseDir + "\\ALLOCATE";
    return shown_path(DirectoryExist(folder) ? risk_questions_path() : folder) + " not found";
}

bool ReadRiskQuestions() {
    // fault: tables kept from an earlier reading would show a question's old answers, scores
    // and picture beside the new ones where the new file has fewer; each reading starts empty.
    clear_tables();
    const std::string path = risk_questions_path();
    if (!FileExist(path)) {
        plat::MsgBox(risk_questions_missing());  // OK alone, no icon
        return false;
    }
    try {
        if (!fill_tables(lines_of(rt::read_file(path)))) return refuse(path);
    } catch (const rt::Error&) {  // a score too large for a number
        return refuse(path);
    }
    return true;
}

rt::Integer stored_answer(rt::Integer question) {
    if (question < 1 || question > kMaxRiskQuestions) return 0;
    try {
        const double value = rt::Val(g_aryData(kRiskAnswerField + question));
        if (value < 0 || value > kMaxRiskAnswers + 1) return 0;
        const rt::Integer a = rt::CInt(value);
        return a <= kMaxRiskAnswers ? a : rt::Integer{0};
    } catch (const rt::Error&) {
        return 0;
    }
}

rt::Integer shown_answer(rt::Integer question) {
    if (question < 1 || question > kMaxRiskQuestions) return 0;
    try {
        const rt::Integer index = rt::CInt(rt::Val(g_aryData(kRiskAnswerField + question)) - 1);
        return index >= 0 && index < kMaxRiskAnswers ? rt::Integer(index + 1) : rt::Integer{0};
    } catch (const rt::Error&) {
        return 0;
    }
}

bool answered(rt::Integer question) {
    if (question < 1 || question > kMaxRiskQuestions) return false;
    const double value = rt::Val(g_aryData(kRiskAnswerField + question));
    if (value == 0) return false;
    return value < 0 || value < kMaxRiskAnswers + 0.5;  // beyond the buttons: no answer
}

void reset_risk_questions() {
    clear_tables();
    g_intCurrentQuestion = 1;
}

}  // namespace desk
