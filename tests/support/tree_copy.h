#pragma once
// A copy of the installation tree that a test may change. Its programs (the executable files)
// are hard links to the build's own: they hold nearly all of the tree's bytes, and tests start
// them but never write them. A test that puts another program in a copy removes the link first.
#include <filesystem>

namespace kest_testing {

void copy_runnable_tree(const std::filesystem::path& from, const std::filesystem::path& to);

}  // namespace kest_testing
