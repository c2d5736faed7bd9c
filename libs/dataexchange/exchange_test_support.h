#pragma once
// For the data exchange tests: a scratch folder holding the settings store, the logs and
// the temporary read-back folder, with the libraries the exchange classes create by name.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "libs/dataexchange/bmsarray/cls_array.h"
#include "libs/dataexchange/dbarray/dbarray_classes.h"
#include "libs/util/guid/cls_guid.h"
#include "libs/util/string/string_classes.h"
#include "platform/database/db_manager.h"
#include "platform/test_scratch.h"
#include "runtime/expect_error.h"
#include "runtime/variant.h"

namespace exchange_test {

using rt::testing::error_of;
using rt::VarArray;
using rt::Variant;
using rt::VarType;

struct ExchangeTest : ::testing::Test {
    plat::testing::ScratchFolder dir;
    std::string temp = dir.file("tmp") + "/";
    ExchangeTest() {
        plat::RegisterClasses();
        KestBMSString::RegisterClasses();
        KestBMSGuid::RegisterClasses();
        KestDBManager::RegisterClasses();
        KestDBArray::RegisterClasses();
        KestBMSArray::RegisterClasses();
        std::filesystem::create_directory(dir.file("tmp"));
    }
    // The files left in the read-back folder.
    std::vector<std::string> leftovers() const {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(dir.file("tmp"))) names.push_back(e.path().filename());
        return names;
    }
    std::string central_log() const { return plat::testing::read_all(plat::central_log_path()); }
};

// The texts of elements 1..ubound of a list.
inline std::vector<std::string> texts_of(const Variant& v) {
    std::vector<std::string> out;
    for (rt::Long i = 1; i <= v.array().ubound(1); ++i) out.push_back(v.array()(i).text());
    return out;
}

inline Variant text_list(const std::vector<std::string>& from_1) { return rt::make_text_array(from_1); }

inline std::string repeat(const std::string& piece, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += piece;
    return out;
}

}  // namespace exchange_test
