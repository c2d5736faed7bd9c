#pragma once
// Test helper: a fresh folder of its own for each test, removed afterwards, so tests can run
// in parallel in the same working folder.
#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

class ScratchFolder : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = (std::filesystem::current_path() / "scratch.XXXXXX").string();
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        dir = tmpl;
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    std::string at(const std::string& rel) const { return dir + "/" + rel; }
    std::string dir;
};
