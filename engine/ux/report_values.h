#pragma once
// What the reports print of a solved and projected UX case: the case values, the report
// texts, the face, option and annualised premium columns, and the optional outlay analysis.
namespace engine::ux {

// The report hook: runs once per case after the final edits. Errors 103 (an income solve
// without loans or withdrawals) and 55 (the 7-pay limit enforced without the owner's
// request) are logged and the hook goes on.
void SetReportTextVariables();

// Its numeric share: the loan and withdrawal indicator, the 1Y, 2Y and 4P columns, the
// withdrawal year of CaseValues(cv::WithdrawalYear) and the case values the reports read.
void set_report_values();

}  // namespace engine::ux
