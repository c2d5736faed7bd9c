#include "desk/core/control_file_load.h"

#include "desk/core/desk_globals.h"
#include "engine/framework/core/control_file.h"

namespace desk {

namespace {

double control_value(rt::Long i) {
    if (!g_aryControlValues.allocated() || i > g_aryControlValues.ubound()) return 0;
    return g_aryControlValues(i);
}

ControlResults from_values() {
    return {control_value(1), control_value(2), control_value(4), control_value(5), control_value(6)};
}

[[noreturn]] void raise_file_error(rt::Integer number) {
    const char* why = number == 956 ? "The file is missing."
                    : number == 955 ? "The file ends too early."
                                    : "The file is not a control file.";
    rt::raise(number, "LoadControlFile", why);
}

// The older one-line form holds no strings: its five numbers sit at fixed places.
ControlResults read_one_line(const std::string& path) {
    engine::OneLineControl d;
    if (const rt::Integer e = engine::read_one_line_control(path, d)) raise_file_error(e);
    if (!g_aryControlText.allocated()) g_aryControlText.redim(1, 25);
    if (!g_aryControlValues.allocated()) g_aryControlValues.redim(1, 15);
    return {d.results1[0], d.results1[1], d.results2[0], d.results2[1], d.results2[2]};
}

ControlResults read_lined(const std::string& path) {
    engine::ControlFileData d;
    if (const rt::Integer e = engine::read_control_data(path, d)) raise_file_error(e);
    g_blnControlRead = true;
    g_intControlFormat = d.form;
    g_intCompanyNumber = d.company_number;
    g_strControlCompanyName = d.company_label;
    g_aryControlText = std::move(d.text);
    // conflict: the main program's load keeps at least 15 numbers; the control file's reader,
    // which every program of the suite shares and whose file layout the engines' side
    // specifies, keeps at least 19, and holds: the workbench reads numbers up to 19 (the
    // guideline message, the summary reports).
    g_aryControlValues = std::move(d.values);
    return from_values();
}

}  // namespace

std::string control_file_path() { return UserDir + "\\" + work_session() + ".txt"; }

ControlResults LoadControlFile(rt::Integer from_memory) {
    if (from_memory == -1) return from_values();
    const std::string path = control_file_path();
    rt::Integer form = 0;
    if (const rt::Integer e = engine::read_control_form(path, form)) raise_file_error(e);
    if (form == 0) {
        g_intControlFormat = 0;
        return read_one_line(path);
    }
    return read_lined(path);
}

}  // namespace desk
