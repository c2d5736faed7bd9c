#pragma once
// For the desktop libraries' window tests: the one off-screen Qt application, and a modal
// form answered once a call has shown it.
#include <string>

#include "platform/qt/widget_test_support.h"

namespace kest::desktop_testing {

using plat::qt::qt_app;
using plat::qt::when_shown;

// Keeps a picture of the form as a build artefact a person can look at.
inline bool keep_screenshot(QWidget* form, const std::string& name) {
    return plat::qt::keep_screenshot(form, std::string(KEST_BUILD_DIR) + "/artefacts/desktop", name);
}

}  // namespace kest::desktop_testing
