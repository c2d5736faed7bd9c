#include "platform/qt/busy_cursor.h"

#include <gtest/gtest.h>

#include "platform/qt/widget_test_support.h"

namespace {

TEST(BusyCursor, TheHourglassLastsAsLongAsTheWorkAndNestedWorkKeepsIt) {
    plat::qt::qt_app();
    ASSERT_EQ(QApplication::overrideCursor(), nullptr);
    {
        const plat::qt::BusyCursor outer;
        ASSERT_NE(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        {
            const plat::qt::BusyCursor inner;
        }
        EXPECT_NE(QApplication::overrideCursor(), nullptr) << "the outer work still runs";
    }
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

}  // namespace
