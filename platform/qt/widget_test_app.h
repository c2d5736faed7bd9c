#pragma once
// For the window tests whose drawing needs the widget application before any test starts (a
// drawing test would otherwise start a plain GUI session first).
#include "platform/qt/widget_test_support.h"

namespace plat::qt {

class WidgetApplication : public ::testing::Environment {
public:
    void SetUp() override { qt_app(); }
};
inline const ::testing::Environment* const kWidgetApplication =
    ::testing::AddGlobalTestEnvironment(new WidgetApplication);

}  // namespace plat::qt
