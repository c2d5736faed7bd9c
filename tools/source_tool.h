#pragma once
// The command line of a source compiler (SOURCE OUTPUT: the output replaces its
// file whole) and of a dump (FILE: the source form on standard output).
#include <iostream>
#include <string>
#include <string_view>

#include "runtime/paths.h"

namespace tools {

// `Fault` is the compiler's own error, reported with the source's name.
template <class Fault, class Compile>
int run_compiler(int argc, char** argv, const char* usage, Compile compile) {
    if (argc != 3) {
        std::cerr << "usage: " << usage << "\n";
        return 2;
    }
    try {
        rt::replace_file(argv[2], compile(rt::read_file(argv[1])));
        return 0;
    } catch (const Fault& e) {
        std::cerr << argv[1] << ": " << e.what() << "\n";
    } catch (const std::exception& e) {
        std::cerr << argv[0] << ": " << e.what() << "\n";
    }
    return 1;
}

template <class Dump>
int run_dump(int argc, char** argv, const char* usage, Dump dump) {
    if (argc != 2) {
        std::cerr << "usage: " << usage << "\n";
        return 2;
    }
    try {
        std::cout << dump(argv[1]);
        return 0;
    } catch (const std::exception& e) {
        std::cerr << argv[0] << ": " << e.what() << "\n";
    }
    return 1;
}

}  // namespace tools
