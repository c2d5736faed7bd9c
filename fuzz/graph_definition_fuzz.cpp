// Graph definitions (Report<n>.gra): the read in the 2003 layout and the read as stored, with
// arrays as the graph drawing code sizes them; the same bytes as the column description file
// and as a labels file.
#include "fuzz/fuzz_support.h"
#include "platform/log_folder.h"
#include "presentation/components/read/graph_definition.h"

namespace {

struct Definition {
    rt::Array<std::string> fields{0, 200};
    rt::Array<rt::Integer> columns{0, 100};
    rt::Integer elements = 0;
    rt::Integer count = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Each refusal is logged: a log of one input only.
    plat::set_log_folder(fuzz::fresh_folder("log"));
    const std::string file = fuzz::fresh_folder("graphs") + "/Report1.gra";
    fuzz::put_file(file, std::string_view(reinterpret_cast<const char*>(data), size));

    Definition upgraded;
    const bool read = fuzz::runs([&] {
        KestBSKRead::ReadGraphFile(file, upgraded.fields, upgraded.columns, upgraded.elements, upgraded.count);
    });
    Definition stored;
    fuzz::runs([&] { KestBSKRead::ReadGraphTemplate(file, stored.fields, stored.columns, stored.elements, stored.count); });

    rt::Array<std::string> names{0, 100};
    if (read && upgraded.elements <= 100)
        fuzz::runs([&] { KestBSKRead::ReadDefaultColumnNames(file, names, upgraded.elements, upgraded.columns); });
    rt::Array<std::string> labels{0, 100};
    fuzz::runs([&] { KestBSKRead::ReadGraphLabels(file, labels); });
    return 0;
}
