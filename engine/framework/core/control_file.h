#pragma once
// The control file: the run order the main program hands to an engine or the print engine,
// and the reply it gets back. One reader and one writer for every program of the suite.
#include <string>

#include "runtime/bounded_array.h"

namespace engine {

using rt::Integer;

inline constexpr Integer kMinControlTexts = 25;
inline constexpr Integer kMinControlValues = 19;
// The most copies a run prints (control text 15), as the print dialog allows.
inline constexpr Integer kMaxCopies = 100;

// The PDF a print run writes for the output file of control text 6: the name with ".pdf"
// added when it has another ending; "" stays "".
std::string pdf_output_name(const std::string& output_file);

// The multi-line form.
struct ControlFileData {
    Integer form = 1;                 // any non-zero value, written back as read
    Integer company_number = 0;       // record number in CMP.OPT
    std::string company_label;        // the name after ALMAPATH=<number>,
    Integer run_kind = 0;
    Integer client_update_code = 0;
    double minimum_face = 0;
    double maximum_face = 0;
    Integer client_field_count = 0;   // run line item 5: the main program's, engines write 0
    Integer client_number = 0;        // run line item 6: likewise
    rt::Array<std::string> text{1, kMinControlTexts};   // ControlText 1 to n
    rt::Array<double> values{1, kMinControlValues};     // ControlValues 1 to m
};

// Reads the file: 0, 956 when missing, 955 when it ends early, 957 when an item is not what
// the layout says. Fewer than 25 texts or 19 numbers are extended to those counts.
Integer read_control_data(const std::string& path, ControlFileData& data);
// The bytes of the multi-line form.
std::string control_file_bytes(const ControlFileData& data);
// Replaces the file with the multi-line form.
void write_control_data(const std::string& path, const ControlFileData& data);

// The older one-line form of 23 items, whose first item is 0; only the main program uses it.
struct OneLineControl {
    Integer run_kind = 0;
    Integer client_field_count = 0;
    Integer client_number = 0;
    std::string item5;                // empty
    std::string client_file;
    double results1[3] = {0, 0, 0};   // items 7 to 9: result numbers on return
    Integer temporary_client = 0;
    double minimum_face = 0;
    double maximum_face = 0;
    double results2[3] = {0, 0, 0};   // items 13 to 15
    std::string version;              // as ControlText 2
    std::string yes = "YES";
    std::string company_code;
    std::string company_name;
    std::string options[3] = {"-1", "-1", "-1"};
    std::string disk_output;
};

Integer read_one_line_control(const std::string& path, OneLineControl& data);
std::string one_line_control_bytes(const OneLineControl& data);
void write_one_line_control(const std::string& path, const OneLineControl& data);
// The first item of a control file: 0 for the one-line form. Same errors as the readers.
Integer read_control_form(const std::string& path, Integer& form);

// The engine's copy of the control file for the whole run.
extern Integer g_intControlForm;
extern Integer g_intCompanyNumber;
extern std::string g_strCompanyLabel;
extern Integer g_intRunKind;
extern Integer g_intClientUpdateCode;
extern double g_dblMinimumFace, g_dblMaximumFace;
extern rt::Array<std::string> ControlText;   // from 1
extern rt::Array<double> ControlValues;      // from 1
extern Integer g_intTestingFlag;             // numeric value of ControlText(ctl_text::TestingFlag)

// Reads the file into the globals; a missing file gives 956 with the path in ReportText(rpt::MissingFile),
// a malformed one 955 or 957 and leaves the globals as they were.
void ReadControlFile(const std::string& path);
// Writes the globals in the multi-line form; the run line's last two items are 0.
void WriteControlFile(const std::string& path);

void reset_control_file();

}  // namespace engine
