#pragma once
// The XML result file a calling system gets beside a PDF illustration: the engine's status,
// the PDF's path, a set of case values and the yearly ledger series.
#include <string>

#include "runtime/basic_types.h"

namespace engine {

// Writes the file named by ControlText(ctl_text::XmlResultFile), replacing an earlier one. `pdf_path` and
// `report_count` are the output run's. An engine error is reported in the file (status 4
// with its message, logged once more), it does not stop the file.
void WriteXmlResult(const std::string& pdf_path, rt::Integer report_count);

}  // namespace engine
