// FolioFive: the print engine of every product line. One print run per process:
// FolioFive SessionID=<name>.
#include "engine/allprint/print_engine.h"

int main(int argc, char** argv) { return engine::RunPrintEngine(argc, argv); }
