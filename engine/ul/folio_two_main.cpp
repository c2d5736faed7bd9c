// FolioTwo: the UL calculation engine. One case per run: FolioTwo SESSIONID=<name>.
#include "engine/ul/ul_module.h"
#include "engine/framework/core/engine_startup.h"

int main(int argc, char** argv) {
    engine::ULCmpw module;
    return engine::RunEngine(argc, argv, module);
}
