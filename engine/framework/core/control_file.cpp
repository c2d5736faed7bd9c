#include "engine/framework/core/control_file.h"

#include "engine/framework/core/control_slots.h"
#include "engine/framework/core/data_file_checks.h"
#include "engine/framework/core/engine_errors.h"
#include "engine/framework/core/text_items.h"
#include "runtime/convert.h"
#include "runtime/handover_file.h"
#include "runtime/paths.h"
#include "runtime/strings.h"

namespace engine {

Integer g_intControlForm = 0;
Integer g_intCompanyNumber = 0;
std::string g_strCompanyLabel;
Integer g_intRunKind = 0;
Integer g_intClientUpdateCode = 0;
double g_dblMinimumFace = 0, g_dblMaximumFace = 0;
rt::Array<std::string> ControlText;
rt::Array<double> ControlValues;
Integer g_intTestingFlag = 0;

namespace {
const std::string kLineEnd = "\r\n";

std::string int_item(Integer v) { return number_item(v); }

// Runs `read` over the file's items; 956 when the file is missing, the reader's number when
// the file is malformed.
template <class Read>
Integer read_items(const std::string& path, Read read) {
    if (!FileFound(path)) return kErrFileMissing;
    try {
        ItemReader items(rt::read_file(path));
        read(items);
        return 0;
    } catch (const MalformedFile& bad) {
        return bad.number;
    } catch (const rt::Error&) {
        return kErrFileMissing;
    }
}

// A count of texts or numbers: at least 1, and no more than an Integer holds.
Integer read_count(ItemReader& items) {
    Integer n = items.integer();
    if (n < 1) throw MalformedFile{kErrFileKind};
    return n;
}
}  // namespace

std::string pdf_output_name(const std::string& output_file) {
    if (output_file.empty() || rt::UCase(rt::Right(output_file, 4)) == ".PDF") return output_file;
    return output_file + ".pdf";
}

Integer read_control_data(const std::string& path, ControlFileData& data) {
    ControlFileData d;
    Integer result = read_items(path, [&](ItemReader& items) {
        d.form = items.integer();
        if (d.form == 0) throw MalformedFile{kErrFileKind};  // the one-line form
        d.company_number = items.integer();
        d.company_label = items.text();
        d.run_kind = items.integer();
        d.client_update_code = items.integer();
        d.minimum_face = items.number();
        d.maximum_face = items.number();
        d.client_field_count = items.integer();
        d.client_number = items.integer();
        const Integer n = read_count(items);
        const Integer m = read_count(items);
        d.text.redim(1, n);
        d.values.redim(1, m);
        for (Integer i = 1; i <= n; ++i) d.text(i) = items.text();
        for (Integer i = 1; i <= m; ++i) d.values(i) = items.number();
    });
    if (result != 0) return result;
    if (d.text.ubound() < kMinControlTexts) d.text.redim_preserve(1, kMinControlTexts);
    if (d.values.ubound() < kMinControlValues) d.values.redim_preserve(1, kMinControlValues);
    data = std::move(d);
    return 0;
}

std::string control_file_bytes(const ControlFileData& d) {
    std::string out = int_item(d.form) + "," + int_item(d.company_number) + "," +
                      quoted_item(d.company_label) + kLineEnd;
    out += int_item(d.run_kind) + "," + int_item(d.client_update_code) + "," +
           number_item(d.minimum_face) + "," + number_item(d.maximum_face) + "," +
           int_item(d.client_field_count) + "," + int_item(d.client_number) + kLineEnd;
    out += int_item(Integer(d.text.ubound())) + "," + int_item(Integer(d.values.ubound())) + kLineEnd;
    for (const std::string& s : d.text) out += quoted_item(s) + kLineEnd;
    for (double v : d.values) out += number_item(v) + kLineEnd;
    return out;
}

void write_control_data(const std::string& path, const ControlFileData& data) {
    rt::replace_handover_file(path, control_file_bytes(data));
}

Integer read_one_line_control(const std::string& path, OneLineControl& data) {
    OneLineControl d;
    Integer result = read_items(path, [&](ItemReader& items) {
        if (items.integer() != 0) throw MalformedFile{kErrFileKind};
        d.run_kind = items.integer();
        d.client_field_count = items.integer();
        d.client_number = items.integer();
        d.item5 = items.text();
        d.client_file = items.text();
        for (double& v : d.results1) v = items.number();
        d.temporary_client = items.integer();
        d.minimum_face = items.number();
        d.maximum_face = items.number();
        for (double& v : d.results2) v = items.number();
        d.version = items.text();
        d.yes = items.text();
        d.company_code = items.text();
        d.company_name = items.text();
        for (std::string& s : d.options) s = items.text();
        d.disk_output = items.text();
    });
    if (result == 0) data = std::move(d);
    return result;
}

std::string one_line_control_bytes(const OneLineControl& d) {
    std::string out = "0," + int_item(d.run_kind) + "," + int_item(d.client_field_count) + "," +
                      int_item(d.client_number) + "," + quoted_item(d.item5) + "," +
                      quoted_item(d.client_file);
    for (double v : d.results1) out += "," + number_item(v);
    out += "," + int_item(d.temporary_client) + "," + number_item(d.minimum_face) + "," +
           number_item(d.maximum_face);
    for (double v : d.results2) out += "," + number_item(v);
    for (const std::string* s : {&d.version, &d.yes, &d.company_code, &d.company_name,
                                 &d.options[0], &d.options[1], &d.options[2], &d.disk_output})
        out += "," + quoted_item(*s);
    return out + kLineEnd;
}

void write_one_line_control(const std::string& path, const OneLineControl& data) {
    rt::replace_handover_file(path, one_line_control_bytes(data));
}

Integer read_control_form(const std::string& path, Integer& form) {
    return read_items(path, [&](ItemReader& items) { form = items.integer(); });
}

void ReadControlFile(const std::string& path) {
    ControlFileData d;
    Integer result = read_control_data(path, d);
    if (result != 0) {
        set_file_error(result, shown_path(path));
        return;
    }
    g_intControlForm = d.form;
    g_intCompanyNumber = d.company_number;
    g_strCompanyLabel = d.company_label;
    g_intRunKind = d.run_kind;
    g_intClientUpdateCode = d.client_update_code;
    g_dblMinimumFace = d.minimum_face;
    g_dblMaximumFace = d.maximum_face;
    ControlText = std::move(d.text);
    ControlValues = std::move(d.values);
    g_intTestingFlag = val_integer(ControlText(ctl_text::TestingFlag));
}

void WriteControlFile(const std::string& path) {
    ControlFileData d;
    d.form = g_intControlForm;
    d.company_number = g_intCompanyNumber;
    d.company_label = g_strCompanyLabel;
    d.run_kind = g_intRunKind;
    d.client_update_code = g_intClientUpdateCode;
    d.minimum_face = g_dblMinimumFace;
    d.maximum_face = g_dblMaximumFace;
    d.text = ControlText;
    d.values = ControlValues;
    write_control_data(path, d);
}

void reset_control_file() {
    g_intControlForm = g_intCompanyNumber = g_intRunKind = g_intClientUpdateCode = 0;
    g_intTestingFlag = 0;
    g_strCompanyLabel.clear();
    g_dblMinimumFace = g_dblMaximumFace = 0;
    ControlText.erase();
    ControlValues.erase();
}

}  // namespace engine
