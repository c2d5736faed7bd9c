#include "engine/framework/output/testing_option_fields.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "engine/framework/core/engine_globals.h"
#include "platform/output/test_scratch.h"
#include "runtime/paths.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class TestingOptionFields : public ::testing::Test {
protected:
    plat::ScratchFolder scratch_;
    void SetUp() override {
        fs::create_directories("user");
        UserDir = fs::absolute("user").string();
        fs::remove(path());
        reset_testing_options();
    }
    std::string path() const { return UserDir + "/Testing.cfg"; }
};

// Each field sits where the record keeps it: a value set through the layout is
// found at the stated offset, and only there.
TEST_F(TestingOptionFields, FieldsLieAtTheirOffsets) {
    struct Case {
        TestingField field;
        std::size_t offset;
    } cases[] = {{testing_field::PrinterOptions, 6},  {testing_field::PrintAppend, 28},
                 {testing_field::RunOptions, 30},     {testing_field::RunImmediate, 92},
                 {testing_field::DetailStartYear, 94}, {testing_field::DetailStopYear, 96},
                 {testing_field::PremiumSummary, 102}, {testing_field::InputSummary, 104},
                 {testing_field::TestReport3, 108},   {testing_field::TestReport6, 114},
                 {testing_field::Destination, 116},   {testing_field::XmlOutput, 350},
                 {testing_field::BridgeInfo, 352},    {testing_field::ShowSolveDetail, 416},
                 {testing_field::RunOptionsPE, 418},  {testing_field::TraceSection, 422}};
    for (const Case& c : cases) {
        TestingOptionsRecord r;
        set_testing_value(r, c.field, 0x0201);
        const std::string& b = r.bytes();
        EXPECT_EQ(b[c.offset], 0x01) << c.field.name;
        EXPECT_EQ(b[c.offset + 1], 0x02) << c.field.name;
        EXPECT_EQ(std::count(b.begin(), b.end(), '\0'), static_cast<long>(b.size() - 2)) << c.field.name;
    }
}

TEST_F(TestingOptionFields, TextsArePaddedWithBlanksAndCut) {
    TestingOptionsRecord r;
    set_testing_text(r, testing_field::DiskFileName, "Test.asc");
    set_testing_text(r, testing_field::PdfFileName, std::string(60, 'x'));
    EXPECT_EQ(r.bytes().substr(8, 20), "Test.asc            ");
    EXPECT_EQ(testing_text(r, testing_field::PdfFileName), std::string(50, 'x'));
    EXPECT_EQ(r.bytes()[170], '\0');  // the reserved text after it is untouched
    EXPECT_THROW(testing_value(r, testing_field::PdfFileName), rt::Error);
    EXPECT_THROW(set_testing_text(r, testing_field::TraceSection, "1"), rt::Error);
}

TEST_F(TestingOptionFields, FieldsDoNotOverlapAndStayInTheRecord) {
    std::vector<bool> used(kTestingOptionsSize, false);
    for (const TestingField& f : testing_fields()) {
        ASSERT_LE(f.offset + f.width, static_cast<std::size_t>(kTestingOptionsSize)) << f.name;
        for (std::size_t i = f.offset; i < f.offset + f.width; ++i) {
            EXPECT_FALSE(used[i]) << f.name;
            used[i] = true;
        }
    }
    // The reserved ranges: 106-107, 170-349, 354-355, 424-1115.
    EXPECT_EQ(std::count(used.begin(), used.end(), false), 2 + 180 + 2 + 692);
}

TEST_F(TestingOptionFields, SavedRecordRoundTripsByteForByteKeepingReservedBytes) {
    // A record another program wrote: every byte set, reserved ranges included.
    std::string original(kTestingOptionsSize, '\0');
    std::mt19937 gen(7);
    for (char& c : original) c = static_cast<char>(gen() & 0xFF);
    rt::write_file(path(), original);
    TestingConfig(0);
    set_testing_value(TestingOptions, testing_field::TraceLookup, 1);
    set_testing_text(TestingOptions, testing_field::DiskFileName, "Disk2.asc");
    TestingOptions.stamp_header();
    TestingConfig(1);
    const std::string saved = rt::read_file(path());
    ASSERT_EQ(saved.size(), kTestingOptionsSize);
    EXPECT_EQ(testing_value(TestingOptions, testing_field::RecordId), 850);
    EXPECT_EQ(saved.substr(0, 6), std::string("\x52\x03\x0b\x00\x5c\x04", 6));
    for (std::size_t i = 6; i < saved.size(); ++i) {
        const bool changed = (i >= 8 && i < 28) || i == 420 || i == 421;
        if (!changed) { EXPECT_EQ(saved[i], original[i]) << "byte " << i; }
    }
    reset_testing_options();
    TestingConfig(0);
    EXPECT_EQ(TestingOptions.bytes(), saved);
}

TEST_F(TestingOptionFields, WrongSizedFileIsDeletedAndReadsAsZero) {
    for (std::size_t size : {kTestingOptionsSize - 1, kTestingOptionsSize + 1}) {
        rt::write_file(path(), std::string(size, 'x'));
        set_testing_value(TestingOptions, testing_field::TraceLookup, 1);
        TestingConfig(0);
        EXPECT_FALSE(fs::exists(path())) << size;
        EXPECT_EQ(TestingOptions.bytes(), std::string(kTestingOptionsSize, '\0')) << size;
    }
}

}  // namespace
}  // namespace engine
