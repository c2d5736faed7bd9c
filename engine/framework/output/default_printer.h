#pragma once
// After a preview the print engine puts back the printer that was the default when the
// preview began. The default is the user's own CUPS default (~/.cups/lpoptions); the
// system-wide default is never touched, and CUPS programs read the file on each use.
#include <string>
#include <vector>

namespace engine {

// Makes a printer CUPS knows the user's default; an empty or unknown name changes nothing.
void SetDefaultPrinter(const std::string& printer_name);

// The same against a given list of known printers, for the tests.
void set_user_default_printer(const std::string& printer_name, const std::vector<std::string>& known_printers);

// After a preview: the printer remembered when it began is made the default again when the
// default is now another one (a print dialog may have changed it). Every failure is ignored:
// the run is done by then. "" remembers no printer (none was installed).
void RestoreDefaultPrinter(const std::string& remembered);

// The same against a given current default and list of known printers, for the tests.
void restore_user_default_printer(const std::string& remembered, const std::string& current,
                                  const std::vector<std::string>& known_printers);

// The user's default printer named in ~/.cups/lpoptions; "" when none is.
std::string user_default_printer();

}  // namespace engine
