#include "tools/file_dump.h"

#include "engine/framework/core/client_file.h"
#include "engine/framework/core/control_file.h"
#include "engine/framework/core/data_file_checks.h"
#include "engine/framework/core/engine_errors.h"
#include "engine/framework/core/text_items.h"
#include "runtime/convert.h"

namespace tools {

namespace {
std::string failure(const std::string& path, rt::Integer number) {
    return path + ": cannot be read (error " + std::to_string(number) + ")\n";
}

std::string text_line(const std::string& name, const std::string& value) {
    return name + " = " + engine::quoted_item(value) + "\n";
}

std::string number_line(const std::string& name, double value) {
    return name + " = " + engine::number_item(value) + "\n";
}

std::string dump_lined(const engine::ControlFileData& d) {
    std::string out = "form " + std::to_string(d.form) + ", company " + std::to_string(d.company_number) +
                      ", label " + engine::quoted_item(d.company_label) + "\n";
    out += "run kind " + std::to_string(d.run_kind) + ", client update " + std::to_string(d.client_update_code) +
           ", minimum face " + engine::number_item(d.minimum_face) + ", maximum face " +
           engine::number_item(d.maximum_face) + ", fields " + std::to_string(d.client_field_count) +
           ", client " + std::to_string(d.client_number) + "\n";
    for (rt::Long i = 1; i <= d.text.ubound(); ++i) out += text_line("ControlText(" + std::to_string(i) + ")", d.text(i));
    for (rt::Long i = 1; i <= d.values.ubound(); ++i)
        out += number_line("ControlValues(" + std::to_string(i) + ")", d.values(i));
    return out;
}

std::string dump_one_line(const engine::OneLineControl& d) {
    std::string out = "one-line form\nrun kind " + std::to_string(d.run_kind) + ", fields " +
                      std::to_string(d.client_field_count) + ", client " + std::to_string(d.client_number) + "\n";
    out += text_line("client file", d.client_file);
    for (int i = 0; i < 3; ++i) out += number_line("item " + std::to_string(7 + i), d.results1[i]);
    out += "temporary client " + std::to_string(d.temporary_client) + "\n";
    out += number_line("minimum face", d.minimum_face) + number_line("maximum face", d.maximum_face);
    for (int i = 0; i < 3; ++i) out += number_line("item " + std::to_string(13 + i), d.results2[i]);
    out += text_line("version", d.version) + text_line("company code", d.company_code) +
           text_line("company name", d.company_name) + text_line("disk output", d.disk_output);
    return out;
}
}  // namespace

std::string dump_control_file(const std::string& path) {
    rt::Integer form = 0;
    rt::Integer result = engine::read_control_form(path, form);
    if (result == 0 && form == 0) {
        engine::OneLineControl d;
        result = engine::read_one_line_control(path, d);
        if (result == 0) return dump_one_line(d);
    } else if (result == 0) {
        engine::ControlFileData d;
        result = engine::read_control_data(path, d);
        if (result == 0) return dump_lined(d);
    }
    return failure(path, result);
}

std::string dump_client_file(const std::string& path) {
    if (!engine::FileFound(path)) return failure(path, engine::kErrFileMissing);
    rt::Integer rows = 0, count = 0;
    rt::Array<std::string> fields(0, 0);
    rt::Array2<rt::Single> schedules;
    const rt::Integer result = engine::read_client_data(path, rows, count, fields, schedules);
    if (result != 0) return failure(path, result);
    std::string out = std::to_string(count) + " fields, " + std::to_string(rows) + " schedule rows\n";
    for (rt::Integer i = 1; i <= count; ++i) out += text_line("field " + std::to_string(i), fields(i));
    for (rt::Integer row = 1; row <= rows; ++row) {
        out += "row " + std::to_string(row) + ":";
        const rt::Long last = schedules.ubound(2);
        for (rt::Long year = 1, start = 1; year <= last; ++year) {
            if (year < last && schedules(row, year + 1) == schedules(row, year)) continue;
            out += " " + rt::CStr(schedules(row, year)) + " x" + std::to_string(year - start + 1);
            start = year + 1;
        }
        out += "\n";
    }
    return out;
}

}  // namespace tools
