#include "desk/support/cls_client_file.h"

#include <gtest/gtest.h>

#include <functional>

namespace desk {
namespace {

rt::Long error_of(const std::function<void()>& step) {
    try {
        step();
    } catch (const rt::Error& e) {
        return e.number;
    }
    return 0;
}

TEST(ClientFileObject, KeysAreNeverReplacedAndMissingOnesFail) {
    clsClientFile client;
    for (rt::Long c = 1; c <= clsClientFile::kColumns; ++c) EXPECT_EQ(client.Value(c, 7), 0) << "column " << c;
    client.Field(5, "OH");
    EXPECT_EQ(error_of([&] { client.Field(5, "TX"); }), 457);
    EXPECT_EQ(client.Field(5), "OH");
    EXPECT_EQ(error_of([&] { client.Field(6); }), 5);

    client.Value(3, 1, 1234.5);
    EXPECT_EQ(client.Value(3, 1), 1234.5);
    EXPECT_EQ(error_of([&] { client.Value(3, 2); }), 5) << "a year the column does not hold";
    EXPECT_EQ(client.Value(4, 2), 0) << "a column that holds nothing";
    EXPECT_EQ(error_of([&] { client.Value(3, 1, 9); }), 457);
    EXPECT_EQ(error_of([&] { client.Value(23, 1, 9); }), 5) << "there are 22 columns";
}

// Values go through their general text: a single-precision schedule value widened to a
// double keeps every digit of its single form.
TEST(ClientFileObject, ValuesKeepTheirDigits) {
    clsClientFile client;
    const double widened = static_cast<double>(0.05f);
    client.Value(6, 1, widened);
    client.Value(22, 100, 1e-20);
    client.Value(1, 1, -250000);
    EXPECT_EQ(static_cast<float>(client.Value(6, 1)), 0.05f);
    EXPECT_EQ(client.Value(22, 100), 1e-20);
    EXPECT_EQ(client.Value(1, 1), -250000);
}

}  // namespace
}  // namespace desk
