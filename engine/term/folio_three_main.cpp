// FolioThree: the term calculation engine. One case per run: FolioThree SESSIONID=<name>.
#include "engine/term/term_module.h"
#include "engine/framework/core/engine_startup.h"

int main(int argc, char** argv) {
    engine::TMCmpw module;
    return engine::RunEngine(argc, argv, module);
}
