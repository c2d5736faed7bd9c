#include "runtime/flush_together.h"

#include "runtime/paths.h"
#include "runtime/test_scratch.h"

namespace {

using FlushTogether = ScratchFolder;

// Inside the scope, and in a scope within it, the folder of a replaced file is taken for the
// later flush and the file is whole at once; outside, replace_file flushes the folder itself.
TEST_F(FlushTogether, FoldersChangedInTheScopeWaitForItsEnd) {
    EXPECT_FALSE(rt::flush_later(at("a")));
    {
        rt::FlushTogether outer;
        EXPECT_TRUE(rt::flush_later(at("a")));
        rt::replace_file(at("client.acd"), "client");
        EXPECT_EQ(rt::read_file(at("client.acd")), "client");
        {
            rt::FlushTogether inner;
            EXPECT_TRUE(rt::flush_later(at("b")));
        }
        EXPECT_TRUE(rt::flush_later(at("c")));
        outer.flush();
        std::filesystem::remove_all(dir);  // gone before its flush: nothing to keep
        EXPECT_TRUE(rt::flush_later(at("d")));
    }
    EXPECT_FALSE(rt::flush_later(at("d")));
}

}  // namespace
