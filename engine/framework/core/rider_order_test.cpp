#include "engine/framework/core/rider_order.h"

#include <gtest/gtest.h>

#include "engine/framework/core/disk_output.h"
#include "engine/framework/core/framework_test_fixture.h"
#include "engine/framework/core/product_file.h"

namespace engine {
namespace {

class RiderOrderTest : public testing::FrameworkTest {
protected:
    rt::Array<Integer> slots{0, rider::kLastEntry};

    void order(const char* product = "UX") {
        g_strProductCode = product;
        SetRiderOrder(121, slots);
    }
    static void expect_block_and_order(Integer entry, Integer index) {
        EXPECT_EQ(RiderType(entry), index) << "entry " << entry;
        EXPECT_EQ(RiderOrder(entry), index) << "entry " << entry;
    }
};

TEST_F(RiderOrderTest, EmptySlotListNumbersOnlyTheGroupsAndTheCoreKinds) {
    order();
    for (Integer g = 0; g < 27; ++g) expect_block_and_order(static_cast<Integer>(5 * g), static_cast<Integer>(g + 1));
    expect_block_and_order(1, 0);
    expect_block_and_order(rider::Divider, 28);
    expect_block_and_order(136, 0);
    const struct {
        Integer entry, index;
    } fixed[] = {
        {rider::CoiSmkX, 29}, {rider::SubCIR, 30},     {rider::Sur, 31}, {rider::SubCOI, 32},
        {rider::SubTot, 33},  {rider::Flat, 34},       {rider::FlatT, 35}, {rider::TableExtra, 36},
        {rider::TableExtraCom, 37}, {rider::Abr, 38},  {rider::LPUA, 39}, {rider::SPUA, 40},
        {rider::FPUA, 41},    {201, 0},
    };
    for (const auto& f : fixed) expect_block_and_order(f.entry, f.index);
    EXPECT_EQ(g_intRiderRateRows, 29);
    EXPECT_EQ(g_intRiderRecordBound, 41);
    EXPECT_EQ(RiderRateMatrix.ubound(1), 29);
    EXPECT_EQ(RiderRateMatrix.ubound(2), 121);
    EXPECT_EQ(RiderRecords.lbound(), 0);
    EXPECT_EQ(RiderRecords.ubound(), 41);
    for (Integer i = 0; i <= 41; ++i) EXPECT_EQ(RiderRecords(i).Active, i >= 29 ? 1 : 0) << i;
    EXPECT_EQ(RiderRecords(3).RiderCode, "     ");
    EXPECT_EQ(RiderRecords(3).Field1.size(), 132u);
    EXPECT_EQ(RiderRecords(3).Field16.size(), 49u);
}

TEST_F(RiderOrderTest, LongTermCareProductsNumberTheirOwnKindsFirst) {
    order("LT");
    const Integer lt_order[] = {201, 206, 203, 207, 208, 209, 210, 211, 212};
    for (Integer i = 0; i < 9; ++i) expect_block_and_order(lt_order[i], static_cast<Integer>(36 + i));
    expect_block_and_order(rider::TableExtra, 45);
    expect_block_and_order(rider::FPUA, 50);
    EXPECT_EQ(g_intRiderRecordBound, 50);
}

TEST_F(RiderOrderTest, OfferedSlotsGetIndexesInSlotOrder) {
    slots(1) = 12;
    slots(3) = 40;
    order();
    expect_block_and_order(0, 1);
    expect_block_and_order(1, 2);
    expect_block_and_order(2, 0);
    expect_block_and_order(3, 3);
    expect_block_and_order(5, 4);
    EXPECT_EQ(RiderSlotTable(3), 40);
    EXPECT_EQ(RiderSlotTable(4), 0);
    EXPECT_EQ(RiderSlotTable(135), 0);  // the product's list replaces the numbering
}

TEST_F(RiderOrderTest, AnOfferedCoreKindKeepsItsSlotIndex) {
    slots(rider::SubCIR) = 9;
    order();
    expect_block_and_order(rider::SubCIR, 29);
    expect_block_and_order(rider::CoiSmkX, 30);
    EXPECT_EQ(g_intRiderRateRows, 30);
    expect_block_and_order(rider::Sur, 31);
    expect_block_and_order(rider::SubCOI, 32);
    expect_block_and_order(rider::FlatT, 35);
    EXPECT_EQ(g_intRiderRecordBound, 41);
}

TEST_F(RiderOrderTest, ANewCaseStartsFromFreshRiderArrays) {
    order();
    RiderRecords(30).Amount = 250;
    RiderRateMatrix(5, 40) = 1.5f;
    slots(140) = 3;
    order();
    EXPECT_EQ(RiderRecords(30).Amount, 0);
    EXPECT_EQ(RiderRateMatrix(5, 40), 0);
    expect_block_and_order(140, 29);
    EXPECT_EQ(g_intRiderRecordBound, 42);
}

TEST_F(RiderOrderTest, TheCaseProductGivesTheSlotList) {
    ProductRecord.set_RiderSlot(3, 40);
    ProductRecord.set_RiderSlot(200, 7);
    g_strProductCode = "UX";
    SetRiderOrder(100);
    expect_block_and_order(3, 2);
    expect_block_and_order(200, 30);  // after 28 group slots, slot 3 and the divider
    EXPECT_EQ(RiderSlotTable(200), 7);
    EXPECT_EQ(RiderRateMatrix.ubound(2), 100);
}

class DiskOutputTest : public testing::FrameworkTest {};

TEST_F(DiskOutputTest, OpenWriteCloseAndAppend) {
    const std::string path = user("report.txt");
    OpenDiskFile(2, path, 7, 0);
    EXPECT_EQ(g_intOutputKind, 2);
    EXPECT_EQ(g_strOutputPath, path);
    EXPECT_EQ(g_intOutputFile, 7);
    DiskOutputFile->print("Page 1");
    CloseDiskFile();
    EXPECT_EQ(g_intOutputFile, 0);
    EXPECT_EQ(g_intOutputKind, 0);
    EXPECT_EQ(g_strOutputPath, "");
    EXPECT_EQ(DiskOutputFile, nullptr);
    EXPECT_EQ(bytes_of(path), "Page 1\r\n\r\n");

    OpenDiskFile(2, path, 7, 1);
    DiskOutputFile->print("Page 2");
    CloseDiskFile();
    EXPECT_EQ(bytes_of(path), "Page 1\r\n\r\nPage 2\r\n\r\n");

    OpenDiskFile(2, path, 7, 0);  // a new file empties the old one
    CloseDiskFile();
    EXPECT_EQ(bytes_of(path), "\r\n");
}

TEST_F(DiskOutputTest, CloseWithNoFileOnlyClearsKindAndPath) {
    g_intOutputKind = 3;
    g_strOutputPath = "somewhere";
    CloseDiskFile();
    EXPECT_EQ(g_intOutputKind, 0);
    EXPECT_EQ(g_strOutputPath, "");
    EXPECT_THROW(OpenDiskFile(2, user("missing-folder/report.txt"), 7, 0), rt::Error);
}

}  // namespace
}  // namespace engine
