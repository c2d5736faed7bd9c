#pragma once
// The engine fixture with the rounding, formatting, column and rider modules reset too.
#include "engine/framework/core/core_test_fixture.h"
#include "engine/framework/core/disk_output.h"
#include "engine/framework/core/field_codes.h"
#include "engine/framework/core/framework_routines.h"
#include "engine/framework/core/ledger_columns.h"
#include "engine/framework/core/listed_cases.h"
#include "engine/framework/core/premium_mode.h"
#include "engine/framework/core/product_file.h"
#include "engine/framework/core/rider_order.h"

namespace engine::testing {

class FrameworkTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        reset_premium_mode();
        reset_framework_routines();
        reset_listed_cases();
        reset_ledger_columns();
        reset_rider_order();
        reset_disk_output();
        reset_field_codes();
        reset_product_file();
    }
};

}  // namespace engine::testing
