// KestBMSArray's readers, which split their text without a file: the data string, a values
// string into a table and a list, and the Marrowby policy text with its three separators.
// Elements taken from the text, written and read back, come back the same where the form
// can carry them (no double quote, no "||", no "|" at an element's end and no lone comma,
// whose quotes make the separator, in a data string; no separator of any level in a
// policy cell).
#include <algorithm>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "libs/dataexchange/bmsarray/cls_array.h"
#include "libs/util/string/string_classes.h"
#include "runtime/strings.h"

namespace {

using KestBMSArray::clsArray;

std::vector<std::string> pieces(const std::string& text, std::string_view drop) {
    std::vector<std::string> out = rt::Split(text, "\t");
    for (std::string& e : out)
        e.erase(std::remove_if(e.begin(), e.end(), [&](char c) { return drop.find(c) != std::string_view::npos; }),
                e.end());
    if (out.size() > 200) out.resize(200);
    return out;
}

void data_round_trip(const std::string& text) {
    std::vector<std::string> elements;
    for (const std::string& e : pieces(text, "\"")) {
        const bool bars = e.find("||") != std::string::npos || e.starts_with('|') || e.ends_with('|');
        if (!bars && e != ",") elements.push_back(e);
    }
    clsArray array;
    const std::string written = array.ConvertTheArrayToString(rt::make_text_array(elements));
    rt::Variant back;
    array.ConvertTheStringToArray(written, static_cast<rt::Integer>(elements.size()), back);
    for (std::size_t i = 0; i < elements.size(); ++i)
        fuzz::require_same(elements[i], back.array()(static_cast<rt::Long>(i + 1)).text(), "split data string");
}

// Plain cells of a policy table of ten columns (no list column) in one row per ten pieces.
void policy_round_trip(const std::string& text) {
    std::vector<std::string> cells = pieces(text, std::string_view("|~^\"\0", 5));
    if (cells.empty()) return;
    cells[0] = rt::LTrim(cells[0]);  // the writer's text loses blanks at its very start
    const auto rows = static_cast<rt::Long>((cells.size() + 9) / 10);
    rt::Variant table = rt::VarArray(rt::VarType::Variant, {{0, 10}, {0, rows}});
    for (std::size_t k = 0; k < cells.size(); ++k)
        table.array().set({static_cast<rt::Long>(k % 10 + 1), static_cast<rt::Long>(k / 10 + 1)}, cells[k]);
    clsArray array;
    const std::string written = array.ConvertMarrowbyPolicyArrayToString(table);
    rt::Variant back = rt::VarArray(rt::VarType::Variant, {{0, 10}, {0, rows}});
    array.ConvertMarrowbyPolicyStringToArray(written, 10, static_cast<rt::Integer>(rows), back);
    for (std::size_t k = 0; k < cells.size(); ++k)
        fuzz::require_same(cells[k],
                           back.array()(static_cast<rt::Long>(k % 10 + 1), static_cast<rt::Long>(k / 10 + 1)).text(),
                           "policy text");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool registered = [] {
        plat::RegisterClasses();
        KestBMSString::RegisterClasses();
        return true;
    }();
    (void)registered;
    fuzz::Input in(data, size);
    const rt::Integer fields = static_cast<rt::Integer>(in.byte() % 64);
    const rt::Integer columns = static_cast<rt::Integer>(in.byte() % 24), rows = static_cast<rt::Integer>(in.byte() % 8);
    const bool on_web = in.byte() & 1;
    const std::string text(in.rest());
    clsArray array;

    rt::Variant list;
    fuzz::runs([&] { array.ConvertTheStringToArray(text, fields, list, on_web); });
    rt::Variant table;
    fuzz::runs([&] { array.ConvertAlmaValuesStringToArray(text, columns, rows, table, true); });
    rt::Variant values;
    fuzz::runs([&] { array.ConvertWayfarnValuesStringToArray(text, 1, rows, values, true); });
    rt::Variant policy;
    fuzz::runs([&] { array.ConvertMarrowbyPolicyStringToArray(text, columns, rows, policy, true); });
    fuzz::runs([&] { array.ConvertMarrowbyPolicyArrayToString(policy); });
    fuzz::require(fuzz::runs([&] { data_round_trip(text); }), "split data string refused its own text");
    fuzz::require(fuzz::runs([&] { policy_round_trip(text); }), "policy text refused its own text");
    return 0;
}
