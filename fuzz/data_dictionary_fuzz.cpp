// The data dictionary database that the field map reads (an SQLite file): the rows of its
// table MasterNew for the company abbreviation the input names.
#include "desk/dialogs/field_map.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    desk::reset_field_map();
    fuzz::Input in(data, size);
    const std::string abbreviation = in.text(2);
    const std::string path = fuzz::fresh_folder("dictionary") + "/datadict.mdb";
    fuzz::put_file(path, in.rest());
    fuzz::runs([&] {
        desk::BuildFieldMap(path, abbreviation, desk::g_aryDSPNames, desk::g_aryAgentFieldNames, desk::g_aryValuesNames);
    });
    return 0;
}
