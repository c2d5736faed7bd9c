#include "engine/framework/core/engine_errors.h"

#include "engine/framework/core/case_arrays.h"
#include "engine/framework/core/case_value_slots.h"
#include "engine/framework/core/engine_globals.h"
#include "engine/framework/core/report_text_slots.h"
#include "engine/framework/core/table_lookup.h"
#include "runtime/convert.h"
#include "runtime/paths.h"
#include "runtime/seq_file.h"
#include "runtime/strings.h"

namespace engine {

Integer g_intEngineError = 0;
Single g_sngMessageValue1 = 0, g_sngMessageValue2 = 0, g_sngMessageValue3 = 0,
       g_sngMessageValue4 = 0;
std::string g_strLastMessage;
std::string (*expand_field_codes_service)(const std::string& text) = nullptr;

namespace {
std::string report_text(rt::Long slot) {
    if (!ReportText.allocated() || slot > ReportText.ubound()) return {};
    return ReportText(slot);
}

void set_case_value(rt::Long slot, double v) {
    if (CaseValues.allocated()) CaseValues(slot) = v;
}

// The message text of the current number and whether it is a warning.
std::string build_message(bool& warning) {
    const Integer number = g_intEngineError;
    set_case_value(cv::MessageError, number);
    set_case_value(cv::MessageValue1, g_sngMessageValue1);
    set_case_value(cv::MessageValue2, g_sngMessageValue2);
    set_case_value(cv::MessageValue3, g_sngMessageValue3);
    set_case_value(cv::MessageValue4, g_sngMessageValue4);
    const std::string fallback = "1 Unknown Error" + rt::Str(rt::Long{number}) + " (" +
                                 rt::Trim(report_text(rpt::MessageItem)) + "?," + " " +
                                 rt::Trim(report_text(rpt::MessageDetail)) + ")";
    std::string text = rt::Trim(TableLookup(kMessageSection, fallback));
    warning = !text.empty() && text[0] == '0';
    set_case_value(cv::MessageError, warning ? 0 : number);
    text = rt::Mid(text, 3);
    // The lookup may have set its own number (no table, a bad section): the message is
    // about the number being reported.
    g_intEngineError = warning ? 0 : number;
    if (expand_field_codes_service) text = expand_field_codes_service(text);
    return text;
}
}  // namespace

void set_report_text(rt::Long slot, const std::string& text) {
    if (ReportText.allocated() && slot <= ReportText.ubound()) ReportText(slot) = text;
}

void set_file_error(Integer number, const std::string& path) {
    set_report_text(rpt::MissingFile, shown_path(path));
    g_intEngineError = number;
}

void set_write_error(const rt::Error& e, const std::string& path) {
    set_file_error(kErrFileWrite, path);
    set_report_text(rpt::MessageDetail, e.description);
}

void ErrorMessage(const std::string& /*prefix: only the kept form uses it*/, std::string& text) {
    bool warning = false;
    text = build_message(warning);
}

void ErrorMessage(const std::string& prefix) {
    bool warning = false;
    std::string text = build_message(warning);
    g_strLastMessage = prefix.empty() ? text : prefix + "\r\n" + text;
}

void LogError(const std::string& /*label: the step is not reported*/) {
    bool warning = false;
    std::string text = build_message(warning);
    if (warning) g_intEngineError = 0;
    rt::SeqOutput file(session_file(".ERR"), rt::SeqMode::append);
    file.raw(text + "\r\n");
    file.close();
    if (g_intEngineError > 0) g_strLastMessage = text;
}

bool CheckEditError() {
    if (g_intEngineError == 0) return false;
    const Integer number = g_intEngineError;
    bool warning = false;
    build_message(warning);
    if (g_intEngineError != 0) return true;
    g_intEngineError = number;
    LogError({});
    return false;
}

void reset_engine_errors() {
    g_intEngineError = 0;
    g_sngMessageValue1 = g_sngMessageValue2 = g_sngMessageValue3 = g_sngMessageValue4 = 0;
    g_strLastMessage.clear();
    expand_field_codes_service = nullptr;
}

}  // namespace engine
