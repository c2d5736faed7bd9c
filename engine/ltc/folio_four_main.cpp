// FolioFour: the long-term-care calculation engine. One case per run: FolioFour SESSIONID=<name>.
#include "engine/ltc/ltc_module.h"
#include "engine/framework/core/engine_startup.h"

int main(int argc, char** argv) {
    engine::LTCmpw module;
    return engine::RunEngine(argc, argv, module);
}
