#pragma once
// The calculation-data export: everything the calculation produced as one XML document
// (root KestCE), handed through an XSL template to the result file a calling system reads.
#include <string>

namespace engine {

// Builds the document, writes the ".Test.xml" copy when the command line asks for
// DIFFERENCE (not for run kind 94) and transforms it with the template of ControlText(ctl_text::XmlExportTemplate)
// into ControlText(ctl_text::XmlExportOutput) (defaults <ProgDir>\Template1.xsl and <UserDir>\<session>.xml). A
// failed transform puts its reason into ControlText(ctl_text::XmlExportFailure) of the rewritten control file; the
// run goes on.
void ExportCalcDataXml();

// The untransformed document, lines separated by CR, in the declared code page.
std::string CalcDataXml();

// A case text with the five markup characters as entities and only the characters of the
// kept set: letters, digits, CR, blank and the listed signs; the rest are left out.
std::string XmlEscape(const std::string& text);

}  // namespace engine
