#pragma once
// The readable sources of the presentation program's binary kit files, their compilers
// and their dumps; a dump compiles back to the same bytes.
//
// Colstat.gra (company status settings):
//   StartPosition = 0        first position of a print run       (position 11)
//   AgeSetting = 0           1: ages on graphs are not set back   (18)
//   CompanyCode = LAR        names InputScr.<code>                (23)
//   CompanyRecord = 1        the company record holding the name  (148)
//   VariablesAsWritten = 0   1: text items keep their fields      (171)
//   PageNumbers = 1          the page-number stamp word           (254)
//   PrintWithoutDialog = 0   1: print jobs skip the print dialog  (256)
//   Company = <name>         the company records from 402, in order
//   Byte <position> = <n>    any other byte
// Concept lists (report.cnt and SALESTRK.CNT):
//   GraphFolder = <folder>   empty: the concept folder
//   Slots = 40               track slots before the page links
//   [frame names]            report.cnt: <frame> = <name>
//   [concept <name>]         one per concept, in order:
//   page = <frame> <slide time> <effect> [<page kind>]
// TypeFace.Cnt (character widths):
//   [table <t>]              t = bold + 2 (not Arial) + 4 italic
//   <code> = <width> ...     widths of consecutive codes 33 to 152
//   [substitutes]
//   <code> = <code> ...      codes 161 to 255: the code whose width stands for them
// DESCRIBE.TXT (column legends): <column> = <line 1> | <line 2>
#include <stdexcept>
#include <string>
#include <string_view>

namespace tools {

struct KitSourceError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

std::string compile_colstat_source(std::string_view source);
std::string dump_colstat_file(const std::string& bytes);

struct ConceptFiles {
    std::string report_cnt;
    std::string salestrk_cnt;
};
ConceptFiles compile_concepts_source(std::string_view source);
std::string dump_concepts_files(const ConceptFiles& files);

std::string compile_typeface_source(std::string_view source);
std::string dump_typeface_file(const std::string& bytes);

std::string compile_describe_source(std::string_view source);
std::string dump_describe_file(const std::string& bytes);

}  // namespace tools
