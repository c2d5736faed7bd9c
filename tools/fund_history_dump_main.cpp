// fund_history_dump FILE: a fund history (".hst") in its readable form.
#include "runtime/paths.h"
#include "tools/fund_history_source.h"
#include "tools/source_tool.h"

int main(int argc, char** argv) {
    return tools::run_dump(argc, argv, "fund_history_dump FILE",
                           [](const std::string& path) { return tools::dump_fund_history(rt::read_file(path)); });
}
