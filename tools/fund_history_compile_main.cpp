// fund_history_compile SOURCE OUTPUT: a fund history (".hst") from its readable form.
#include "tools/fund_history_source.h"
#include "tools/source_tool.h"

int main(int argc, char** argv) {
    return tools::run_compiler<tools::HistorySourceError>(argc, argv, "fund_history_compile SOURCE OUTPUT",
                                                          tools::compile_fund_history);
}
