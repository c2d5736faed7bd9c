#pragma once
// The print windows' tests run in the one widget application of the test program.
#include "platform/qt/widget_test_app.h"

namespace engine::testing {

using plat::qt::press;

}  // namespace engine::testing
