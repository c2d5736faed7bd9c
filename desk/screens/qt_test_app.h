#pragma once
// The one off-screen Qt application of a widget test program.
#include "platform/qt/widget_test_support.h"

namespace desk::testing {

using plat::qt::qt_app;

}  // namespace desk::testing
