// KestDBArray's read-back of the data and values strings through its temporary file: any
// text read into a list and a table of the sizes the input's last bytes give; and elements
// taken from the text, written and read back, come back the same where the form can carry
// them.
#include <algorithm>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "libs/dataexchange/dbarray/dbarray_classes.h"
#include "libs/util/guid/cls_guid.h"
#include "libs/util/string/string_classes.h"
#include "runtime/strings.h"

namespace {

// Elements from the text, split at its tabs, cleared of what the quoted data string cannot
// carry: a double quote, a line break, a NUL, and the end-of-file mark Ctrl-Z that ends
// every file read with Input #.
std::vector<std::string> data_elements(const std::string& text) {
    std::vector<std::string> out = rt::Split(text, "\t");
    const auto unfit = [](char c) { return c == '"' || c == '\r' || c == '\n' || c == 0 || c == '\x1A'; };
    for (std::string& e : out) e.erase(std::remove_if(e.begin(), e.end(), unfit), e.end());
    if (out.size() > 200) out.resize(200);
    return out;
}

// Cells of a values string carry no comma either, and no blanks at their ends (a field is
// read without them) and are never blank (a blank field reads as 0).
std::vector<std::string> value_cells(const std::string& text) {
    std::vector<std::string> out;
    for (std::string e : data_elements(text)) {
        std::replace(e.begin(), e.end(), ',', '.');
        e = rt::Trim(e);
        if (!e.empty()) out.push_back(e);
    }
    return out;
}

rt::Variant list_of(const std::vector<std::string>& elements) { return rt::make_text_array(elements); }

void data_round_trip(const std::string& text, const std::string& folder) {
    const std::vector<std::string> elements = data_elements(text);
    KestDBArray::clsData data;
    const std::string written = data.ConvertArrayToString(list_of(elements));
    rt::Variant back;
    data.ConvertStringToArray(written, static_cast<rt::Integer>(elements.size()), back, folder, "rt");
    for (std::size_t i = 0; i < elements.size(); ++i)
        fuzz::require_same(elements[i], back.array()(static_cast<rt::Long>(i + 1)).text(), "data string");
}

void values_round_trip(const std::string& text, const std::string& folder) {
    const std::vector<std::string> cells = value_cells(text);
    if (cells.empty()) return;
    KestDBArray::clsValues values;
    rt::Variant list = list_of(cells);
    const std::string written = values.ConvertWayfarnArrayToString(list);
    rt::Variant back;
    values.InitializeWayfarnArray(static_cast<rt::Integer>(cells.size()), back);
    values.ConvertWayfarnStringToArray(written, back, folder, "rt");
    for (std::size_t i = 0; i < cells.size(); ++i)
        fuzz::require_same(cells[i], back.array()(static_cast<rt::Long>(i + 1)).text(), "values string");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool registered = [] {
        plat::RegisterClasses();
        KestBMSString::RegisterClasses();
        KestBMSGuid::RegisterClasses();
        KestDBArray::RegisterClasses();
        return true;
    }();
    (void)registered;
    fuzz::Input in(data, size);
    const rt::Integer fields = static_cast<rt::Integer>(in.byte() % 64);
    const rt::Integer columns = static_cast<rt::Integer>(in.byte() % 8), rows = static_cast<rt::Integer>(in.byte() % 16);
    const std::string text(in.rest());
    const std::string folder = fuzz::fresh_folder("array_text");

    rt::Variant list;
    fuzz::runs([&] { KestDBArray::clsData().ConvertStringToArray(text, fields, list, folder, "fz"); });
    KestDBArray::clsValues values;
    rt::Variant table;
    fuzz::runs([&] {
        values.InitializeAlmaArray(columns, rows, table);
        values.ConvertAlmaStringToArray(text, table, folder, "fz");
    });
    fuzz::require(fuzz::runs([&] { data_round_trip(text, folder); }), "data string refused its own text");
    fuzz::require(fuzz::runs([&] { values_round_trip(text, folder); }), "values string refused its own text");
    return 0;
}
