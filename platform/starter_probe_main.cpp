// A program of the suite as the process tests need one: it ties itself to its starter, then
// sleeps for the seconds it is given.
#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/process.h"

int main(int argc, char** argv) {
    plat::end_with_starter();
    std::this_thread::sleep_for(std::chrono::seconds(argc > 1 ? std::atoi(argv[1]) : 0));
    return 0;
}
