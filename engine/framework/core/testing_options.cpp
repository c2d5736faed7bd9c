#include "engine/framework/core/testing_options.h"

#include "engine/framework/core/engine_globals.h"
#include "runtime/paths.h"

namespace engine {

TestingOptionsRecord TestingOptions;

void TestingOptionsRecord::stamp_header() {
    set_integer(0, kTestingFileId);
    set_integer(2, kTestingFileVersion);
    set_integer(4, static_cast<Integer>(kTestingOptionsSize));
}

void TestingConfig(Integer write) {
    const std::string path = UserDir + "\\Testing.cfg";
    if (rt::file_exists(path) && rt::file_len(path) != kTestingOptionsSize) rt::kill(path);
    if (write != 0) {
        rt::replace_file(path, TestingOptions.bytes());
    } else if (rt::file_exists(path)) {
        TestingOptions.assign(rt::read_file(path));
    } else {
        TestingOptions = TestingOptionsRecord();
    }
}

void reset_testing_options() { TestingOptions = TestingOptionsRecord(); }

}  // namespace engine
