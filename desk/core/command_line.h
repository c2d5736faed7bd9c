#pragma once
// What the workbench takes from its command line and from an outside interchange file
// before the company is read: the company number and the test switches.
#include <string>

#include "runtime/basic_types.h"

namespace desk {

// The whole line equals SHOWPATHS (any case).
bool is_show_paths_line(const std::string& line);

// A command-line word kept as a setting: [SWITCHES] <name> of the base folder's
// KESTAPP.INI, `word` by default, else the name itself ("DIFFERENCE", "NOEDITS", ...).
std::string switch_word(const std::string& name, const std::string& word = {});

// ALMAPATH=<n>[,<name>] on the command line, then COMPANYNUMBER of an interchange file
// written by another program.
void ReadCommandLineCompany();

// Test mode, test options, no edits and actuary functions from the command line, for the
// company's test word and actuary word (10 characters each, blanks allowed).
void ReadTestSwitches();
void read_test_switches(const std::string& test_word, const std::string& actuary_word);

}  // namespace desk
