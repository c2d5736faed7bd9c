// regress_cases FOLDER SOURCE...: the regression run's test cases, the clients of the
// given client sources, compiled into one client folder with its name index.
#include <iostream>
#include <vector>

#include "tools/demo_carrier_build.h"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: regress_cases FOLDER SOURCE...\n";
        return 2;
    }
    try {
        demo::compile_client_folder(std::vector<std::string>(argv + 2, argv + argc), argv[1]);
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "regress_cases: " << e.what() << "\n";
    }
    return 1;
}
